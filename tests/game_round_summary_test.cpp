// The round summary: the round's records beside the game's, and the
// level-complete frame under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "frame/display.h"
#include "game/round_summary.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

namespace {

using drawtest::TextRun;

// Puts spelling fonts and a fresh score in the globals the drawing code reads, then turns the draw
// log back into texts that can be looked up by column and design row. Tests fill the score first
// and call summaryTexts() after, because the map holds only what that one call drew.
class RoundSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        drawtest::startDrawing(1024, 768);
        savedWord = wordFont;
        savedHud = hudFont;
        wordFont = drawtest::spellingFont(0.85f, 4);
        hudFont = drawtest::spellingFont(0.75f, 3);
        score = std::make_shared<tScore>();
    }
    void TearDown() override {
        wordFont = savedWord;
        hudFont = savedHud;
        score.reset();
        plat::setScale(1, 1);
    }

    // The design y whose whole screen pixel is this one.
    static int designY(float screenY) {
        for (int y = 0; y <= 600; ++y)
            if (static_cast<int>(toScreenY(static_cast<float>(y))) == static_cast<int>(screenY)) return y;
        return -1;
    }
    // Every text drawn, keyed by (column, design y): "R" for x 250, "G" for x 550.
    static std::map<std::pair<char, int>, TextRun> summaryTexts() {
        const size_t first = plat::test::drawLog().size();
        drawRoundSummary();
        const auto calls = drawtest::logSince(first);
        std::map<std::pair<char, int>, TextRun> texts;
        for (const auto* font : {wordFont.get(), hudFont.get()})
            for (const auto& run : drawtest::textRuns(calls, *font)) {
                // Whatever is not within a pixel of the left centre is taken as 'G'; the check
                // below then fails for a text that is centred on neither column.
                const char column = std::fabs(run.centre() - toScreenX(250)) <= 1 ? 'R' : 'G';
                EXPECT_LE(std::fabs(run.centre() - toScreenX(column == 'R' ? 250.0f : 550.0f)), 1.0f) << run.text;
                texts[{column, designY(run.y)}] = run;
            }
        return texts;
    }
    // A missing text comes back as "(none)", so the comparison fails with a readable message
    // instead of dereferencing the end iterator.
    static std::string at(const std::map<std::pair<char, int>, TextRun>& texts, char column, int y) {
        auto it = texts.find({column, y});
        return it == texts.end() ? "(none)" : it->second.text;
    }

    // Each record is assigned to the round and the game together, as after a first round, when
    // both hold the same values. Tests of later rounds call this first and overwrite only what
    // differs.
    void firstRoundRecords() {
        tScore& s = *score;
        s.roundLongestWord = s.gameLongestWord = "QUEENLY";
        s.roundLongestPointsText = s.gameLongestPointsText = "2,100";
        s.gameLongestLevel = 1;
        s.roundBestWord = s.gameBestWord = "ZAX";
        s.roundBestPointsText = s.gameBestPointsText = "3,200";
        s.gameBestLevel = 1;
        s.roundWordCount = s.gameWordCount = 7;
        s.roundTimeText = s.gameTimeText = "00:02:05";
    }

    std::shared_ptr<BitmapFont> savedWord, savedHud;
};

TEST_F(RoundSummaryTest, AfterTheFirstRoundBothColumnsAgreeAndNameRoundOne) {
    firstRoundRecords();
    const auto texts = summaryTexts();
    struct Row {
        int y;
        const char* round;
        const char* game;
    };
    const Row rows[] = {
        {100, "ROUND SUMMARY", "GAME SUMMARY"},
        {160, "LONGEST WORD", "LONGEST WORD"},
        {185, "QUEENLY", "QUEENLY"},
        {215, "7 letters", "Round 1, 7 letters"},   // "QU" counts as two letters
        {235, "2,100 pts", "2,100 pts"},
        {270, "HIGHEST SCORE", "HIGHEST SCORE"},
        {295, "ZAX", "ZAX"},
        {325, "3,200 pts", "Round 1, 3,200 pts"},
        {370, "WORDS FOUND", "WORDS FOUND"},
        {395, "7", "7"},
        {440, "ROUND TIME", "GAME TIME"},
        {465, "00:02:05", "00:02:05"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(at(texts, 'R', row.y), row.round) << row.y;
        EXPECT_EQ(at(texts, 'G', row.y), row.game) << row.y;
    }
    // Twelve rows in two columns make 24, so an extra text at another position fails here even
    // though each expected one was found.
    EXPECT_EQ(texts.size(), 24u);
}

TEST_F(RoundSummaryTest, HeadingsCaptionsAndValuesInTheirFontsScalesAndColours) {
    firstRoundRecords();
    const auto texts = summaryTexts();
    struct Style {
        int y;
        bool heading;   // drawn in the heads-up font
        float scale;
        int r, g, b;
    };
    const Style styles[] = {
        {100, true, 0.6f, 200, 200, 100}, {160, true, 0.4f, 255, 255, 150}, {185, false, 0.4f, 255, 255, 0},
        {215, false, 0.3f, 255, 255, 0},  {325, false, 0.3f, 255, 255, 0},  {440, true, 0.4f, 255, 255, 150},
        {465, false, 0.4f, 255, 255, 0},
    };
    for (const auto& style : styles) {
        for (char column : {'R', 'G'}) {
            const auto it = texts.find({column, style.y});
            // Has to be an ASSERT: the iterator is dereferenced on the next line.
            ASSERT_NE(it, texts.end()) << style.y;
            const TextRun& run = it->second;
            EXPECT_FLOAT_EQ(run.sx, toScreenX(style.scale)) << style.y;
            EXPECT_FLOAT_EQ(run.sy, toScreenY(style.scale)) << style.y;
            EXPECT_EQ(std::tie(run.r, run.g, run.b), std::tie(style.r, style.g, style.b)) << style.y;
            EXPECT_FLOAT_EQ(run.alpha, 1.0f);
        }
    }
    // Fonts by glyph width: the heads-up font's are 23 wide, the word font's 24.
    const size_t first = plat::test::drawLog().size();
    drawRoundSummary();
    // The runs above do not say which font drew them, so the summary is drawn again and each
    // glyph's width is checked against its row.
    for (const auto& call : drawtest::logSince(first)) {
        const int y = designY(call.y);
        const bool heading = y == 100 || y == 160 || y == 270 || y == 370 || y == 440;
        EXPECT_EQ(call.w, heading ? 23.0f : 24.0f) << y;
    }
}

TEST_F(RoundSummaryTest, GameColumnKeepsEarlierRoundsRecords) {
    firstRoundRecords();
    tScore& s = *score;
    s.roundLongestWord = "BEE";
    s.roundLongestPointsText = "120";
    s.gameLongestWord = "QUEENLY";
    s.gameLongestLevel = 2;
    s.roundBestWord = "BEE";
    s.gameBestWord = "ZAX";
    s.gameBestLevel = 4;
    s.roundWordCount = 1;
    s.gameWordCount = 1234;
    const auto texts = summaryTexts();
    EXPECT_EQ(at(texts, 'R', 185), "BEE");
    EXPECT_EQ(at(texts, 'R', 215), "3 letters");
    EXPECT_EQ(at(texts, 'G', 185), "QUEENLY");
    EXPECT_EQ(at(texts, 'G', 215), "Round 2, 7 letters");
    // The points text still comes from firstRoundRecords(); only the word and its round number
    // were changed.
    EXPECT_EQ(at(texts, 'G', 325), "Round 4, 3,200 pts");
    EXPECT_EQ(at(texts, 'R', 395), "1");
    EXPECT_EQ(at(texts, 'G', 395), "1,234");
}

// The frame grows from a small pair of panes to two 280 x 420 panes as the
// screen fades out, with the red button panes below at twice its alpha.
TEST_F(RoundSummaryTest, LevelCompleteFrameGrowsAsTheScreenFades) {
    struct Case {
        float fade;
        int x, y, w, h;
        float alpha;
    };
    // The values move linearly with the fade: x is 110 + 100 * fade and w is 280 - 200 * fade. At
    // 0.5 that gives 160 and 180, and the left pane stays centred on 160 + 90 = 250, as it is at
    // both ends.
    const Case cases[] = {
        {0.0f, 110, 90, 280, 420, 0.4f},
        {0.5f, 160, 180, 180, 240, 0.2f},
        {1.0f, 210, 270, 80, 60, 0.0f},
    };
    for (const auto& c : cases) {
        phaseFade = c.fade;
        const size_t first = plat::test::drawLog().size();
        drawLevelCompleteFrame();
        const auto calls = drawtest::logSince(first);
        // The top-left corners of the four panes.
        std::vector<plat::test::DrawCall> corners;
        for (const auto& call : calls)
            if (call.frame == 0 && call.kind == plat::test::DrawKind::Stretched) corners.push_back(call);
        // The corners are indexed below in drawing order: the two white panes first, then the two
        // red ones.
        ASSERT_EQ(corners.size(), 4u) << c.fade;
        EXPECT_FLOAT_EQ(corners[0].x, toScreenX(static_cast<float>(c.x))) << c.fade;
        EXPECT_FLOAT_EQ(corners[0].y, toScreenY(static_cast<float>(c.y)));
        // The right pane mirrors the left across the 800-wide design: at fade 0 it starts at 800 -
        // 110 - 280 = 410.
        EXPECT_FLOAT_EQ(corners[1].x, toScreenX(static_cast<float>(800 - c.x - c.w))) << c.fade;
        EXPECT_NEAR(corners[0].alpha, c.alpha, 1e-6f);
        // A colour channel is at most 255, so this sum is reached only by white.
        EXPECT_EQ(corners[0].r + corners[0].g + corners[0].b, 3 * 255);
        for (int i : {2, 3}) {
            EXPECT_EQ(std::tie(corners[i].r, corners[i].g, corners[i].b), std::make_tuple(255, 0, 0));
            EXPECT_NEAR(corners[i].alpha, 2 * c.alpha, 1e-6f);
            EXPECT_FLOAT_EQ(corners[i].y, toScreenY(525));
        }
        // The red panes keep their place at every fade; only their alpha changes.
        EXPECT_FLOAT_EQ(corners[2].x, toScreenX(110));
        EXPECT_FLOAT_EQ(corners[3].x, toScreenX(410));
        // The white panes' right edge: x + w.
        float rightmost = 0;
        // Frame 2 on the top row is a pane's right corner, and the largest x belongs to the
        // right-hand pane. The corner starts 32 before the pane's edge: at fade 0 the edge is at
        // 690 and the corner at 658.
        for (const auto& call : calls)
            if (call.frame == 2 && call.y == corners[0].y) rightmost = std::max(rightmost, call.x);
        EXPECT_NEAR(rightmost, toScreenX(static_cast<float>(800 - c.x - 32)), 0.01f) << c.fade;
    }
}

}  // namespace

// ---------- in a real session ----------

namespace {

// What one frame of the session showed, kept so that the checks can run after play has ended.
struct FrameSeen {
    GamePhase phase{};
    bool summary = false;   // "ROUND SUMMARY" drawn
    bool board = false;     // the board's letters drawn
    bool panel = false;     // the side panel drawn
    bool frame = false;     // the level-complete frame drawn
};

}  // namespace

TEST_F(SessionTest, SummaryShowsOnlyInItsPhaseWhileBoardAndPanelAreAway) {
    plat::test::setDrawLog(true);
    duringSetUp = [] { plat::test::clearDrawLog(); };   // the loading screen's frames
    std::vector<FrameSeen> seen;
    int summaryFrames = 0;
    play([&](int frame) {
        const auto calls = drawtest::logSince(0);
        // Clearing after each read keeps one frame's calls out of the next frame's entry.
        plat::test::clearDrawLog();
        // This frame's texts were drawn before the swap and could not be read with the new fonts,
        // so it is not recorded.
        if (frame == 1) {
            // Spelling fonts, so the log shows the texts.
            wordFont = drawtest::spellingFont(0.85f, 4);
            hudFont = drawtest::spellingFont(0.75f, 3);
            return;
        }
        FrameSeen f;
        f.phase = gamePhase;
        f.summary = drawtest::findRun(drawtest::textRuns(calls, *hudFont), "ROUND SUMMARY") != nullptr;
        f.board = !drawtest::callsOf(calls, "graphics\\letters.png").empty();
        f.panel = !drawtest::callsOf(calls, "graphics\\pane.png").empty();
        // The red button pane under the round column, top-left corner.
        for (const auto& call : drawtest::callsOfFrame(calls, "graphics\\infobar.png", 0))
            f.frame = f.frame || (call.x == toScreenX(110) && call.y == toScreenY(525) && call.g == 0);
        seen.push_back(f);
        // Filling the meter's target completes the level without a word being played. The test for
        // zero leaves a target that is already set alone.
        if (gamePhase == GamePhase::play && score->meterTarget == 0) score->meterTarget = 100;
        // Five summary frames are enough to check, then the session is asked to quit.
        if (gamePhase == GamePhase::roundSummary && ++summaryFrames == 5) score->quitRequested = 1;
    }, 1500);
    // Switched off before the ASSERT, which would leave the test early with the log still on.
    plat::test::setDrawLog(false);
    // Without this, a session that never reached the summary could pass the loop below with
    // nothing to compare.
    ASSERT_EQ(summaryFrames, 5);
    int levelCompleteFrames = 0;
    for (const auto& f : seen) {
        const bool summary = f.phase == GamePhase::roundSummary;
        EXPECT_EQ(f.summary, summary) << "phase " << f.phase;
        EXPECT_EQ(f.board, !summary) << "phase " << f.phase;
        EXPECT_EQ(f.panel, !summary) << "phase " << f.phase;
        // The range test relies on the order in which the phases are declared in GamePhase.
        EXPECT_EQ(f.frame, f.phase >= GamePhase::levelComplete && f.phase <= GamePhase::nextRound)
            << "phase " << f.phase;
        levelCompleteFrames += f.phase == GamePhase::levelComplete;
    }
    EXPECT_EQ(levelCompleteFrames, 16);
}
