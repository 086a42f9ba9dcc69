// The front end's sounds on a pool of eight channels, and the title music
// with its fades.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/menu_sounds.h"   // the four menu sound handles
#include "platform/platform.h"

extern std::array<plat::ChannelRef, 8> menuChannels;   // the menu sounds' channels, taken in turn
extern int32_t menuChannelCursor;                      // index of the channel used last
extern plat::MusicRef titleMusic;                      // "music\title.ogg", looping
extern plat::StreamRef titleStream;                    // the title music while it plays; null otherwise

void loadMenuSounds();
void initMenuChannels();
void freeMenuSounds();
// Nothing while the sound level is OFF.
void playMenuSound(const plat::SoundRef& sound, float rate, float pan);

void loadTitleMusic();
// Stops and drops the stream, then closes and drops the music.
void freeTitleMusic();
// The stream's volume, 0 without a stream.
float titleMusicVolume();
void updateTitleMusic();
void updateTitleMusicSuspend();
void setTitleMusicPaused(int pause);
