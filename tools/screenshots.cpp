// Renders the game screen headless, from fixed seeds, into PNG files for
// review: a real session runs in virtual time, each scene steers it with
// real mouse input (or sets up the board), and the chosen frame is saved.
//
//   screenshots [OUTPUT_FOLDER]     (default docs/screens)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "frame/display.h"
#include "frame/mouse.h"
#include "frontend/menu_engine.h"
#include "frontend/player_data.h"
#include "game/board.h"
#include "game/current_player.h"
#include "game/dictionary.h"
#include "game/pause.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/board_words.h"
#include "tests/support/session_driver.h"
#include "tests/support/session_starter.h"

namespace {

using gametest::Cell;

// One scene: a session for a mode and seed; step runs after every loop frame
// and returns true when the frame just presented is the picture.
struct Scene {
    std::string file;
    int mode;
    int32_t seed;
    std::function<bool(int frame)> step;
    int width = 800;
    int height = 600;
    float pointerX = 476, pointerY = 390;   // where the pointer rests, design units
};

std::string outputFolder = "docs/screens";
bool saved = false;
constexpr int lastFrame = 3000;   // a scene that never reaches its picture is saved here

// ---------- input, one action per frame ----------

std::vector<std::function<void()>> actions;

void queue(std::function<void()> action) {
    actions.push_back(std::move(action));
}

void moveToCell(const Cell& cell) {
    const auto [x, y] = gametest::cellOnScreen(cell);
    plat::test::injectMouseMove(x, y);
}

// Move, let the probe find the cell, press, release.
void queueClick(const Cell& cell) {
    queue([cell] { moveToCell(cell); });
    queue([] { plat::test::injectButton(1, true); });
    queue([] { plat::test::injectButton(1, false); });
}

bool runQueued() {
    if (actions.empty()) return false;
    auto action = actions.front();
    actions.erase(actions.begin());
    action();
    return true;
}

// ---------- the board ----------

// A special tile with its timer started as placement starts it, `used` seconds ago.
void makeSpecial(const Cell& cell, int kind, int usedSeconds = 0) {
    const TileRef& tile = board[cell.first][cell.second];
    tile->kind = kind;
    const int32_t lifetime = specialTileLifetime(kind, currentDifficulty(), score->level);
    if (lifetime > 0) {
        tile->lifetimeTicks = lifetime;
        tile->startTick = plat::ticks(bombTimer) - usedSeconds * 10;
        tile->elapsedTicks = usedSeconds * 10;
        if (kind == bombTile || kind == clockTile) tile->warnSeconds = 10;
    }
    tile->selectable = kind == lockTile ? 0 : 1;
}

bool settledInPlay() {
    return gamePhase == GamePhase::play && pauseState == PauseState::running && countFallingTiles() == 0;
}

// ---------- scenes ----------

// Waits for play with the board in place, then runs its set-up once.
std::function<bool(int)> afterOpening(std::function<void()> setUp, std::function<bool(int)> then) {
    auto started = std::make_shared<bool>(false);
    return [=](int frame) {
        if (!*started) {
            if (!settledInPlay()) return false;
            *started = true;
            if (setUp) setUp();
            return false;
        }
        if (runQueued()) return false;
        return then(frame);
    };
}

std::function<bool(int)> afterFrames(int frames) {
    auto left = std::make_shared<int>(frames);
    return [left](int) { return --*left <= 0; };
}

void queueWord(int minLength, int maxLength, bool submit) {
    const auto cells = gametest::findWordOnBoard(minLength, maxLength);
    for (const auto& cell : cells) queueClick(cell);
    if (submit && !cells.empty()) queueClick(cells.back());
}

void queueWords(int count) {
    for (int i = 0; i < count; ++i) {
        queue([] {
            // Found when its turn comes: the board has changed by then.
            const auto cells = gametest::findWordOnBoard(4, 7);
            std::vector<std::function<void()>> word;
            for (const auto& cell : cells) {
                word.push_back([cell] { moveToCell(cell); });
                word.push_back([] { plat::test::injectButton(1, true); });
                word.push_back([] { plat::test::injectButton(1, false); });
            }
            if (!cells.empty()) {
                const Cell last = cells.back();
                word.push_back([last] { moveToCell(last); });
                word.push_back([] { plat::test::injectButton(1, true); });
                word.push_back([] { plat::test::injectButton(1, false); });
            }
            for (int k = 0; k < 45; ++k) word.push_back([] {});
            actions.insert(actions.begin(), word.begin(), word.end());
        });
    }
}

// The words' bees have delivered the round's honey (when they have not yet
// done so themselves): the meter fills from here and completes the level.
void fillTheMeter() {
    if (score->goalReached == 0) score->goalReached = 1;
    if (score->meterTarget < 100) {
        score->honeyDelivered = std::max<int64_t>(score->honeyDelivered, score->goal);
        score->meterTarget = 100;
        score->fillShown = 1;
    }
}

void placeEverySpecialKind() {
    score->level = 5;
    makeSpecial({1, 2}, doubleLetterTile, 3);
    makeSpecial({3, 1}, tripleLetterTile, 5);
    makeSpecial({5, 2}, doubleWordTile, 1);
    makeSpecial({7, 1}, tripleWordTile, 2);
    makeSpecial({2, 4}, bombTile, specialTileLifetime(bombTile, currentDifficulty(), 5) / 10 - 8);
    makeSpecial({6, 4}, clockTile, 20);
    makeSpecial({4, 4}, lockTile);
    makeSpecial({0, 6}, rockTile);
    makeSpecial({8, 3}, rockTile);
    board[4][6]->marked = 1;
    board[5][6]->marked = 1;
}

std::vector<Scene> scenes() {
    return {
        {"01-fresh-board.png", modeClassic, 101, afterOpening(nullptr, afterFrames(20))},
        {"02-chain-of-four.png", modeClassic, 102,
         afterOpening([] { queueWord(4, 4, false); }, afterFrames(12))},
        {"03-special-tiles.png", modeTimeTrial, 103, afterOpening(placeEverySpecialKind, afterFrames(8))},
        {"04-bees-in-flight.png", modeClassic, 104,
         afterOpening([] { queueWord(6, 8, true); }, afterFrames(24))},
        {"05-level-complete.png", modeClassic, 105,
         afterOpening([] { queueWords(2); }, [](int) {
             if (gamePhase == GamePhase::play && actions.empty()) fillTheMeter();
             static int sinceComplete = 0;
             if (gamePhase >= GamePhase::levelComplete) ++sinceComplete;
             return sinceComplete == 9;
         })},
        {"06-round-summary.png", modeClassic, 106,
         afterOpening([] { queueWords(3); }, [](int) {
             if (gamePhase == GamePhase::play && actions.empty()) fillTheMeter();
             static int inSummary = 0;
             if (gamePhase == GamePhase::roundSummary && ++inSummary == 1) {
                 plat::test::injectMouseMove(static_cast<int>(toScreenX(600)), static_cast<int>(toScreenY(562)));
             }
             return inSummary == 40;
         })},
        {"07-game-over.png", modeTimeTrial, 107,
         afterOpening([] { queueWords(1); }, [](int) {
             static int sinceOver = -1;
             if (gamePhase == GamePhase::play && actions.empty() && sinceOver < 0) {
                 gameOver(2);
                 sinceOver = 0;
             }
             if (sinceOver >= 0) ++sinceOver;
             return sinceOver == 60;
         })},
        {"08-pause.png", modeClassic, 108,
         afterOpening([] { setPause(PauseState::paused, 1); }, afterFrames(30))},
        {"09-hint.png", modeClassic, 109, [](int frame) {
             // Game hints on: the first pop-up follows the opening fade-in.
             static int sinceHint = -1;
             if (sinceHint < 0 && hintMode == 1) sinceHint = 0;
             if (sinceHint >= 0) ++sinceHint;
             return sinceHint == 40 || frame > 400;
         }},
        {"10-chain-1280x1024.png", modeTimeTrial, 110,
         afterOpening([] { queueWord(5, 6, false); }, afterFrames(12)), 1280, 1024},
    };
}

// ---------- running a scene ----------

void runScene(const Scene& scene) {
    actions.clear();
    saved = false;
    if (plat::displayWidth() != scene.width || plat::displayHeight() != scene.height) {
        plat::openDisplay(scene.width, scene.height, 32, 60, true);
        computeScreenScale();
    }
    plat::seedRnd(scene.seed);
    auto player = session_starter::makeCurrentPlayer("REVIEW", scene.mode, 1);
    player->gameHints = scene.file.find("hint") != std::string::npos ? 1 : 0;
    plat::test::injectMouseMove(static_cast<int>(toScreenX(scene.pointerX)), static_cast<int>(toScreenY(scene.pointerY)));
    plat::test::lastPresented();   // from now on every presented frame is kept
    session_driver::runSession([&](int frame) {
        if (frame == 0 || saved) return;   // the set-up's loading screen
        if (!scene.step(frame) && frame <= lastFrame) return;
        const std::string path = outputFolder + "/" + scene.file;
        if (!plat::test::savePng(plat::test::lastPresented(), path)) {
            std::fprintf(stderr, "screenshots: cannot write %s\n", path.c_str());
        }
        std::printf("%s (frame %d, phase %d)\n", path.c_str(), frame, static_cast<int>(gamePhase));
        saved = true;
        session_driver::stopSession();
    }, lastFrame + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) outputFolder = argv[1];
    // The game writes its preferences; keep them away from the reviewer's own.
    char folder[] = "/tmp/wordhive-screens-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("XDG_DATA_HOME", folder, 1);
    plat::test::Options options;
    options.headless = true;
    options.virtualClock = true;
    plat::test::configure(options);
    try {
        session_starter::startFrame(1, argv, {});
        for (const Scene& scene : scenes()) runScene(scene);
    } catch (const plat::RuntimeError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return 255;
    }
    return 0;
}
