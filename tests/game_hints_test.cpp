// Game hints: the records of the data table, the hint player that picks one
// hint a round for the game mode, loops its picture and fades its card, the
// overlay behind the card and the pause menu, and the pop-up in a real session.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/display.h"
#include "frontend/menu_engine.h"
#include "game/game_audio.h"
#include "game/game_hints.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

namespace {

// Clock step of one simulated frame. The expected cell sequences below are worked out for this
// step: a 100 ms cell is still shown at 33, 66 and 99 ms and gives way at 132 ms, so changing the
// step changes those lists.
constexpr int frameMs = 33;

// Builds a record without the data table. A shorter duration list is filled up with zeros by the
// array's initialisation, so {100} means 100 ms for the first cell and 0 for the other five. The
// text lines are left as the type creates them.
std::shared_ptr<tHint> makeHint(int mask, int32_t first, int32_t count, std::array<int32_t, 6> durations) {
    auto hint = std::make_shared<tHint>();
    hint->modeMask = mask;
    hint->firstFrame = first;
    hint->frameCount = count;
    hint->durations = durations;
    return hint;
}

// Gives each test its own hint player, an empty hint list and a game that runs with no pop-up
// open. Tests then either call loadHints for the shipped records or push records of their own, and
// drive the player through frame().
class HintPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startPlatform();
        gametest::registerGameFiles();
        currentPlayer = std::make_shared<playerData>();
        hintPlayer = std::make_shared<hintObject>();
        // The list is global and may still hold another test's records; it has to be empty so that
        // pushed hints start at position 0, which the index checks rely on.
        hintList.clear();
        hintMode = 0;
        pauseState = PauseState::running;
        speedFactor = 1.0;
    }
    // Player, hints and speed factor are globals that outlive the test, so they are released or
    // put back here. HintCardFade in particular leaves its own speed factor behind.
    void TearDown() override {
        hintPlayer.reset();
        freeHints();
        currentPlayer.reset();
        speedFactor = 1.0;
    }
    // The clock moves before the update, so the first update after nextHint already sees 33 ms
    // gone by.
    static void frame() {
        plat::test::advanceClock(frameMs);
        hintPlayer->update();
    }
};

}  // namespace

// Loads the shipped table and compares chosen records field by field. The mode mask of 7 has the
// bits 1, 2 and 4 set, so each shipped hint is open to all three game modes used in
// HintsForTheMode.
TEST_F(HintPlayer, RecordsAreReadFromTheDataTableUpToTheEndRecord) {
    loadHints();
    ASSERT_EQ(hintList.size(), 7u) << "the end record is not kept";
    for (const auto& hint : hintList) EXPECT_EQ(hint->modeMask, 7);

    // index is the zero-based place in hintList, while the trace message adds one to give the
    // record's number in the table.
    struct Expected {
        size_t index;
        int32_t firstFrame, frameCount;
        std::array<int32_t, 6> durations;
        const char* firstLine;
        const char* lastLine;
    };
    // firstFrame and frameCount select a run of cells in the picture strip: 6 and 2 mean cells 6
    // and 7. The last row has four durations for only three cells, which shows that the durations
    // are kept as read and not trimmed to the frame count.
    const Expected expected[] = {
        {0, 0, 2, {1000, 100, 0, 0, 0, 0}, "Using your LEFT MOUSE BUTTON, click on adjoining",
         "selection and start again!"},
        {1, 6, 2, {500, 1500, 0, 0, 0, 0}, "Each time you make a word, bees will fly into", ""},
        {4, 2, 4, {1000, 1000, 100, 500, 0, 0}, "Clicking and hold your RIGHT MOUSE BUTTON to",
         "Release your RIGHT MOUSE BUTTON to exit Marker Mode."},
        {6, 2, 3, {1000, 1000, 1000, 500, 0, 0}, "To clear all marked letters, enter Marker Mode,", ""},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index + 1);
        const tHint& hint = *hintList[e.index];
        EXPECT_EQ(hint.firstFrame, e.firstFrame);
        EXPECT_EQ(hint.frameCount, e.frameCount);
        EXPECT_EQ(hint.durations, e.durations);
        EXPECT_EQ(hint.lines[0], e.firstLine);
        EXPECT_EQ(hint.lines[4], e.lastLine);
    }
    EXPECT_EQ(hintList[1]->lines[3], "Fill up the Honey Meter to complete each level.");
    EXPECT_EQ(hintList[0]->lines[1], "letters to form words.  Each word must contain at") << "double spaces kept";
    // The strip is 4 cells wide and 3 high at 128 pixels each, which gives 512 by 384 and twelve
    // cells numbered 0 to 11. The cell tests below count on this layout.
    EXPECT_EQ(plat::cellWidth(hintPictures), 512) << "the picture strip is decoded once, whole";
    EXPECT_EQ(plat::cellHeight(hintPictures), 384);
}

struct ModeCase {
    const char* name;
    int gameMode;
    std::vector<int32_t> shown;   // list positions in the order nextHint picks them
};

class HintsForTheMode : public HintPlayer, public ::testing::WithParamInterface<ModeCase> {};

// Walks the whole list by calling nextHint and dropping each hint by hand, without any fading. It
// checks both which records the mode lets through and that the search goes forward without
// starting over.
TEST_P(HintsForTheMode, ComeInTableOrderAndStopAtTheEnd) {
    currentPlayer->gameMode = GetParam().gameMode;
    for (int mask : {1, 2, 4, 6, 7}) hintList.push_back(makeHint(mask, 0, 1, {100}));
    std::vector<int32_t> shown;
    // Six tries for five records: one more than could ever match, so a player that wrapped round
    // to the start would add an extra entry and fail the comparison.
    for (int i = 0; i < 6; ++i) {
        hintPlayer->nextHint();
        if (!hintPlayer->current) break;
        // index counts places in the full list, skipped records included, and is not a count of
        // the hints shown so far.
        EXPECT_EQ(hintPlayer->current, hintList[hintPlayer->index]);
        shown.push_back(hintPlayer->index);
        hintPlayer->current.reset();   // as the hint's fade-out releases it
    }
    EXPECT_EQ(shown, GetParam().shown);
    hintPlayer->nextHint();
    EXPECT_EQ(hintPlayer->current, nullptr) << "once used up, no hint for the rest of the session";
}

// Mode 1 goes with mask bit 1, mode 2 with bit 2 and mode 3 with bit 4. For mode 2 the masks 1, 2,
// 4, 6, 7 leave 2, 6 and 7, which stand at positions 1, 3 and 4.
INSTANTIATE_TEST_SUITE_P(Hints, HintsForTheMode,
                         ::testing::Values(ModeCase{"timeTrial", 1, {0, 4}}, ModeCase{"classic", 2, {1, 3, 4}},
                                           ModeCase{"freePlay", 3, {2, 3, 4}}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Traces the deadlines over 14 frames. The first cell runs out after 100 ms, so frame 4 at 132 ms
// moves to cell 1. Its 0 ms are over by frame 5 at 165 ms, and cell 2 then lasts until 215 ms.
// Frame 7 at 231 ms wraps to cell 0 with a new deadline of 331 ms. Frame 10 at 330 ms just misses
// it, which is why cell 0 shows four times in the second round and three in the first.
TEST_F(HintPlayer, ThePictureLoopsWithEachCellsOwnDuration) {
    hintList.push_back(makeHint(7, 0, 3, {100, 0, 50}));
    hintPlayer->nextHint();
    // With hintMode at 1 the hint is held on screen. At 0 the player would be fading the card out
    // and would let go of the hint.
    hintMode = 1;
    std::vector<int32_t> cells;
    for (int i = 0; i < 14; ++i) {
        frame();
        cells.push_back(hintPlayer->frame);
    }
    // A cell of 0 ms is shown for a single frame.
    EXPECT_EQ(cells, (std::vector<int32_t>{0, 0, 0, 1, 2, 2, 0, 0, 0, 0, 1, 2, 2, 0}));
}

struct JumpCase {
    const char* name;
    // Milliseconds from the current clock to the cell's deadline; a negative value lies in the
    // past.
    int32_t deadlineAhead;
    int32_t cellAfter;
};

class ClockJump : public HintPlayer, public ::testing::WithParamInterface<JumpCase> {};

// Sets the deadline directly and updates once without moving the clock, so the distance the player
// sees is exactly the one in the case.
TEST_P(ClockJump, ADeadlineTooFarAheadAdvancesTheCellAtOnce) {
    hintList.push_back(makeHint(7, 0, 2, {500, 500}));
    hintPlayer->nextHint();
    hintMode = 1;
    hintPlayer->frameDeadline = plat::msAdd(plat::millisecs(), GetParam().deadlineAhead);
    hintPlayer->update();
    EXPECT_EQ(hintPlayer->frame, GetParam().cellAfter);
}

// The cases sit on both edges. A deadline 1 ms past advances the cell, one falling on this very
// millisecond does not. Up to 100000 ms ahead the player waits, and from 100001 ms it takes the
// deadline as stale, so a clock that was set back cannot freeze the picture.
INSTANTIATE_TEST_SUITE_P(Hints, ClockJump,
                         ::testing::Values(JumpCase{"due", -1, 1}, JumpCase{"justDue", 0, 0},
                                           JumpCase{"waiting", 5000, 0}, JumpCase{"limit", 100000, 0},
                                           JumpCase{"clockWentBack", 100001, 1}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

struct FadeCase {
    const char* name;
    double speedFactor;
    // Updates needed for a full fade, the same number in each direction.
    int frames;
};

class HintCardFade : public HintPlayer, public ::testing::WithParamInterface<FadeCase> {};

// Runs one hint through its whole life: alpha rises to 1 while hintMode is 1, stays there, then
// falls after hintMode goes to 0, and the hint and its cells are released when it reaches 0.
TEST_P(HintCardFade, InWhileThePopUpHoldsTheGameThenOutAndReleased) {
    hintList.push_back(makeHint(7, 0, 2, {500, 500}));
    // A second record has to be in the list: only then would a player that moved on by itself
    // after the fade-out show up as index 1 in the last check.
    hintList.push_back(makeHint(7, 0, 2, {500, 500}));
    hintPlayer->nextHint();
    speedFactor = GetParam().speedFactor;
    hintMode = 1;
    int in = 0;
    // The limit of 50 frames ends the loop if alpha never arrives, so the test fails on the count
    // and does not hang.
    while (hintPlayer->alpha < 1 && in < 50) {
        frame();
        ++in;
    }
    EXPECT_EQ(in, GetParam().frames);
    EXPECT_FLOAT_EQ(hintPlayer->alpha, 1);
    frame();
    EXPECT_FLOAT_EQ(hintPlayer->alpha, 1) << "never beyond its target";

    hintMode = 0;
    int out = 0;
    // The loop waits for the release of the hint, not for alpha 0, so the count also proves that
    // both happen in the same update.
    while (hintPlayer->current && out < 50) {
        frame();
        ++out;
    }
    EXPECT_EQ(out, GetParam().frames);
    EXPECT_FLOAT_EQ(hintPlayer->alpha, 0);
    EXPECT_EQ(hintPlayer->frames, nullptr);
    EXPECT_EQ(hintPlayer->index, 0) << "the next hint waits for the next round";
}

INSTANTIATE_TEST_SUITE_P(Hints, HintCardFade,
                         ::testing::Values(FadeCase{"speedFactor1", 1.0, 10}, FadeCase{"speedFactor2_5", 2.5, 4}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// Compares the cut cells with the strip byte by byte. The second record is used because its cells
// do not begin at the strip's first cell, so a cutter that ignored firstFrame would be caught.
TEST_F(HintPlayer, EachHintCutsItsCellsFromTheDecodedPicture) {
    loadHints();
    hintPlayer->nextHint();
    hintPlayer->current.reset();
    hintPlayer->nextHint();   // record 2: cells 6 and 7
    ASSERT_EQ(hintPlayer->index, 1);
    const plat::ImageRef& frames = hintPlayer->frames;
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(plat::frameCount(frames), 2);
    EXPECT_EQ(plat::cellWidth(frames), hintCellSize);
    // The handle lies in the middle of the 128-pixel cell, so the picture is placed by its centre.
    float hx = 0, hy = 0;
    plat::getHandle(frames, hx, hy);
    EXPECT_EQ(hx, 64);
    EXPECT_EQ(hy, 64);

    plat::PixelView source = plat::lockPixels(hintPictures, 0);
    ASSERT_NE(source.rgba, nullptr);
    bool anyInk = false;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        plat::PixelView cell = plat::lockPixels(frames, k);
        ASSERT_NE(cell.rgba, nullptr);
        ASSERT_EQ(cell.w, hintCellSize);
        // Cells are numbered row by row with four to a row. Cell 6 is column 2 of row 1, so left
        // is 256 and top is 128; cell 7 follows at left 384.
        const int left = ((6 + k) % 4) * hintCellSize;
        const int top = ((6 + k) / 4) * hintCellSize;
        for (int row = 0; row < hintCellSize; ++row) {
            // Rows are compared one at a time because strip and cell are different widths and each
            // has its own pitch, the byte distance between rows. A pixel takes four bytes.
            const uint8_t* want = source.rgba + static_cast<size_t>(top + row) * source.pitch + left * 4;
            const uint8_t* got = cell.rgba + static_cast<size_t>(row) * cell.pitch;
            ASSERT_EQ(std::memcmp(want, got, hintCellSize * 4), 0) << "row " << row;
            // Looks at the alpha byte of each pixel. Two fully transparent pictures would also
            // compare equal, so at least one visible pixel is demanded.
            for (int x = 0; x < hintCellSize; ++x) anyInk = anyInk || got[x * 4 + 3] != 0;
        }
    }
    EXPECT_TRUE(anyInk) << "the cells hold a picture";
}

// Cell 11 exists, but 12 and 13 do not. The player then cuts no picture at all, not a shorter one,
// and must still update, draw and fade in with frames left null.
TEST_F(HintPlayer, AHintWhoseCellsAreMissingShowsItsTextWithoutAPicture) {
    loadHints();
    // Only the records are replaced. The strip decoded by loadHints is still needed, since the
    // request has to fail on its range and not on a missing picture.
    hintList.clear();
    hintList.push_back(makeHint(7, 11, 3, {100, 100, 100}));   // cells 11 to 13; the strip has 12
    hintPlayer->nextHint();
    ASSERT_NE(hintPlayer->current, nullptr);
    EXPECT_EQ(hintPlayer->frames, nullptr);
    hintMode = 1;
    // Twenty frames are 660 ms, long enough for the full fade and for several cell changes with no
    // picture behind them.
    for (int i = 0; i < 20; ++i) frame();
    hintPlayer->draw();
    EXPECT_FLOAT_EQ(hintPlayer->alpha, 1);
}

// ---------- the overlay ----------

struct OverlayCase {
    const char* name;
    float hintAlpha;     // 0: no hint on screen
    PauseState pauseState;
    // Together with hintAlpha this tells the two hint states apart: 1 while the pop-up is open, 0
    // with a visible alpha while the card fades out after OK.
    int hintMode;
    bool redPane;        // the hint's pane and card
    bool blackPane;      // the pause menu's veil
};

class HintAndPauseOverlay : public ::testing::TestWithParam<OverlayCase> {};

// Puts the globals into the state of one case, draws the overlay once and reads the result back
// from the draw log. It does not use the HintPlayer fixture, so it sets up and clears the shared
// state itself.
TEST_P(HintAndPauseOverlay, DrawsTheCardOrThePauseVeil) {
    const OverlayCase& c = GetParam();
    drawtest::startDrawing(1024, 768);
    // Scale from the 800 by 600 design layout to the 1024 by 768 display, the same on both axes.
    const float k = 1.28f;
    auto font = drawtest::spellingFont(0.85f);
    std::shared_ptr<BitmapFont> shippedFont = wordFont;
    wordFont = font;
    currentPlayer = std::make_shared<playerData>();
    loadHints();
    hintPlayer = std::make_shared<hintObject>();
    hintPlayer->nextHint();
    hintPlayer->alpha = c.hintAlpha;
    if (c.hintAlpha == 0) hintPlayer->current.reset();
    // A cell other than the first, so that the check further down can tell that the current frame
    // is the one drawn.
    hintPlayer->frame = 1;
    pauseState = c.pauseState;
    hintMode = c.hintMode;

    drawHintAndPauseOverlay();
    const auto calls = drawtest::logSince(0);
    // The shared font and flags are put back before the first ASSERT, which could leave the test
    // early and pass the changed state on to later tests.
    wordFont = shippedFont;
    pauseState = PauseState::running;
    hintMode = 0;

    // Cell 0 is a corner that each pane draws once, so counting these calls counts the panes.
    auto corners = drawtest::callsOfFrame(calls, "graphics\\infobar.png", 0);
    ASSERT_EQ(corners.size(), (c.redPane ? 1u : 0u) + (c.blackPane ? 1u : 0u));
    auto card = drawtest::callsOf(calls, "graphics\\gamehintbkg.png");
    EXPECT_EQ(card.size(), c.redPane ? 1u : 0u);
    if (c.redPane) {
        EXPECT_FLOAT_EQ(corners[0].x, 100 * k);
        EXPECT_FLOAT_EQ(corners[0].y, 200 * k);
        EXPECT_FLOAT_EQ(corners[0].alpha, 0.7f * c.hintAlpha);
        EXPECT_EQ(corners[0].r, 255);
        EXPECT_EQ(corners[0].g, 0);
        ASSERT_EQ(card.size(), 1u);
        EXPECT_FLOAT_EQ(card[0].x, 600 * k);
        EXPECT_FLOAT_EQ(card[0].y, 300 * k);
        EXPECT_FLOAT_EQ(card[0].sx, 0.75f * k);
        EXPECT_FLOAT_EQ(card[0].alpha, c.hintAlpha);
        // The picture's cell over the card, half size.
        bool cellDrawn = false;
        // The cut cells carry no file name in the log, so the picture is recognised by its empty
        // name, width of 128, cell number, position and half scale.
        for (const auto& call : calls)
            if (call.image.empty() && call.w == 128 && call.frame == 1 && call.x == 600 * k && call.sx == 0.5f * k)
                cellDrawn = true;
        EXPECT_TRUE(cellDrawn);
        auto runs = drawtest::textRuns(calls, *font);
        for (size_t i = 0; i < hintPlayer->current->lines.size(); ++i) {
            const std::string& line = hintPlayer->current->lines[i];
            const auto* run = drawtest::findRun(runs, line);
            ASSERT_NE(run, nullptr) << line;
            // Text positions are cut to whole pixels: 140 * 1.28 is 179.2 and gives 179. The lines
            // are 15 design units apart from 260 on, so the second one lies at 275 * 1.28 = 352.
            EXPECT_FLOAT_EQ(run->left, static_cast<float>(static_cast<int32_t>(140 * k)));
            EXPECT_FLOAT_EQ(run->y, static_cast<float>(static_cast<int32_t>((260 + 15 * i) * k)));
            EXPECT_FLOAT_EQ(run->sx, 0.25f * k);
            EXPECT_EQ(run->b, 0);
            EXPECT_FLOAT_EQ(run->alpha, c.hintAlpha);
        }
    }
    if (c.blackPane) {
        const auto& veil = corners.back();
        EXPECT_FLOAT_EQ(veil.x, 32 * k);
        EXPECT_FLOAT_EQ(veil.y, 32 * k);
        EXPECT_FLOAT_EQ(veil.alpha, 0.8f);
        EXPECT_EQ(veil.r + veil.g + veil.b, 0);
        auto rightEnd = drawtest::callsOfFrame(calls, "graphics\\infobar.png", 2);
        ASSERT_FALSE(rightEnd.empty());
        // The veil spans 32 to 768 in design units. Its right corner is 32 wide, so it starts at
        // 736.
        EXPECT_FLOAT_EQ(rightEnd.back().x, (768 - 32) * k);
    }
    hintPlayer.reset();
    freeHints();
}

// The first and third cases are both paused; hintMode and the hint decide between the red card and
// the black veil, and the two are never expected together.
INSTANTIATE_TEST_SUITE_P(Hints, HintAndPauseOverlay,
                         ::testing::Values(OverlayCase{"hintPopUp", 0.6f, PauseState::paused, 1, true, false},
                                           OverlayCase{"hintFadingAfterOk", 0.3f, PauseState::running, 0, true, false},
                                           OverlayCase{"pauseScreen", 0, PauseState::paused, 0, false, true},
                                           OverlayCase{"running", 0, PauseState::running, 0, false, false}),
                         [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

// ---------- in the session's own loop ----------

using namespace session_driver;

struct PopUpCase {
    const char* name;
    int gameHints;
};

class HintPopUp : public SessionTest, public ::testing::WithParamInterface<PopUpCase> {};

// Follows one pop-up by frame number, counted from the first play frame: draw log on at +3, read
// at +4, OK clicked at +12, result taken at +14, then a wait for the hint's release. The callback
// only gathers values and the checks come after play returns. The start values of -1 and unset
// differ from the expected results, so a step that was never reached fails.
TEST_P(HintPopUp, FollowsTheFadeInOnlyWithGameHintsOn) {
    const bool on = GetParam().gameHints == 1;
    player->gameHints = GetParam().gameHints;
    int playAt = 0;
    MenuScreen screen = MenuScreen::unset;
    std::optional<PauseState> state;
    int mode = -1;
    int pauseSounds = -1;
    std::shared_ptr<tHint> shown;
    std::shared_ptr<BitmapFont> spelling = drawtest::spellingFont(0.85f);
    float okAlpha = -1, titleAlpha = -1, greyedAlpha = -1, hintAlphaDrawn = -1;
    int okAt = 0;
    MenuScreen screenAfterOk = MenuScreen::unset;
    std::optional<PauseState> stateAfterOk;
    int unpauseSounds = -1;
    int releasedAfter = 0;
    int musicPaused = -1;
    int musicUpdates = -1;   // frames the music's volume was set while the pop-up held the game
    // Drops the sounds made during set-up, so that the pause cue is counted from the session's own
    // frames.
    duringSetUp = [] { plat::test::clearSoundLog(); };
    play([&](int frame) {
        if (playAt == 0 && gamePhase == GamePhase::play) {
            playAt = frame;
            screen = activeMenu->currentScreen;
            state = pauseState;
            mode = hintMode;
            shown = hintPlayer->current;
            pauseSounds = cuesOf("gamepause");
            if (!on) score->quitRequested = 1;
            return;
        }
        if (playAt == 0) return;
        // The spelling font is put in and the log started here, so the next callback finds the
        // drawing of exactly one frame, to be compared with the hint's alpha at that moment.
        if (frame == playAt + 3) {
            musicPaused = gameMusic && plat::streamPaused(gameMusic->stream) ? 1 : 0;
            plat::test::clearSoundLog();
            // Read the pop-up's items back with a font that spells them out.
            wordFont = spelling;
            plat::test::clearDrawLog();
            plat::test::setDrawLog(true);
        }
        if (frame == playAt + 4) {
            plat::test::setDrawLog(false);
            auto runs = drawtest::textRuns(drawtest::logSince(0), *spelling);
            hintAlphaDrawn = hintPlayer->alpha;
            // "OK" shares its line with the hints switch.
            for (const auto& run : runs)
                if (run.text.size() >= 2 && run.text.compare(run.text.size() - 2, 2, "OK") == 0) okAlpha = run.alpha;
            if (const auto* run = drawtest::findRun(runs, findMenuItem(MenuItemId::hintTitle)->text))
                titleAlpha = run->alpha;
            if (const auto* run = drawtest::findRun(runs, "Shuffle")) greyedAlpha = run->alpha;
        }
        // The sound log was emptied at +3, so it now covers nine frames. One volume change per
        // frame gives the 9 expected below. It is emptied again so that the unpause cue is counted
        // from the click on.
        if (frame == playAt + 12) {
            musicUpdates = 0;
            for (const auto& event : plat::test::soundLog()) musicUpdates += event.op == "stream-volume";
            plat::test::clearSoundLog();
            clickItem(MenuItemId::hintOk);
        }
        if (frame == playAt + 14 && okAt == 0) {
            okAt = frame;
            screenAfterOk = activeMenu->currentScreen;
            stateAfterOk = pauseState;
            unpauseSounds = cuesOf("gameunpause");
        }
        // Counts from the frame where the state after OK was taken, two frames after the click,
        // and ends the session once the hint is gone.
        if (okAt && !hintPlayer->current && releasedAfter == 0) {
            releasedAfter = frame - okAt;
            score->quitRequested = 1;
        }
    }, 1500);
    ASSERT_GT(playAt, 0);
    if (!on) {
        EXPECT_EQ(screen, MenuScreen::sideButtons);
        EXPECT_EQ(state, PauseState::running);
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(shown, nullptr);
        EXPECT_EQ(pauseSounds, 0);
        return;
    }
    EXPECT_EQ(screen, MenuScreen::hintPopUp);
    EXPECT_EQ(state, PauseState::paused);
    EXPECT_EQ(mode, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lines[0], "Using your LEFT MOUSE BUTTON, click on adjoining");
    EXPECT_EQ(pauseSounds, 1);
    EXPECT_EQ(musicPaused, 0) << "the music plays on under a hint pop-up";
    EXPECT_EQ(musicUpdates, 9);
    EXPECT_GT(hintAlphaDrawn, 0);
    EXPECT_LT(hintAlphaDrawn, 1) << "still fading in";
    // Each item's own alpha is multiplied by the hint's: 0.8 for the live items and 0.25 for a
    // greyed one.
    EXPECT_FLOAT_EQ(okAlpha, 0.8f * hintAlphaDrawn) << "the pop-up's items follow the hint's alpha";
    EXPECT_FLOAT_EQ(titleAlpha, 0.8f * hintAlphaDrawn);
    EXPECT_FLOAT_EQ(greyedAlpha, 0.25f * hintAlphaDrawn);
    EXPECT_EQ(screenAfterOk, MenuScreen::sideButtons);
    EXPECT_EQ(stateAfterOk, PauseState::running);
    EXPECT_EQ(unpauseSounds, 1);
    // The fade takes ten frames at normal speed, but counting starts two frames after the click,
    // so as few as 8 may be left.
    EXPECT_GE(releasedAfter, 8) << "the card fades out over about ten frames";
    EXPECT_LE(releasedAfter, 10);
}

INSTANTIATE_TEST_SUITE_P(Session, HintPopUp, ::testing::Values(PopUpCase{"hintsOn", 1}, PopUpCase{"hintsOff", 0}),
                         [](const ::testing::TestParamInfo<PopUpCase>& info) { return std::string(info.param.name); });

struct RoundsCase {
    const char* name;
    // Number of the first round that starts with the gameHints setting on; the rounds before it
    // are played with it off.
    int hintsFromRound;
    int okAfter;                          // frames the pop-up stays before OK is clicked
    std::vector<int32_t> shownPerRound;   // list position of the hint each round opens with, -1 for none
};

class HintsRoundByRound : public SessionTest, public ::testing::WithParamInterface<RoundsCase> {};

// Plays round after round in one session by filling the meter as soon as no pop-up holds the game,
// and notes which hint each round opens with. The session ends when the last expected round has
// begun.
TEST_P(HintsRoundByRound, OneHintARoundInTableOrder) {
    const RoundsCase& c = GetParam();
    const size_t rounds = c.shownPerRound.size();
    player->gameHints = c.hintsFromRound <= 1 ? 1 : 0;
    std::vector<int32_t> shown;
    // Frame on which the present round began, or 0 while the next one is awaited. Setting it back
    // to 0 lets the first play frame of a new round be recognised once.
    int roundStartedAt = 0;
    bool nextRoundClicked = false;
    play([&](int frame) {
        if (gamePhase == GamePhase::play && roundStartedAt == 0) {
            roundStartedAt = frame;
            nextRoundClicked = false;
            shown.push_back(hintPlayer->current ? hintPlayer->index : -1);
            if (shown.size() == rounds) score->quitRequested = 1;
        }
        if (gamePhase == GamePhase::play && hintMode == 1 && frame == roundStartedAt + c.okAfter)
            clickItem(MenuItemId::hintOk);
        // The meter is filled only after the pop-up has closed, so a round cannot be won before
        // its hint was recorded and dismissed.
        const bool running = pauseState == PauseState::running && hintMode == 0;
        if (gamePhase == GamePhase::play && running && score->meterShown < 100) {
            score->meterTarget = 100;
            score->meterShown = 100;
        }
        if (gamePhase == GamePhase::roundSummary && activeMenu->currentScreen == MenuScreen::roundComplete &&
            !nextRoundClicked) {
            // The summary screen stays up for several frames; the flag keeps the button from being
            // clicked again on each of them.
            nextRoundClicked = true;
            roundStartedAt = 0;
            // level still holds the finished round, so one is added for the round to come. With
            // hintsFromRound at 4, the setting goes on after round 3.
            player->gameHints = static_cast<int>(score->level) + 1 >= c.hintsFromRound ? 1 : 0;
            clickItem(MenuItemId::playNextRound);
        }
    }, 4000);
    EXPECT_EQ(shown, c.shownPerRound);
}

// Seven shipped hints serve seven rounds and the eighth opens with none. Rounds played with hints
// off use up no record, so the fourth round still opens with position 0.
INSTANTIATE_TEST_SUITE_P(
    Session, HintsRoundByRound,
    ::testing::Values(RoundsCase{"fromTheFirstRound", 1, 12, {0, 1, 2, 3, 4, 5, 6, -1}},
                      RoundsCase{"fromTheFourthRound", 4, 12, {-1, -1, -1, 0, 1}},
                      // OK on the pop-up's first frame, before its card has begun to show.
                      RoundsCase{"closedAtOnce", 1, 0, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<RoundsCase>& info) { return std::string(info.param.name); });

// Takes the hint away under an open pop-up, without a click on OK. The session must notice this,
// close the pop-up and let play go on, or the game would stay paused for a card that is no longer
// there.
TEST_F(SessionTest, AHintPopUpWhoseHintHasGoneLetsTheGameRunOnSilently) {
    player->gameHints = 1;
    int playAt = 0;
    std::optional<PauseState> state;
    int mode = -1, unpauseSounds = -1;
    MenuScreen screen = MenuScreen::unset;
    play([&](int frame) {
        if (playAt == 0 && gamePhase == GamePhase::play) {
            playAt = frame;
            ASSERT_EQ(hintMode, 1);
        }
        if (playAt == 0) return;
        if (frame == playAt + 2) {
            // Emptied just before the hint is removed, so that an unpause cue counted later could
            // only come from this way of closing, which should be silent, unlike OK.
            plat::test::clearSoundLog();
            hintPlayer->current.reset();
        }
        if (frame == playAt + 4) {
            state = pauseState;
            mode = hintMode;
            screen = activeMenu->currentScreen;
            unpauseSounds = cuesOf("gameunpause");
            score->quitRequested = 1;
        }
    }, 1500);
    EXPECT_EQ(state, PauseState::running);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(screen, MenuScreen::sideButtons);
    EXPECT_EQ(unpauseSounds, 0);
}
