// Letter supply: the queue's sources by difficulty, "QU" handling, the
// consonant balance of random letters, the board laid along the real grid
// paths, and the Shuffle's refill.
#include <gtest/gtest.h>

#include <set>

#include "game/buzzword_task.h"
#include "game/chain_arrows.h"
#include "game/current_player.h"
#include "game/dictionary.h"
#include "game/letter_supply.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "tests/support/game_fixtures.h"

namespace {

class LetterSupply : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startPlatform();
        // Fill words of every length, one of them with a QU.
        gametest::registerFile(fillWordFile, gametest::wordLines({"cat", "bird", "Frogs", "square", "example",
                                                                  "quagmire", "excellent", "queen"}));
        gametest::registerGameFiles();
        loadDictionary(3, 15);
        gametest::startRules({});
    }
};

TEST_F(LetterSupply, FillWordsEnterWithTheirQuAsOneQ) {
    const struct {
        int length, index;
        const char* queued;
    } cases[] = {{6, 0, "SQARE"}, {5, 1, "QEEN"}, {8, 0, "QAGMIRE"}, {5, 0, "FROGS"}};
    for (const auto& k : cases) {
        letterQueue = "";
        // A fill word (n = 1), of that length, that entry of its list.
        plat::test::setRandomScript({1, static_cast<double>(k.length), static_cast<double>(k.index)});
        refillLetterQueue();
        EXPECT_EQ(letterQueue.substr(0, std::string(k.queued).size()), k.queued);
    }
    // The five-letter fill list holds "Frogs" and "queen" (read upper-cased; QUEEN is 5 letters).
    EXPECT_EQ(fillWordLists[5].size(), 2u);
}

TEST_F(LetterSupply, TopsUpOnlyWhenRunningLow) {
    letterQueue = "";
    refillLetterQueue();
    EXPECT_GE(letterQueue.size(), 72u);
    letterQueue = std::string(16, 'E');
    refillLetterQueue();
    EXPECT_EQ(letterQueue, std::string(16, 'E'));
    letterQueue = std::string(15, 'E');
    refillLetterQueue();
    EXPECT_GE(letterQueue.size(), 72u);
    EXPECT_EQ(letterQueue.substr(0, 15), std::string(15, 'E'));
    for (char c : letterQueue) EXPECT_TRUE(c >= 'A' && c <= 'Z');
}

TEST_F(LetterSupply, SourceByDrawAndDifficulty) {
    // For n = 1 to 10: 1 fill word, 2 Buzzword letter, 3 random letter.
    const struct {
        int difficulty;
        int sources[10];
    } cases[] = {
        {difficultyNormal, {1, 1, 1, 1, 1, 2, 2, 2, 2, 3}},
        {difficultyHard, {1, 1, 1, 2, 2, 2, 3, 3, 3, 3}},
        {difficultyInsane, {1, 2, 3, 3, 3, 3, 3, 3, 3, 3}},
    };
    for (const auto& k : cases) {
        currentPlayer->difficulty = k.difficulty;
        for (int n = 1; n <= 10; ++n) {
            plat::test::setRandomScript({static_cast<double>(n)});
            EXPECT_EQ(pickLetterSource(), k.sources[n - 1]) << "difficulty " << k.difficulty << " n " << n;
        }
    }
}

TEST_F(LetterSupply, BuzzwordLettersComeFromTheTaskOnly) {
    // A Buzzword letter while the task has no word adds nothing; the random
    // letter after it (a vowel, value 5) is the one that fills the queue.
    letterQueue = std::string(15, 'E');
    task->word = "";
    plat::test::setRandomScript({9, 10, 100, 5.0});
    refillLetterQueue();
    EXPECT_EQ(letterQueue.substr(0, 16), std::string(15, 'E') + "A");
    task->word = "HIVE";
    letterQueue = std::string(15, 'E');
    plat::test::setRandomScript({6, 3, 6, 4});   // two Buzzword letters: positions 3 and 4
    refillLetterQueue();
    EXPECT_EQ(letterQueue.substr(15, 2), "VE");
}

// The table of letter frequencies, looked up with the drawn value; a value on
// a bound belongs to the letter below it.
TEST_F(LetterSupply, RandomLetterFromItsFrequencyTable) {
    for (auto& tile : tiles) tile->letter = 0;   // no consonants: consonants are likely
    const struct {
        double draw;    // 0..100: below 75 a consonant
        double value;   // where in the table
        const char* letter;
    } cases[] = {
        {80, 0.0, "A"},      {80, 8.4966, "A"},   {80, 8.4967, "E"},   {80, 37.99, "U"},
        {10, 37.9965, "B"},  {10, 50.0, "G"},     {10, 75.0956, "Q"},  {10, 75.1, "R"},
        {10, 99.7279, "Y"},  {10, 99.99, "Z"},    {74, 40.0, "B"},     {75, 30.0, "O"},
    };
    for (const auto& k : cases) {
        plat::test::setRandomScript({k.draw, k.value});
        EXPECT_EQ(randomLetter(), k.letter) << k.draw << " " << k.value;
    }
    EXPECT_EQ(consonantCount, 0);
}

TEST_F(LetterSupply, ConsonantHeavyBoardsDrawMoreVowels) {
    const struct {
        int consonants;
        int draw;
        bool consonant;
    } cases[] = {
        {46, 74, true}, {46, 75, false}, {47, 24, true}, {47, 25, false}, {72, 0, true}, {0, 100, false},
    };
    for (const auto& k : cases) {
        for (size_t i = 0; i < tiles.size(); ++i)
            tiles[i]->letter = static_cast<int>(i) < k.consonants ? 'T' - 'A' : 'E' - 'A';
        plat::test::setRandomScript({static_cast<double>(k.draw), 50.0, 20.0});
        std::string letter = randomLetter();
        EXPECT_EQ(consonantCount, k.consonants);
        EXPECT_EQ(letter == "G", k.consonant) << k.consonants << " consonants, draw " << k.draw << ": " << letter;
    }
    // Over many draws: about three in four consonants on a sparse board, one in four on a full one.
    for (auto [consonants, expected] : {std::pair{46, 0.75}, std::pair{47, 0.25}}) {
        for (size_t i = 0; i < tiles.size(); ++i)
            tiles[i]->letter = static_cast<int>(i) < consonants ? 'T' - 'A' : 'E' - 'A';
        int hits = 0;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) hits += std::string("AEIOU").find(randomLetter()[0]) == std::string::npos;
        EXPECT_NEAR(hits / double(draws), expected, 0.02) << consonants;
    }
}

// The first board takes the queue's letters in grid-path order: every cell once,
// consecutive letters on neighbouring cells, all falling from the top.
TEST_F(LetterSupply, FirstBoardLaidAlongEachGridPath) {
    std::string queue;
    for (int i = 0; i < 200; ++i) queue += static_cast<char>('A' + (i * 7) % 26);
    for (int index = 0; index < mapCount; ++index) {
        tiles.clear();
        createTiles();
        letterQueue = queue;
        fillBoardAlongMap(index);
        ASSERT_EQ(tiles.size(), 72u);
        std::set<std::pair<int, int>> cells;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Tile& t = *tiles[i];
            cells.insert({t.column, t.row});
            EXPECT_EQ(board[t.column][t.row].get(), &t);
            EXPECT_EQ(t.letter, queue[i] - 'A');
            EXPECT_DOUBLE_EQ(t.homeX, cellX(t.column));
            EXPECT_DOUBLE_EQ(t.homeY, cellY(t.column, t.row));
            EXPECT_EQ(t.y, 0);
            EXPECT_EQ(t.falling, 1);
            EXPECT_EQ(t.kind, normalTile);
            if (i > 0) {
                auto next = neighbourCells(tiles[i - 1]->column, tiles[i - 1]->row);
                EXPECT_NE(std::find(next.begin(), next.end(), std::make_pair(t.column, t.row)), next.end());
            }
        }
        EXPECT_EQ(cells.size(), 72u);
        EXPECT_EQ(letterQueue, queue.substr(72));
    }
    const std::pair<int, int> starts[] = {{3, 4}, {5, 5}, {0, 4}, {2, 5}, {6, 5}};
    for (int index = 0; index < mapCount; ++index) {
        EXPECT_EQ(maps[index]->startColumn, starts[index].first);
        EXPECT_EQ(maps[index]->startRow, starts[index].second);
        EXPECT_TRUE(isValidGridPath(*maps[index])) << index;
    }
}

// A NORMAL board mostly holds whole fill words on adjoining cells.
TEST_F(LetterSupply, NormalBoardHoldsFillWordsAlongThePath) {
    std::string letters;
    for (const auto& tile : tiles) letters += tile->letter == qLetter ? "QU" : std::string(1, 'A' + tile->letter);
    int found = 0;
    for (const char* word : {"CAT", "BIRD", "FROGS", "SQUARE", "EXAMPLE", "QUAGMIRE", "EXCELLENT", "QUEEN"})
        if (letters.find(word) != std::string::npos) ++found;
    EXPECT_GE(found, 3) << letters;
}

TEST_F(LetterSupply, ShuffleKeepsSpecialTilesAndRefillsTheRest) {
    board[2][2]->kind = bombTile;
    board[2][2]->letter = 'K' - 'A';
    board[6][0]->kind = rockTile;
    board[6][0]->letter = 'R' - 'A';
    board[4][4]->marked = 1;
    board[1][1]->selectionOrder = 1;
    currentWord = "X";
    wordMap = "-";
    wordPoints = 120;
    addNavArrow(1, 1);
    std::string queue(200, 'Z');
    letterQueue = queue;
    refillBoardAlongMap(3);
    EXPECT_EQ(tiles.size(), 72u);   // the list is not appended to again
    for (int c = 0; c < boardColumns; ++c)
        for (int r = 0; r < boardRows; ++r) {
            const Tile& t = *board[c][r];
            EXPECT_EQ(t.marked, 0);
            EXPECT_EQ(t.selectionOrder, 0);
            if (c == 2 && r == 2) {
                EXPECT_EQ(t.letter, 'K' - 'A');
            } else if (c == 6 && r == 0) {
                EXPECT_EQ(t.letter, 'R' - 'A');
            } else {
                EXPECT_EQ(t.letter, 'Z' - 'A') << c << "," << r;
                EXPECT_EQ(t.column, c);
                EXPECT_EQ(t.row, r);
            }
        }
    EXPECT_EQ(letterQueue.size(), queue.size() - 70);
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(wordMap, "");
    EXPECT_EQ(wordPoints, 0);
    EXPECT_TRUE(navArrows.empty());
    EXPECT_EQ(countFallingTiles(), 0);   // nothing falls: the letters change in place
}

}  // namespace
