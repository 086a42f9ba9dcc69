// The round summary's two columns: round at x 250, game at x 550.
#include "game/round_summary.h"

#include <vector>

#include "frame/formatting.h"
#include "game/design_drawing.h"
#include "game/hud.h"
#include "game/session_assets.h"
#include "game/session_state.h"

namespace {

// The columns mirror each other about x 400, and each is the centre line of its pane in
// drawLevelCompleteFrame.
constexpr float roundColumn = 250;
constexpr float gameColumn = 550;

std::string letters(const std::string& word) {
    return std::to_string(word.size()) + " letters";
}

std::string pts(const std::string& points) {
    return points + " pts";
}

// Used in the game column, whose record may come from an earlier round: level 3 with "7 letters"
// gives "Round 3, 7 letters".
std::string inRound(int32_t level, const std::string& rest) {
    return "Round " + std::to_string(level) + ", " + rest;
}

std::string count(int64_t words) {
    return formatThousands(static_cast<int32_t>(words));
}

}  // namespace

// Rows are filled by position in the order of SummaryLine's fields, so a change to that struct
// must be made in every row. The y values are absolute: a line put in between means moving those
// below it.
std::vector<SummaryLine> summaryLines(const gameStats& s) {
    // Words are stored as shown, "QU" for a Q tile, so their length counts it as two letters.
    return {
        {100, "ROUND SUMMARY", "GAME SUMMARY", 1, 0.6f, 200, 200, 100},
        {160, "LONGEST WORD", "LONGEST WORD", 1, 0.4f, 255, 255, 150},
        {185, s.roundLongestWord, s.gameLongestWord, 0, 0.4f, 255, 255, 0},
        {215, letters(s.roundLongestWord), inRound(s.gameLongestLevel, letters(s.gameLongestWord)), 0, 0.3f, 255, 255, 0},
        {235, pts(s.roundLongestPointsText), pts(s.gameLongestPointsText), 0, 0.3f, 255, 255, 0},
        {270, "HIGHEST SCORE", "HIGHEST SCORE", 1, 0.4f, 255, 255, 150},
        {295, s.roundBestWord, s.gameBestWord, 0, 0.4f, 255, 255, 0},
        {325, pts(s.roundBestPointsText), inRound(s.gameBestLevel, pts(s.gameBestPointsText)), 0, 0.3f, 255, 255, 0},
        {370, "WORDS FOUND", "WORDS FOUND", 1, 0.4f, 255, 255, 150},
        {395, count(s.roundWordCount), count(s.gameWordCount), 0, 0.4f, 255, 255, 0},
        {440, "ROUND TIME", "GAME TIME", 1, 0.4f, 255, 255, 150},
        {465, s.roundTimeText, s.gameTimeText, 0, 0.4f, 255, 255, 0},
    };
}

void drawRoundSummary() {
    if (!score) return;
    // Alpha and rotation are drawing state that outlasts a call, so values left by earlier drawing
    // are replaced before the text.
    plat::setAlpha(1);
    plat::setRotation(0);
    for (const SummaryLine& line : summaryLines(*score)) {
        const auto& font = line.headingFont ? hudFont : wordFont;
        plat::setColor(line.r, line.g, line.b);
        drawDesignText(font, line.roundText, roundColumn, line.y, line.scale, line.scale, 1);
        drawDesignText(font, line.gameText, gameColumn, line.y, line.scale, line.scale, 1);
    }
}

// phaseFade drives size and opacity together. At 1 the upper panes are 80 by 60 and fully
// transparent; at 0.5 they are 180 by 240 with alpha 0.2; at 0 they reach 280 by 420 with alpha
// 0.4.
void drawLevelCompleteFrame() {
    const float f = phaseFade;
    const float a = 0.4f * (1 - f);
    const float dx = 100 * (1 - f) + 40;
    const float dy = 180 * (1 - f) + 30;
    const auto x = static_cast<int32_t>(250 - dx);
    const auto y = static_cast<int32_t>(300 - dy);
    const auto w = static_cast<int32_t>(2 * dx);
    const auto h = static_cast<int32_t>(2 * dy);
    drawPane(x, y, w, h, a, -1, 0, 0);
    // Mirrors the left pane: with x 110 and w 280 the right one starts at 410.
    drawPane(800 - x - w, y, w, h, a, -1, 0, 0);
    drawPane(110, 525, 280, 64, 2 * a, 255, 0, 0);
    drawPane(410, 525, 280, 64, 2 * a, 255, 0, 0);
}
