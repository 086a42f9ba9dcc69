// Word scoring: letter points, length, multiplier digits of the word map, and
// the honey class of each letter.
#include <gtest/gtest.h>

#include "game/board.h"
#include "game/word_building.h"
#include "game/word_scoring.h"
#include "tests/support/game_fixtures.h"

namespace {

struct ScoreCase {
    const char* word;
    const char* map;
    int valid;
    int32_t points;
    const char* text;
};

TEST(WordScoring, PointsFromLettersLengthAndMultipliers) {
    const ScoreCase cases[] = {
        {"CAT", "---", 1, 300, "300 pts"},                 // (3 + 1 + 1) x 20 x 3
        {"CAT", "6--", 1, 480, "480 pts"},                 // the C counts twice
        {"CAT", "-7-", 1, 420, "420 pts"},                 // the A counts three times
        {"CAT", "--8", 1, 600, "600 pts"},                 // double word
        {"CAT", "9--", 1, 900, "900 pts"},                 // triple word
        {"QUIT", "----", 1, 1040, "1,040 pts"},            // (10 + 1 + 1 + 1) x 20 x 4
        {"QUIT", "7---", 1, 2640, "2,640 pts"},            // a triple-letter Q: 30, its U still 1
        {"CATS", "88-9", 1, 480 * 12, "5,760 pts"},        // two doubles and a triple: x 12
        {"ZAX", "---", 1, (10 + 1 + 8) * 20 * 3, "1,140 pts"},
        {"CAT", "---", 0, 0, ""},                          // not a word: nothing
        {"AT", "--", 1, 0, ""},                            // too short: nothing
        {"", "", 1, 0, ""},
    };
    for (const auto& c : cases) {
        currentWord = c.word;
        wordMap = c.map;
        wordValid = c.valid;
        scoreWord();
        EXPECT_EQ(wordPoints, c.points) << c.word << " " << c.map;
        EXPECT_EQ(wordPointsText, c.text) << c.word << " " << c.map;
    }
}

TEST(WordScoring, HoneyClassesByLetter) {
    const std::pair<const char*, int32_t> cases[] = {
        {"A", 1}, {"U", 1}, {"T", 1}, {"D", 2}, {"G", 2}, {"B", 3}, {"P", 3}, {"F", 4}, {"Y", 4},
        {"K", 5}, {"J", 6}, {"X", 6}, {"Q", 7}, {"Z", 7}, {"a", 0}, {"QU", 0}, {"", 0}, {"*", 0},
    };
    for (const auto& [letter, honey] : cases) EXPECT_EQ(letterValue(letter), honey) << letter;
}

// The word map comes from the tiles of the chain: a triple-letter Q tile built
// by clicks scores its Q three times and never its U.
TEST(WordScoring, ChainOnBonusTilesScoresAsItsMapSays) {
    gametest::startWithGameFiles();
    auto cells = gametest::columnRun(2, 1, 3);
    gametest::placeLetters("QUIT", cells);
    gametest::makeSpecial(2, 1, tripleLetterTile);
    gametest::makeSpecial(2, 3, doubleWordTile);
    gametest::clickCells(cells);
    EXPECT_EQ(currentWord, "QUIT");
    EXPECT_EQ(wordMap, "7--8");
    ASSERT_EQ(wordValid, 1);
    EXPECT_EQ(wordPoints, (30 + 1 + 1 + 1) * 20 * 4 * 2);
}

}  // namespace
