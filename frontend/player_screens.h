// The player screens' keyboard handling (create a player, set and enter a
// password), the typed text, and the choose-a-player page.
#pragma once

#include <cstddef>
#include <string>

// Per frame while screen 3, 6 or 7 is current: one typed character, then
// Backspace, Enter and Esc.
void updateCreatePlayer();
void updateSetPassword();
void updateEnterPassword();

// What Enter and Esc do on each typing screen, for the screens' buttons too.
// None of them plays the select sound: the button's click plays it.
void submitTypedName();
void leaveCreatePlayer();
void submitNewPassword();
void leaveSetPassword();
void submitPassword();
void leaveEnterPassword();

// The typed name (screen 3) or one "?" per password character (screens 6, 7), with the cursor.
void drawTypedName();
void drawTypedPassword();

// The eight rows of the choose-a-player page from playerPageOffset, and the page buttons.
void fillPlayerPage();

// Takes the next typed character when text is shorter than limit: a to z
// become capitals, anything outside the alphabet is dropped. True when one was added.
bool takeTypedCharacter(std::string& text, const std::string& alphabet, size_t limit);
