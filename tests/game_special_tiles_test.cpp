// Special tiles: which threats a level brings, the caps, where tiles go, how
// long they last, the periodic drop, and how they turn back to normal.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board.h"
#include "game/current_player.h"
#include "game/effects.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/named_values.h"

namespace {

using Sounds = std::vector<std::string>;

class SpecialTiles : public ::testing::Test {
protected:
    void SetUp() override { start(modeClassic, difficultyNormal, 1); }
    // Builds a fresh session from a fixed seed, so random placements repeat from run to run. The
    // level is written straight into the score object instead of being reached through nextLevel,
    // so it must come after the rules have started, and the round's goal is not a matter for these
    // tests.
    void start(int mode, int difficulty, int64_t level, int32_t seed = 12345) {
        gametest::startPlatform(seed);
        gametest::registerGameFiles();
        gametest::startRules({mode, difficulty});
        score->level = level;
        plat::test::clearSoundLog();
    }
    // Changes only the kind; letters, timers and selection stay as they were. Tests use it to
    // close every cell to placement, since a special tile lands only on a normal one.
    static void fillWith(int kind) {
        for (const auto& tile : tiles) tile->kind = kind;
    }
};

// Lifetimes are in ticks of the bomb timer, ten to a second, and shorten with difficulty and
// level: a clock at difficulty 3 lasts 600 ticks at level 1 and 200 at level 5. Locks and rocks
// give 0 because they have no timed life.
TEST(SpecialTileRules, LifetimesByDifficultyAndLevel) {
    const struct {
        int kind, d;
        int64_t level;
        int32_t ticks;
    } cases[] = {
        {doubleLetterTile, 1, 1, 580},  {tripleWordTile, 2, 4, 420},   {doubleLetterTile, 3, 20, 100},
        {clockTile, 1, 1, 1800},        {clockTile, 3, 1, 600},        {clockTile, 3, 5, 200},
        {bombTile, 1, 3, 1140},         {bombTile, 3, 3, 420},         {bombTile, 3, 9, 200},
        {lockTile, 1, 1, 0},            {rockTile, 3, 9, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(specialTileLifetime(k.kind, k.d, k.level), k.ticks) << k.kind << " d" << k.d << " L" << k.level;
}

// The interval is 30 seconds, less 2 for each level above the first and 2 for each difficulty step
// above 1, but at least 10. Difficulty 3 at level 8 gives 30 - 14 - 4 = 12.
TEST(SpecialTileRules, DropIntervalShrinksToTenSeconds) {
    const struct {
        int d;
        int64_t level;
        int32_t seconds;
    } cases[] = {{1, 1, 30}, {2, 1, 28}, {3, 1, 26}, {1, 10, 12}, {1, 11, 10}, {3, 8, 12}, {3, 9, 10}, {2, 50, 10}};
    for (const auto& k : cases) EXPECT_EQ(specialDropInterval(k.d, k.level), k.seconds);
}

// A cap of 0 is what bars a threat from early levels. Locks open at threat level 1, bombs at 2 and
// rocks at 3, while the bonus tiles and clocks have the same cap throughout.
TEST(SpecialTileRules, CapsByThreatLevel) {
    const struct {
        int kind;
        int32_t caps[4];   // threat levels 0 to 3
    } cases[] = {
        {lockTile, {0, 16, 16, 16}},  {bombTile, {0, 0, 8, 8}},    {rockTile, {0, 0, 0, 9}},
        {clockTile, {4, 4, 4, 4}},    {doubleLetterTile, {8, 8, 8, 8}}, {tripleLetterTile, {4, 4, 4, 4}},
        {doubleWordTile, {2, 2, 2, 2}}, {tripleWordTile, {1, 1, 1, 1}}, {normalTile, {0, 0, 0, 0}},
    };
    for (const auto& k : cases)
        for (int t = 0; t < 4; ++t) EXPECT_EQ(specialTileCap(k.kind, t), k.caps[t]) << k.kind << " t" << t;
    // The threat level goes up at levels 1, 3 and 5 and then stays at 3.
    const std::pair<int64_t, int> levels[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {40, 3}};
    for (const auto& [level, t] : levels) EXPECT_EQ(threatLevelFor(level), t) << level;
}

// Random threats: locks at levels 1 and 2, locks or bombs at 3 and 4, all
// three from level 5.
TEST_F(SpecialTiles, RandomThreatsByLevel) {
    const struct {
        int64_t level;
        bool locks, bombs, rocks;
    } cases[] = {{1, true, false, false}, {2, true, false, false}, {3, true, true, false}, {5, true, true, true}};
    for (const auto& k : cases) {
        int seen[15] = {};
        // Thirty sessions with seeds 1000 to 1029 each place one threat, enough for every allowed
        // kind to turn up. The array is indexed by tile kind.
        for (int i = 0; i < 30; ++i) {
            start(modeClassic, difficultyNormal, k.level, 1000 + i);
            ASSERT_EQ(placeSpecialTile(-1), 1);
            for (int kind : {lockTile, bombTile, rockTile}) seen[kind] += countSpecialTiles(kind);
        }
        EXPECT_EQ(seen[lockTile] > 0, k.locks) << k.level;
        EXPECT_EQ(seen[bombTile] > 0, k.bombs) << k.level;
        EXPECT_EQ(seen[rockTile] > 0, k.rocks) << k.level;
        // The return value alone does not prove that a tile changed, so the sum checks that all
        // thirty calls really placed a threat.
        EXPECT_EQ(seen[lockTile] + seen[bombTile] + seen[rockTile], 30);
    }
    start(modeClassic, difficultyNormal, 0);
    EXPECT_EQ(placeSpecialTile(-1), 0);   // no threat to choose before the first level
}

// A kind asked for by name passes the same level check as a random one. Level 4 still allows bombs
// but not rocks, and a refusal leaves the board untouched.
TEST_F(SpecialTiles, ThreatsBelowTheirLevelAreRefused) {
    score->level = 2;
    EXPECT_EQ(placeSpecialTile(bombTile), 0);
    score->level = 4;
    EXPECT_EQ(placeSpecialTile(rockTile), 0);
    EXPECT_EQ(countSpecialTiles(bombTile) + countSpecialTiles(rockTile), 0);
    EXPECT_EQ(placeSpecialTile(bombTile), 1);
}

// Level 5 opens all three threats, so every cap is above 0. Each kind starts one short of its cap:
// one more placement succeeds, the next returns 0 and changes nothing.
TEST_F(SpecialTiles, NothingPastTheCap) {
    score->level = 5;
    const std::pair<int, int32_t> caps[] = {
        {lockTile, 16}, {bombTile, 8}, {rockTile, 9}, {clockTile, 4},
        {doubleLetterTile, 8}, {tripleLetterTile, 4}, {doubleWordTile, 2}, {tripleWordTile, 1},
    };
    for (const auto& [kind, cap] : caps) {
        fillWith(normalTile);
        // Rocks need a normal cell in the top row, so the tiles set by hand must stay out of it.
        for (int32_t i = 0; i < cap - 1; ++i) tiles[40 + i]->kind = kind;   // rows below the top
        EXPECT_EQ(placeSpecialTile(kind), 1) << kind;
        EXPECT_EQ(countSpecialTiles(kind), cap) << kind;
        EXPECT_EQ(placeSpecialTile(kind), 0) << kind;
        EXPECT_EQ(countSpecialTiles(kind), cap) << kind;
    }
}

TEST_F(SpecialTiles, RocksOnlyOnANormalTopCell) {
    score->level = 5;
    for (int c = 0; c < boardColumns; ++c) board[c][0]->kind = lockTile;
    // For a rock, 1 means the kind was allowed, not that one was placed.
    EXPECT_EQ(placeSpecialTile(rockTile), 1);   // allowed, but no room
    EXPECT_EQ(countSpecialTiles(rockTile), 0);
    board[4][0]->kind = normalTile;
    int placed = 0;
    // Success is judged by counting rocks, because a call may return 1 and place none. Up to 20
    // tries let the random choice find column 4, the only open one.
    for (int i = 0; i < 20 && placed == 0; ++i) {
        placeSpecialTile(rockTile);
        placed = countSpecialTiles(rockTile);
    }
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(board[4][0]->kind, rockTile);
}

// With no normal tile anywhere, nothing is placed, and the search ends.
TEST_F(SpecialTiles, NoNormalTileNoPlacement) {
    fillWith(destroyedTile);
    EXPECT_EQ(placeSpecialTile(doubleLetterTile), 0);
    EXPECT_EQ(placeSpecialTile(lockTile), 0);
    EXPECT_EQ(countSpecialTiles(doubleLetterTile) + countSpecialTiles(lockTile), 0);
}

// With a single free cell the random choice has one outcome, so position, pan and timer values can
// be checked exactly. The refused bomb at level 1 must leave no trace: later there is just one
// icon and one sound.
TEST_F(SpecialTiles, PlacementStartsTheTimerZoomsInAndIsIntroducedOnce) {
    fillWith(clockTile);
    board[6][3]->kind = normalTile;   // the only free cell
    plat::setTicks(bombTimer, 77);
    floatingIcons.clear();
    ASSERT_EQ(placeSpecialTile(bombTile), 0);   // level 1: no bombs
    score->level = 3;
    ASSERT_EQ(placeSpecialTile(bombTile), 1);
    const Tile& bomb = *board[6][3];
    EXPECT_EQ(bomb.kind, bombTile);
    // The start is the bomb timer's reading at placement, not 0, so the tile's age is measured
    // from 77.
    EXPECT_EQ(bomb.startTick, 77);
    EXPECT_EQ(bomb.elapsedTicks, 0);
    EXPECT_EQ(bomb.lifetimeTicks, 1140);
    EXPECT_EQ(bomb.warnSeconds, 10);
    ASSERT_EQ(floatingIcons.size(), 1u);
    EXPECT_EQ(floatingIcons[0]->frame, bombTile);
    EXPECT_FLOAT_EQ(floatingIcons[0]->scale, 8.0f);
    EXPECT_FLOAT_EQ(floatingIcons[0]->growth, -0.5f);
    EXPECT_FLOAT_EQ(floatingIcons[0]->x, static_cast<float>(bomb.homeX));
    EXPECT_EQ(gametest::cuedSounds(), Sounds{"badtile"});
    bool panned = false;
    // Each pan event overwrites the result, so the last one in the log decides. It must match
    // column 6, where the bomb landed.
    for (const auto& event : plat::test::soundLog())
        if (event.op == "pan") panned = event.value == columnPan(6);
    EXPECT_TRUE(panned);
    EXPECT_EQ(score->kindIntroduced[bombTile], 1);
    EXPECT_EQ(score->kindIntroduced[lockTile], 0);
}

// A lock that lands on the chain cuts it there; the rest of the chain survives.
TEST_F(SpecialTiles, LockOnTheChainCutsIt) {
    auto cells = gametest::columnRun(2, 2, 3);
    gametest::placeLetters("TEA", cells);
    gametest::clickCells(cells);
    ASSERT_EQ(currentWord, "TEA");
    // The T and the A become clocks but stay selected, so the lock has to land in the middle of
    // the chain. Everything from the E on is dropped and only the T is left in the word.
    for (const auto& tile : tiles)
        if (tile.get() != board[2][3].get()) tile->kind = clockTile;   // the E is the only free cell
    plat::test::clearSoundLog();
    ASSERT_EQ(placeSpecialTile(lockTile), 1);
    EXPECT_EQ(board[2][3]->kind, lockTile);
    EXPECT_EQ(board[2][3]->selectionOrder, 0);
    EXPECT_EQ(board[2][3]->selectable, 0);
    EXPECT_EQ(currentWord, "T");
    EXPECT_EQ(board[2][4]->selectionOrder, 0);
    Sounds sounds = gametest::cuedSounds();
    EXPECT_EQ(sounds.front(), "wordnotok");   // rebuilt with sound: the tile was in the chain
}

// Expiry is exact to the tick: the double word tile survives 579 ticks and ends at 580. The clock
// has 1800, so 1220 remain at that moment, shown as 122 seconds.
TEST_F(SpecialTiles, MultipliersAndClocksExpire) {
    gametest::makeSpecial(3, 3, doubleWordTile);
    gametest::makeSpecial(5, 5, clockTile);
    int64_t start = board[3][3]->startTick;
    plat::setTicks(bombTimer, static_cast<int32_t>(start + 579));
    updateTileTimers(0, 0);
    updateTiles();
    EXPECT_EQ(board[3][3]->kind, doubleWordTile);
    plat::setTicks(bombTimer, static_cast<int32_t>(start + 580));
    updateTileTimers(0, 0);
    updateTiles();
    EXPECT_EQ(board[3][3]->kind, normalTile);
    EXPECT_EQ(board[5][5]->kind, clockTile);
    EXPECT_EQ(board[5][5]->secondsLeft, 122);
    // A clock ends when its shown seconds reach 0, in that frame, even while tiles fall.
    board[0][0]->falling = 1;
    // One tick is left, a tenth of a second, yet 1 is shown: the seconds are rounded up, so 0
    // appears only when the time is really over.
    plat::setTicks(bombTimer, static_cast<int32_t>(start + 1799));
    updateTileTimers(0, 0);
    updateTiles();
    EXPECT_EQ(board[5][5]->kind, clockTile);
    EXPECT_EQ(board[5][5]->secondsLeft, 1);
    plat::setTicks(bombTimer, static_cast<int32_t>(start + 1800));
    updateTileTimers(0, 0);
    updateTiles();
    EXPECT_EQ(board[5][5]->kind, normalTile);
}

TEST_F(SpecialTiles, ClearingFliesOffAndOnlyThreatsSound) {
    const struct {
        int kind;
        bool sound;
    } cases[] = {{lockTile, true}, {bombTile, true}, {rockTile, true}, {doubleLetterTile, false}, {clockTile, false}};
    for (const auto& k : cases) {
        board[1][1]->kind = k.kind;
        floatingIcons.clear();
        plat::test::clearSoundLog();
        clearSpecialTile(1, 1);
        EXPECT_EQ(board[1][1]->kind, normalTile);
        EXPECT_EQ(board[1][1]->elapsedTicks, 0);
        ASSERT_EQ(floatingIcons.size(), 1u);
        EXPECT_EQ(floatingIcons[0]->frame, k.kind);
        EXPECT_FLOAT_EQ(floatingIcons[0]->alpha, 0.8f);
        EXPECT_FLOAT_EQ(floatingIcons[0]->alphaStep, -0.05f);
        EXPECT_EQ(gametest::cuedSounds() == Sounds{"removebadtile"}, k.sound) << k.kind;
    }
}

TEST_F(SpecialTiles, UnlockByLetterWherever) {
    const std::pair<int, char> locks[] = {{10, 'E'}, {30, 'E'}, {50, 'Z'}, {60, 'Q'}};
    for (const auto& [i, letter] : locks) {
        tiles[i]->kind = lockTile;
        // Letters are stored as 0 to 25, so E is 4.
        tiles[i]->letter = letter - 'A';
    }
    // The word is set without selecting a tile, which shows that a lock opens by its letter alone
    // and need not be part of the chain. Both E locks open; Z is not in QUEEN and stays locked.
    currentWord = "QUEEN";
    unlockLocksInWord();
    EXPECT_EQ(tiles[10]->kind, normalTile);
    EXPECT_EQ(tiles[30]->kind, normalTile);
    EXPECT_EQ(tiles[60]->kind, normalTile);
    EXPECT_EQ(tiles[50]->kind, lockTile);
}

// At level 1 the interval is 30 seconds. A falling tile postpones the drop without restarting the
// timer, so it comes on the first update after the board settles.
TEST_F(SpecialTiles, PeriodicDropWaitsForFallingTiles) {
    plat::setTicks(dropTimer, 29);
    updateSpecialDrops();
    EXPECT_EQ(countSpecialTiles(lockTile), 0);
    plat::setTicks(dropTimer, 30);
    board[0][0]->falling = 1;
    updateSpecialDrops();
    EXPECT_EQ(countSpecialTiles(lockTile), 0);
    EXPECT_EQ(plat::ticks(dropTimer), 30);
    board[0][0]->falling = 0;
    updateSpecialDrops();
    EXPECT_EQ(countSpecialTiles(lockTile), 1);   // level 1: a lock
    EXPECT_EQ(plat::ticks(dropTimer), 0);
    // The glow sweep is timed on the same timer, so a new wait is set when the drop returns it to
    // 0.
    EXPECT_GE(sweepWait, 8);
}

// Free play still restarts the timer when the interval has passed but places nothing. In the
// ending phases the update does nothing at all: the timer stays at 30 and rocks keep their row.
TEST_F(SpecialTiles, NoDropsInFreePlayOrOnceTheGameIsOver) {
    start(modeFreePlay, difficultyNormal, 5);
    plat::setTicks(dropTimer, 30);
    updateSpecialDrops();
    EXPECT_EQ(plat::ticks(dropTimer), 0);
    EXPECT_EQ(countSpecialTiles(lockTile) + countSpecialTiles(bombTile) + countSpecialTiles(rockTile), 0);

    for (GamePhase phase : {GamePhase::gameOver, GamePhase::fadingOut, GamePhase::leaving}) {
        start(modeClassic, difficultyNormal, 5);
        board[4][3]->kind = rockTile;
        gamePhase = phase;
        plat::setTicks(dropTimer, 30);
        updateSpecialDrops();
        EXPECT_EQ(plat::ticks(dropTimer), 30) << phase;
        EXPECT_EQ(board[4][3]->kind, rockTile) << phase;   // no rock sank
        EXPECT_EQ(countSpecialTiles(lockTile) + countSpecialTiles(bombTile), 0) << phase;
    }

    // The drop whose rock reaches the bottom row ends the game: it places no threat.
    start(modeClassic, difficultyNormal, 5);
    board[4][7]->kind = rockTile;
    plat::setTicks(dropTimer, 30);
    updateSpecialDrops();
    EXPECT_EQ(gamePhase, GamePhase::gameOver);
    Sounds sounds = gametest::cuedSounds();
    // Ending the game cues sounds of its own, so only the threat's sound is counted. The sum below
    // includes rocks, so the one that reached the bottom must be gone too.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "badtile"), 0);
    EXPECT_EQ(countSpecialTiles(lockTile) + countSpecialTiles(bombTile) + countSpecialTiles(rockTile), 0);
}

// One string holds the tile's name and its advice, split by a bar.
TEST(SpecialTileRules, InfoTexts) {
    EXPECT_EQ(specialTileInfo(bombTile), "Bomb|Detonates when the timer reaches zero.");
    EXPECT_EQ(specialTileInfo(rockTile), "Rock|Don't let rocks reach the bottom of the grid!");
    EXPECT_EQ(specialTileInfo(clockTile),
              "Clock.  Use this for a time bonus.|Your word must be at least as long as the current Buzzword!");
    EXPECT_EQ(specialTileInfo(normalTile), "");
}

}  // namespace
