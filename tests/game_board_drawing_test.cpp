// The board as drawn: sliding with the phase fade, hidden tiles while paused,
// tile kinds, letters, marks, countdowns, the chain highlight and the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

#include "frame/display.h"
#include "frontend/player_data.h"
#include "game/board.h"
#include "game/board_drawing.h"
#include "game/current_player.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/named_values.h"

namespace {

using drawtest::Call;
using drawtest::callsOf;
using drawtest::callsOfFrame;

const char* const tileStrip = "graphics\\tilesbkg.png";
const char* const letterStrip = "graphics\\letters.png";
const char* const shadow = "graphics\\gameboardblk.png";
const char* const frameImage = "graphics\\gameboard.png";

// One drawBoard; the calls it made.
std::vector<Call> draw() {
    // The draw log accumulates across calls, so remembering its length separates this drawing from
    // the earlier ones.
    const size_t first = plat::test::drawLog().size();
    drawBoard();
    return drawtest::logSince(first);
}

// The first call drawn at a design point (x, y).
std::optional<Call> callAt(const std::vector<Call>& calls, float x, float y) {
    // Positions are compared in screen pixels with a small tolerance, since they went through
    // float scaling. Where several pictures share a point, the one drawn first is returned, so
    // callers filter by image or strip frame beforehand.
    for (const auto& call : calls)
        if (std::fabs(call.x - toScreenX(x)) < 0.01f && std::fabs(call.y - toScreenY(y)) < 0.01f) return call;
    return std::nullopt;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};
using ColourOf = std::function<std::optional<Rgb>(const std::vector<Call>&)>;

// A missing call stays missing instead of turning into black, so the sweep can report that nothing
// was drawn.
std::optional<Rgb> colourOf(const std::optional<Call>& call) {
    if (!call) return std::nullopt;
    return Rgb{call->r, call->g, call->b};
}

std::optional<Call> first(const std::vector<Call>& calls) {
    if (calls.empty()) return std::nullopt;
    return calls.front();
}

// Green of a drawn colour over one 720 ms cycle of the pulses, sampled every 20 ms.
struct Sweep {
    // The limits start inverted, so the first sample sets both. Between white and red only green
    // and blue change, and they change together, which is why green alone measures the pulse.
    int lowest = 255, highest = 0;
    bool alwaysRed = true;   // red stays 255 and green equals blue
};

// Each sample draws the board again and then moves the clock on. 36 steps of 20 ms make exactly
// one cycle, so a complete sweep ends at the phase it started from and two sweeps in a row see the
// same sample points.
Sweep sweepClock(const ColourOf& colour) {
    Sweep sweep;
    for (int step = 0; step < 36; ++step) {
        const auto rgb = colour(draw());
        if (!rgb) {
            ADD_FAILURE() << "nothing drawn";
            return sweep;
        }
        sweep.lowest = std::min(sweep.lowest, rgb->g);
        sweep.highest = std::max(sweep.highest, rgb->g);
        sweep.alwaysRed = sweep.alwaysRed && rgb->r == 255 && rgb->g == rgb->b;
        plat::test::advanceClock(20);
    }
    return sweep;
}

class BoardDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        drawtest::startDrawing(1024, 768);
        currentPlayer = std::make_shared<playerData>();
        currentPlayer->gameMode = modeClassic;
        currentPlayer->difficulty = difficultyNormal;
        score = std::make_shared<tScore>();
        score->level = 1;
        bombTimer = plat::createTimer(10);
        dropTimer = plat::createTimer(1);
        gamePhase = GamePhase::play;
        // Fully slid in, running and at full alpha: the neutral state from which each test changes
        // just what it examines.
        phaseFade = 1;
        pauseState = PauseState::running;
        hintMode = 0;
        boardAlpha = 1;
        wordValid = 0;
        SetUpTilesOnly();
        // The countdown test replaces this global font; TearDown puts it back for the tests that
        // follow.
        savedWordFont = wordFont;
    }
    void TearDown() override {
        wordFont = savedWordFont;
        currentPlayer.reset();
        plat::setScale(1, 1);
    }

    // Cells at their places with letters, all normal and idle.
    static void SetUpTilesOnly() {
        // Letters run down the columns and wrap after 26, so with eight rows the tile at column 3,
        // row 3 gets 27 % 26 = 1.
        gametest::layIdleBoard([](int c, int r) { return (c * boardRows + r) % 26; });
    }
    static Tile& tile(int c, int r) { return *board[c][r]; }

    std::shared_ptr<BitmapFont> savedWordFont;
};

// The whole board travels 600 design units: at fade 0.25 it stands 450 to the left, with the
// shadow at 56 - 450 = -394. Only x moves. Background, tiles, letters and frame have to use the
// same offset or they would drift apart during the slide.
TEST_F(BoardDrawingTest, SlidesInFromTheLeftWithThePhaseFade) {
    for (float fade : {0.0f, 0.25f, 1.0f}) {
        phaseFade = fade;
        const float slide = 600 * (1 - fade);
        const auto calls = draw();
        const auto shadows = callsOf(calls, shadow);
        const auto frames = callsOf(calls, frameImage);
        ASSERT_EQ(shadows.size(), 1u);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_FLOAT_EQ(shadows[0].x, toScreenX(56 - slide)) << fade;
        EXPECT_FLOAT_EQ(frames[0].x, toScreenX(56 - slide)) << fade;
        EXPECT_FLOAT_EQ(frames[0].y, toScreenY(60));
        const auto faces = callsOfFrame(calls, tileStrip, normalTile);
        const auto letters = callsOf(calls, letterStrip);
        ASSERT_EQ(faces.size(), 72u);
        ASSERT_EQ(letters.size(), 72u);
        // Every tile stands its slide to the left of its cell.
        for (int c = 0; c < boardColumns; ++c)
            for (int r = 0; r < boardRows; ++r) {
                // Tiles are drawn column by column, so the nth face belongs to column n /
                // boardRows. Reordering the drawing loop would break this match even if the
                // picture looked the same.
                const size_t i = static_cast<size_t>(c * boardRows + r);
                EXPECT_NEAR(faces[i].x, toScreenX(static_cast<float>(cellX(c)) - slide), 0.01f) << c << "," << r;
                EXPECT_NEAR(faces[i].y, toScreenY(static_cast<float>(cellY(c, r))), 0.01f);
                EXPECT_NEAR(letters[i].x, faces[i].x, 0.01f);
            }
    }
}

TEST_F(BoardDrawingTest, PausedTimedModesShowTheEmptyHoneycomb) {
    struct Case {
        int mode;
        PauseState pause;
        int hint;
        bool tilesShown;
    };
    // Only the paused state hides the tiles, with or without a hint, and free play is exempt from
    // it. The held state keeps them visible although the game is not running.
    const Case cases[] = {
        {modeTimeTrial, PauseState::paused, 0, false}, {modeClassic, PauseState::paused, 0, false},
        {modeClassic, PauseState::paused, 1, false},   {modeFreePlay, PauseState::paused, 0, true},
        {modeClassic, PauseState::held, 0, true},      {modeTimeTrial, PauseState::running, 0, true},
    };
    for (const auto& c : cases) {
        currentPlayer->gameMode = c.mode;
        pauseState = c.pause;
        hintMode = c.hint;
        const auto calls = draw();
        // The shadow and the frame are drawn in all cases, so a hidden board still shows its
        // outline.
        EXPECT_EQ(callsOf(calls, shadow).size(), 1u);
        EXPECT_EQ(callsOf(calls, frameImage).size(), 1u);
        EXPECT_EQ(callsOf(calls, tileStrip).size(), c.tilesShown ? 72u : 0u) << c.mode << " " << c.pause;
        EXPECT_EQ(callsOf(calls, letterStrip).size(), c.tilesShown ? 72u : 0u);
    }
}

// The face, the letter and the extras of each kind, with their sizes.
TEST_F(BoardDrawingTest, ShuffleShrinksOnlyNormalTilesAndTheirLetters) {
    // Half alpha also means half size for normal tiles: the letter shrinks from 0.55 to 0.275, or
    // 0.352 in screen scale. Bonus and rock tiles do not take part and keep their full size.
    boardAlpha = 0.5f;
    tile(2, 2).kind = doubleWordTile;
    tile(4, 4).kind = rockTile;
    const auto calls = draw();
    // Screen pixels per design unit, the factor that a scale in the log already contains.
    const float k = toScreenX(1);
    const auto normalFace = callAt(callsOfFrame(calls, tileStrip, normalTile), 56, 60);
    const auto normalLetter = callAt(callsOf(calls, letterStrip), 56, 60);
    const auto bonusFace = callAt(callsOfFrame(calls, tileStrip, doubleWordTile), static_cast<float>(cellX(2)),
                                   static_cast<float>(cellY(2, 2)));
    const auto rockLetter =
        callAt(callsOf(calls, letterStrip), static_cast<float>(cellX(4)), static_cast<float>(cellY(4, 4)));
    ASSERT_TRUE(normalFace && normalLetter && bonusFace && rockLetter);
    EXPECT_FLOAT_EQ(normalFace->sx, 0.5f * k);
    EXPECT_FLOAT_EQ(normalLetter->sx, 0.55f * 0.5f * k);
    EXPECT_FLOAT_EQ(bonusFace->sx, k);
    EXPECT_FLOAT_EQ(rockLetter->sx, 0.55f * k);
}

TEST_F(BoardDrawingTest, LettersByKindAndChainAndTheirRaise) {
    struct Case {
        int kind;
        int order;
        float scale;
        float raise;
    };
    // Being in the chain enlarges a letter from 0.55 to 0.6, but not on a clock or a bomb: there
    // it stays at 0.5 and sits 5 units higher, leaving room for the countdown below it.
    const Case cases[] = {
        {normalTile, 0, 0.55f, 0}, {normalTile, 1, 0.6f, 0}, {tripleLetterTile, 2, 0.6f, 0},
        {clockTile, 0, 0.5f, 5},   {bombTile, 1, 0.5f, 5},   {lockTile, 0, 0.55f, 0},
    };
    for (const auto& c : cases) {
        Tile& t = tile(3, 3);
        t.kind = c.kind;
        t.selectionOrder = c.order;
        t.lifetimeTicks = 300;
        const auto calls = draw();
        // The letter is looked up at its expected height, so a wrong raise shows up as no letter
        // found.
        const auto letter = callAt(callsOf(calls, letterStrip), static_cast<float>(t.x), static_cast<float>(t.y) - c.raise);
        ASSERT_TRUE(letter) << c.kind;
        EXPECT_EQ(letter->frame, t.letter);
        EXPECT_FLOAT_EQ(letter->sx, c.scale * toScreenX(1)) << c.kind;
        EXPECT_EQ(letter->blend, 3);
    }
}

TEST_F(BoardDrawingTest, EachKindDrawsItsFaceAndNoneForADestroyedTile) {
    struct Case {
        int kind;
        std::vector<int> frames;   // strip frames drawn at the tile, in order
    };
    // Order matters: the bomb's symbol (3) goes over its face (4), and the lock draws its frame
    // twice, the second time as a glow. A destroyed tile leaves its place empty.
    const Case cases[] = {
        {normalTile, {2}},        {doubleLetterTile, {6}}, {tripleLetterTile, {7}}, {doubleWordTile, {8}},
        {tripleWordTile, {9}},    {rockTile, {10}},        {lockTile, {12, 12}},    {clockTile, {13}},
        {bombTile, {4, 3}},       {destroyedTile, {}},
    };
    for (const auto& c : cases) {
        Tile& t = tile(5, 2);
        t.kind = c.kind;
        std::vector<int> frames;
        // Filtering by place and not by frame catches every strip picture at the tile, so an
        // unexpected extra one fails the comparison.
        for (const auto& call : callsOf(draw(), tileStrip))
            if (std::fabs(call.x - toScreenX(static_cast<float>(t.x))) < 0.01f &&
                std::fabs(call.y - toScreenY(static_cast<float>(t.y))) < 0.01f)
                frames.push_back(call.frame);
        EXPECT_EQ(frames, c.frames) << c.kind;
    }
}

TEST_F(BoardDrawingTest, BombFaceTintedSymbolPulsingLockGlowAdded) {
    tile(1, 1).kind = bombTile;
    tile(1, 1).pulse = 1.2f;
    tile(6, 1).kind = lockTile;
    const auto calls = draw();
    const auto face = callsOfFrame(calls, tileStrip, 4);
    const auto symbol = callsOfFrame(calls, tileStrip, 3);
    ASSERT_EQ(face.size(), 1u);
    ASSERT_EQ(symbol.size(), 1u);
    // The tint is for the face alone; the symbol checked below is white again, so the colour has
    // to be reset between the two.
    EXPECT_EQ(std::tie(face[0].r, face[0].g, face[0].b), std::make_tuple(200, 200, 100));
    EXPECT_EQ(face[0].blend, 1);
    EXPECT_FLOAT_EQ(symbol[0].alpha, 0.5f);
    // The tile's pulse value is used directly as the symbol's scale: 1.2 * 1.28 = 1.536.
    EXPECT_FLOAT_EQ(symbol[0].sx, 1.2f * toScreenX(1));
    EXPECT_EQ(symbol[0].r + symbol[0].g + symbol[0].b, 3 * 255);
    const auto lock = callsOfFrame(calls, tileStrip, lockTile);
    ASSERT_EQ(lock.size(), 2u);   // the face in mask mode, then the glow added on top
    EXPECT_EQ(lock[0].blend, 1);
    EXPECT_EQ(lock[1].blend, 4);
    EXPECT_FLOAT_EQ(lock[1].alpha, 0.3f);
}

TEST_F(BoardDrawingTest, CountdownShowsMinutesAndSecondsAndPulsesRedFromTenSeconds) {
    // A font whose runs can be read back as text, so the test can compare the time shown and not
    // just glyph frames.
    wordFont = drawtest::spellingFont(0.85f);
    struct Case {
        int32_t lifetime;
        int64_t elapsed;
        const char* text;
        bool pulses;
    };
    // Ticks are tenths of a second, and elapsed time is cut to whole seconds before it is
    // subtracted: 1095 ticks count as 109, so 0:11 is shown with 10.5 seconds left. The pulse
    // follows the displayed value and starts when it reads 0:10.
    const Case cases[] = {
        {1200, 0, "2:00", false},     // not started: the full time
        {1200, 1095, "0:11", false},  // 120 - 109 seconds
        {1200, 1100, "0:10", true},
        {1200, 1195, "0:01", true},
        {200, 205, "0:00", true},     // held past its time: never a negative time
    };
    Tile& bomb = tile(4, 3);
    bomb.kind = bombTile;
    for (const auto& c : cases) {
        bomb.lifetimeTicks = c.lifetime;
        bomb.elapsedTicks = c.elapsed;
        // One bomb on the board means exactly one run of text; no other kind laid here has a
        // countdown.
        const auto runs = drawtest::textRuns(draw(), *wordFont);
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].text, c.text);
        EXPECT_NEAR(runs[0].centre(), static_cast<int>(toScreenX(static_cast<float>(bomb.x))), 1.0f);
        // Text is placed on whole pixels, so the expected position is truncated in the same way.
        EXPECT_EQ(runs[0].y, static_cast<int>(toScreenY(static_cast<float>(bomb.y) + 6)));
        EXPECT_FLOAT_EQ(runs[0].sx, 0.3f * toScreenX(1));
        EXPECT_FLOAT_EQ(runs[0].alpha, 0.6f);
        const Sweep sweep = sweepClock([](const std::vector<Call>& calls) -> std::optional<Rgb> {
            const auto runs = drawtest::textRuns(calls, *wordFont);
            if (runs.empty()) return std::nullopt;
            return Rgb{runs[0].r, runs[0].g, runs[0].b};
        });
        EXPECT_TRUE(sweep.alwaysRed) << c.text;
        if (c.pulses) {
            // The samples are 20 ms apart and may miss the exact peak, so both ends of the range
            // have some slack.
            EXPECT_LT(sweep.lowest, 10) << c.text;    // white to red and back
            EXPECT_GT(sweep.highest, 245) << c.text;
        } else {
            EXPECT_EQ(sweep.lowest, 255) << c.text;
        }
    }
}

TEST_F(BoardDrawingTest, RocksNearTheBottomPulseRedAndTheirLettersWithThem) {
    struct Case {
        int row;
        int depth;   // how far the green falls at the pulse's peak
    };
    // Row 7 is the bottom row. The pulse deepens by 64 for each row below row 5, so green falls to
    // 191 in row 6 and to 127 in row 7, while row 5 stays white.
    const Case cases[] = {{5, 0}, {6, 64}, {7, 128}};
    for (const auto& c : cases) {
        // Laying the board afresh removes the rock of the previous case, so the first rock face in
        // the log is the one under test.
        SetUpTilesOnly();
        Tile& rock = tile(2, c.row);
        rock.kind = rockTile;
        const float x = static_cast<float>(rock.x), y = static_cast<float>(rock.y);
        const Sweep face = sweepClock([](const std::vector<Call>& calls) {
            return colourOf(first(callsOfFrame(calls, tileStrip, rockTile)));
        });
        const Sweep letter = sweepClock([x, y](const std::vector<Call>& calls) {
            return colourOf(callAt(callsOf(calls, letterStrip), x, y));
        });
        EXPECT_TRUE(face.alwaysRed);
        EXPECT_NEAR(face.lowest, 255 - c.depth, 2) << c.row;
        EXPECT_EQ(face.highest, 255);
        // Exact equality is possible because the letter's sweep starts at the same pulse phase as
        // the face's; a letter with a pulse of its own would differ.
        EXPECT_EQ(letter.lowest, face.lowest) << c.row;
    }
}

// The second tile is marked as well but belongs to the chain, so its ring is left out and one ring
// remains.
TEST_F(BoardDrawingTest, MarkIsARedRingOnlyOutsideTheChain) {
    tile(0, 0).marked = 1;
    tile(8, 7).marked = 1;
    tile(8, 7).selectionOrder = 1;
    const auto rings = callsOfFrame(draw(), tileStrip, 16);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(rings[0].x, toScreenX(56), 0.01f);
    EXPECT_EQ(std::tie(rings[0].r, rings[0].g, rings[0].b), std::make_tuple(255, 0, 0));
    EXPECT_FLOAT_EQ(rings[0].alpha, 0.8f);
    EXPECT_FLOAT_EQ(rings[0].sx, toScreenX(1));
}

// A marked lock glows red: the glow draws in the colour the mark left.
TEST_F(BoardDrawingTest, MarkedLockGlowsInTheMarksRed) {
    tile(3, 5).kind = lockTile;
    tile(3, 5).marked = 1;
    const auto locks = callsOfFrame(draw(), tileStrip, lockTile);
    ASSERT_EQ(locks.size(), 2u);
    // The second call is the glow. Resetting the colour between the mark and the glow would make
    // it white and fail here.
    EXPECT_EQ(std::tie(locks[1].r, locks[1].g, locks[1].b), std::make_tuple(255, 0, 0));
}

// Highlight and glint stay at the tile's home cell while the face and the letter move with its
// current y, so the chain's outline holds still even when a tile is dropping.
TEST_F(BoardDrawingTest, FallingChainTileKeepsItsHighlightInItsCell) {
    Tile& falling = tile(3, 4);
    falling.selectionOrder = 1;
    falling.falling = 1;
    falling.y = falling.homeY - 40;
    // A second chain tile one row lower is drawn later, so index 0 below is the falling one.
    tile(3, 5).selectionOrder = 2;
    const float cellXAt = static_cast<float>(cellX(3));
    for (int valid : {0, 1}) {
        wordValid = valid;
        const auto calls = draw();
        const auto highlights = callsOfFrame(calls, tileStrip, 0);
        const auto glints = callsOfFrame(calls, tileStrip, 1);
        ASSERT_EQ(highlights.size(), 2u);
        ASSERT_EQ(glints.size(), 2u);
        EXPECT_NEAR(highlights[0].x, toScreenX(cellXAt), 0.01f);
        EXPECT_NEAR(highlights[0].y, toScreenY(static_cast<float>(cellY(3, 4))), 0.01f);
        // A valid word doubles the highlight's opacity; the glint stays at full alpha either way.
        EXPECT_FLOAT_EQ(highlights[0].alpha, valid ? 0.6f : 0.3f);
        EXPECT_FLOAT_EQ(glints[0].alpha, 1.0f);
        EXPECT_NEAR(glints[0].y, highlights[0].y, 0.01f);
        // The letter and the face go with the falling picture.
        EXPECT_TRUE(callAt(callsOf(calls, letterStrip), cellXAt, static_cast<float>(falling.y)).has_value());
        EXPECT_TRUE(callAt(callsOfFrame(calls, tileStrip, normalTile), cellXAt, static_cast<float>(falling.y)).has_value());
    }
    // An empty cell in the chain has no letter to highlight.
    falling.letter = -1;
    // The one highlight left belongs to the tile in the row below.
    EXPECT_EQ(callsOfFrame(draw(), tileStrip, 0).size(), 1u);
}

TEST_F(BoardDrawingTest, GlowSweepDrawsOverGlowingTilesOnly) {
    // A glow above 0 becomes the overlay's alpha; at exactly 0 the overlay is not drawn at all.
    tile(0, 3).glow = 0.4f;
    tile(1, 3).glow = 0;
    const auto glows = callsOfFrame(draw(), tileStrip, 14);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_FLOAT_EQ(glows[0].alpha, 0.4f);
    EXPECT_EQ(glows[0].blend, 3);
}

// The frame glows red in the last five seconds before a special tile drops,
// in the modes that drop threats; FREE PLAY never.
TEST_F(BoardDrawingTest, FrameWarnsBeforeTheNextDrop) {
    struct Case {
        int mode, difficulty;
        int64_t level;
        int32_t ticks;
        bool warns;
    };
    // The first warning at 25 fits a drop after 30 seconds in classic mode, and the one at 21 fits
    // 26 seconds in time trial at difficulty 3. At level 40 the interval is so short that 5
    // seconds already lie within the warning.
    const Case cases[] = {
        {modeClassic, 1, 1, 24, false}, {modeClassic, 1, 1, 25, true},   {modeTimeTrial, 3, 1, 21, true},
        {modeTimeTrial, 3, 1, 20, false}, {modeClassic, 1, 40, 5, true}, {modeFreePlay, 1, 1, 29, false},
    };
    for (const auto& c : cases) {
        currentPlayer->gameMode = c.mode;
        currentPlayer->difficulty = c.difficulty;
        score->level = c.level;
        // Setting the timer directly puts the board at a chosen moment before the drop without
        // waiting for it.
        plat::setTicks(dropTimer, c.ticks);
        const Sweep sweep = sweepClock([](const std::vector<Call>& calls) {
            return colourOf(first(callsOf(calls, frameImage)));
        });
        EXPECT_TRUE(sweep.alwaysRed);
        if (c.warns) {
            // The frame's pulse is shallower than a bottom rock's: green falls by 48, to 207.
            EXPECT_NEAR(sweep.lowest, 255 - 48, 2) << c.mode << " " << c.ticks;
        } else {
            EXPECT_EQ(sweep.lowest, 255) << c.mode << " " << c.ticks;
        }
    }
}

TEST_F(BoardDrawingTest, LeavesWhiteUnscaledAndTheBlendItFound) {
    // A mark and a rock both change the drawing colour, so the board has something to clean up
    // after.
    tile(0, 0).marked = 1;
    tile(1, 0).kind = rockTile;
    // The blend is saved and restored, so an unusual value reveals whether it came back. The
    // colour is treated differently: the caller's is not restored but replaced by white.
    plat::setBlend(5);
    plat::setColor(10, 20, 30);
    drawBoard();
    EXPECT_EQ(plat::getBlend(), 5);
    float sx = 0, sy = 0;
    plat::getScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    EXPECT_FLOAT_EQ(plat::getAlpha(), 1.0f);
    const auto& last = plat::test::drawLog().back();
    // The frame has to come last so that it covers the edges of the tiles; 13 is the length of its
    // file name.
    EXPECT_EQ(last.image.substr(last.image.size() - 13), "gameboard.png");
    // The next draw would be white: nothing of the mark's red is left.
    plat::drawRect(0, 0, 1, 1);
    const auto& probe = plat::test::drawLog().back();
    EXPECT_EQ(std::tie(probe.r, probe.g, probe.b), std::make_tuple(255, 255, 255));
}

}  // namespace
