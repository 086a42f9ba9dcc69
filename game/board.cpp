// Board and tiles: geometry, picking through collision layer 2, selection flags.
#include "game/board.h"

#include "frame/display.h"
#include "game/session_assets.h"
#include "game/word_building.h"

// Holds the grid of tiles and answers questions about it: where a cell's centre lies, which cells
// touch, which one the pointer is over and which can join the chain. createTiles fills the grid
// first; registerTileCollisions then enters each tile's shape into layer 2, which
// pickTileUnderMouse queries to set hoverColumn and hoverRow. The chain is kept in the tiles
// themselves, as selectable and selectionOrder.
TileRef board[boardColumns][boardRows];
std::vector<TileRef> tiles;
int32_t gridLeft = 56;
int32_t gridTop = 60;
float columnSpacing = 49.5f;
float rowSpacing = 57.0f;
int32_t hoverColumn = -1;
int32_t hoverRow = -1;

double cellX(int column) { return gridLeft + column * columnSpacing; }

// Column 3, row 2 gives 60 + 2 * 57 + 29 = 203; column 4 in the same row gives 174.
double cellY(int column, int row) { return gridTop + row * rowSpacing + ((column & 1) ? 29 : 0); }

int cellScreenX(int column) { return static_cast<int>(toScreenX(static_cast<float>(cellX(column)))); }

int cellScreenY(int column, int row) { return static_cast<int>(toScreenY(static_cast<float>(cellY(column, row)))); }

bool isOnBoard(int column, int row) {
    return column >= 0 && column < boardColumns && row >= 0 && row < boardRows;
}

TileRef tileAt(int column, int row) { return isOnBoard(column, row) ? board[column][row] : nullptr; }

std::vector<std::pair<int, int>> neighbourCells(int column, int row) {
    // The side rows: r and r + 1 beside an odd column, r - 1 and r beside an even one.
    int side = (column & 1) ? row + 1 : row - 1;
    // Cell (3, 4) touches rows 4 and 5 of columns 2 and 4. Corner (0, 0) keeps only (0, 1) and (1,
    // 0).
    const std::pair<int, int> all[6] = {{column, row - 1},     {column, row + 1},
                                        {column + 1, row},     {column + 1, side},
                                        {column - 1, row},     {column - 1, side}};
    std::vector<std::pair<int, int>> cells;
    for (const auto& cell : all)
        if (isOnBoard(cell.first, cell.second)) cells.push_back(cell);
    return cells;
}

float columnPan(int column) { return (column - 4) * 0.25f; }

void createTiles() {
    for (auto& column : board)
        for (auto& cell : column) cell = std::make_shared<Tile>();
}

void registerTileCollisions() {
    plat::setScale(toScreenX(1), toScreenY(1));
    // Emptying the layer first keeps shapes from an earlier registration out of later picks.
    plat::resetCollisions(2);
    for (int c = 0; c < boardColumns; ++c)
        for (int r = 0; r < boardRows; ++r) {
            // Entered at whole screen pixels; the shapes stay put while pictures move.
            const auto x = static_cast<float>(cellScreenX(c));
            const auto y = static_cast<float>(cellScreenY(c, r));
            plat::collideImage(tileImages, x, y, 0, 0, 2, board[c][r]);
        }
}

void pickTileUnderMouse() {
    plat::setScale(1, 1);
    auto ids = plat::collideRect(static_cast<float>(plat::mouseX()),
                                 static_cast<float>(plat::mouseY()), 1, 1, 2, 0);
    // Cleared before the search, so a pointer off the board leaves -1 in both; if several tiles
    // are hit, the last one wins.
    hoverColumn = -1;
    hoverRow = -1;
    for (const auto& id : ids)
        if (auto tile = std::dynamic_pointer_cast<Tile>(id)) {
            hoverColumn = tile->column;
            hoverRow = tile->row;
        }
}

void markSelectable(int32_t column, int32_t row) {
    TileRef tile = tileAt(column, row);
    // Off-board cells arrive here as null, which lets markNeighboursSelectable pass a column or
    // row of -1 unchecked.
    if (tile && tile->selectionOrder == 0 && tile->kind != lockTile) tile->selectable = 1;
}

void markNeighboursSelectable(int32_t column, int32_t row) {
    int32_t side = (column & 1) ? row + 1 : row - 1;
    markSelectable(column, row - 1);
    markSelectable(column, row + 1);
    markSelectable(column + 1, row);
    markSelectable(column + 1, side);
    markSelectable(column - 1, row);
    markSelectable(column - 1, side);
}

int32_t countSelectedTiles() {
    int32_t n = 0;
    for (const auto& tile : tiles)
        if (tile->selectionOrder != 0) ++n;
    return n;
}

void resetTileFlags(int) {
    wordValid = 0;
    for (auto& column : board)
        for (auto& tile : column) {
            if (!tile) continue;
            tile->selectable = tile->kind == lockTile ? 0 : 1;
            tile->selectionOrder = 0;
        }
}

// Returns 1 if a reset tile was in the chain; dropRocks hands that result to rebuildSelection.
// Unlike resetTileFlags, it leaves wordValid alone.
int resetColumnFlags(int32_t column, int32_t lastRow) {
    int wasInChain = 0;
    for (int32_t r = 0; r <= lastRow && r < boardRows; ++r) {
        TileRef tile = tileAt(column, r);
        if (!tile) continue;
        if (tile->selectionOrder != 0) wasInChain = 1;
        tile->selectable = tile->kind == lockTile ? 0 : 1;
        tile->selectionOrder = 0;
    }
    return wasInChain;
}
