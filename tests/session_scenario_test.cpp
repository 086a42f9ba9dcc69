// Whole sessions played as a person would: words found on the real board and
// clicked tile by tile, a completed level, the next round, game over and the
// way back to the menus; and a game left from the pause screen.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/display.h"
#include "frontend/menu_engine.h"
#include "game/board.h"
#include "game/dictionary.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "game/word_records.h"
#include "tests/support/session_fixture.h"

using namespace session_driver;

namespace {

// The code sent through pressKey for the P key, equal to the character code of the capital letter.
constexpr int keyP = 80;

// Letters are stored as offsets from A, so 0 gives "A" and 2 gives "C". The Q tile adds two
// characters, which is why a word's text can be longer than its path of tiles. The letter must not
// be negative; callers pass only tiles that usable has accepted.
std::string tileText(const Tile& tile) {
    if (tile.letter == qLetter) return "QU";
    return std::string(1, static_cast<char>('A' + tile.letter));
}

// The reference itself is tested first, so the fields are read only when there is a tile.
bool usable(const TileRef& tile) {
    return tile && tile->letter >= 0 && tile->kind != lockTile && tile->kind != rockTile && tile->falling == 0;
}

// Depth-first search for a word of 3 to 5 tiles along neighbouring cells.
bool extendWord(std::vector<TileRef>& path, std::string& text, std::vector<TileRef>& found) {
    // Length is counted in tiles, so a Q tile counts once although it adds two letters. The test
    // runs before the path grows, so the search stops at the first word on a path: once C-A-T is
    // accepted, a neighbouring S is not tried.
    if (path.size() >= 3 && isWord(text)) {
        found = path;
        return true;
    }
    // Paths of five tiles have already been tested above, and stopping here bounds the recursion.
    if (path.size() == 5) return false;
    // This reference is read once, to build the range of neighbours. The push_back in the loop may
    // move the vector's storage, so last must not be used inside the loop body.
    const TileRef& last = path.back();
    for (auto [column, row] : neighbourCells(last->column, last->row)) {
        TileRef next = tileAt(column, row);
        // The check against the path keeps a word from using the same tile twice.
        if (!usable(next) || std::find(path.begin(), path.end(), next) != path.end()) continue;
        path.push_back(next);
        // Each neighbour gets its own copy of the text, so backtracking has to undo only the path.
        std::string grown = text + tileText(*next);
        if (extendWord(path, grown, found)) return true;
        path.pop_back();
    }
    return false;
}

// Tries the tiles in list order and returns the first word reached, not the longest or best one.
// The result is empty when no start leads to a word.
std::vector<TileRef> findWordOnBoard() {
    std::vector<TileRef> found;
    for (const TileRef& start : tiles) {
        if (!usable(start)) continue;
        std::vector<TileRef> path = {start};
        std::string text = tileText(*start);
        if (extendWord(path, text, found)) return found;
    }
    return found;
}

using Script = FrameScript;

// Clicks each tile of the word, then the last one again to submit it.
void queueWord(Script& script, const std::vector<TileRef>& word) {
    // Each step captures its own copy of the tile reference, because the steps run in later
    // callbacks, when the caller's word vector is gone. The tile's position is likewise looked up
    // when the step runs.
    for (const TileRef& tile : word) {
        script.add([tile] { pointAtTile(*tile); });   // the hover is picked at the frame's end
        script.add([] { pressLeft(); });
        script.wait(1);
    }
    script.add([] { pressLeft(); });
    script.wait(2);
}

}  // namespace

// The callback passed to play is a small state machine. A stage waits for a condition on the game,
// queues clicks if it needs them and names the next stage; the checks on the collected values
// follow once play has returned.
TEST_F(SessionTest, APlayerMakesWordsCompletesALevelPlaysOnAndLeavesAfterGameOver) {
    Script script;
    enum class Stage { Opening, FirstWords, LevelComplete, RoundTwo, RoundTwoWord, GameOver, GameOverBar, Leaving };
    Stage stage = Stage::Opening;
    std::vector<std::string> submitted;
    int wordsWanted = 2;
    int64_t scoreAfterRoundOne = 0;
    std::string summaryTitle;
    std::string newestRecentWord;
    Outcome outcome = play([&](int) {
        // Queued steps have the callback to themselves. A stage looks at the game again only after
        // the clicks it asked for are finished.
        if (script.busy()) {
            script.runOne();
            return;
        }
        switch (stage) {
            case Stage::Opening:
                if (gamePhase == GamePhase::play) stage = Stage::FirstWords;
                break;
            case Stage::FirstWords:
            case Stage::RoundTwoWord: {
                // The board must be at rest and the previous word cleared before another is
                // chosen; otherwise the new clicks would be added to a selection still in
                // progress.
                if (countFallingTiles() != 0 || !currentWord.empty()) break;
                // The target is cumulative over the game: 2 words in round one, then 3, which
                // leaves one word for round two. Testing it after the wait above means the last
                // word has been dealt with before the stage changes.
                if (static_cast<int>(submitted.size()) == wordsWanted) {
                    stage = stage == Stage::FirstWords ? Stage::LevelComplete : Stage::GameOver;
                    break;
                }
                std::vector<TileRef> word = findWordOnBoard();
                // A failed ASSERT inside the lambda returns from the lambda only, not from the
                // test. The stage then stays where it is, and the check on the final stage fails
                // too.
                ASSERT_FALSE(word.empty()) << "no word on the board";
                std::string text;
                for (const TileRef& tile : word) text += tileText(*tile);
                submitted.push_back(text);
                queueWord(script, word);
                break;
            }
            case Stage::LevelComplete:
                // This repeats on each callback that finds play still running, so the score kept
                // is the last one seen before the summary.
                if (gamePhase == GamePhase::play) {
                    scoreAfterRoundOne = score->score;
                    score->meterTarget = 100;   // the bees of these words fill the meter
                }
                // The title and the button are looked up only once the summary screen is the
                // current one, not merely when the phase has changed.
                if (gamePhase == GamePhase::roundSummary && activeMenu->currentScreen == MenuScreen::roundComplete) {
                    summaryTitle = findMenuItem(MenuItemId::roundTitle)->text;
                    script.wait(5);
                    script.add([] { clickItem(MenuItemId::playNextRound); });
                    stage = Stage::RoundTwo;
                }
                break;
            case Stage::RoundTwo:
                // The level is checked as well as the phase, so play counts here only once the
                // second round has begun.
                if (gamePhase == GamePhase::play && score->level == 2) {
                    wordsWanted = 3;
                    stage = Stage::RoundTwoWord;
                }
                break;
            case Stage::GameOver:
                // The newest word is at the front of the list. It is copied now because the list
                // is empty by the time the final checks run.
                if (!recentWords.empty()) newestRecentWord = recentWords.front()->word;
                // The ending is triggered directly instead of being played out, and the stage
                // changes at once so that it happens a single time.
                gameOver(2);   // a rock reached the bottom row
                stage = Stage::GameOverBar;
                break;
            case Stage::GameOverBar:
                // The game-over bar opens screen 21 once it has faded in.
                if (activeMenu->currentScreen != MenuScreen::gameOver) break;
                script.wait(10);
                script.add([] { clickItem(MenuItemId::backToMainMenu); });
                stage = Stage::Leaving;
                break;
            case Stage::Leaving: break;
        }
    }, 8000);

    // A session that stalled on the way fails here first, before values that were never collected
    // are compared.
    ASSERT_EQ(stage, Stage::Leaving);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(gamePhase, GamePhase::noGame);   // set again once the session has returned
    EXPECT_EQ(summaryTitle, "ROUND 1 COMPLETE!");
    EXPECT_EQ(score->level, 2);
    // Two words from round one and one from round two make 3, while the round's own count has
    // started again and stands at 1.
    EXPECT_EQ(score->gameWordCount, 3);
    EXPECT_EQ(score->roundWordCount, 1);
    EXPECT_GT(scoreAfterRoundOne, 0);
    EXPECT_GT(score->score, scoreAfterRoundOne);
    std::string recent = newestRecentWord;
    // tileText builds capitals, so the recorded word is raised to match. The cast to unsigned char
    // is needed because toupper is undefined for negative values other than EOF.
    for (char& c : recent) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(recent, submitted.back());
    EXPECT_TRUE(recentWords.empty());   // the session's lists go with its tear-down
    EXPECT_EQ(plat::collisionCount(0xFFFFFFFFu), 0u);
}

TEST_F(SessionTest, APlayerLeavesAGameFromThePauseScreen) {
    Script script;
    bool started = false;
    std::vector<MenuScreen> screens;
    Outcome outcome = play([&](int) {
        if (script.busy()) {
            script.runOne();
            return;
        }
        // The flag lets the whole visit be queued once, although the phase can still be play on
        // later callbacks.
        if (!started && gamePhase == GamePhase::play) {
            started = true;
            std::vector<TileRef> word = findWordOnBoard();
            ASSERT_FALSE(word.empty());
            queueWord(script, word);
            script.wait(5);
            script.add([] { pressKey(keyP); });
            script.wait(2);
            // Each screen is noted just before the click that leaves it, so the list shows the
            // order in which the screens appeared.
            script.add([&] {
                screens.push_back(activeMenu->currentScreen);
                clickItem(MenuItemId::quitGame);   // Quit Game
            });
            script.wait(2);
            script.add([&] {
                screens.push_back(activeMenu->currentScreen);
                clickItem(MenuItemId::quitGameConfirm);   // CONFIRM
            });
        }
    }, 2000);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(screens, (std::vector<MenuScreen>{MenuScreen::paused, MenuScreen::quitConfirmation}));
    EXPECT_EQ(score->quitRequested, 1);
    // A count of 1 shows that the word was accepted before the pause.
    EXPECT_EQ(score->gameWordCount, 1);
    EXPECT_EQ(score->level, 1);
}
