// Special tiles: multipliers, clocks, locks, bombs and rocks; where and how
// often they appear, how long they last, and how they turn back to normal.
#include "game/special_tiles.h"

#include <algorithm>

#include "game/board.h"
#include "game/bombs.h"
#include "game/current_player.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/info_bar.h"
#include "game/pause.h"
#include "game/session_assets.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "game/word_scoring.h"
#include "platform/platform.h"

namespace {

// Kinds that can be placed: the threat level they need and their cap on the board.
struct SpecialKind {
    int kind;
    int threatNeeded;
    int32_t cap;
    // Points at the sound variable rather than copying it, so the table can be built before the
    // sounds are loaded.
    const plat::SoundRef* placementSound;
};
// A kind without a row gets cap 0 and is never placed. A new kind also needs its text in kindInfos
// and, if it expires, a place in isTimedKind and specialTileLifetime.
const SpecialKind specialKinds[] = {
    {doubleLetterTile, 0, 8, &bonus1Sound},
    {tripleLetterTile, 0, 4, &bonus2Sound},
    {doubleWordTile, 0, 2, &bonus3Sound},
    {tripleWordTile, 0, 1, &bonus4Sound},
    {clockTile, 0, 4, &tickClockSound},
    {lockTile, 1, 16, &badTileSound},
    {bombTile, 2, 8, &badTileSound},
    {rockTile, 3, 9, &badTileSound},
};

const SpecialKind* specialKind(int kind) {
    for (const auto& row : specialKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

struct KindInfo {
    int kind;
    const char* text;   // title and body separated by "|"
};
const KindInfo kindInfos[] = {
    {bombTile, "Bomb|Detonates when the timer reaches zero."},
    {clockTile, "Clock.  Use this for a time bonus.|Your word must be at least as long as the current Buzzword!"},
    {doubleLetterTile, "Double Letter Bonus|Score double points for this letter."},
    {tripleLetterTile, "Triple Letter Bonus|Score triple points for this letter."},
    {doubleWordTile, "Double Word Bonus|Score double points for any word containing this tile."},
    {tripleWordTile, "Triple Word Bonus|Score triple points for any word containing this tile."},
    {lockTile, "Lock|Tile is locked.  Make any word containing this letter to unlock."},
    {rockTile, "Rock|Don't let rocks reach the bottom of the grid!"},
};

bool isTimedKind(int kind) {
    // The range test needs the four multiplier kinds to keep consecutive numbers. Locks and rocks
    // have no lifetime.
    return (kind >= doubleLetterTile && kind <= tripleWordTile) || kind == clockTile || kind == bombTile;
}

int64_t currentLevel() { return score ? score->level : 0; }

// A white copy of a tile kind over its cell, zooming in as it appears or out as it goes.
floatingIcon& addTileIcon(const Tile& tile, int kind, float scale, float growth, float alpha,
                          float alphaStep) {
    auto icon = std::make_shared<floatingIcon>();
    icon->image = tileImages;
    icon->frame = kind;
    icon->red = icon->green = icon->blue = 255;
    icon->x = static_cast<float>(tile.homeX);
    icon->y = static_cast<float>(tile.homeY);
    icon->scale = scale;
    icon->growth = growth;
    icon->alpha = alpha;
    icon->alphaStep = alphaStep;
    floatingIcons.push_back(icon);
    // floatingIcons shares ownership, so the reference outlives the local pointer and stays valid
    // until the icon leaves the list.
    return *icon;
}

// A rock goes onto the top cell of a column whose top tile is normal: 8 tries.
TileRef rockCell() {
    // Columns may repeat, so null does not prove that every top is taken: with one free column of
    // nine, the tries miss it about 39 times in 100.
    for (int attempt = 0; attempt < 8; ++attempt) {
        TileRef top = board[plat::rand(0, 8)][0];
        if (top->kind == normalTile) return top;
    }
    return nullptr;
}

// Any other kind goes onto a random normal tile; with none on the board, nowhere.
TileRef normalCell() {
    // Checked first because the loop below ends only on a normal tile and would otherwise spin
    // forever.
    bool any = std::any_of(tiles.begin(), tiles.end(), [](const TileRef& t) { return t->kind == normalTile; });
    if (!any) return nullptr;
    for (;;) {
        TileRef cell = board[plat::rand(0, 8)][plat::rand(0, 7)];
        if (cell->kind == normalTile) return cell;
    }
}

}  // namespace

int threatLevelFor(int64_t level) {
    // Locks come from level 1, bombs from level 3 and rocks from level 5.
    if (level >= 5) return 3;
    if (level >= 3) return 2;
    if (level >= 1) return 1;
    return 0;
}

int32_t specialTileCap(int kind, int threatLevel) {
    const SpecialKind* row = specialKind(kind);
    if (!row || threatLevel < row->threatNeeded) return 0;
    return row->cap;
}

// Lifetimes are ticks of the 10 Hz bombTimer and shrink with d and level down to a floor. With d 1
// at level 1 a multiplier gets 580 ticks, or 58 seconds; with d 2 at level 5 a clock gets 1800 -
// 600 - 400 = 800 and a bomb 1200 - 300 - 240 = 660. Untimed kinds get 0.
int32_t specialTileLifetime(int kind, int d, int64_t level) {
    int64_t ticks = 0;
    if (kind >= doubleLetterTile && kind <= tripleWordTile)
        ticks = std::max<int64_t>(100, 700 - 100 * d - 20 * level);
    else if (kind == clockTile)
        ticks = std::max<int64_t>(200, 1800 - 600 * (d - 1) - 50 * d * (level - 1));
    else if (kind == bombTile)
        ticks = std::max<int64_t>(200, 1200 - 300 * (d - 1) - 30 * d * (level - 1));
    return static_cast<int32_t>(ticks);
}

int32_t specialDropInterval(int d, int64_t level) {
    // In seconds: 30 with d 1 at level 1, 24 with d 2 at level 3, and the floor of 10 from level
    // 11 with d 1.
    return static_cast<int32_t>(std::max<int64_t>(10, 30 - 2 * (d - 1) - 2 * (level - 1)));
}

int placeSpecialTile(int kind) {
    // Once the game is over (even by the drop or word asking now) nothing more appears.
    if (gameOverReached()) return 0;
    int t = threatLevelFor(currentLevel());
    if (kind == -1) {
        if (t == 0) return 0;
        static const int threats[] = {lockTile, bombTile, rockTile};
        // The array is ordered by the threat level each kind needs, so at t 2 the draw is 1 or 2
        // and gives a lock or a bomb, not a rock.
        kind = threats[plat::rand(1, t) - 1];
    }
    int32_t cap = specialTileCap(kind, t);
    // A barred or unknown kind has cap 0 and stops here even with none on the board, so the table
    // lookup for the sound below cannot be null.
    if (countSpecialTiles(kind) >= cap) return 0;

    TileRef tile;
    if (kind == rockTile) {
        tile = rockCell();
        if (!tile) return 1;   // past its cap, but no free top cell
    } else {
        tile = normalCell();
        if (!tile) return 0;
    }

    tile->kind = kind;
    addTileIcon(*tile, kind, 8.0f, -0.5f, 0, 0.1f);
    if (isTimedKind(kind)) {
        // startTick goes first: updateTileTimers subtracts it from the same timer, which brings
        // elapsedTicks to about 0.
        tile->startTick = plat::ticks(bombTimer);
        updateTileTimers(tile->column, tile->row);
        tile->lifetimeTicks = specialTileLifetime(kind, currentDifficulty(), currentLevel());
        if (kind == bombTile || kind == clockTile) tile->warnSeconds = 10;
    }
    if (kind == lockTile) {
        // Noted before the order is cleared, since afterwards nothing on the tile would show that
        // the lock cut into the chain.
        int wasInChain = tile->selectionOrder > 0 ? 1 : 0;
        tile->selectable = 0;
        tile->selectionOrder = 0;
        rebuildSelection(wasInChain);
    }
    playSound(*specialKind(kind)->placementSound, 1, columnPan(tile->column), 0);
    if (score && score->kindIntroduced[kind] == 0) {
        score->kindIntroduced[kind] = 1;
        addInfoBar(specialTileInfo(kind), 10000, tileImages, kind, 0, 0.4f);
    }
    return 1;
}

int32_t countSpecialTiles(int kind) {
    return static_cast<int32_t>(
        std::count_if(tiles.begin(), tiles.end(), [kind](const TileRef& t) { return t->kind == kind; }));
}

std::string specialTileInfo(int kind) {
    for (const auto& info : kindInfos)
        if (info.kind == kind) return info.text;
    return "";
}

void clearSpecialTile(int32_t column, int32_t row) {
    TileRef tile = tileAt(column, row);
    if (!tile) return;
    auto& icon = addTileIcon(*tile, tile->kind, 1.0f, 0.1f, 0.8f, -0.05f);
    icon.angle = static_cast<float>(plat::rand(0, 359));
    icon.spin = static_cast<float>(plat::rand(-25, 25));
    if (tile->kind == lockTile || tile->kind == bombTile || tile->kind == rockTile)
        playSound(removeBadTileSound, 1, 0, 0);
    tile->kind = normalTile;
    tile->elapsedTicks = 0;
    // The tile's old kind may have counted in the word's points, so a chained tile has the word
    // scored again now that it is normal.
    if (tile->selectionOrder > 0) {
        removeFromWordMap(tile->selectionOrder);
        scoreWord();
    }
}

void unlockLocksInWord() {
    for (const auto& tile : tiles) {
        if (tile->kind != lockTile || tile->letter < 0 || tile->letter > 25) continue;
        // The letter alone decides: the word CAT frees every lock on a C, A or T, wherever it
        // lies. currentWord must still hold the word when this is called.
        if (currentWord.find(static_cast<char>('A' + tile->letter)) != std::string::npos)
            clearSpecialTile(tile->column, tile->row);
    }
}

void updateSpecialDrops() {
    // Only during a game still being played: nothing drops once it is over.
    if (gameOverReached()) return;
    int32_t interval = specialDropInterval(currentDifficulty(), currentLevel());
    if (plat::ticks(dropTimer) < interval) return;
    if (currentGameMode() == modeFreePlay) {
        plat::setTicks(dropTimer, 0);
        return;
    }
    // The timer is left past the interval here, so a drop held back by falling tiles happens on
    // the first call after they settle.
    if (countFallingTiles() > 0) return;
    plat::setTicks(dropTimer, 0);
    sweepWait = plat::rand(8, 20);
    twinkleWait = plat::rand(3, 9);
    dropRocks();
    refillEmptyTiles();
    if (placeSpecialTile(-1) == 1) collapseColumns();
}

void updateTileTimers(int32_t column, int32_t row) {
    if (gameOverReached()) {
        // Each call writes back the ticks saved by gameOver, so the countdowns stay put while
        // tiles explode.
        restorePausedTimers();
        explodeRandomTile(0, 0);
        return;
    }
    int64_t now = plat::ticks(bombTimer);
    // (0, 0) stands for the whole board, so asking for that one cell refreshes every tile. Another
    // pair updates its own tile, or nothing when tileAt finds none.
    if (column == 0 && row == 0) {
        for (const auto& tile : tiles) tile->elapsedTicks = now - tile->startTick;
    } else if (TileRef tile = tileAt(column, row)) {
        tile->elapsedTicks = now - tile->startTick;
    }
}
