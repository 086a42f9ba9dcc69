// Cost of one session frame during busy play: a long word just submitted (its
// bees in the air, its tiles' particles, the columns falling), a bomb going
// off with its debris and shake, and the whole heads-up display. The real
// session loop runs headless on the software renderer in virtual time, so the
// wait for the next tick costs nothing; each frame is timed from one wait to
// the next. Beside it: the same number of plain image draws on the same
// renderer, the floor a frame of that many draws cannot go below.
//
//   session_frame_bench            800 x 600 and 1280 x 1024
//   session_frame_bench --images   also the cost of each image's draws in a busy frame
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "frame/app.h"
#include "frame/display.h"
#include "game/backgrounds.h"
#include "game/board.h"
#include "game/bombs.h"
#include "game/game_session.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/board_words.h"
#include "tests/support/session_driver.h"
#include "tests/support/session_starter.h"

namespace {

using bench::Clock;
using bench::msBetween;
using bench::Stats;
using bench::statsOf;
using gametest::Cell;

constexpr int busyFramesPerWord = 45;   // a word's bees reach the hive in about this time
constexpr int wordsPlayed = 12;
constexpr int frameLimit = 20000;       // a session that stops making words ends here

// ---------- the start-up a session needs ----------

void startFrame(int width, int height) {
    plat::test::Options options;
    options.headless = true;
    options.virtualClock = true;
    options.audio = "fail";   // the mixer runs off the main thread in the game; keep it out
    plat::test::configure(options);
    static char name[] = "session_frame_bench";
    static char* argv[] = {name, nullptr};
    static bool dictionaryLoaded = false;
    session_starter::FrameOptions frame;
    frame.width = width;
    frame.height = height;
    frame.loadWordLists = !dictionaryLoaded;
    session_starter::startFrame(1, argv, frame);
    dictionaryLoaded = true;
    session_starter::makeCurrentPlayer("BENCH", 2, 1)->gameHints = 0;
}

// ---------- where a frame's time goes ----------

bool breakdownWanted = false;
std::map<std::string, std::pair<double, int>> imageCost;   // ms per frame and draws, by image

// The session's images by the name the draw log shows.
std::map<std::string, plat::ImageRef> imagesByName() {
    std::map<std::string, plat::ImageRef> byName;
    for (const auto* image : {&paneImage, &boardImage, &boardBlackImage, &infoBarImages, &letterImages, &tileImages,
                              &arrowImages, &pointerImage, &beeImages, &meterImages, &twinkleImage, &hiveImage,
                              &balloonImage, &tickImage, &hintBackImage})
        if (*image) byName[plat::imageName(*image)] = *image;
    for (const auto& background : backgrounds) byName[plat::imageName(background->image)] = background->image;
    return byName;
}

// An image's frame with how it was drawn: blend mode, and whether faded
// (alpha below 1), tinted, scaled or turned.
std::string groupName(const plat::test::DrawCall& call) {
    std::string name = call.image.substr(call.image.find(':') + 1);
    name += " frame " + std::to_string(call.frame) + " blend " + std::to_string(call.blend);
    if (call.alpha < 1) name += " faded";
    if (call.r + call.g + call.b < 3 * 255) name += " tinted";
    if (call.sx != 1 || call.sy != 1) name += " scaled";
    if (call.rotation != 0) name += " turned";
    return name;
}

// Draws the frame's calls again, group by group, each many times over.
void measureImages(const std::vector<plat::test::DrawCall>& calls) {
    const auto byName = imagesByName();
    std::map<std::string, std::vector<plat::test::DrawCall>> groups;
    for (const auto& call : calls)
        if (call.kind == plat::test::DrawKind::Image || call.kind == plat::test::DrawKind::Stretched)
            groups[groupName(call)].push_back(call);
    constexpr int repeats = 20;
    for (const auto& [name, group] : groups) {
        if (group.front().image.empty()) continue;   // text: the glyphs have no names
        auto found = byName.find(group.front().image);
        if (found == byName.end()) continue;
        const auto start = Clock::now();
        for (int k = 0; k < repeats; ++k)
            for (const auto& c : group) {
                plat::setColor(c.r, c.g, c.b);
                plat::setAlpha(c.alpha);
                plat::setBlend(c.blend);
                plat::setRotation(c.rotation);
                plat::setScale(c.sx, c.sy);
                plat::setOrigin(c.ox, c.oy);
                plat::setHandle(found->second, c.hx, c.hy);
                if (c.kind == plat::test::DrawKind::Image)
                    plat::drawImage(found->second, c.x, c.y, c.frame);
                else
                    plat::drawImageStretched(found->second, c.x, c.y, c.w, c.h, c.frame);
            }
        auto& cost = imageCost[name];
        cost.first += msBetween(start, Clock::now()) / repeats;
        cost.second += static_cast<int>(group.size());
    }
    plat::setOrigin(0, 0);
    plat::setRotation(0);
}

// ---------- playing ----------

// Mouse input, one step a frame: move onto a cell, press, release.
std::vector<std::function<void()>> steps;

void queueClick(const Cell& cell) {
    const std::pair<int, int> at = gametest::cellOnScreen(cell);
    steps.push_back([at] { plat::test::injectMouseMove(at.first, at.second); });
    steps.push_back([] { plat::test::injectButton(1, true); });
    steps.push_back([] { plat::test::injectButton(1, false); });
}

// The frames of one word: clicked along the board, submitted, and a bomb
// set off beside it; the frames after the submission are the busy ones.
struct Play {
    std::vector<double> busyFrames;   // ms per busy frame
    std::vector<size_t> drawsPerFrame;
    int wordsLeft = wordsPlayed;
    int busyLeft = 0;
    int framesRun = 0;
    bool counting = false;            // the draw log is on: count, don't time
};

void startWord(Play& play) {
    const auto cells = gametest::findWordOnBoard(3, 8);
    if (cells.empty()) return;
    for (const auto& cell : cells) queueClick(cell);
    queueClick(cells.back());
    steps.push_back([&play] {
        // Submitted on the frame before: its bees fly now. A bomb goes off too.
        detonateBomb(plat::rand(1, 7), plat::rand(1, 6));
        play.busyLeft = busyFramesPerWord;
    });
}

void playSession(Play& play) {
    steps.clear();
    Clock::time_point lastWait{};
    bool timing = false;
    plat::test::onWait([&] {
        const auto now = Clock::now();
        if (timing && !play.counting) play.busyFrames.push_back(msBetween(lastWait, now));
        if (timing && play.counting) {
            play.drawsPerFrame.push_back(plat::test::drawLog().size());
            if (breakdownWanted) measureImages(plat::test::drawLog());
        }
        plat::test::clearDrawLog();
        timing = false;
        if (play.busyLeft > 0) {
            --play.busyLeft;
            timing = true;
        } else if (!steps.empty()) {
            auto step = steps.front();
            steps.erase(steps.begin());
            step();
        } else if (gamePhase == GamePhase::play && countFallingTiles() == 0) {
            // A round long enough that the bench's words never complete it.
            score->goal = 1000000;
            if (play.wordsLeft-- <= 0) session_driver::stopSession();
            startWord(play);
        }
        if (++play.framesRun > frameLimit) session_driver::stopSession();
        lastWait = Clock::now();
    });
    session_driver::playUntilStopped();
    plat::test::onWait({});
    gamePhase = GamePhase::noGame;
    endGameSession();
}

// ---------- the floor ----------

// n plain draws of a 64 x 64 cell with alpha blending, spread over the screen,
// then the present, as a frame of the session does.
double plainFrameMs(size_t n, int frames) {
    const plat::ImageRef image = plat::loadImageStrip(assetPrefix + "graphics\\tilesbkg.png", 64, 64, 0, 17);
    plat::midHandle(image);
    plat::setBlend(3);
    plat::setScale(1, 1);
    plat::setAlpha(1);
    plat::setRotation(0);
    plat::setColor(255, 255, 255);
    std::vector<double> times;
    const int w = plat::displayWidth(), h = plat::displayHeight();
    for (int f = 0; f < frames; ++f) {
        const auto start = Clock::now();
        for (size_t i = 0; i < n; ++i) {
            const float x = static_cast<float>((i * 97) % static_cast<size_t>(w));
            const float y = static_cast<float>((i * 61) % static_cast<size_t>(h));
            plat::drawImage(image, x, y, static_cast<int>(i % 17));
        }
        plat::present();
        times.push_back(msBetween(start, Clock::now()));
    }
    return statsOf(times).median;
}

void runAt(int width, int height) {
    startFrame(width, height);
    plat::seedRnd(4242);
    Play counted;
    counted.counting = true;
    counted.wordsLeft = 3;
    plat::test::setDrawLog(true);
    playSession(counted);
    plat::test::setDrawLog(false);
    size_t draws = 0;
    for (size_t d : counted.drawsPerFrame) draws += d;
    const size_t meanDraws = counted.drawsPerFrame.empty() ? 0 : draws / counted.drawsPerFrame.size();

    startFrame(width, height);
    plat::seedRnd(4242);
    Play timed;
    playSession(timed);
    const Stats frame = statsOf(timed.busyFrames);
    const double floor = plainFrameMs(meanDraws, 200);
    if (breakdownWanted) {
        const double frames = static_cast<double>(counted.drawsPerFrame.size());
        std::vector<std::pair<double, std::string>> costly;
        for (const auto& [name, cost] : imageCost) costly.push_back({cost.first / frames, name});
        std::sort(costly.rbegin(), costly.rend());
        for (size_t i = 0; i < costly.size() && i < 12; ++i)
            std::printf("    %7.3f ms a frame, %5.1f draws: %s\n", costly[i].first,
                        imageCost[costly[i].second].second / frames, costly[i].second.c_str());
        imageCost.clear();
    }
    std::printf("%4d x %-4d  busy frames %4zu  draws/frame %4zu   frame median %6.3f ms  p95 %6.3f  worst %6.3f"
                "   floor %6.3f ms   ratio %.2f\n",
                width, height, timed.busyFrames.size(), meanDraws, frame.median, frame.p95, frame.worst, floor,
                floor > 0 ? frame.median / floor : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    breakdownWanted = argc > 1 && std::strcmp(argv[1], "--images") == 0;
    char folder[] = "/tmp/wordhive-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("XDG_DATA_HOME", folder, 1);
    try {
        runAt(800, 600);
        runAt(1280, 1024);
    } catch (const plat::RuntimeError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return 255;
    }
    return 0;
}
