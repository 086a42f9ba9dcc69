// Menu texts formed from the current state, the volume factors, and the
// enabling of items that depend on settings.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/menu_ids.h"
#include "frontend/volume_factors.h"

// Level 0..3 as a word: "OFF".."HIGH" in the front end, "Off".."High" in a game;
// "" for a level out of range.
std::string volumeWord(int32_t level, bool inGame);
// Level 0..3 as the factor every sound and music player reads; -1 out of range.
float volumeFactor(int32_t level);

void refreshMenuItemText(MenuItemId id);
void refreshInGameItemText(MenuItemId id);
void refreshSettingsTexts();
void refreshProfileSelectors();
void markDifficulty();
void markAudioItems();
