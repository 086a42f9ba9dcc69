// Word records: the five most recent words and their average length, and the
// longest and best words of the round and of the game.
#include <gtest/gtest.h>

#include "game/score.h"
#include "game/word_building.h"
#include "game/word_records.h"

namespace {

class WordRecords : public ::testing::Test {
protected:
    void SetUp() override {
        recentWords.clear();
        score = std::make_shared<tScore>();
        score->nextLevel();
    }
    // What a submission records for a word.
    static void accept(const std::string& word, int32_t points) {
        currentWord = word;
        wordPoints = points;
        addRecentWord();
        updateWordRecords(word, points);
    }
};

TEST_F(WordRecords, RecentWordsNewestFirstFiveAtMost) {
    const char* words[] = {"CAT", "QUIT", "BIRDS", "SQUARE", "EXAMPLE", "HIVE"};
    for (const char* w : words) accept(w, 100);
    ASSERT_EQ(recentWords.size(), 5u);
    const char* expected[] = {"Hive", "Example", "Square", "Birds", "Quit"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(recentWords[i]->word, expected[i]);
    EXPECT_EQ(recentWords[0]->pointsText, "100");
}

TEST_F(WordRecords, AverageOnlyOnceFiveWordsAreIn) {
    const char* words[] = {"CAT", "HIVE", "BIRDS", "SQUARE", "EXAMPLE"};
    for (int i = 0; i < 4; ++i) {
        accept(words[i], 10);
        EXPECT_EQ(recentWordAverage(), 0.0f);
    }
    accept(words[4], 10);
    EXPECT_FLOAT_EQ(recentWordAverage(), 5.0f);
    accept("QUIT", 10);   // QU is two characters
    EXPECT_FLOAT_EQ(recentWordAverage(), (4 + 5 + 6 + 7 + 4) / 5.0f);
}

TEST_F(WordRecords, LongestAndBestOfRoundAndGame) {
    accept("CAT", 300);
    EXPECT_EQ(score->roundLongestWord, "CAT");
    EXPECT_EQ(score->gameLongestWord, "CAT");
    EXPECT_EQ(score->roundBestWord, "CAT");
    EXPECT_EQ(score->gameBestWord, "CAT");
    EXPECT_EQ(score->gameLongestLevel, 1);
    EXPECT_EQ(score->gameBestLevel, 1);

    accept("DOG", 800);   // same length: the longest stays; more points: the best moves
    EXPECT_EQ(score->roundLongestWord, "CAT");
    EXPECT_EQ(score->roundBestWord, "DOG");
    accept("TREES", 200);   // longer, with fewer points
    EXPECT_EQ(score->roundLongestWord, "TREES");
    EXPECT_EQ(score->roundLongestPoints, 200);
    EXPECT_EQ(score->roundLongestPointsText, "200");
    EXPECT_EQ(score->gameBestWord, "DOG");
    accept("BEE", 800);   // a tie keeps the older record
    EXPECT_EQ(score->gameBestWord, "DOG");
    EXPECT_EQ(score->roundWordCount, 4);

    score->nextLevel();
    EXPECT_EQ(score->roundLongestWord, "");
    EXPECT_EQ(score->roundBestPoints, 0);
    EXPECT_EQ(score->roundWordCount, 0);
    accept("QUITS", 12345);
    EXPECT_EQ(score->roundBestWord, "QUITS");
    EXPECT_EQ(score->gameBestWord, "QUITS");
    EXPECT_EQ(score->gameBestPointsText, "12,345");
    EXPECT_EQ(score->gameBestLevel, 2);
    EXPECT_EQ(score->gameLongestWord, "TREES");   // QUITS is no longer
    EXPECT_EQ(score->gameLongestLevel, 1);
    EXPECT_EQ(score->gameWordCount, 5);
    EXPECT_EQ(score->roundWordCount, 1);
}

}  // namespace
