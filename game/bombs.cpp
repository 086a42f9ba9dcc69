// Bombs, rocks and explosions: a bomb empties the cells around it and sets off
// the bombs among them; a rock sinks a row at a time and ends the game on the
// bottom row; after game over the board blows up cell by cell.
#include "game/bombs.h"

#include <algorithm>

#include "frame/app.h"
#include "game/board.h"
#include "game/buzzword_task.h"
#include "game/current_player.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/messages.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "platform/platform.h"

namespace {

// The six neighbours in blast order: above, below, then the side cells, lower
// column first and upper row first.
std::vector<std::pair<int32_t, int32_t>> blastOrder(int32_t c, int32_t r) {
    int32_t upper = (c & 1) ? r : r - 1;
    return {{c, r - 1},     {c, r + 1},         {c - 1, upper},
            {c - 1, upper + 1}, {c + 1, upper}, {c + 1, upper + 1}};
}

// Steps 1 to 4 of a game-over blast: the cell and its neighbours, rocks and locks included.
bool blastCell(int32_t column, int32_t row) {
    if (gamePhase != GamePhase::gameOver) return false;
    TileRef tile = tileAt(column, row);
    if (!tile || tile->kind == destroyedTile) return false;
    if (floatingIcons.size() > 100) return false;   // let the debris clear first
    addShake(3);
    destroyTile(column, row, 0, 1);
    spawnDebris(static_cast<int32_t>(tile->x), static_cast<int32_t>(tile->y), 0, 1, 255, 255, 255);
    for (const auto& [c, r] : blastOrder(column, row)) destroyTile(c, r, 0, 1);
    playSound(popSound, plat::rnd(0.8f, 1.2f), columnPan(column), 0);
    return true;
}

}  // namespace

int detonateBomb(int32_t column, int32_t row) {
    TileRef bomb = tileAt(column, row);
    if (!bomb) return 0;
    plat::setTicks(dropTimer, 0);
    addShake(10);
    destroyTile(column, row, 0, 0);
    if (currentGameMode() == modeTimeTrial && task) {
        int32_t n = static_cast<int32_t>(std::min<int64_t>(30, 2 * (score ? score->level : 1)));
        int32_t used = plat::ticks(task->timer);
        if (used < task->timeLimit) plat::setTicks(task->timer, std::min(used + n, task->timeLimit));
        addFloatingMessage("TIME -" + std::to_string(n), static_cast<int32_t>(bomb->x),
                           static_cast<int32_t>(bomb->y - 25), 3, 255, 50, 50);
    }
    bomb->lifetimeTicks = -1;
    bomb->elapsedTicks = 0;
    spawnDebris(static_cast<int32_t>(bomb->x), static_cast<int32_t>(bomb->y), 0, 1, 255, 255, 255);
    int chainTouched = 0;
    for (const auto& [c, r] : blastOrder(column, row))
        if (destroyTile(c, r, 1, 0) != 0) chainTouched = 1;
    playSound(popSound, plat::rnd(0.8f, 1.2f), columnPan(column), 0);
    return chainTouched;
}

int destroyTile(int32_t column, int32_t row, int chain, int force) {
    TileRef tile = tileAt(column, row);
    if (!tile) return 0;
    if ((tile->kind == rockTile || tile->kind == lockTile) && force != 1) return 0;
    if (chain == 1) {
        if (tile->kind == bombTile) {
            detonateBomb(column, row);
            tile->kind = destroyedTile;
        }
    } else {
        tile->kind = destroyedTile;
    }
    tile->letter = -1;
    int chainTouched = resetColumnFlags(column, row);
    for (int i = 0; i < 5; ++i) {
        float size = plat::rnd(0.005f, 0.01f);
        int r = plat::rand(200, 255), g = plat::rand(200, 255), b = plat::rand(200, 255);
        spawnDebris(static_cast<int32_t>(tile->x), static_cast<int32_t>(tile->y), size, 0, r, g, b);
    }
    return chainTouched;
}

void dropRocks() {
    for (int32_t c = 0; c < boardColumns; ++c) {
        int32_t rockRow = -1;
        for (int32_t r = boardRows - 1; r >= 0; --r)
            if (board[c][r]->kind == rockTile) {
                rockRow = r;
                break;
            }
        if (rockRow == -1) continue;
        if (rockRow == boardRows - 1) {
            playSound(stoneFallSound, plat::rnd(0.8f, 1.2f), columnPan(c), 0);
            gameOver(2);
            explodeTileAt(c, rockRow);
            continue;
        }
        if (countEmptyBelow(c, rockRow) > 0) continue;   // it falls with the collapse instead
        if (board[c][rockRow + 1]->kind == bombTile) {
            collapseBoard(detonateBomb(c, rockRow + 1));
            continue;
        }
        for (int32_t r = rockRow; r >= 0; --r) moveTileContents(*board[c][r], *board[c][r + 1]);
        rebuildSelection(resetColumnFlags(c, rockRow + 1));
    }
}

void explodeTileAt(int32_t column, int32_t row) {
    if (blastCell(column, row)) collapseBoard(0);
}

void explodeRandomTile(int32_t column, int32_t row) {
    if (gamePhase != GamePhase::gameOver) return;
    if (column == 0 && row == 0) {
        int draws = static_cast<int>(3 * speedFactor);
        for (int i = 0; i < draws; ++i) {
            column = plat::rand(0, 8);
            row = plat::rand(0, 7);
            if (board[column][row]->kind != destroyedTile) break;
        }
    }
    blastCell(column, row);
}
