// Player statistics: a finished game's records reach its slot with their
// dates, a game without a word is taken back, and the profile screen's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>

#include "frame/display.h"
#include "frame/formatting.h"
#include "frontend/menu_engine.h"
#include "frontend/player_statistics.h"
#include "frontend/players.h"
#include "game/score.h"
#include "platform/test_api.h"
#include "frontend/game_select.h"
#include "game/board.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "tests/support/frame_support.h"
#include "tests/support/front_end_fixture.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/player_fixture.h"
#include "tests/support/session_driver.h"

using namespace player_fixture;

namespace {

// What a session's score holds at its end.
struct GameResult {
    // Zero words marks a game that does not count, whatever the other fields say.
    int64_t words;
    std::string longest;
    int32_t longestPoints;
    std::string best;
    int32_t bestPoints;
    int64_t shownScore;
    int64_t level;
};

// A game as the front end runs it: counted when chosen, then the update.
void playGame(const GameResult& result) {
    // The player's difficulty and mode count from 1, while the slot indexes count from 0.
    auto slot = statisticsSlot(*currentPlayer, currentPlayer->difficulty - 1, currentPlayer->gameMode - 1);
    // updatePlayerStats takes this count back when no word was made. Without adding it first, a
    // wordless game would push the slot below its true number.
    slot->gamesPlayed += 1;
    score = std::make_shared<tScore>();
    score->gameWordCount = result.words;
    score->gameLongestWord = result.longest;
    score->gameLongestPoints = result.longestPoints;
    // The text goes into the record next to the number, so both have to be set for the slot to
    // agree with itself.
    score->gameLongestPointsText = std::to_string(result.longestPoints);
    score->gameBestWord = result.best;
    score->gameBestPoints = result.bestPoints;
    score->gameBestPointsText = std::to_string(result.bestPoints);
    score->shownScore = result.shownScore;
    score->level = result.level;
    updatePlayerStats();
    // The score is global. Releasing it keeps one game's result out of the next.
    score.reset();
}

// The expected state of a slot after a game. Every record has its own date, because records can be
// broken on different days.
struct SlotRecords {
    int64_t games;
    std::string longest, longestDate;
    int32_t longestPoints;
    std::string best, bestDate;
    int32_t bestPoints;
    int64_t highScore;
    std::string highScoreDate;
    int64_t level;
    std::string levelDate;
};

void expectSlot(const playerStatisticData& s, const SlotRecords& e) {
    EXPECT_EQ(s.gamesPlayed, e.games);
    EXPECT_EQ(s.longestWord, e.longest);
    EXPECT_EQ(s.longestWordDate, e.longestDate);
    EXPECT_EQ(s.longestWordPoints, e.longestPoints);
    // An untouched record has an empty text, not "0", so the empty word decides which one to
    // expect.
    EXPECT_EQ(s.longestWordPointsText, e.longest.empty() ? "" : std::to_string(e.longestPoints));
    EXPECT_EQ(s.bestWord, e.best);
    EXPECT_EQ(s.bestWordDate, e.bestDate);
    EXPECT_EQ(s.bestWordPoints, e.bestPoints);
    EXPECT_EQ(s.highestScore, e.highScore);
    EXPECT_EQ(s.highestScoreDate, e.highScoreDate);
    EXPECT_EQ(s.highestLevel, e.level);
    EXPECT_EQ(s.highestLevelDate, e.levelDate);
}

class StatisticsTest : public PlayerTest {
protected:
    void SetUp() override {
        // The base fixture prepares the shared state first. The current player is added on top of
        // it.
        PlayerTest::SetUp();
        currentPlayer = addPlayer("ANNA");
    }
    void TearDown() override {
        score.reset();
        PlayerTest::TearDown();
    }
};

struct DrawnGlyph {
    float x, y, sx, sy, alpha;
    int r, g, b;
    // The default comparison gives both the ordering that sort needs and the equality that the
    // tests use. Floats are compared exactly, so expected glyphs must go through the same
    // arithmetic as the drawn ones.
    auto operator<=>(const DrawnGlyph&) const = default;
};

// Takes the log and empties it, so each call returns what was drawn since the last one. Sorting
// makes the comparison independent of the order in which the lines were drawn.
std::vector<DrawnGlyph> drawnGlyphs() {
    std::vector<DrawnGlyph> glyphs;
    for (const auto& call : plat::test::drawLog()) {
        glyphs.push_back({call.x, call.y, call.sx, call.sy, call.alpha, call.r, call.g, call.b});
    }
    plat::test::clearDrawLog();
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

struct ShownText {
    std::string text;
    float x, y, scale;
    bool yellow;
    int align;   // 0 left, 2 right
};

// Builds the expected glyphs by drawing the texts with the real menu font, which saves the test
// from knowing letter widths. It clears the log first, so the glyphs under test must have been
// collected before this call.
std::vector<DrawnGlyph> expectedGlyphs(const std::vector<ShownText>& texts, float alpha) {
    plat::test::clearDrawLog();
    plat::setBlend(3);
    plat::setAlpha(alpha);
    for (const ShownText& t : texts) {
        plat::setScale(toScreenX(t.scale), toScreenY(t.scale));
        plat::setColor(255, 255, t.yellow ? 0 : 255);
        // Positions are scaled and then cut to whole pixels. Rounding instead would move some
        // glyphs by a pixel and break the exact comparison.
        menuFont->drawText(t.text, static_cast<int32_t>(toScreenX(t.x)), static_cast<int32_t>(toScreenY(t.y)), t.align);
    }
    return drawnGlyphs();
}

}  // namespace

// Each record is judged on its own, strictly: an equal result keeps the
// older record and its date.
TEST_F(StatisticsTest, GamesUpdateTheirSlotRecordByRecord) {
    // Difficulty 2 and mode 3 lead to statistics[1][2], the slot checked after each step.
    currentPlayer->difficulty = 2;
    currentPlayer->gameMode = 3;
    struct Step {
        const char* date;
        GameResult game;
        SlotRecords after;
        const char* lastPlayed;
    };
    const Step steps[] = {
        {"2024-03-07",
         {5, "HONEY", 40, "QUEEN", 60, 1200, 3},
         {1, "HONEY", "07 MAR 2024", 40, "QUEEN", "07 MAR 2024", 60, 1200, "07 MAR 2024", 3, "07 MAR 2024"},
         "07 MAR 2024"},
        // As long as HONEY with more points, as good as QUEEN, the same score: only the level is new.
        {"2024-03-08",
         {2, "BEESS", 90, "WAXED", 60, 1200, 4},
         {2, "HONEY", "07 MAR 2024", 40, "QUEEN", "07 MAR 2024", 60, 1200, "07 MAR 2024", 4, "08 MAR 2024"},
         "08 MAR 2024"},
        // Longer with fewer points replaces the longest word; QU counts two letters.
        {"2024-10-09",
         {1, "QUILTS", 20, "QUILTS", 61, 1199, 2},
         {3, "QUILTS", "09 OCT 2024", 20, "QUILTS", "09 OCT 2024", 61, 1200, "07 MAR 2024", 4, "08 MAR 2024"},
         "09 OCT 2024"},
        // Not a single word: the game is taken back and nothing else changes.
        {"2024-12-25",
         {0, "", 0, "", 0, 5000, 9},
         {3, "QUILTS", "09 OCT 2024", 20, "QUILTS", "09 OCT 2024", 61, 1200, "07 MAR 2024", 4, "08 MAR 2024"},
         "09 OCT 2024"},
    };
    // The steps build on one another: the slot is never reset, so each expected state includes
    // what earlier games left.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.date);
        changeDate(step.date);
        playGame(step.game);
        expectSlot(*currentPlayer->statistics[1][2], step.after);
        EXPECT_EQ(currentPlayer->lastPlayed, step.lastPlayed);
    }
}

TEST_F(StatisticsTest, AGameCountsInItsOwnSlotOnly) {
    changeDate("2024-05-01");
    for (int d = 1; d <= 3; ++d) {
        for (int m = 1; m <= 3; ++m) {
            SCOPED_TRACE(testing::Message() << "difficulty " << d << ", mode " << m);
            // A new player for each of the nine combinations starts with empty slots, so any count
            // outside the chosen slot comes from this game.
            players.clear();
            currentPlayer = addPlayer("ANNA");
            currentPlayer->difficulty = d;
            currentPlayer->gameMode = m;
            playGame({1, "BEE", 5, "BEE", 5, 5, 1});
            for (int sd = 0; sd < 3; ++sd) {
                for (int sm = 0; sm < 3; ++sm) {
                    const bool own = sd == d - 1 && sm == m - 1;
                    EXPECT_EQ(currentPlayer->statistics[sd][sm]->gamesPlayed, own ? 1 : 0);
                    EXPECT_EQ(currentPlayer->statistics[sd][sm]->bestWord, own ? "BEE" : "");
                }
            }
        }
    }
}

// The date the player file keeps for the last game, with or without a word.
TEST_F(StatisticsTest, PlayerFileIsWrittenAfterEveryGame) {
    changeDate("2025-01-31");
    // Without a word the file is still written, but the last-played date stays at NEVER.
    playGame({0, "", 0, "", 0, 0, 1});
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA", "", "NEVER"}));
    // Removing the file shows that the next game writes it again. Otherwise the unchanged bytes
    // could be left over from the first one.
    std::filesystem::remove(playersFile());
    playGame({0, "", 0, "", 0, 0, 1});
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA", "", "NEVER"}));
    playGame({3, "HIVE", 9, "HIVE", 9, 9, 1});
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA", "", "31 JAN 2025"}));
}

// Dates use English month names whatever the machine's language, upper case.
TEST_F(StatisticsTest, DatesAreDayMonthYearInCapitals) {
    const std::pair<const char*, const char*> dates[] = {
        {"2024-01-05", "05 JAN 2024"}, {"2023-02-28", "28 FEB 2023"}, {"2022-05-10", "10 MAY 2022"},
        {"2021-06-01", "01 JUN 2021"}, {"2020-09-30", "30 SEP 2020"}, {"2019-12-31", "31 DEC 2019"},
    };
    for (const auto& [date, shown] : dates) {
        changeDate(date);
        EXPECT_EQ(statisticsDate(), shown);
    }
}

TEST_F(StatisticsTest, NoPlayerOrNoScoreChangesNothingItShouldNot) {
    // With no player there is no slot to change and nothing to save.
    currentPlayer.reset();
    updatePlayerStats();
    EXPECT_FALSE(isFile(playersFile()));
    currentPlayer = players[0];
    // The game is counted by hand in the slot for difficulty 1 and mode 2. The test sets neither
    // value, so it relies on a newly added player starting there.
    currentPlayer->statistics[0][1]->gamesPlayed = 1;
    score.reset();   // a session that never made its score made no word
    updatePlayerStats();
    EXPECT_EQ(currentPlayer->statistics[0][1]->gamesPlayed, 0);
}

TEST_F(StatisticsTest, ProfileScreenShowsTheSlotOnShow) {
    startFrontEnd("2024-03-07", true, 1024, 768);
    currentPlayer = addPlayer("ANNA");
    // Set before the screen opens, because opening the profile copies them into the selectors that
    // decide which slot is shown.
    currentPlayer->difficulty = 2;
    currentPlayer->gameMode = 2;
    openMenuScreen(MenuScreen::profile, 1);
    activeMenu->fade = 0.5f;
    auto& slot = *currentPlayer->statistics[1][1];
    slot.gamesPlayed = 1234;
    slot.longestWord = "QUILTS";
    slot.longestWordDate = "07 MAR 2024";
    // The drawn points come from this prepared text, not from the number beside it, which the test
    // leaves unset. The game count and the high score are given as numbers and get their commas
    // while drawing.
    slot.longestWordPointsText = "1,020";
    slot.bestWord = "ZAX";
    slot.bestWordDate = "08 MAR 2024";
    slot.bestWordPointsText = "61";
    slot.highestScore = 1234567;
    slot.highestScoreDate = "09 MAR 2024";
    slot.highestLevel = 12;
    slot.highestLevelDate = "10 MAR 2024";
    // Drops whatever opening the screen has drawn, so that only the statistics are compared.
    plat::test::clearDrawLog();
    drawPlayerStats();
    const auto drawn = drawnGlyphs();
    const std::vector<ShownText> expected = {
        {"\"ANNA\"", 675, 50, 0.4f, false, 2},
        {"\"CLASSIC\" - HARD LEVEL", 675, 75, 0.3f, false, 2},
        {"NUMBER OF GAMES PLAYED", 150, 110, 0.3f, false, 0},
        {"1,234", 650, 110, 0.3f, true, 2},
        {"LONGEST WORD", 150, 145, 0.3f, false, 0},
        {"ON 07 MAR 2024", 650, 145, 0.3f, false, 2},
        {"QUILTS", 150, 165, 0.3f, true, 0},
        {"SCORED 1,020 POINTS", 650, 165, 0.3f, false, 2},
        {"6 LETTERS", 650, 185, 0.3f, false, 2},
        {"HIGHEST SCORING WORD", 150, 220, 0.3f, false, 0},
        {"ON 08 MAR 2024", 650, 220, 0.3f, false, 2},
        {"ZAX", 150, 240, 0.3f, true, 0},
        {"SCORED 61 POINTS", 650, 240, 0.3f, false, 2},
        {"HIGHEST GAME SCORE", 150, 285, 0.3f, false, 0},
        {"ON 09 MAR 2024", 650, 285, 0.3f, false, 2},
        {"1,234,567 POINTS", 150, 305, 0.3f, true, 0},
        {"HIGHEST LEVEL REACHED", 150, 350, 0.3f, false, 0},
        {"ON 10 MAR 2024", 650, 350, 0.3f, false, 2},
        {"LEVEL 12", 150, 370, 0.3f, true, 0},
    };
    // With the menu fade at 0.5 the texts are expected at an alpha of 0.4.
    EXPECT_EQ(drawn, expectedGlyphs(expected, 0.4f));

    // The selectors choose another slot; an empty one shows only its count.
    currentPlayer->statsDifficulty = 0;
    // The selectors count from 0: difficulty 0 is NORMAL and mode 0 is TIME TRIAL. The player's
    // own difficulty and mode stay at 2, which shows that drawing follows the selectors.
    currentPlayer->statsMode = 0;
    drawPlayerStats();
    const auto emptySlot = drawnGlyphs();
    EXPECT_EQ(emptySlot, expectedGlyphs({{"\"ANNA\"", 675, 50, 0.4f, false, 2},
                                         {"\"TIME TRIAL\" - NORMAL LEVEL", 675, 75, 0.3f, false, 2},
                                         {"NUMBER OF GAMES PLAYED", 150, 110, 0.3f, false, 0},
                                         {"0", 650, 110, 0.3f, true, 2}},
                                        0.4f));

    // The function checks which screen is open, so calling it elsewhere draws nothing.
    openMenuScreen(MenuScreen::mainMenu, 1);
    drawPlayerStats();
    EXPECT_TRUE(drawnGlyphs().empty());
}

TEST_F(StatisticsTest, OpeningTheProfileShowsThePlayersOwnSlot) {
    struct Case {
        int difficulty, mode;
        MenuItemId selectedDifficulty, selectedMode;
    };
    // The cases run one after another on the same menu, so each must also clear the two buttons
    // that the previous one had selected.
    const Case cases[] = {{1, 1, MenuItemId::statsNormal, MenuItemId::statsTimeTrial},
                          {2, 2, MenuItemId::statsHard, MenuItemId::statsClassic},
                          {3, 3, MenuItemId::statsInsane, MenuItemId::statsFreePlay}};
    for (const Case& c : cases) {
        currentPlayer->difficulty = c.difficulty;
        currentPlayer->gameMode = c.mode;
        openMenuScreen(MenuScreen::profile, 1);
        EXPECT_EQ(currentPlayer->statsDifficulty, c.difficulty - 1);
        EXPECT_EQ(currentPlayer->statsMode, c.mode - 1);
        for (MenuItemId id : {MenuItemId::statsNormal, MenuItemId::statsHard, MenuItemId::statsInsane,
                              MenuItemId::statsClassic, MenuItemId::statsFreePlay, MenuItemId::statsTimeTrial}) {
            const bool selected = id == c.selectedDifficulty || id == c.selectedMode;
            // Kind 3 is a selected button and 1 an ordinary one. Two of the six are selected, one
            // for the difficulty and one for the mode.
            EXPECT_EQ(findMenuItem(id)->kind, selected ? 3 : 1) << id;
        }
    }
}

// The whole program: a game chosen from the menus, one real word made on the
// board, the game left from the pause menu, and the player's slot afterwards.
class StatisticsProgramTest : public FrontEndTest {};

TEST_F(StatisticsProgramTest, AWordMadeInAGameReachesItsSlotAndTheFile) {
    // The date, the player and the preferences have to be in place before start, which reads them.
    options.date = "2025-06-14";
    addStoredPlayer("ANN");
    storePrefs(0, 3, 0);   // music off: the game starts once the drips have gone
    start();
    settle();
    clickItem(MenuItemId::startGame);
    settle();
    ASSERT_EQ(screen(), MenuScreen::gameMode);
    // Index 1 is CLASSIC, in the same order as the columns of the statistics table.
    const GameSelect& classic = *activeMenu->gameSelects[1];
    clickAt(static_cast<int>(toScreenX(classic.x + 100.0f)), static_cast<int>(toScreenY(classic.y + 50.0f)));
    ASSERT_EQ(activeMenu->requestedScreen, MenuScreen::gameRequested);

    // A queue of input actions, one run per presented frame. The game thus sees a press and its
    // release in different frames, as it would from a real mouse.
    std::deque<std::function<void()>> steps;
    std::string made;
    bool queued = false;
    bool hintClosed = false;
    auto click = [&](int x, int y) {
        steps.push_back([x, y] { plat::test::injectMouseMove(x, y); });
        steps.push_back([] { plat::test::injectButton(1, true); });
        steps.push_back([] { plat::test::injectButton(1, false); });
    };
    // The item is looked up when the step runs, not when it is queued. The pause menu and its
    // confirmation are not open yet at that time.
    auto clickInGame = [&](MenuItemId id) {
        steps.push_back([id] {
            int x = 0, y = 0;
            if (MenuItemRef item = findMenuItem(id)) session_driver::itemCentre(*item, x, y);
            plat::test::injectMouseMove(x, y);
        });
        steps.push_back([] { plat::test::injectButton(1, true); });
        steps.push_back([] { plat::test::injectButton(1, false); });
    };
    // Drives the game from inside its own loop. Queued steps go first, then the hint pop-up is
    // closed, and only when both are done is a word looked for.
    plat::test::onPresent([&](int) {
        if (!steps.empty()) {
            // The step leaves the queue before it runs, so nothing still refers to the queue if
            // the step adds to it.
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            return;
        }
        if (!hintClosed && hintMode == 1) {   // the round opens with a hint pop-up: OK closes it
            hintClosed = true;
            clickInGame(MenuItemId::hintOk);
            return;
        }
        if (queued || gamePhase != GamePhase::play || pauseState != PauseState::running) return;
        // Clicks are aimed at the tiles' home positions, so the test waits until all the tiles
        // have landed there.
        if (countFallingTiles() != 0) return;
        // Set before the search, so a board without a word is reported once and not again in each
        // later frame.
        queued = true;
        const auto cells = gametest::findWordOnBoard(3, 6);
        ASSERT_FALSE(cells.empty());
        // The word is remembered now, because the tiles that spell it will leave the board. It is
        // compared with the slot at the end.
        made = gametest::wordAlong(cells);
        auto clickCell = [&](const gametest::Cell& cell) {
            const Tile& tile = *board[cell.first][cell.second];
            click(static_cast<int>(toScreenX(static_cast<float>(tile.homeX))),
                  static_cast<int>(toScreenY(static_cast<float>(tile.homeY))));
        };
        for (const auto& cell : cells) clickCell(cell);
        clickCell(cells.back());   // the last tile again submits the word
        // Empty steps let frames pass, so that the word can be scored before the game is paused.
        for (int i = 0; i < 10; ++i) steps.push_back([] {});
        steps.push_back([] { plat::test::injectKey(80); });   // P pauses
        for (int i = 0; i < 3; ++i) steps.push_back([] {});
        clickInGame(MenuItemId::quitGame);   // Quit Game
        for (int i = 0; i < 3; ++i) steps.push_back([] {});
        clickInGame(MenuItemId::quitGameConfirm);   // CONFIRM
    });
    const bool back = framesUntil(
        [&] {
            // The queued flag is needed here: before the game starts there are no steps and no
            // running game either, and the wait would end at once.
            return queued && steps.empty() && gamePhase == GamePhase::noGame && activeMenu &&
                   activeMenu->frontEnd == 1;
        },
        3000);
    // The callback refers to local variables, so it is removed before a failing check can leave
    // the test.
    plat::test::onPresent({});
    ASSERT_TRUE(back) << "the game did not come back to the menus";
    ASSERT_FALSE(made.empty());

    const playerStatisticData& slot = *currentPlayer->statistics[0][1];   // NORMAL, CLASSIC
    EXPECT_EQ(slot.gamesPlayed, 1);
    // With one word made, it is both the longest and the best.
    EXPECT_EQ(slot.longestWord, made);
    EXPECT_EQ(slot.longestWordDate, "14 JUN 2025");
    EXPECT_EQ(slot.bestWord, made);
    // The board decides which word is found, so the points cannot be fixed in advance. They must
    // be positive and agree with their text.
    EXPECT_GT(slot.bestWordPoints, 0);
    EXPECT_EQ(slot.bestWordPointsText, formatThousands(slot.bestWordPoints));
    EXPECT_EQ(slot.highestLevel, 1);
    EXPECT_EQ(slot.highestLevelDate, "14 JUN 2025");
    EXPECT_EQ(currentPlayer->lastPlayed, "14 JUN 2025");
    // The game's date has also reached the file. The rest of the record is what the stored player
    // began with.
    EXPECT_EQ(frametest::readFile(dataPath("play.cfg")), recordBytes({"ANN", "", "14 JUN 2025"}));
    for (int d = 0; d < 3; ++d) {
        for (int m = 0; m < 3; ++m) {
            if (d != 0 || m != 1) {
                EXPECT_EQ(currentPlayer->statistics[d][m]->gamesPlayed, 0);
            }
        }
    }
}
