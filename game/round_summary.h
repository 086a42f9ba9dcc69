// The round summary: the records of the round just finished beside those of
// the whole game, drawn on the level-complete frame while the board is away.
#pragma once

#include <string>
#include <vector>

#include "game/score.h"

void drawRoundSummary();

// One line of the summary: its y, its texts in the round and game columns,
// its font (1 heading font, 0 value font), scale and colour.
struct SummaryLine {
    float y;
    std::string roundText;
    std::string gameText;
    int headingFont;
    float scale;
    int r, g, b;
};
// The summary's lines for these records, top to bottom.
std::vector<SummaryLine> summaryLines(const gameStats& stats);

// The level-complete frame under the summary, drawn by the session loop in
// phases 4 to 6: two white panes that grow in as the screen fades out, with
// red button panes below them.
void drawLevelCompleteFrame();
