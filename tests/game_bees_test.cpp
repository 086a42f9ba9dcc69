// Bees: released by an accepted word, flown to the hive frame by frame, paying
// their honey into the Honey Meter on arrival; removed in flight by the
// fade-outs and game over; drawn with beating wings while the game runs.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/display.h"
#include "frontend/menu_engine.h"
#include "game/bees.h"
#include "game/board.h"
#include "game/buzzword_task.h"
#include "game/game_audio.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "game/word_scoring.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

namespace {

// The hive lies to the right of and below the start points used here, so these coordinates also
// serve as upper limits that a flying bee must not pass.
constexpr float hiveX = 590;
constexpr float hiveY = 545;
constexpr int keyP = 80;

// One bee's state after each frame of its life.
struct BeeFrame {
    int state;
    float x, y, scale;
    // The score's running total after the frame, not the load of this bee.
    int64_t delivered;
};

// Flies one bee from (x, y) until it has left the list (at most limit frames).
std::vector<BeeFrame> flyOne(int32_t x, int32_t y, int32_t honey, double sf, int limit = 300) {
    // The shared pointer keeps the bee readable after updateBees has dropped it from the list, so
    // the last entry describes the very frame on which it left. The limit stops a bee that never
    // leaves; callers notice that by the list not being empty. The global speed factor goes back
    // to 1 for the tests that call updateBees themselves.
    bees.clear();
    spawnBee(x, y, honey);
    std::shared_ptr<smallBee> bee = bees.front();
    std::vector<BeeFrame> life;
    speedFactor = sf;
    while (!bees.empty() && static_cast<int>(life.size()) < limit) {
        updateBees();
        life.push_back({bee->state, bee->x, bee->y, bee->scale, score->honeyDelivered});
    }
    speedFactor = 1.0;
    return life;
}

// Frames count from 1, because life[0] is the state after the first update. That leaves 0 free to
// mean that the state was never seen at the end of a frame.
int firstFrameInState(const std::vector<BeeFrame>& life, int state) {
    for (size_t i = 0; i < life.size(); ++i)
        if (life[i].state == state) return static_cast<int>(i) + 1;
    return 0;
}

class BeeFlight : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startPlatform();
        gametest::registerGameFiles();
        if (!beeInSound) loadGameSounds();   // a session's tear-down drops them
        gametest::loadSessionSounds();
        bees.clear();
        score = std::make_shared<tScore>();
        // With a goal of 50, each unit of honey is worth two points of the meter target.
        score->goal = 50;
        pauseState = PauseState::running;
    }
    void TearDown() override { bees.clear(); }
};

}  // namespace

// Both durations are whole frames, so they shrink with a higher speed factor but not in exact
// proportion: take-off needs 5 frames at factor 1, 3 at factor 2 and 2 at factor 3.5.
struct FlightCase {
    const char* name;
    int32_t x, y;
    double speedFactor;
    int takeOffFrames;   // frames until the bee is airborne at full size
    int shrinkFrames;    // frames in the arrived state, the frame of arrival included
};

class BeeFlights : public BeeFlight, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BeeFlights, ReachTheHiveWithoutPassingItAndPayOnlyOnArrival) {
    const FlightCase& c = GetParam();
    std::vector<BeeFrame> life = flyOne(c.x, c.y, 3, c.speedFactor);
    ASSERT_TRUE(bees.empty()) << "the bee never left";
    const int flying = firstFrameInState(life, beeFlying);
    const int arrival = firstFrameInState(life, beeArrived);
    // A bee that starts beside the hive finishes its take-off and arrives within one update, so
    // the flying state is not visible after any frame. In that case the arrival frame is also the
    // one that ends the take-off.
    EXPECT_EQ(flying ? flying : arrival, c.takeOffFrames);
    if (flying) {
        EXPECT_FLOAT_EQ(life[flying - 1].scale, 0.6f);
    }
    ASSERT_GT(arrival, 0);
    for (int i = 0; i < static_cast<int>(life.size()); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_LE(life[i].x, hiveX);
        EXPECT_LE(life[i].y, hiveY);
        // The index counts from 0 and arrival from 1, hence i + 1. With arrival on frame 5,
        // entries 0 to 3 must show no honey and entry 4 the full 3.
        EXPECT_EQ(life[i].delivered, i + 1 < arrival ? 0 : 3) << "honey moves at the frame of arrival only";
    }
    // The arrival frame counts too: a life of 10 frames with arrival on frame 5 gives 10 - 5 + 1 =
    // 6 shrinking frames.
    EXPECT_EQ(static_cast<int>(life.size()) - arrival + 1, c.shrinkFrames);
    EXPECT_EQ(score->meterTarget, 6);   // 3 of 50
    EXPECT_EQ(score->fillShown, 1);
    // The sound belongs to the change of state, so the later shrinking frames must not play it
    // again.
    EXPECT_EQ(session_driver::cuesOf("beein"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bees, BeeFlights,
    ::testing::Values(FlightCase{"fromTheTopLeftCell", 56, 60, 1.0, 5, 6},
                      FlightCase{"fromTheBottomRightCell", 452, 459, 1.0, 5, 6},
                      FlightCase{"atTheHive", 588, 543, 1.0, 5, 6},   // arrives on its first flying frame
                      FlightCase{"atTwiceTheSpeed", 56, 60, 2.0, 3, 3},
                      FlightCase{"atASlowFrameRate", 56, 60, 3.5, 2, 2}),
    [](const ::testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

// Three units left of the hive and one above it is close enough to arrive in the update that ends
// the take-off, so flying is reported as 0.
TEST_F(BeeFlight, AtTheHiveTheBeeArrivesOnItsFirstFlyingFrame) {
    std::vector<BeeFrame> life = flyOne(587, 544, 2, 1.0);
    EXPECT_EQ(firstFrameInState(life, beeFlying), 0);
    EXPECT_EQ(firstFrameInState(life, beeArrived), 5);
}

TEST_F(BeeFlight, AHigherSpeedFactorEndsTheFlightInFewerFrames) {
    const int atOne = firstFrameInState(flyOne(56, 60, 1, 1.0), beeArrived);
    const int atTwo = firstFrameInState(flyOne(56, 60, 1, 2.0), beeArrived);
    const int atFour = firstFrameInState(flyOne(56, 60, 1, 4.0), beeArrived);
    EXPECT_LT(atTwo, atOne);
    EXPECT_LT(atFour, atTwo);
    // Take-off and flight are each rounded up to whole frames, so the time is not exactly halved.
    // The two extra frames allow for that: 41 frames at factor 1 would permit 20 + 2 = 22 at
    // factor 2.
    EXPECT_LE(atTwo, atOne / 2 + 2);
}

// Four loads of 20 make 80, and 80 * 100 / 50 = 160: the target is not capped at a full meter.
TEST_F(BeeFlight, DeliveredHoneyBeyondTheGoalLiftsTheTargetAbove100) {
    for (int i = 0; i < 4; ++i) spawnBee(580, 540, 20);
    for (int frame = 0; frame < 40 && !bees.empty(); ++frame) updateBees();
    EXPECT_EQ(score->honeyDelivered, 80);
    EXPECT_EQ(score->meterTarget, 160);
}

// The three bees cover the three states at the moment of removal. Arrived bees survive because
// their honey has been paid already and they only need to finish shrinking.
TEST_F(BeeFlight, RemovingFlyingBeesKeepsTheArrivedOnesAndDropsTheirHoney) {
    spawnBee(588, 543, 4);   // arrives on its fifth frame
    spawnBee(56, 60, 7);     // airborne on its fifth frame, far from the hive
    for (int frame = 0; frame < 5; ++frame) updateBees();
    spawnBee(100, 100, 9);   // still taking off
    ASSERT_EQ(bees[0]->state, beeArrived);
    ASSERT_EQ(bees[1]->state, beeFlying);
    ASSERT_EQ(bees[2]->state, beeTakingOff);
    // 7 + 9: the arrived bee's 4 has moved to the score and must not be counted twice.
    EXPECT_EQ(honeyInFlight(), 16);

    removeFlyingBees();
    ASSERT_EQ(bees.size(), 1u);
    EXPECT_EQ(bees.front()->state, beeArrived);
    EXPECT_EQ(honeyInFlight(), 0);
    for (int frame = 0; frame < 20; ++frame) updateBees();
    EXPECT_TRUE(bees.empty());
    EXPECT_EQ(score->honeyDelivered, 4) << "honey of removed bees is never delivered";
}

// The first bee brings the sum to 30 + 12 = 42, short of the goal; the second makes it exactly 50,
// which counts as reached. Removing both bees takes their honey out of the sum, so a goal that was
// reached can be lost again.
TEST_F(BeeFlight, HoneyInTheAirCountsTowardTheGoalBeforeItArrives) {
    score->honeyShown = 30;
    spawnBee(56, 60, 12);
    EXPECT_EQ(isGoalReached(), 0);
    spawnBee(56, 60, 8);
    EXPECT_EQ(isGoalReached(), 1) << "30 shown + 20 in the air reach the goal of 50";
    removeFlyingBees();
    EXPECT_EQ(isGoalReached(), 0);
}

// ---------- drawing ----------

struct WingCase {
    const char* name;
    PauseState pauseState;
    bool beats;
};

class BeeWings : public ::testing::TestWithParam<WingCase> {};

// No updateBees call is made here, so a change of wing cell can come only from drawBees itself,
// which therefore has to look at the pause state.
TEST_P(BeeWings, BeatOnlyWhileTheGameRuns) {
    drawtest::startDrawing(1024, 768);
    bees.clear();
    spawnBee(200, 300, 1);
    smallBee& bee = *bees.front();
    bee.scale = 0.4f;
    // The wobble is an angle in degrees that lifts or lowers the drawn bee by up to 10 units: cos
    // 60 is 0.5, so y is 300 + 5 = 305 design units, or 390.4 pixels. The stored position is not
    // what appears on screen.
    bee.wobble = 60;
    pauseState = GetParam().pauseState;
    std::vector<int> frames;
    for (int i = 0; i < 3; ++i) {
        // The log keeps growing between draws, so its length beforehand marks where this draw's
        // calls begin.
        const size_t first = plat::test::drawLog().size();
        drawBees();
        auto calls = drawtest::callsOf(drawtest::logSince(first), "graphics\\beesmall.png");
        ASSERT_EQ(calls.size(), 1u);
        const auto& call = calls[0];
        frames.push_back(call.frame);
        EXPECT_FLOAT_EQ(call.x, 200 * 1.28f);
        EXPECT_NEAR(call.y, (300 + 10 * std::cos(60 * std::numbers::pi / 180)) * 1.28, 0.01);
        EXPECT_FLOAT_EQ(call.sx, 0.4f * 1.28f);
        EXPECT_FLOAT_EQ(call.sy, 0.4f * 1.28f);
        EXPECT_EQ(call.hx, 32);
        EXPECT_FLOAT_EQ(call.alpha, 1);
        EXPECT_EQ(call.blend, 3);
        // No channel can exceed 255, so this sum is possible only for pure white.
        EXPECT_EQ(call.r + call.g + call.b, 3 * 255);
    }
    for (int f : frames) EXPECT_TRUE(f == 2 || f == 3) << "bees draw cells 2 and 3 only";
    if (GetParam().beats) {
        // With two cells in use the first and third frame are the same again, so neighbours are
        // compared.
        EXPECT_NE(frames[0], frames[1]);
        EXPECT_NE(frames[1], frames[2]);
    } else {
        EXPECT_EQ(frames[0], frames[1]);
        EXPECT_EQ(frames[1], frames[2]);
    }
    // Pause state and bee list are globals, and the next test must not inherit them.
    pauseState = PauseState::running;
    bees.clear();
}

INSTANTIATE_TEST_SUITE_P(Bees, BeeWings,
                         ::testing::Values(WingCase{"running", PauseState::running, true},
                                           WingCase{"paused", PauseState::paused, false},
                                           WingCase{"levelCompleteHold", PauseState::held, false}),
                         [](const ::testing::TestParamInfo<WingCase>& info) { return std::string(info.param.name); });

// ---------- a real word on a real board ----------

TEST_F(BeeFlight, EveryTileOfAnAcceptedWordReleasesABeeWithItsLettersHoney) {
    gametest::startRules();
    gametest::runFrame();
    // A task word that differs from QUIT keeps the played word from also completing the buzzword
    // task.
    task->word = "ZZZZ";
    bees.clear();
    const std::vector<gametest::Cell> cells = gametest::columnRun(4, 2, 3);
    // Four letters go on three cells because Q and U share one tile.
    gametest::placeLetters("QUIT", cells);
    gametest::clickCells(cells);
    ASSERT_EQ(currentWord, "QUIT");
    // The places are noted before the submission, while the chain is still selected. They are
    // collected in the order of the tile list, and the bees are compared with them index by index,
    // so releasing bees in another order would show up here.
    std::vector<std::pair<int32_t, int32_t>> homes;
    for (const TileRef& tile : tiles)
        if (tile->selectionOrder > 0)
            homes.push_back({static_cast<int32_t>(tile->x), static_cast<int32_t>(tile->y)});
    // The U brings no honey of its own; the QU tile pays the value of Q.
    const int expectedHoney = letterValue("Q") + letterValue("I") + letterValue("T");
    plat::test::clearSoundLog();
    gametest::clickCell(cells.back().first, cells.back().second);   // submits

    ASSERT_EQ(bees.size(), 3u) << "the QU tile releases one bee";
    int honey = 0;
    for (size_t i = 0; i < bees.size(); ++i) {
        honey += bees[i]->honey;
        EXPECT_EQ(bees[i]->x, static_cast<float>(homes[i].first));
        EXPECT_EQ(bees[i]->y, static_cast<float>(homes[i].second));
    }
    EXPECT_EQ(honey, expectedHoney);
    EXPECT_EQ(score->honeyDelivered, 0);
    for (int frame = 0; frame < 200 && !bees.empty(); ++frame) updateBees();
    EXPECT_TRUE(bees.empty());
    EXPECT_EQ(score->honeyDelivered, expectedHoney);
    EXPECT_EQ(session_driver::cuesOf("beein"), 3);
}

// ---------- in the session's own loop ----------

namespace {

using namespace session_driver;

using Script = FrameScript;

// Clicks each tile of the chain, then the last one again to submit it.
void queueWord(Script& script, const std::vector<gametest::Cell>& cells) {
    // The steps hold the tile itself rather than its coordinates, so the pointer goes to wherever
    // the tile is when the step runs. The empty step leaves a frame without input between one
    // press and the next tile.
    for (const auto& [c, r] : cells) {
        TileRef tile = board[c][r];
        script.add([tile] { pointAtTile(*tile); });
        script.add([] { pressLeft(); });
        script.add([] {});
    }
    // The pointer still rests on the last tile, so this second press on it submits the word.
    script.add([] { pressLeft(); });
}

}  // namespace

TEST_F(SessionTest, AWordsBeesFlyToTheHiveAndFillTheMeterAsTheyArrive) {
    Script script;
    int chainTiles = 0;
    int chainHoney = 0;
    int releasedBees = 0;
    int carried = 0;
    // Starts at -1 so that a run in which no bee was ever released cannot pass for one with
    // nothing delivered.
    int64_t deliveredAtRelease = -1;
    int strayDeliveries = 0;   // frames on which honey moved but no bee arrived
    int beeIns = -1;
    // Keying by shared pointer keeps departed bees alive, so a new bee cannot reuse an old address
    // and be mistaken for one already seen.
    std::map<std::shared_ptr<smallBee>, int> lastState;
    int64_t lastDelivered = 0;
    play([&](int) {
        if (script.runOne()) {
            // The last step has only queued its press, which the session handles in the next
            // frame. This is therefore the last moment at which the chain is still selected and
            // can be measured.
            if (script.steps.empty()) {   // the chain is built; the next frame submits it
                chainTiles = countSelectedTiles();
                chainHoney = gametest::chainHoney();
            }
            return;
        }
        if (chainTiles == 0) {
            // Picking starts once play has begun and no tile is falling, so that the board
            // searched is at rest.
            if (gamePhase != GamePhase::play || countFallingTiles() != 0) return;
            std::vector<gametest::Cell> word = gametest::findWordOnBoard(3, 5);
            ASSERT_FALSE(word.empty());
            queueWord(script, word);
            plat::test::clearSoundLog();
            return;
        }
        // This is the first callback after the submission, so the bees are counted and their loads
        // added up before any of them can have delivered.
        if (releasedBees == 0) {
            ASSERT_FALSE(bees.empty()) << "the submission released no bee";
            releasedBees = static_cast<int>(bees.size());
            for (const auto& bee : bees) carried += bee->honey;
            deliveredAtRelease = score->honeyDelivered;
        }
        bool arrivedNow = false;
        for (const auto& bee : bees) {
            auto last = lastState.find(bee);
            // A bee not seen before counts as arriving now if it is already in the arrived state;
            // otherwise its last recorded state decides, so each bee is an arrival on one frame
            // only.
            if (bee->state == beeArrived && (last == lastState.end() || last->second != beeArrived)) arrivedNow = true;
            lastState[bee] = bee->state;
        }
        if (score->honeyDelivered != lastDelivered && !arrivedNow) ++strayDeliveries;
        lastDelivered = score->honeyDelivered;
        if (bees.empty()) {
            beeIns = cuesOf("beein");
            score->quitRequested = 1;
        }
    }, 1500);
    ASSERT_GT(releasedBees, 0);
    EXPECT_EQ(releasedBees, chainTiles);
    EXPECT_EQ(carried, chainHoney);
    EXPECT_EQ(deliveredAtRelease, 0) << "honey reaches the meter only by arriving";
    EXPECT_EQ(strayDeliveries, 0);
    EXPECT_EQ(score->honeyDelivered, chainHoney);
    // The percentage is truncated, not rounded: 7 of 60 would be 11.67 and give 11.
    EXPECT_EQ(score->meterTarget, static_cast<int32_t>(chainHoney * 100.0 / score->goal));
    EXPECT_EQ(score->fillShown, 1);
    EXPECT_EQ(beeIns, releasedBees);
}

struct RemovalCase {
    const char* name;
    std::function<void()> trigger;   // run once, a frame after the near bee has arrived
    std::function<bool()> removes;   // true from the frame the flying bees must be gone
};

class FlyingBeesVanish : public SessionTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(FlyingBeesVanish, AndDeliverNothingWhileArrivedOnesShrinkAway) {
    int playAt = 0;
    int triggeredAt = 0;
    int checkedAt = 0;
    bool arrivedStayed = false;
    // An impossible count, so the test fails if the frame that measures it is not reached.
    size_t flyingLeft = 99;
    int64_t delivered = -1;
    std::shared_ptr<smallBee> nearBee;
    play([&](int frame) {
        if (playAt == 0 && gamePhase == GamePhase::play) {
            playAt = frame;
            spawnBee(588, 543, 2);   // arrives on its fifth frame
            nearBee = bees.back();
        }
        if (playAt == 0) return;
        // The near bee was released after frame playAt had run, so it arrives at playAt + 5. One
        // frame later it is still shrinking, which gives the removal an arrived bee to spare.
        if (frame == playAt + 6) {
            ASSERT_EQ(nearBee->state, beeArrived);
            // These start near the top left of the board, far from the hive, so they are still on
            // their way when the phase changes.
            for (int i = 0; i < 3; ++i) spawnBee(56 + 50 * i, 60, 5);
            GetParam().trigger();
            triggeredAt = frame;
        }
        if (triggeredAt && checkedAt == 0 && GetParam().removes()) {
            // Bees released during a fade-out go as well.
            if (gamePhase == GamePhase::levelComplete || gamePhase == GamePhase::fadingOut) spawnBee(56, 60, 5);
            checkedAt = frame;
            return;
        }
        // The removal happens in the session's own update, so its result is looked at one frame
        // after the phase was seen.
        if (checkedAt && frame == checkedAt + 1) {
            flyingLeft = 0;
            for (const auto& bee : bees)
                if (bee->state != beeArrived) ++flyingLeft;
            arrivedStayed = !bees.empty() && bees.front() == nearBee;
        }
        // Twelve frames are enough for the near bee to finish shrinking. The total must still be
        // its 2, with nothing from the bees carrying 5.
        if (checkedAt && frame == checkedAt + 12) {
            delivered = score->honeyDelivered;
            score->quitRequested = 1;
        }
    }, 2500);
    ASSERT_GT(checkedAt, 0);
    EXPECT_EQ(flyingLeft, 0u);
    EXPECT_TRUE(arrivedStayed) << "an arrived bee shrinks away as usual";
    EXPECT_EQ(delivered, 2);
    EXPECT_TRUE(bees.empty()) << "the tear-down drops the list";
}

INSTANTIATE_TEST_SUITE_P(
    Session, FlyingBeesVanish,
    ::testing::Values(RemovalCase{"levelCompleteFadeOut",
                                  [] {
                                      // Filling both meter values directly completes the level
                                      // without honey, so the delivered total stays at the near
                                      // bee's 2.
                                      score->meterTarget = 100;
                                      score->meterShown = 100;
                                  },
                                  [] { return gamePhase == GamePhase::levelComplete; }},
                      RemovalCase{"gameOver", [] { gameOver(2); }, [] { return gamePhase == GamePhase::gameOver; }},
                      RemovalCase{"fadeToTheMenus",
                                  [] {
                                      openMenuScreen(MenuScreen::sideButtons, 1);
                                      gamePhase = GamePhase::fadingOut;   // what "Back to Main Menu..." does
                                  },
                                  [] { return gamePhase == GamePhase::fadingOut; }}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// The pause screen and the hint pop-up share the paused state and are told apart by hintMode. Both
// stop the wings, but bees go on flying behind a hint.
struct HoldCase {
    const char* name;
    int hints;                  // the player's game-hints setting
    int pauseKey;               // pressed as play begins
    bool moves;
    bool beats;
};

class BeesWhileHeld : public SessionTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BeesWhileHeld, MoveAndBeatTheirWingsAsThePauseStateAllows) {
    const HoldCase& c = GetParam();
    player->gameHints = c.hints;
    int playAt = 0;
    std::shared_ptr<smallBee> bee;
    std::vector<float> xs;
    std::vector<int> wingFrames;
    // Empty until it is sampled, so a run that never got that far does not match any expected
    // state.
    std::optional<PauseState> heldState;
    int heldHintMode = -1;
    play([&](int frame) {
        if (playAt == 0 && gamePhase == GamePhase::play) {
            playAt = frame;
            if (c.pauseKey) pressKey(c.pauseKey);
        }
        if (playAt == 0) return;
        if (frame == playAt + 3) {
            heldState = pauseState;
            heldHintMode = hintMode;
            spawnBee(100, 100, 1);
            bee = bees.back();
            // The bee is put straight into flight at full size, because during take-off a constant
            // x would say nothing about whether it is being held.
            bee->state = beeFlying;
            bee->scale = 0.6f;
        }
        // Samples are taken at playAt + 4 to playAt + 7, four in all, before the quit request on
        // the last of them.
        if (bee && frame > playAt + 3) {
            xs.push_back(bee->x);
            wingFrames.push_back(bee->frame);
        }
        if (frame == playAt + 7) score->quitRequested = 1;
    }, 1500);
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(heldState, c.pauseKey || c.hints ? PauseState::paused : PauseState::running);
    EXPECT_EQ(heldHintMode, c.hints);
    // The hive is to the right of x = 100, so movement shows as a growing x.
    EXPECT_EQ(xs.back() > xs.front(), c.moves);
    EXPECT_EQ(wingFrames[0] != wingFrames[1], c.beats);
}

INSTANTIATE_TEST_SUITE_P(Session, BeesWhileHeld,
                         ::testing::Values(HoldCase{"running", 0, 0, true, true},
                                           HoldCase{"pauseScreen", 0, keyP, false, false},
                                           HoldCase{"hintPopUp", 1, 0, true, false}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });
