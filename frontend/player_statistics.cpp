// Statistics per difficulty and game mode: the update after a game and the
// profile screen's lines.
#include "frontend/player_statistics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <vector>

#include "frame/display.h"
#include "frame/formatting.h"
#include "frontend/menu_engine.h"
#include "frontend/players.h"
#include "game/score.h"
#include "platform/platform.h"

namespace {

constexpr float leftColumnX = 150;
constexpr float rightColumnX = 650;

const std::array<const char*, 3> modeNames = {"TIME TRIAL", "CLASSIC", "FREE PLAY"};
const std::array<const char*, 3> levelNames = {" - NORMAL LEVEL", " - HARD LEVEL", " - INSANE LEVEL"};

// One line of the profile screen: a left-aligned and a right-aligned text.
struct StatisticsLine {
    // Layout units, turned into screen pixels by drawStatisticsText; the side texts may be empty,
    // and an empty one is not drawn.
    int32_t y;
    std::string left;
    bool leftYellow;
    std::string right;
    bool rightYellow;
};

// Covers difficulty and mode alike, since modeNames, levelNames and the statistics rows are all
// indexed from 0 to 2.
bool validIndex(int index) { return index >= 0 && index <= 2; }

// The counters are 64-bit; the shown text saturates rather than wrapping.
std::string thousands(int64_t value) {
    // Both bounds are widened to 64 bits so the clamp happens before the narrowing cast:
    // 3,000,000,000 is formatted as 2,147,483,647.
    const int64_t low = std::numeric_limits<int32_t>::min();
    const int64_t high = std::numeric_limits<int32_t>::max();
    return formatThousands(static_cast<int32_t>(std::clamp(value, low, high)));
}

// Compares each of the four records separately, so one game may set several or none. The
// comparisons are strict: on a tie the earlier holder keeps its record and date.
void recordGame(playerStatisticData& slot, const tScore& result, const std::string& today) {
    // Length alone decides here. A seven-letter word does not replace another seven-letter word,
    // even when it scored more.
    if (result.gameLongestWord.size() > slot.longestWord.size()) {
        slot.longestWord = result.gameLongestWord;
        slot.longestWordDate = today;
        slot.longestWordPoints = result.gameLongestPoints;
        slot.longestWordPointsText = result.gameLongestPointsText;
    }
    if (result.gameBestPoints > slot.bestWordPoints) {
        slot.bestWord = result.gameBestWord;
        slot.bestWordDate = today;
        slot.bestWordPoints = result.gameBestPoints;
        slot.bestWordPointsText = result.gameBestPointsText;
    }
    if (result.shownScore > slot.highestScore) {
        slot.highestScore = result.shownScore;
        slot.highestScoreDate = today;
    }
    if (result.level > slot.highestLevel) {
        slot.highestLevel = result.level;
        slot.highestLevelDate = today;
    }
}

std::vector<StatisticsLine> statisticsLines(const playerStatisticData& slot) {
    std::vector<StatisticsLine> lines = {
        {110, "NUMBER OF GAMES PLAYED", false, thousands(slot.gamesPlayed), true},
    };
    // Without a counted game there are no records to show, so the page keeps only the count. Zero
    // and negative counts both end here.
    if (slot.gamesPlayed <= 0) return lines;
    const std::string letters = std::to_string(slot.longestWord.size()) + " LETTERS";
    lines.insert(lines.end(), {
        {145, "LONGEST WORD", false, "ON " + slot.longestWordDate, false},
        {165, slot.longestWord, true, "SCORED " + slot.longestWordPointsText + " POINTS", false},
        {185, "", false, letters, false},
        {220, "HIGHEST SCORING WORD", false, "ON " + slot.bestWordDate, false},
        {240, slot.bestWord, true, "SCORED " + slot.bestWordPointsText + " POINTS", false},
        {285, "HIGHEST GAME SCORE", false, "ON " + slot.highestScoreDate, false},
        {305, thousands(slot.highestScore) + " POINTS", true, "", false},
        {350, "HIGHEST LEVEL REACHED", false, "ON " + slot.highestLevelDate, false},
        {370, "LEVEL " + thousands(slot.highestLevel), true, "", false},
    });
    return lines;
}

// The align value goes straight to the font: callers pass 0 for text starting at x and 2 for text
// ending there.
void drawStatisticsText(const std::string& text, float x, float y, bool yellow, int align) {
    if (text.empty()) return;
    plat::setColor(255, 255, yellow ? 0 : 255);
    menuFont->drawText(text, static_cast<int32_t>(toScreenX(x)), static_cast<int32_t>(toScreenY(y)), align);
}

void setTextScale(float s) { plat::setScale(toScreenX(s), toScreenY(s)); }

}  // namespace

std::string statisticsDate() {
    std::string date = plat::currentDate();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : date) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return date;
}

// The result shares ownership with the player's own table, so changes made through it are what the
// player keeps. Both indexes count from 0.
std::shared_ptr<playerStatisticData> statisticsSlot(playerData& player, int difficultyIndex, int modeIndex) {
    if (!validIndex(difficultyIndex) || !validIndex(modeIndex)) return nullptr;
    auto& slot = player.statistics[difficultyIndex][modeIndex];
    if (!slot) slot = std::make_shared<playerStatisticData>();
    return slot;
}

void updatePlayerStats() {
    if (!currentPlayer) return;
    // The player's settings count from 1, the table from 0: difficulty 1 with mode 2 reaches
    // [0][1], titled CLASSIC and NORMAL LEVEL.
    auto slot = statisticsSlot(*currentPlayer, currentPlayer->difficulty - 1, currentPlayer->gameMode - 1);
    if (slot) {
        if (score && score->gameWordCount > 0) {
            // Taken once, so lastPlayed and all records of this game carry the same date.
            const std::string today = statisticsDate();
            currentPlayer->lastPlayed = today;
            recordGame(*slot, *score, today);
        } else {
            // No word in the whole game: the count made when it was chosen is taken back.
            slot->gamesPlayed -= 1;
        }
    }
    // Outside the slot check, so the player file is written even when the settings name no slot.
    savePlayers();
}

void drawPlayerStats() {
    if (!activeMenu || activeMenu->currentScreen != MenuScreen::profile || !currentPlayer || !menuFont) return;
    playerData& player = *currentPlayer;
    auto slot = statisticsSlot(player, player.statsDifficulty, player.statsMode);
    // This check also guards the title below: a slot exists only when both indexes fit the name
    // arrays.
    if (!slot) return;
    plat::setBlend(3);
    // Follows the menu's fade: at a fade of 0.5 the text is drawn with alpha 0.4.
    plat::setAlpha(0.8f * activeMenu->fade);
    setTextScale(0.4f);
    drawStatisticsText("\"" + player.name + "\"", 675, 50, false, 2);
    // The smaller scale stays in force for the title and every line after it.
    setTextScale(0.3f);
    const std::string slotTitle =
        std::string("\"") + modeNames[player.statsMode] + "\"" + levelNames[player.statsDifficulty];
    drawStatisticsText(slotTitle, 675, 75, false, 2);
    for (const StatisticsLine& line : statisticsLines(*slot)) {
        drawStatisticsText(line.left, leftColumnX, static_cast<float>(line.y), line.leftYellow, 0);
        drawStatisticsText(line.right, rightColumnX, static_cast<float>(line.y), line.rightYellow, 2);
    }
}
