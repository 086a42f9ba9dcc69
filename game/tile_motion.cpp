// Tile motion. Tiles never leave their cells: a tile that moves is a cell whose
// contents were copied into another cell, whose picture then falls into place.
#include "game/tile_motion.h"

#include <algorithm>
#include <functional>

#include "frame/app.h"
#include "game/board.h"
#include "game/bombs.h"
#include "game/current_player.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/pause.h"
#include "game/letter_supply.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/word_building.h"
#include "platform/platform.h"

// Tiles expire, fall and get refilled here. A cell counts as empty when its letter is -1;
// collapseBoard fills such cells first from above, then from letterQueue, and ends by rebuilding
// the chain. updateTiles runs the timers and the falling, and can itself set off a collapse when a
// bomb is due. updateShuffle fades the board out and in around a refill, and updateSweep sends a
// band of glow down it; both keep their progress in these globals between calls.
float boardAlpha = 1.0f;
int shuffleFadingIn = 0;
int32_t sweepStep = 0;
int32_t sweepWait = 8;

namespace {

// Whole seconds left on a bomb or clock.
int32_t secondsShown(const Tile& tile) {
    // Each term is cut to whole seconds on its own, so the result changes just as elapsedTicks
    // crosses a multiple of ten: with a lifetime of 305 ticks, 299 elapsed give 30 - 29 = 1 and
    // 300 give 0.
    return static_cast<int32_t>(tile.lifetimeTicks / 10 - tile.elapsedTicks / 10);
}

void updateBomb(Tile& tile, float sf) {
    if (tile.elapsedTicks != 0) {
        int32_t s = secondsShown(tile);
        // secondsLeft is stored before the checks, so they run once per whole second. A bomb held
        // back at 0 is tried again at -1, -2 and so on, all below 1.
        if (s != tile.secondsLeft) {
            tile.secondsLeft = s;
            if (s <= tile.warnSeconds) {
                tile.pulse = 1.2f;
                playSound(clockTickSound, 1, columnPan(tile.column), 0);
            }
            // A bomb due while tiles fall waits for its next whole second.
            if (s < 1 && countFallingTiles() == 0) collapseBoard(detonateBomb(tile.column, tile.row));
        }
    }
    if (tile.pulse > 1) tile.pulse = std::max(1.0f, tile.pulse - 0.05f * sf);
}

void updateFall(Tile& tile, double sf) {
    tile.fallSpeed = std::min(100.0, tile.fallSpeed + 2.0 * sf);
    tile.y += tile.fallSpeed * sf;
    if (tile.y < tile.homeY) return;
    // Overshoot is cut back to the cell's place. The speed must be zeroed because moveTileContents
    // and refillEmptyTiles start a fall without setting it.
    tile.y = tile.homeY;
    tile.falling = 0;
    tile.fallSpeed = 0;
    if (tile.kind == rockTile && tile.row > 0) {
        for (int i = 0; i < 10; ++i)
            spawnSparkIcon(static_cast<int32_t>(tile.x), static_cast<int32_t>(tile.y + 26), 0.01f);
        playSound(stoneFallSound, plat::rnd(0.8f, 1.2f), columnPan(tile.column), 0);
    }
}

}  // namespace

void updateTiles() {
    float sf = static_cast<float>(speedFactor);
    for (size_t i = 0; i < tiles.size(); ++i) {
        Tile& tile = *tiles[i];
        switch (tile.kind) {
            case doubleLetterTile:
            case tripleLetterTile:
            case doubleWordTile:
            case tripleWordTile:
                // A zero elapsedTicks skips the expiry test, so it is reset before the clear to
                // let a tile expire only once.
                if (tile.elapsedTicks != 0 && tile.elapsedTicks >= tile.lifetimeTicks) {
                    tile.elapsedTicks = 0;
                    clearSpecialTile(tile.column, tile.row);
                }
                break;
            case lockTile:
                tile.selectionOrder = 0;
                tile.selectable = 0;
                break;
            case clockTile:
                if (tile.elapsedTicks != 0) {
                    int32_t s = secondsShown(tile);
                    if (s != tile.secondsLeft) tile.secondsLeft = s;
                    if (s < 1) {
                        tile.elapsedTicks = 0;
                        clearSpecialTile(tile.column, tile.row);
                    }
                }
                break;
            case bombTile:
                updateBomb(tile, sf);
                break;
            default:
                break;
        }
        if (tile.falling) updateFall(tile, speedFactor);
    }
}

void moveTileContents(Tile& source, Tile& target) {
    target.letter = source.letter;
    target.kind = source.kind;
    target.pulse = source.pulse;
    target.warnSeconds = source.warnSeconds;
    target.secondsLeft = source.secondsLeft;
    target.elapsedTicks = source.elapsedTicks;
    target.startTick = source.startTick;
    target.lifetimeTicks = source.lifetimeTicks;
    // The picture starts from the source's resting place, even if the source was still falling,
    // and updateFall brings it down to the target's homeY.
    target.y = source.homeY;
    target.falling = 1;
    source.letter = -1;
    source.kind = normalTile;
    source.elapsedTicks = 0;
}

// moveTile must fill the target and leave the source's letter at -1, because later counts in the
// same column rely on it. Empty cells with gaps below are handed over too; copying their -1 keeps
// the target empty.
void dropLettersIntoGaps(const std::function<void(Tile& source, Tile& target)>& moveTile) {
    for (int c = 0; c < boardColumns; ++c)
        for (int j = boardRows - 2; j >= 0; --j) {
            // Rows below j are already packed, so their gaps lie directly under j and j + b is the
            // lowest. With letters in rows 4 and 5 above gaps in 6 and 7, row 5 moves to 7; row 4
            // then finds 5 and 6 empty and moves to 6.
            int b = 0;
            for (int r = j + 1; r < boardRows; ++r)
                if (board[c][r]->letter == -1) ++b;
            if (b != 0) moveTile(*board[c][j], *board[c][j + b]);
        }
}

void collapseColumns() {
    dropLettersIntoGaps([](Tile& source, Tile& target) {
        target.marked = source.marked;
        target.selectable = source.selectable;
        target.selectionOrder = source.selectionOrder;
        moveTileContents(source, target);
        source.marked = 0;
        source.lifetimeTicks = -1;
        // The chain place went with the contents; an emptied cell holds none.
        source.selectionOrder = 0;
    });
}

void collapseBoard(int chainBroken) {
    // Letters drop first, so that the refill finds gaps only at the column tops. The chain comes
    // last, as its word is spelled from where the tiles have ended up.
    collapseColumns();
    refillEmptyTiles();
    rebuildSelection(chainBroken);
}

void refillEmptyTiles() {
    refillLetterQueue();
    for (int c = 0; c < boardColumns; ++c)
        for (int r = 0; r < boardRows; ++r) {
            Tile& tile = *board[c][r];
            if (tile.letter != -1) continue;
            if (letterQueue.empty()) refillLetterQueue();
            // Letters count from 'A' as 0, so 'C' becomes 2. If the queue is still empty after a
            // second refill, the cell gets 0, an A.
            tile.letter = letterQueue.empty() ? 0 : letterQueue[0] - 'A';
            if (!letterQueue.empty()) letterQueue.erase(0, 1);
            tile.x = cellX(c);
            tile.y = 0;
            tile.falling = 1;
            tile.kind = normalTile;
            tile.marked = 0;
            tile.elapsedTicks = 0;
            tile.lifetimeTicks = -1;
            tile.warnSeconds = 0;
            tile.secondsLeft = 0;
        }
}

int32_t countFallingTiles() {
    return static_cast<int32_t>(
        std::count_if(tiles.begin(), tiles.end(), [](const TileRef& t) { return t->falling == 1; }));
}

int32_t countEmptyBelow(int32_t column, int32_t row) {
    // Off-board columns and rows from 7 on give 0, and a negative row counts the whole column. The
    // given cell itself is counted when it is empty.
    if (row >= 7 || column < 0 || column >= boardColumns) return 0;
    int32_t empty = 0;
    for (int32_t r = std::max(row, 0); r < boardRows; ++r)
        if (board[column][r]->letter == -1) ++empty;
    return empty;
}

void updateShuffle() {
    if (gamePhase != GamePhase::shuffle) return;
    restorePausedTimers();
    float sf = static_cast<float>(speedFactor);
    // The fade-out runs only if shuffleFadingIn is 0 when the phase begins; it is still 1 when
    // play resumes. At a speed factor of 1 each fade takes about 20 calls.
    if (shuffleFadingIn == 0) {
        boardAlpha -= 0.05f * sf;
        if (!(boardAlpha > 0)) {
            boardAlpha = 0;
            shuffleFadingIn = 1;
            refillBoardAlongMap(plat::rand(0, mapCount - 1));
        }
    }
    if (shuffleFadingIn == 1) {
        boardAlpha += 0.05f * sf;
        if (boardAlpha >= 1) {
            boardAlpha = 1;
            gamePhase = GamePhase::play;
            if (currentGameMode() != modeFreePlay) placeSpecialTile(-1);
        }
    }
}

void updateSweep() {
    float sf = static_cast<float>(speedFactor);
    for (const auto& tile : tiles)
        if (tile->glow > 0) {
            tile->glow -= 0.1f * sf;
            if (!(tile->glow > 0.1f)) tile->glow = 0;
        }
    if (plat::ticks(dropTimer) >= sweepWait && sweepWait != -1 && sweepStep == -1) {
        sweepStep = 0;
        // One wait starts one sweep; the next needs a new sweepWait, such as the one submitWord
        // sets.
        sweepWait = -1;
    }
    if (sweepStep != -1) {
        int32_t p = sweepStep;
        // Columns further right lag by up to 4 rows, which slants the band: at step 4 column 0
        // lights row 4 and column 8 row 0. At step 11 column 8 has reached row 7, so the sweep
        // ends after it.
        static const int rowBack[boardColumns] = {0, 1, 1, 2, 2, 3, 3, 4, 4};
        for (int c = 0; c < boardColumns; ++c) setTileGlow(c, p - rowBack[c]);
        sweepStep = static_cast<int32_t>(p + speedFactor);
        if (sweepStep > 11) sweepStep = -1;
    }
}

void setTileGlow(int32_t column, int32_t row) {
    if (TileRef tile = tileAt(column, row)) tile->glow = 0.2f;
}
