// Dictionary and Buzzword lists, on small fixture lists: which lines become
// words, who may use restricted words, and how each session's Buzzwords are
// drawn and given their bonuses.
#include <gtest/gtest.h>

#include <map>

#include "game/buzzword_task.h"
#include "game/current_player.h"
#include "game/dictionary.h"
#include "tests/support/game_fixtures.h"

namespace {

// Sorted by length, then alphabetically, as the shipped list is; "caw" at the
// end puts its bucket out of order.
const std::vector<std::string> dictionaryLines = {
    "",       "xy",   "zz*",  "aah",  "cat",  "cot",  "heck*", "heck", "suq", "tab",  "  Dog  ",
    "bird",   "darn*", "quit", "3am",  "it's", "tranq", "umiaq", "squid", "catalog",
    "abcdefghijklmn*", "abcdefghijklmno", "pqrstuvwxyzabcd*", "abcdefghijklmnop", "caw",
};

const std::vector<std::string> fillLines = {
    "cat", "bird", "quiz", "Frogs", "it's", "ab", "abcdefghij", "square", "example", "quagmire", "excellent",
};

// Candidates per length; 7 letters has none at all.
const std::map<int, int> candidateCounts = {{3, 100}, {4, 30}, {5, 20}, {6, 100}, {8, 100}, {9, 100}, {10, 300}};

// The i-th candidate of a length: i written in base 26 with letters, padded with "a".
std::string candidate(int length, int i) {
    std::string word(length, 'a');
    for (int k = length - 1; k >= 0 && i > 0; --k, i /= 26) word[k] = static_cast<char>('a' + i % 26);
    return word;
}

int candidateIndex(const std::string& word) {
    int i = 0;
    for (char c : word) i = i * 26 + (c - 'A');
    return i;
}

class Dictionary : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startPlatform();
        std::vector<std::string> candidates;
        for (const auto& [length, count] : candidateCounts)
            for (int i = 0; i < count; ++i) candidates.push_back(candidate(length, i));
        gametest::registerFile(dictionaryFile, gametest::wordLines(dictionaryLines));
        gametest::registerFile(fillWordFile, gametest::wordLines(fillLines));
        gametest::registerFile(buzzWordFile, gametest::wordLines(candidates));
        gametest::registerGameFiles();
        currentPlayer = std::make_shared<playerData>();
        loadDictionary(3, 15);
    }
};

TEST_F(Dictionary, WhichTextsAreWords) {
    const struct {
        const char* text;
        int forbidden;   // allowProfanities 0
        int allowed;     // allowProfanities 1
    } cases[] = {
        {"CAT", 1, 1},
        {"cat", 1, 1},              // looked up upper-cased
        {"DOG", 1, 1},              // padding stripped, upper-cased on loading
        {"CA", 0, 0},               // two letters are never a word
        {"XY", 0, 0},
        {"ZZ", 0, 0},
        {"DARN", 0, 1},             // restricted
        {"HECK", 1, 1},             // listed restricted and plain: the plain entry counts
        {"SUQ", 0, 0},              // a Q tile reads "QU": Q-final words are left out
        {"TRANQ", 0, 0},
        {"UMIAQ", 0, 0},
        {"QUIT", 1, 1},
        {"SQUID", 1, 1},
        {"ABCDEFGHIJKLMNO", 1, 1},  // 15 letters
        {"ABCDEFGHIJKLMN", 0, 1},   // 14 letters and the marker: 15 characters, kept
        {"PQRSTUVWXYZABCD", 0, 0},  // 15 letters and the marker: 16 characters, dropped
        {"ABCDEFGHIJKLMNOP", 0, 0}, // 16 letters
        {"CAW", 1, 1},              // in a bucket that is out of order
        {"CATALOG", 1, 1},
        {"COT", 1, 1},
        {"3AM", 0, 0},
        {"CATS", 0, 0},
        {"", 0, 0},
        {"A", 0, 0},
    };
    for (const auto& k : cases) {
        currentPlayer->allowProfanities = 0;
        EXPECT_EQ(isWord(k.text), k.forbidden) << k.text;
        currentPlayer->allowProfanities = 1;
        EXPECT_EQ(isWord(k.text), k.allowed) << k.text << " with profanities allowed";
    }
}

TEST_F(Dictionary, ShortestAndLongestBoundTheKeptLines) {
    loadDictionary(4, 5);
    EXPECT_EQ(isWord("CAT"), 0);
    EXPECT_EQ(isWord("BIRD"), 1);
    EXPECT_EQ(isWord("SQUID"), 1);
    EXPECT_EQ(isWord("CATALOG"), 0);
    currentPlayer->allowProfanities = 1;
    EXPECT_EQ(isWord("DARN"), 1);   // five characters with its marker
}

TEST_F(Dictionary, FillWordsByLengthOnlyFromLetters) {
    const std::map<int, std::vector<std::string>> expected = {
        {3, {"CAT"}}, {4, {"BIRD", "QUIZ"}}, {5, {"FROGS"}}, {6, {"SQUARE"}},
        {7, {"EXAMPLE"}}, {8, {"QUAGMIRE"}}, {9, {"EXCELLENT"}},
    };
    for (int length = 3; length <= 9; ++length) {
        std::vector<std::string> got;
        for (const auto& entry : fillWordLists[length]) {
            got.push_back(entry.word);
            EXPECT_EQ(entry.restricted, 0);
        }
        EXPECT_EQ(got, expected.at(length)) << length;
    }
}

// Each length keeps its number of picks, distinct, in file order, drawn from
// the share of the block the difficulty allows; a block with too few
// candidates gives them all instead of drawing for ever.
TEST_F(Dictionary, BuzzwordsDrawnFromTheDifficultysShare) {
    const double shares[] = {0.1, 0.5, 1.0};
    for (int difficulty = 1; difficulty <= 3; ++difficulty)
        for (int32_t seed : {1, 2, 3, 4, 5}) {
            plat::seedRnd(seed);
            currentPlayer->difficulty = difficulty;
            pickBuzzWords();
            for (int length = 3; length <= 10; ++length) {
                int n = candidateCounts.count(length) ? candidateCounts.at(length) : 0;
                int top = std::min(static_cast<int>(n * shares[difficulty - 1]), n - 1);
                int picks = length == 10 ? 20 : length;
                size_t expected = static_cast<size_t>(std::min(picks, top + 1));
                const auto& list = buzzWordLists[length];
                ASSERT_EQ(list.size(), expected) << "difficulty " << difficulty << " length " << length;
                int previous = -1;
                for (const auto& entry : list) {
                    int index = candidateIndex(entry->word);
                    EXPECT_EQ(static_cast<int>(entry->word.size()), length);
                    EXPECT_GT(index, previous);   // distinct and in file order
                    EXPECT_LE(index, top);
                    previous = index;
                }
            }
        }
}

TEST_F(Dictionary, InsaneDrawsReachTheLastCandidateButNeverPastIt) {
    currentPlayer->difficulty = difficultyInsane;
    int highest = -1;
    for (int session = 0; session < 40; ++session) {
        pickBuzzWords();
        for (const auto& entry : buzzWordLists[3]) highest = std::max(highest, candidateIndex(entry->word));
    }
    EXPECT_EQ(highest, 99);
}

TEST_F(Dictionary, BonusesByPlaceInTheirLists) {
    currentPlayer->difficulty = difficultyNormal;
    pickBuzzWords();
    auto bonuses = [](int length) {
        std::vector<std::pair<int32_t, std::string>> got;
        for (const auto& entry : buzzWordLists[length]) got.push_back({entry->bonusPoints, entry->bonusText});
        return got;
    };
    using B = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(bonuses(3), (B{{500, "500"}, {750, "750"}, {1000, "1,000"}}));
    EXPECT_EQ(bonuses(4), (B{{1500, "1,500"}, {2000, "2,000"}, {2500, "2,500"}, {3000, "3,000"}}));
    // Only three 5-letter candidates at NORMAL: they take the first three
    // 5-letter bonuses, and the 6-letter list still starts at its own.
    EXPECT_EQ(bonuses(5), (B{{4000, "4,000"}, {5000, "5,000"}, {6000, "6,000"}}));
    EXPECT_EQ(bonuses(6).front(), (std::pair<int32_t, std::string>{8000, "8,000"}));
    EXPECT_EQ(bonuses(6).back(), (std::pair<int32_t, std::string>{20000, "20,000"}));
    EXPECT_TRUE(bonuses(7).empty());
    EXPECT_EQ(bonuses(9).back(), (std::pair<int32_t, std::string>{100000, "100,000"}));
    ASSERT_EQ(bonuses(10).size(), 20u);
    for (const auto& bonus : bonuses(10)) EXPECT_EQ(bonus, (std::pair<int32_t, std::string>{100000, "100,000"}));
}

// Full lists take every bonus of the table, each at its own place.
TEST_F(Dictionary, EveryBonusOfTheTableInPlace) {
    const std::vector<std::vector<int32_t>> table = {
        {500, 750, 1000},
        {1500, 2000, 2500, 3000},
        {4000, 5000, 6000, 7000, 8000},
        {8000, 12000, 14000, 16000, 18000, 20000},
        {22000, 25000, 28000, 30000, 32000, 35000, 38000},
        {40000, 42000, 45000, 48000, 50000, 52000, 55000, 58000},
        {60000, 65000, 70000, 75000, 80000, 85000, 90000, 95000, 100000},
    };
    for (int length = 3; length <= 10; ++length) {
        buzzWordLists[length].clear();
        for (int i = 0; i < (length == 10 ? 20 : length); ++i) {
            auto entry = std::make_shared<buzzWord>();
            entry->word = std::string(length, 'A');
            buzzWordLists[length].push_back(entry);
        }
    }
    assignBuzzWordBonuses();
    for (int length = 3; length <= 9; ++length) {
        std::vector<int32_t> got;
        for (const auto& entry : buzzWordLists[length]) got.push_back(entry->bonusPoints);
        EXPECT_EQ(got, table[length - 3]) << "length " << length;
    }
    for (const auto& entry : buzzWordLists[10]) EXPECT_EQ(entry->bonusPoints, 100000);
    EXPECT_EQ(buzzWordLists[8][2]->bonusText, "45,000");
}

// A Buzzword length with no candidates leaves the task without a word to
// make, but the task still runs its timer and never matches a word.
TEST_F(Dictionary, TaskWithAnEmptyBuzzwordList) {
    pickBuzzWords();
    task = std::make_shared<tTask>();
    task->wordLength = 7;
    task->pickWord();
    EXPECT_EQ(task->word, "");
    EXPECT_EQ(task->type, 4);
    EXPECT_EQ(task->timeLimit, 7 * 30 + 90);
    EXPECT_TRUE(task->timer != nullptr);
    EXPECT_EQ(checkTaskWord(), 0);
    // A short list repeats its words.
    task->wordLength = 5;
    task->wordIndex = 4;
    task->pickWord();
    EXPECT_EQ(task->word, buzzWordLists[5][1]->word);
}

}  // namespace
