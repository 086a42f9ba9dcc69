// The honeycomb board: 72 hexagonal cells in 9 columns of 8, the tile record
// every module of the word game shares, the cell geometry and neighbour rule,
// picking the cell under the pointer, and the selection flags.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"

// Timer state of a special tile (the base of Tile).
struct bonus : plat::Object {
    int32_t warnSeconds = 0;    // a bomb ticks and pulses at or below this many seconds
    int32_t secondsLeft = 0;    // whole seconds left on a bomb or clock, as last computed
    int64_t elapsedTicks = 0;   // bomb-timer ticks since the tile's timer started; 0 not running
    int64_t startTick = 0;      // bomb-timer tick count when the tile's timer started
    int32_t lifetimeTicks = 0;  // how many 10 Hz ticks the special tile lasts; -1 after a refill
};

// One cell of the board; the same 72 records live for the whole session.
struct Tile : bonus {
    int32_t column = 0;
    int32_t row = 0;
    int kind = 2;               // TileKind
    double x = 0;               // drawn position, design units
    double y = 0;
    double homeX = 0;           // the cell's position; a fall ends at homeY
    double homeY = 0;
    double fallSpeed = 0;
    int32_t falling = 0;
    int marked = 0;             // reminder mark of marker mode
    int32_t letter = -1;        // -1 empty, 0..25 A..Z, 16 (Q) reads "QU"
    int32_t selectable = 1;
    int32_t selectionOrder = 0; // place in the chain from 1; 0 not in the chain
    float pulse = 1.0f;         // bomb symbol scale, 1.0 to 1.2
    float glow = 0;             // alpha of the glow sweep
};
using TileRef = std::shared_ptr<Tile>;

// Tile kinds; the same number is the tile strip's frame that shows the kind.
enum TileKind : int {
    normalTile = 2,
    bombTile = 3,
    doubleLetterTile = 6,
    tripleLetterTile = 7,
    doubleWordTile = 8,
    tripleWordTile = 9,
    rockTile = 10,
    lockTile = 12,
    clockTile = 13,
    destroyedTile = 14,
};

constexpr int boardColumns = 9;
constexpr int boardRows = 8;
constexpr int qLetter = 16;   // the tile value of Q, which reads "QU"

extern TileRef board[boardColumns][boardRows];   // [column][row]
extern std::vector<TileRef> tiles;               // the same tiles in grid-path order
extern int32_t gridLeft;                         // x of column 0's centres (56)
extern int32_t gridTop;                          // y of row 0's centres in even columns (60)
extern float columnSpacing;                      // 49.5
extern float rowSpacing;                         // 57
extern int32_t hoverColumn;                      // cell under the pointer, -1 when none
extern int32_t hoverRow;

// Geometry: a cell's centre in design units; odd columns stand 29 units lower.
double cellX(int column);
double cellY(int column, int row);
// The same point in whole screen pixels: where the cell's shape is entered
// for picking, so a pointer there picks the cell.
int cellScreenX(int column);
int cellScreenY(int column, int row);
bool isOnBoard(int column, int row);
TileRef tileAt(int column, int row);             // null outside the board
// The six neighbours of a cell that exist, in the order markNeighboursSelectable visits them.
std::vector<std::pair<int, int>> neighbourCells(int column, int row);
// Pan of a sound tied to a column: -1 at column 0 to 1 at column 8.
float columnPan(int column);

void createTiles();
void registerTileCollisions();
void pickTileUnderMouse();

void markSelectable(int32_t column, int32_t row);
void markNeighboursSelectable(int32_t column, int32_t row);
int32_t countSelectedTiles();
void resetTileFlags(int withFlag = 1);
int resetColumnFlags(int32_t column, int32_t lastRow);
