// The heads-up display: the side panel, hive and Honey Meter sliding with the
// phase fade, the meter's fill and tick, and the framed pane.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "frame/app.h"
#include "frame/display.h"
#include "game/buzzword_task.h"
#include "game/hud.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/word_building.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

namespace {

using drawtest::Call;
using plat::test::DrawKind;

// Draws to a 1024 by 768 display while the HUD is laid out in 800 by 600 design units. The scale
// of 1.28 makes a forgotten conversion visible, which a scale of 1 would hide.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override { drawtest::startDrawing(1024, 768); }
    // The drawing scale is shared state and is put back to 1 for the tests that follow.
    void TearDown() override { plat::setScale(1, 1); }
    static float sx(float x) { return toScreenX(x); }
    static float sy(float y) { return toScreenY(y); }
};

// ---------- drawPane ----------

TEST_F(HudTest, PanePiecesTileTheRectangleClockwiseInScreenPixels) {
    // A red value of -1 stands for no tint: the pieces are expected in plain white. Real colours
    // start at 0, as the black pane in the next test shows.
    drawPane(10, 526, 780, 64, 0.4f, -1, 0, 0);
    const auto calls = plat::test::drawLog();
    ASSERT_EQ(calls.size(), 6u);
    struct Piece {
        int cell;
        float x, y, w, h;
    };
    // Design units; c = 32.
    const Piece pieces[] = {
        {0, 10, 526, 32, 32},  {1, 42, 526, 716, 32},  {2, 758, 526, 32, 32}, {3, 758, 558, 32, 0},
        {4, 758, 558, 32, 32}, {5, 42, 558, 716, 32},  {6, 10, 558, 32, 32},  {7, 10, 558, 32, 0},
    };
    // Counts logged calls and not table rows, because the two edges without height are passed over
    // in the table and never reach the log.
    size_t i = 0;
    for (const auto& piece : pieces) {
        if (piece.h == 0) continue;   // the side edges of a 64-high pane have no height
        ASSERT_LT(i, calls.size());
        const Call& call = calls[i++];
        EXPECT_EQ(call.kind, DrawKind::Stretched) << piece.cell;
        EXPECT_EQ(call.frame, piece.cell);
        EXPECT_FLOAT_EQ(call.x, sx(piece.x)) << piece.cell;
        EXPECT_FLOAT_EQ(call.y, sy(piece.y)) << piece.cell;
        // The logged size is in design units and the scale is logged beside it, so a 32-unit
        // corner covers 32 * 1.28 = 40.96 pixels.
        EXPECT_FLOAT_EQ(call.w, piece.w) << piece.cell;
        EXPECT_FLOAT_EQ(call.h, piece.h) << piece.cell;
        EXPECT_FLOAT_EQ(call.sx, sx(1));
        EXPECT_FLOAT_EQ(call.sy, sy(1));
        EXPECT_FLOAT_EQ(call.alpha, 0.4f);
        EXPECT_EQ(call.r + call.g + call.b, 3 * 255);
    }
    // A 64-high pane has no inside: six pieces, no rectangle, alpha back to 1.
    EXPECT_EQ(i, 6u);
    EXPECT_FLOAT_EQ(plat::getAlpha(), 1.0f);
}

// The eight frame pieces come first and the filled inside last, nine calls in all. The inside is
// inset by the 32-unit frame on each side: 736 - 64 = 672 wide and 536 - 64 = 472 high, starting
// at 64, 64.
TEST_F(HudTest, PaneInsideIsFilledInTheTint) {
    drawPane(32, 32, 736, 536, 0.8f, 0, 0, 0);
    const auto& calls = plat::test::drawLog();
    ASSERT_EQ(calls.size(), 9u);
    const Call& inside = calls.back();
    EXPECT_EQ(inside.kind, DrawKind::Rect);
    EXPECT_FLOAT_EQ(inside.x, sx(64));
    EXPECT_FLOAT_EQ(inside.y, sy(64));
    EXPECT_FLOAT_EQ(inside.w, 672);
    EXPECT_FLOAT_EQ(inside.h, 472);
    for (const auto& call : calls) {
        EXPECT_EQ(call.r + call.g + call.b, 0);
        EXPECT_FLOAT_EQ(call.alpha, 0.8f);
        EXPECT_EQ(call.blend, 3);
    }
}

// A pane smaller than its frame keeps its corners and draws no negative pieces.
TEST_F(HudTest, PaneSmallerThanItsFrameDrawsOnlyCorners) {
    // Two corners need 64 units each way, so the middle pieces would come out at 40 - 64 = -24
    // wide and 20 - 64 = -44 high. They must be left out, not drawn mirrored.
    drawPane(250, 300, 40, 20, 0.0f, -1, 0, 0);
    for (const auto& call : plat::test::drawLog()) {
        EXPECT_NE(call.kind, DrawKind::Rect);
        EXPECT_GT(call.w, 0);
        EXPECT_GT(call.h, 0);
        EXPECT_TRUE(call.frame % 2 == 0) << call.frame;   // corners are the even cells
    }
}

// Read back from the frame: the pane covers its rectangle in one even colour,
// with no seam between the pieces and the filled inside.
TEST(HudPanePixels, RedPaneIsEvenAcrossPiecesAndInside) {
    // At 800 by 600 a design unit is one pixel, so the pixel positions below can be read straight
    // from the pane's own numbers.
    drawtest::startDrawing(800, 600);
    plat::cls();
    drawPane(100, 200, 600, 200, 1.0f, 255, 0, 0);
    const auto frame = plat::test::backBuffer();
    // Pixels are packed with red in the top byte and alpha in the lowest; shifting by 8 leaves the
    // colour alone.
    const uint32_t inside = frame.pixel(400, 300);
    EXPECT_EQ(inside >> 8, 0xFF0000u);
    // The row from 120 to 680 crosses the joints at x 132 and 668, where the side edges meet the
    // inside. The column below does the same for the joints at y 232 and 368.
    for (int x = 120; x <= 680; ++x) EXPECT_EQ(frame.pixel(x, 300), inside) << "x " << x;
    for (int y = 220; y <= 380; ++y) EXPECT_EQ(frame.pixel(400, y), inside) << "y " << y;
    // Five pixels outside the left and lower border the screen must still be black.
    EXPECT_EQ(frame.pixel(95, 300) >> 8, 0u);
    EXPECT_EQ(frame.pixel(400, 405) >> 8, 0u);
}

// ---------- side panel, hive, meter ----------

class HudDisplayTest : public HudTest {
protected:
    // Sets a known state on top of the base set-up: round 1, no task, no word and the HUD fully
    // slid in. Tests change only what they are about.
    void SetUp() override {
        HudTest::SetUp();
        savedWord = wordFont;
        savedHud = hudFont;
        // The two fonts are replaced by separate spelling fonts, so text drawn with one can be
        // told from text drawn with the other by words() and captions().
        wordFont = drawtest::spellingFont(0.85f, 4);
        hudFont = drawtest::spellingFont(0.75f, 3);
        score = std::make_shared<tScore>();
        score->level = 1;
        task.reset();
        phaseFade = 1;
        currentWord = "";
        wordPointsText = "";
        wordValid = 0;
    }
    // Puts the shared fonts back and drops the score before the base class resets the drawing
    // scale.
    void TearDown() override {
        wordFont = savedWord;
        hudFont = savedHud;
        score.reset();
        HudTest::TearDown();
    }
    // Remembers the log's length, draws, and returns only the calls added since. This lets one
    // test draw several cases without clearing the log in between.
    static std::vector<Call> drawn(const std::function<void()>& draw) {
        const size_t first = plat::test::drawLog().size();
        draw();
        return drawtest::logSince(first);
    }
    static std::vector<drawtest::TextRun> words(const std::vector<Call>& calls) {
        return drawtest::textRuns(calls, *wordFont);
    }
    static std::vector<drawtest::TextRun> captions(const std::vector<Call>& calls) {
        return drawtest::textRuns(calls, *hudFont);
    }
    std::shared_ptr<BitmapFont> savedWord, savedHud;
};

// Checks the start, the middle and the end of the slide. Positions run in a straight line with the
// fade: the hive goes from 840 to 590 and is at 715 halfway. The panel's halfway point would be
// 792.5 but is expected at 792, as its position is cut to a whole design unit.
TEST_F(HudDisplayTest, PanelHiveAndMeterSlideWithTheFade) {
    struct Case {
        float fade;
        float panelX;
        float hiveX, hiveY, hiveTurn;
        float meterY;
    };
    const Case cases[] = {
        {0.0f, 940, 840, 795, 20, 645},
        {0.5f, 792, 715, 670, 2.5f, 605},
        {1.0f, 645, 590, 545, -15, 565},
    };
    for (const auto& c : cases) {
        phaseFade = c.fade;
        const auto calls = drawn([] {
            drawHudPanels();
            drawHive();
            drawHoneyMeter(0);
        });
        const auto panes = drawtest::callsOf(calls, "graphics\\pane.png");
        const auto hives = drawtest::callsOf(calls, "graphics\\beehivesmall.png");
        const auto tracks = drawtest::callsOfFrame(calls, "graphics\\progbar.png", 1);
        ASSERT_EQ(panes.size(), 1u);
        ASSERT_EQ(hives.size(), 1u);
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_FLOAT_EQ(panes[0].x, sx(c.panelX)) << c.fade;
        EXPECT_FLOAT_EQ(panes[0].y, 0);
        EXPECT_FLOAT_EQ(hives[0].x, sx(c.hiveX)) << c.fade;
        EXPECT_FLOAT_EQ(hives[0].y, sy(c.hiveY)) << c.fade;
        EXPECT_FLOAT_EQ(hives[0].rotation, c.hiveTurn) << c.fade;
        EXPECT_FLOAT_EQ(tracks[0].y, sy(c.meterY)) << c.fade;
        // The texts go with the panel.
        const auto runs = captions(calls);   // kept: the run found points into it
        const auto round = drawtest::findRun(runs, "ROUND 1");
        ASSERT_TRUE(round);
        // The text's centre is a whole pixel, 645 * 1.28 = 825.6 cut to 825, and may be off by up
        // to one more through the halving of the text's width.
        EXPECT_NEAR(round->centre(), static_cast<int>(sx(c.panelX)), 1.0f) << c.fade;
    }
    // The hive is drawn turned; the rotation must be back at 0 afterwards or whatever is drawn
    // next would be turned too.
    EXPECT_FLOAT_EQ(plat::getRotation(), 0);
}

// At f = 0 nothing of the panel, hive or meter is on screen.
TEST_F(HudDisplayTest, FadedOutEverythingIsOffScreen) {
    phaseFade = 0;
    // The fill is switched on and the meter drawn full, so that the fill has to be out of sight as
    // well and not just the track.
    score->fillShown = 1;
    score->fillAlpha = 0.6f;
    plat::cls();
    drawHudPanels();
    drawHive();
    drawHoneyMeter(100);
    const auto frame = plat::test::backBuffer();
    // Checks every fourth pixel in both directions, which keeps the scan short.
    for (int y = 0; y < frame.h; y += 4)
        for (int x = 0; x < frame.w; x += 4) ASSERT_EQ(frame.pixel(x, y) >> 8, 0u) << x << "," << y;
}

TEST_F(HudDisplayTest, PanelTextsAtTheirPlacesInCaptionAlpha) {
    score->level = 12;
    score->shownScore = 1234;
    score->scoreText = "1,234";
    currentWord = "QUEEN";
    wordValid = 1;
    wordPointsText = "1,040 pts";
    captionAlpha = 0.55f;
    const auto calls = drawn(drawHudPanels);
    // caption chooses the font the text is looked up in: the caption font when true, the word font
    // otherwise. y and the scales are in design units.
    struct Expect {
        bool caption;
        const char* text;
        float y, scaleX, scaleY;
        int r, g, b;
    };
    // The word is drawn narrower than it is high, 0.35 against 0.4, while the other texts keep
    // their proportions.
    const Expect expected[] = {
        {true, "ROUND 12", 29, 0.45f, 0.45f, 255, 255, 150},
        {true, "SCORE", 80, 0.3f, 0.3f, 255, 255, 150},
        {false, "1,234", 105, 0.4f, 0.4f, 255, 255, 0},
        {false, "Queen", 312, 0.35f, 0.4f, 255, 255, 0},
        {false, "1,040 pts", 340, 0.25f, 0.25f, 255, 255, 150},
    };
    for (const auto& e : expected) {
        const auto runs = e.caption ? captions(calls) : words(calls);
        const auto* run = drawtest::findRun(runs, e.text);
        ASSERT_TRUE(run) << e.text;
        EXPECT_NEAR(run->centre(), static_cast<int>(sx(645)), 1.0f) << e.text;
        // Heights are cut to whole pixels as well: 29 * 1.28 is 37.12 and gives 37.
        EXPECT_EQ(run->y, static_cast<int>(sy(e.y))) << e.text;
        EXPECT_FLOAT_EQ(run->sx, sx(e.scaleX)) << e.text;
        EXPECT_FLOAT_EQ(run->sy, sy(e.scaleY)) << e.text;
        EXPECT_EQ(std::tie(run->r, run->g, run->b), std::tie(e.r, e.g, e.b)) << e.text;
        EXPECT_FLOAT_EQ(run->alpha, 0.55f) << e.text;
    }
}

// Starts with a stale text next to a score of zero. Drawing the panel is expected to rewrite
// scoreText itself, not just to show a different string.
TEST_F(HudDisplayTest, ShownScoreZeroReadsZeroWhateverTheTextHeld) {
    score->shownScore = 0;
    score->scoreText = "5,000";
    const auto runs = words(drawn(drawHudPanels));
    EXPECT_TRUE(drawtest::findRun(runs, "0"));
    EXPECT_FALSE(drawtest::findRun(runs, "5,000"));
    EXPECT_EQ(score->scoreText, "0");
}

// The word is kept in capitals and shown with only its first letter large. A valid word is bright
// yellow, an invalid one a dim yellow at 150, and a single letter counts as any other word.
TEST_F(HudDisplayTest, CurrentWordCapitalisedAndColouredByValidity) {
    struct Case {
        const char* word;
        int valid;
        const char* shown;   // "" draws nothing
        int r, g;
    };
    const Case cases[] = {
        {"", 0, "", 0, 0},
        {"HONEY", 1, "Honey", 255, 255},
        {"HONEQ", 0, "Honeq", 150, 150},
        {"QUILT", 1, "Quilt", 255, 255},
        {"A", 0, "A", 150, 150},
    };
    for (const auto& c : cases) {
        currentWord = c.word;
        wordValid = c.valid;
        const auto calls = drawn([] { drawCurrentWord(645); });
        std::vector<drawtest::TextRun> atWord;
        // Keeps only the runs on the word's own line at y 312, so that other text drawn in the
        // same font cannot be mistaken for it.
        for (const auto& run : words(calls))
            if (run.y == static_cast<int>(sy(312))) atWord.push_back(run);
        if (std::string(c.shown).empty()) {
            EXPECT_TRUE(atWord.empty()) << c.word;
            continue;
        }
        ASSERT_EQ(atWord.size(), 1u) << c.word;
        EXPECT_EQ(atWord[0].text, c.shown);
        EXPECT_EQ(atWord[0].r, c.r);
        EXPECT_EQ(atWord[0].g, c.g);
        EXPECT_EQ(atWord[0].b, 0);
    }
}

// The track and the fill span exactly W = 430 units, whatever the display.
TEST_F(HudDisplayTest, MeterTrackAndFullFillSpanTheirWidth) {
    score->fillShown = 1;
    score->fillAlpha = 0.9f;
    // A meter value above 100, so the widths below also prove that the fill stops at the end of
    // the track.
    const auto calls = drawn([] { drawHoneyMeter(120); });
    // The bar picture holds two sets of three cells: 0, 1, 2 are left cap, middle and right cap of
    // the track, and 3, 4, 5 the same for the fill.
    for (int middle : {1, 4}) {
        const auto bars = drawtest::callsOfFrame(calls, "graphics\\progbar.png", middle);
        ASSERT_EQ(bars.size(), 1u) << middle;
        EXPECT_FLOAT_EQ(bars[0].x, sx(40));
        EXPECT_FLOAT_EQ(bars[0].y, sy(565));
        // Width times scale is the size on screen: 430 * 1.28 = 550.4 pixels. The comparison uses
        // the product because the middle cell is stretched to fit.
        EXPECT_NEAR(bars[0].w * bars[0].sx, sx(430), 0.01f) << middle;
        EXPECT_NEAR(bars[0].h * bars[0].sy, sy(48), 0.01f) << middle;
        EXPECT_FLOAT_EQ(bars[0].hy, 32);   // centred on y
    }
    for (int rightCap : {2, 5}) {
        const auto caps = drawtest::callsOfFrame(calls, "graphics\\progbar.png", rightCap);
        ASSERT_EQ(caps.size(), 1u);
        // 470 is the bar's left end at 40 plus its width of 430; a handle of 0 makes the cap begin
        // right there.
        EXPECT_FLOAT_EQ(caps[0].x, sx(470));
        EXPECT_FLOAT_EQ(caps[0].hx, 0);
    }
    for (int leftCap : {0, 3}) {
        const auto caps = drawtest::callsOfFrame(calls, "graphics\\progbar.png", leftCap);
        ASSERT_EQ(caps.size(), 1u);
        EXPECT_FLOAT_EQ(caps[0].x, sx(40));
        EXPECT_FLOAT_EQ(caps[0].hx, 64);   // the cap ends at x 40
    }
}

TEST_F(HudDisplayTest, MeterFillFollowsTheMeterAndWaitsForTheFirstBee) {
    struct Case {
        int fillShown;
        double meter;
        bool fillDrawn;
        float fillEnd;   // design x of the right fill cap
    };
    // The fill ends at 40 + 430 * meter / 100, so 50 gives 255. A meter of 250 is held at 470, and
    // an empty one still draws its caps, both meeting at 40.
    const Case cases[] = {
        {0, 100, false, 0}, {1, 0, true, 40}, {1, 50, true, 255}, {1, 100, true, 470}, {1, 250, true, 470},
    };
    for (const auto& c : cases) {
        score->fillShown = c.fillShown;
        score->fillAlpha = 0.6f;
        const auto calls = drawn([&] { drawHoneyMeter(c.meter); });
        const auto rightCaps = drawtest::callsOfFrame(calls, "graphics\\progbar.png", 5);
        const auto leftCaps = drawtest::callsOfFrame(calls, "graphics\\progbar.png", 3);
        const auto tracks = drawtest::callsOfFrame(calls, "graphics\\progbar.png", 1);
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_FLOAT_EQ(tracks[0].alpha, 0.5f);
        ASSERT_EQ(rightCaps.size(), c.fillDrawn ? 1u : 0u) << c.meter;
        // Without a fill there are no cap calls, and the checks below would index empty lists.
        if (!c.fillDrawn) continue;
        EXPECT_NEAR(rightCaps[0].x, sx(c.fillEnd), 0.01f) << c.meter;
        EXPECT_FLOAT_EQ(leftCaps[0].x, sx(40));
        EXPECT_FLOAT_EQ(rightCaps[0].alpha, 0.6f);
    }
}

// Read back: a full meter is honey-coloured to its right end, a half one not.
TEST(HudMeterPixels, FullMeterFillsToTheRightEnd) {
    drawtest::startDrawing(800, 600);
    score = std::make_shared<tScore>();
    score->fillShown = 1;
    score->fillAlpha = 0.9f;
    phaseFade = 1;
    uint32_t full = 0, half = 0, empty = 0;
    // Pairs each meter value with the variable that receives its pixel. The sample at x 460 lies
    // inside a full fill, which ends at 470, but well beyond a half one, which ends at 255.
    for (auto [meter, pixel] : {std::pair{100.0, &full}, std::pair{50.0, &half}, std::pair{0.0, &empty}}) {
        plat::cls();
        drawHoneyMeter(meter);
        *pixel = plat::test::backBuffer().pixel(460, 565);
    }
    EXPECT_EQ(half, empty);   // only the track there
    EXPECT_NE(full, half);
    // The fill is warmer than the track: more red than blue.
    EXPECT_GT(full >> 24, (full >> 8) & 0xFF);
    score.reset();
}

TEST_F(HudDisplayTest, GoalTickShrinksInAtTheMetersEnd) {
    score->fillShown = 1;
    score->goalReached = 1;
    // The scale falls as the glow rises, 10 - 10 * glow: 10 at 0, 5.5 at 0.45 and 1 at 0.9. The
    // glow also serves as the tick's alpha, so the tick fades in while it shrinks.
    for (auto [glow, scale] : {std::pair{0.0f, 10.0f}, std::pair{0.45f, 5.5f}, std::pair{0.9f, 1.0f}}) {
        score->goalGlow = glow;
        const auto ticks = drawtest::callsOf(drawn([] { drawHoneyMeter(100); }), "graphics\\tick.png");
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_FLOAT_EQ(ticks[0].x, sx(40 + 430 * 0.95f));
        EXPECT_FLOAT_EQ(ticks[0].y, sy(565));
        EXPECT_NEAR(ticks[0].sx, sx(scale), 1e-4f) << glow;
        EXPECT_FLOAT_EQ(ticks[0].alpha, glow);
    }
    // With the goal not reached no tick may be drawn, even though the meter is full and the glow
    // is still at its last value.
    score->goalReached = 0;
    EXPECT_TRUE(drawtest::callsOf(drawn([] { drawHoneyMeter(100); }), "graphics\\tick.png").empty());
}

TEST_F(HudDisplayTest, FillAlphaEasesTowardItsTarget) {
    struct Case {
        int fillShown;
        double meter;
        float alphaBefore;
        double speed;
        float target, alphaAfter;
    };
    // 0.59 + 0.03 would be 0.62 and is held at 0.6. The first row is the one case without easing:
    // with no fill shown and the meter below 100, the alpha drops from 0.5 to 0 in a single call.
    const Case cases[] = {
        {0, 40, 0.5f, 1, 0.0f, 0.0f},     // a new round: gone at once
        {1, 40, 0.0f, 1, 0.6f, 0.03f},
        {1, 40, 0.59f, 1, 0.6f, 0.6f},    // never past the target
        {1, 40, 0.0f, 2, 0.6f, 0.06f},    // with the speed factor
        {1, 100, 0.6f, 1, 0.9f, 0.63f},   // brightens when full
        {0, 100, 0.0f, 1, 0.9f, 0.03f},   // full before the first bee: the target is set anyway
        {1, 40, 0.9f, 1, 0.6f, 0.87f},    // dims back
    };
    for (const auto& c : cases) {
        score->fillShown = c.fillShown;
        score->fillAlpha = c.alphaBefore;
        speedFactor = c.speed;
        updateMeterGlow(c.meter);
        EXPECT_FLOAT_EQ(score->fillTarget, c.target) << c.meter << " " << c.alphaBefore;
        EXPECT_NEAR(score->fillAlpha, c.alphaAfter, 1e-6f) << c.meter << " " << c.alphaBefore;
    }
    // The speed factor is global, so the value of the last case must not reach later tests.
    speedFactor = 1;
}

}  // namespace

// ---------- in a real session ----------

// The opening: the board slides in from the left, the panel from the right and
// the meter from below, steadily, and they stand in place once play begins.
TEST_F(SessionTest, OpeningSlidesBoardPanelAndMeterIntoPlace) {
    plat::test::setDrawLog(true);
    duringSetUp = [] { plat::test::clearDrawLog(); };   // the loading screen's frames
    struct Seen {
        GamePhase phase;
        float boardX, panelX, meterY;
    };
    std::vector<Seen> seen;
    // Reads the log and empties it on each callback, so that an entry in seen describes one frame
    // only.
    play([&](int) {
        const auto calls = drawtest::logSince(0);
        plat::test::clearDrawLog();
        const auto frames = drawtest::callsOf(calls, "graphics\\gameboard.png");
        const auto panes = drawtest::callsOf(calls, "graphics\\pane.png");
        const auto tracks = drawtest::callsOfFrame(calls, "graphics\\progbar.png", 1);
        // All three pieces must be drawn exactly once per frame. The early return also guards the
        // [0] accesses below, and the quit request ends the session at the first failure.
        if (frames.size() != 1 || panes.size() != 1 || tracks.size() != 1) {
            ADD_FAILURE() << "board, panel or meter missing in phase " << gamePhase;
            score->quitRequested = 1;
            return;
        }
        seen.push_back({gamePhase, frames[0].x, panes[0].x, tracks[0].y});
        // The first play frame is still recorded before the session is told to quit; it supplies
        // the resting positions checked at the end.
        if (gamePhase == GamePhase::play) score->quitRequested = 1;
    }, 400);
    plat::test::setDrawLog(false);
    // At least ten frames are needed for the slide to count as gradual; a jump straight to the end
    // would satisfy the ordering checks below with just two.
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen.front().phase, GamePhase::opening);
    // The board rests at x 56 and starts 600 design units to the left of it, at -544.
    EXPECT_FLOAT_EQ(seen.front().boardX, toScreenX(56 - 600));
    EXPECT_FLOAT_EQ(seen.front().panelX, toScreenX(940));
    EXPECT_FLOAT_EQ(seen.front().meterY, toScreenY(645));
    // Compares each frame with the one before. Standing still is allowed, moving back is not: the
    // board's x may only grow, while the panel's x and the meter's y may only shrink.
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].boardX, seen[i - 1].boardX);
        EXPECT_LE(seen[i].panelX, seen[i - 1].panelX);
        EXPECT_LE(seen[i].meterY, seen[i - 1].meterY);
    }
    EXPECT_EQ(seen.back().phase, GamePhase::play);
    EXPECT_FLOAT_EQ(seen.back().boardX, toScreenX(56));
    EXPECT_FLOAT_EQ(seen.back().panelX, toScreenX(645));
    EXPECT_FLOAT_EQ(seen.back().meterY, toScreenY(565));
}
