// Special tiles: placement, caps, lifetimes, clearing, unlocking, the periodic
// drop and the timer bookkeeping of timed tiles.
#pragma once

#include <cstdint>
#include <string>

int placeSpecialTile(int kind);
int32_t countSpecialTiles(int kind);
std::string specialTileInfo(int kind);
void clearSpecialTile(int32_t column, int32_t row);
void unlockLocksInWord();
void updateSpecialDrops();
void updateTileTimers(int32_t column, int32_t row);

// The board's cap for a kind at a threat level (0 for kinds that cannot be placed).
int32_t specialTileCap(int kind, int threatLevel);
// Lifetime in 10 Hz ticks of a timed kind at a difficulty and level; 0 for untimed kinds.
int32_t specialTileLifetime(int kind, int difficulty, int64_t level);
// Threat level of a level: 0 below 1, 1 from 1, 2 from 3, 3 from 5.
int threatLevelFor(int64_t level);
// Seconds between special-tile drops at a difficulty and level.
int32_t specialDropInterval(int difficulty, int64_t level);
