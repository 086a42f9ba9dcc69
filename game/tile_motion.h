// Tile motion: the per-frame tile update (expiry, countdowns, locks, falling),
// the column collapse and refill, the Shuffle fade and the glow sweep.
#pragma once

#include <cstdint>
#include <functional>

struct Tile;

extern float boardAlpha;        // how far a Shuffle has faded the normal tiles; 1 when none runs
extern int shuffleFadingIn;     // 0 while the board fades out, 1 while it fades back in
extern int32_t sweepStep;       // row of the glow sweep in column 0; -1 when no sweep runs
extern int32_t sweepWait;       // drop-timer tick count at which the next sweep starts; -1 none due

void updateTiles();
void collapseBoard(int chainBroken);
// Step one of the collapse alone: every column's letters drop into the empty cells below them.
void collapseColumns();
// Moves a cell's letter, kind and timers into a lower cell and empties the source;
// the moved picture falls from the source's place. Flags and chain places are the caller's.
void moveTileContents(Tile& source, Tile& target);
// Walks every column from the second row from the bottom up and hands each
// letter that has empty cells below it, with the cell it drops into, to moveTile.
void dropLettersIntoGaps(const std::function<void(Tile& source, Tile& target)>& moveTile);
void refillEmptyTiles();
int32_t countFallingTiles();
int32_t countEmptyBelow(int32_t column, int32_t row);
void updateShuffle();
void updateSweep();
void setTileGlow(int32_t column, int32_t row);
