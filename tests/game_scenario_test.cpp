// Two rounds played through the rules on seeded boards laid along the shipped
// grid paths with the shipped word lists: one from the first word to a
// completed level, one to the game over a rock brings. Every word is found on
// the board, built tile by tile with the mouse and submitted by clicking its
// last tile again; the session loop's order drives every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/bees.h"
#include "game/board.h"
#include "game/buzzword_task.h"
#include "game/current_player.h"
#include "game/dictionary.h"
#include "game/letter_supply.h"
#include "game/pause.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "game/word_records.h"
#include "tests/support/game_fixtures.h"

namespace {

using gametest::Cell;

// A column's letters with the given rows taken out, from the top down.
std::string remainingLetters(int column, const std::set<int>& usedRows) {
    std::string letters;
    for (int r = 0; r < boardRows; ++r)
        if (!usedRows.count(r)) letters += static_cast<char>('A' + board[column][r]->letter);
    return letters;
}

struct Played {
    std::string word;
    int32_t points = 0;
    bool buzzword = false;
};

// Builds the word along the cells by clicks, checks what the chain shows,
// submits it by clicking its end, and checks the score, the records and every
// column of the board afterwards.
Played playWord(const std::vector<Cell>& cells) {
    Played played;
    played.word = gametest::wordAlong(cells);
    std::map<int, std::set<int>> usedRows;
    for (const auto& [c, r] : cells) usedRows[c].insert(r);
    std::map<int, std::string> kept;
    std::set<int> rockColumns;   // a rock sinks with each word: its column moves too
    for (int c = 0; c < boardColumns; ++c) {
        kept[c] = remainingLetters(c, usedRows[c]);
        for (int r = 0; r < boardRows; ++r)
            if (board[c][r]->kind == rockTile) rockColumns.insert(c);
    }
    std::string queue = letterQueue;

    gametest::clickCells(cells);
    EXPECT_EQ(currentWord, played.word);
    EXPECT_EQ(wordValid, 1) << played.word;
    played.points = wordPoints;
    played.buzzword = task->type == 4 && task->targetAlpha == 1 && task->word == played.word;
    int64_t scoreBefore = score->score;
    int64_t wordsBefore = score->gameWordCount;
    int32_t bonus = task->bonusPoints;
    int honey = gametest::chainHoney();

    gametest::clickCell(cells.back().first, cells.back().second);
    EXPECT_EQ(score->score, scoreBefore + played.points + (played.buzzword ? bonus : 0)) << played.word;
    EXPECT_EQ(score->gameWordCount, wordsBefore + 1);
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(recentWords.front()->points, played.points);
    if (gamePhase == GamePhase::play) {
        // Each column keeps its other letters in order at the bottom; the
        // queue's letters fill the tops, column by column.
        size_t next = 0;
        for (int c = 0; c < boardColumns; ++c) {
            if (rockColumns.count(c)) break;   // the queue's order is only known up to it
            std::string column = gametest::columnLetters(c);
            size_t fresh = boardRows - kept[c].size();
            EXPECT_EQ(column.substr(fresh), kept[c]) << played.word << " column " << c;
            if (!played.buzzword && queue.size() >= 72) {
                EXPECT_EQ(column.substr(0, fresh), queue.substr(next, fresh)) << played.word << " column " << c;
            }
            next += fresh;
        }
    }
    // The word's bees carry its honey to the hive (game over drops them in flight).
    EXPECT_EQ(honeyInFlight(), gamePhase == GamePhase::gameOver ? 0 : honey) << played.word;
    gametest::runUntilSettled();
    // The bees arrive and the meter counts their honey up before the next word.
    for (int i = 0; i < 300 && gamePhase == GamePhase::play &&
                    (!bees.empty() || score->meterShown < std::min(100, score->meterTarget));
         ++i)
        gametest::runFrame();
    return played;
}

TEST(Scenario, FirstWordToLevelComplete) {
    gametest::startWithGameFiles({modeClassic, difficultyNormal, 2}, 4242);
    gametest::runFrame();
    ASSERT_EQ(score->level, 1);
    ASSERT_EQ(score->goal, 50);
    plat::setTicks(roundTimer, 0);

    std::vector<Played> words;
    int64_t bestPoints = 0;
    std::string longest;
    while (gamePhase == GamePhase::play && words.size() < 40) {
        auto cells = gametest::findWordOnBoard(3, 6);
        ASSERT_FALSE(cells.empty()) << "no word on the board";
        Played p = playWord(cells);
        if (p.points > bestPoints) bestPoints = p.points;
        if (p.word.size() > longest.size()) longest = p.word;
        words.push_back(p);
        EXPECT_EQ(score->roundBestPoints, bestPoints);
        EXPECT_EQ(score->roundLongestWord, longest);
    }
    ASSERT_EQ(gamePhase, GamePhase::levelComplete) << words.size() << " words, meter " << score->meterShown;
    EXPECT_EQ(score->meterShown, 100);
    EXPECT_EQ(score->roundWordCount, static_cast<int64_t>(words.size()));
    EXPECT_EQ(score->gameBestPoints, bestPoints);
    EXPECT_GT(score->roundSeconds, 0);
    EXPECT_EQ(score->gameSeconds, score->roundSeconds);
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(countSelectedTiles(), 0);
    int64_t total = 0;
    for (const auto& p : words) total += p.points;
    EXPECT_LE(total, score->score);

    EXPECT_EQ(pauseState, PauseState::held);   // the timers are held until the next round

    // The next round needs more honey and starts its own records; its fade-in
    // ends in play with the timers released.
    score->nextLevel();
    gamePhase = GamePhase::play;
    setPause(PauseState::running, 1);
    EXPECT_EQ(score->goal, 57);
    EXPECT_EQ(score->roundWordCount, 0);
    auto cells = gametest::findWordOnBoard(3, 6);
    ASSERT_FALSE(cells.empty());
    Played p = playWord(cells);
    EXPECT_EQ(score->roundWordCount, 1);
    EXPECT_EQ(score->roundBestWord, p.word);
    EXPECT_EQ(score->gameWordCount, static_cast<int64_t>(words.size()) + 1);
}

TEST(Scenario, RockSinksWordByWordToGameOver) {
    gametest::startWithGameFiles({modeClassic, difficultyNormal, 4}, 777);
    gametest::runFrame();
    for (int round = 2; round <= 5; ++round) score->nextLevel();   // the fifth round: rocks come
    ASSERT_EQ(score->goal, 78);
    // A rock drops onto the top of a column; words made elsewhere sink it a row each.
    int rockColumn = -1;
    for (int tries = 0; tries < 10 && rockColumn < 0; ++tries) {
        placeSpecialTile(rockTile);
        for (int c = 0; c < boardColumns; ++c)
            if (board[c][0]->kind == rockTile) rockColumn = c;
    }
    ASSERT_GE(rockColumn, 0);
    gametest::runUntilSettled();

    int rockRow = 0;
    int64_t lastScore = 0;
    for (int word = 0; word < 7; ++word) {
        auto cells = gametest::findWordOnBoard(3, 5, rockColumn);
        ASSERT_FALSE(cells.empty());
        playWord(cells);
        ++rockRow;
        EXPECT_EQ(board[rockColumn][rockRow]->kind, rockTile) << "after word " << word + 1;
        EXPECT_EQ(gamePhase, GamePhase::play);
        EXPECT_GT(score->score, lastScore);
        lastScore = score->score;
    }
    ASSERT_EQ(rockRow, 7);   // on the bottom row: the next drop ends the game

    auto cells = gametest::findWordOnBoard(3, 5, rockColumn);
    ASSERT_FALSE(cells.empty());
    plat::test::clearSoundLog();
    Played last = playWord(cells);
    EXPECT_EQ(gamePhase, GamePhase::gameOver);
    auto sounds = gametest::cuedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sting6"), sounds.end());
    EXPECT_EQ(score->gameWordCount, 8);
    EXPECT_EQ(score->score, lastScore + last.points + (last.buzzword ? task->bonusPoints : 0));
    EXPECT_EQ(currentWord, "");

    // The board blows up cell by cell; no tile takes a click any more.
    for (int frame = 0; frame < 600 && countSpecialTiles(destroyedTile) < 72; ++frame) gametest::runFrame();
    EXPECT_EQ(countSpecialTiles(destroyedTile), 72);
    gametest::clickCell(4, 4);
    EXPECT_EQ(countSelectedTiles(), 0);
    EXPECT_EQ(score->gameWordCount, 8);
}

// The shipped lists: every Buzzword any difficulty can draw is a word every
// player may make, and so is every fill word laid onto the board.
TEST(ShippedLists, BuzzwordsAndFillWordsAreWordsForEveryone) {
    gametest::startWithGameFiles();
    currentPlayer->allowProfanities = 0;
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        currentPlayer->difficulty = difficulty;
        pickBuzzWords();
        for (int length = 3; length <= 10; ++length) {
            EXPECT_EQ(buzzWordLists[length].size(), static_cast<size_t>(length == 10 ? 20 : length));
            for (const auto& entry : buzzWordLists[length]) EXPECT_EQ(isWord(entry->word), 1) << entry->word;
        }
    }
    for (int length = 3; length <= 9; ++length) {
        EXPECT_FALSE(fillWordLists[length].empty()) << length;
        for (const auto& entry : fillWordLists[length]) EXPECT_EQ(isWord(entry.word), 1) << entry.word;
    }
}

}  // namespace
