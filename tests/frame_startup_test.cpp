// The start-up in-process and as the real program, the "-r" switch, the data
// folder's failures, and the outer loop's frame rate in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/mouse.h"
#include "frame/prefs.h"
#include "frame/startup.h"
#include "frontend/front_end.h"
#include "game/session_state.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"
#include "tests/support/program_run.h"

namespace {

using frametest::prefsBytes;
using frametest::readFile;
using frametest::writeFile;

// Runs the start-up and checks what it leaves behind: the prefs file, the display size, the
// message boxes and the frames presented. Most tests call startup() inside the test process on a
// headless platform, with the data folder moved to a temporary place through WORDHIVE_APPDATA; the
// last ones start the real program and look at its exit status, error text and files. The
// frame-rate tests go on from a finished start-up, calling outerFrame() and moving a virtual clock
// to see how fps and speedFactor follow.
const std::string defaultBytes = prefsBytes(800, 600, 16, 0, 0, 0, 2, 3, 0);

TEST(ResetArgument, OnlyAnExactMatchCounts) {
    const struct {
        std::vector<std::string> arguments;
        bool reset;
    } cases[] = {
        {{"wordhive", "-r"}, true},
        {{"wordhive", "x", "-r", "y"}, true},
        {{"-r"}, true},   // the program's own path is compared too
        {{"wordhive"}, false},
        {{"wordhive", "-R"}, false},
        {{"wordhive", "--r"}, false},
        {{"wordhive", "/r"}, false},
        {{"wordhive", "r"}, false},
        {{"wordhive", "-r "}, false},
        {{"wordhive", "-rr"}, false},
        {{"wordhive", ""}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        std::string joined;
        // The brackets make an empty argument or a trailing space visible in a failure message.
        for (const auto& a : c.arguments) joined += "[" + a + "]";
        EXPECT_EQ(hasResetArgument(c.arguments), c.reset) << joined;
    }
}

// Holds the temporary folder and the platform options. A test that needs other options must change
// them before runStartup(), which is where they are applied.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = frametest::makeTempFolder("startup");
        options = frametest::headlessOptions();
    }

    void TearDown() override {
        // The frame-rate tests install a present hook that captures the fixture, so it must be
        // gone before the fixture is destroyed, even when a test stops early.
        plat::test::onPresent({});
        unsetenv("WORDHIVE_APPDATA");
    }

    std::string folder() const { return base + "Pinemoor/Zunda's Wordhive/"; }
    std::string prefsFile() const { return folder() + "prefs.cfg"; }

    void storePrefs(const std::string& bytes) {
        std::filesystem::create_directories(folder());
        writeFile(prefsFile(), bytes);
    }

    // The start-up in this process, with the data folder under appData.
    void runStartup(std::vector<std::string> arguments, const std::string& appData) {
        // Several tests run the start-up more than once in one process, and values measured by the
        // last run would otherwise carry over.
        fps = 0;   // as in a fresh process
        speedFactor = 1.0;
        setenv("WORDHIVE_APPDATA", appData.c_str(), 1);
        plat::test::configure(options);
        // The program's name goes in before the pointers are taken, because inserting later could
        // move the strings and leave argv dangling.
        arguments.insert(arguments.begin(), "wordhive");
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        // As for main(), argv ends with a null pointer that the count leaves out.
        argv.push_back(nullptr);
        startup(static_cast<int>(arguments.size()), argv.data());
    }
    void runStartup(std::vector<std::string> arguments = {}) { runStartup(std::move(arguments), base); }

    std::string base;
    plat::test::Options options;
};

TEST_F(StartupTest, FreshMachineWritesTheDefaultsAndReachesTheLoop) {
    runStartup();
    EXPECT_EQ(readFile(prefsFile()), defaultBytes);
    // The program spells its folder with backslashes, while folder() in this fixture names the
    // same place with slashes.
    EXPECT_EQ(dataFolder, dataFolderBase + "Pinemoor\\Zunda's Wordhive\\");
    EXPECT_EQ(assetPrefix, plat::embeddedPrefix());
    EXPECT_EQ(plat::displayWidth(), 800);
    EXPECT_EQ(scaleX, 1.0f);
    EXPECT_EQ(gamePhase, GamePhase::noGame);
    ASSERT_TRUE(mouse);
    ASSERT_TRUE(frameTimer);
    EXPECT_EQ(plat::getBlend(), 3);
    // The start-up presents 61 frames by itself. Frames counted after it need the "before" value
    // below as their base.
    EXPECT_EQ(plat::test::presentCount(), 1 + 31 + 29) << "the loading screen's frames";
    EXPECT_TRUE(plat::test::messageBoxes().empty());
    const int before = plat::test::presentCount();
    for (int i = 0; i < 3; ++i) outerFrame();
    EXPECT_EQ(plat::test::presentCount(), before + 3);
}

TEST_F(StartupTest, StoredPrefsAreInForceAndWrittenBack) {
    const std::string stored = prefsBytes(1024, 768, 32, 1, 1, 2, 1, 0, 5);
    const struct {
        const char* label;
        std::vector<std::string> arguments;
        std::string file;
        int32_t width;
        int reset;
    } cases[] = {
        {"no switch", {}, stored, 1024, 0},
        {"-r", {"-r"}, defaultBytes, 800, 1},
        {"-r after others", {"--level", "-r"}, defaultBytes, 800, 1},
        {"-R", {"-R"}, stored, 1024, 0},
        {"r", {"r"}, stored, 1024, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Stored anew for each case, since a run with "-r" has replaced the file with the
        // defaults.
        storePrefs(stored);
        runStartup(c.arguments);
        EXPECT_EQ(readFile(prefsFile()), c.file);
        EXPECT_EQ(prefs->width, c.width);
        EXPECT_EQ(plat::displayWidth(), c.width);
        // The rows after the "-r" ones expect 0 again, so the start-up has to clear the flag as
        // well as set it.
        EXPECT_EQ(resetPrefsRequested, c.reset);
    }
}

TEST_F(StartupTest, DamagedPrefsAreRepairedByTheLastWrite) {
    // Eight of the nine values are out of range and take their defaults, for example music 77
    // becomes 2 and sound -4 becomes 3. The last player index, 2, is kept.
    storePrefs(prefsBytes(4096, 0, 8, 9, 9, 9, 77, -4, 2));
    runStartup();
    EXPECT_EQ(readFile(prefsFile()), prefsBytes(800, 600, 16, 0, 0, 0, 2, 3, 2));
    EXPECT_EQ(plat::displayWidth(), 800);
    EXPECT_EQ(plat::displayHeight(), 600);
}

// Writes fail at every step, yet the start-up shows one box, not one per
// write, and the program goes on to its frames.
TEST_F(StartupTest, UnwritablePrefsShowTheMessageOnceAndCarryOn) {
    const struct {
        const char* label;
        bool prefsIsFolder;   // else the data folder's parent cannot be made
        std::vector<std::string> arguments;
    } cases[] = {
        {"prefs.cfg is a folder", true, {}},
        {"prefs.cfg is a folder, -r", true, {"-r"}},
        {"no data folder", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string appData = base;
        if (c.prefsIsFolder) {
            // A folder under the file's name can be neither read as prefs nor replaced by a
            // rename.
            std::filesystem::create_directories(prefsFile());
        } else {
            writeFile(base + "a-file", "");
            // The base is a regular file, so no folder can be made below it. That failure is not
            // fatal; it shows up when the prefs are saved.
            appData = base + "a-file";
        }
        runStartup(c.arguments, appData);
        EXPECT_EQ(plat::test::messageBoxes(), std::vector<std::string>{"Unable to save config!"});
        EXPECT_EQ(prefs->width, 800);
        for (int i = 0; i < 40; ++i) outerFrame();   // through layouts that save again
        EXPECT_EQ(plat::test::messageBoxes().size(), 1u);
        // Removes the folder standing in for prefs.cfg, so the next case starts clean.
        std::filesystem::remove_all(folder());
    }
}

TEST_F(StartupTest, UncreatableDataFolderIsARuntimeError) {
    // "Pinemoor" exists, so only the inner folder fails. Unlike a missing parent, which ends in a
    // message box, this one throws.
    std::filesystem::create_directories(base + "Pinemoor");
    writeFile(base + "Pinemoor/Zunda's Wordhive", "a file in the way");
    try {
        runStartup();
        FAIL() << "the start-up went on";
    } catch (const plat::RuntimeError& error) {
        EXPECT_EQ(error.message, "couldn't create data folder!");
    }
}

// The outer loop's frame rate: frames of each 250 ms window times four.
class FrameRateTest : public StartupTest {
protected:
    // Runs frames that each take workMs of the clock besides the wait, and
    // notes fps and speedFactor as each frame is presented.
    void runFrames(int frames, int workMs) {
        // The values are noted before the clock moves, so an entry shows what the frame ran with,
        // not the effect of its own work.
        plat::test::onPresent([this, workMs](int) {
            seen.emplace_back(fps, speedFactor);
            if (workMs > 0) plat::test::advanceClock(workMs);
        });
        for (int i = 0; i < frames; ++i) outerFrame();
        plat::test::onPresent({});
    }

    std::vector<std::pair<int32_t, double>> seen;
};

TEST_F(FrameRateTest, FirstFramesRunAtThirty) {
    runStartup();
    EXPECT_EQ(fps, 0);
    // Seven frames at 30 Hz last about 233 ms, less than one 250 ms window. Nothing has been
    // measured yet, and fps shows its starting value of 30.
    runFrames(7, 0);
    for (const auto& [f, s] : seen) {
        EXPECT_EQ(f, 30);
        EXPECT_EQ(s, 1.0);
    }
}

// A window closes at the first frame that reaches 250 ms, and fps is its frame count times four.
// Work of 36 ms needs 7 frames (252 ms), giving 28 and a factor of 30 / 28; 50 ms needs 5, giving
// 20 and 1.5. At 32 fps the factor stays at 1.0 instead of falling below it. Work of 250 or 400 ms
// closes a window with one frame, so 4 fps and 7.5 are the extremes.
TEST_F(FrameRateTest, WindowsGiveTheSpeedFactor) {
    const struct {
        int workMs;
        std::set<int32_t> steadyFps;
        std::set<double> steadyFactors;
    } cases[] = {
        {0, {32}, {1.0}},   // 30 Hz ticks on an exact clock: 8 frames in every window
        {36, {28}, {30.0 / 28}},
        {50, {20}, {1.5}},
        {250, {4}, {7.5}},
        {400, {4}, {7.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("work " + std::to_string(c.workMs) + " ms");
        runStartup();
        seen.clear();
        runFrames(120, c.workMs);
        std::set<int32_t> fpsSeen;
        std::set<double> factorsSeen;
        // The first 60 frames are skipped, so the starting value and the first windows do not
        // count as steady.
        for (size_t i = 60; i < seen.size(); ++i) {
            fpsSeen.insert(seen[i].first);
            factorsSeen.insert(seen[i].second);
        }
        EXPECT_EQ(fpsSeen, c.steadyFps);
        EXPECT_EQ(factorsSeen, c.steadyFactors);
    }
}

TEST_F(FrameRateTest, WindowsCloseAcrossTheClockWrap) {
    // The signed 32-bit clock wraps to negative 4 seconds after this start. The 150 frames take
    // about 5 seconds, so the wrap falls among them, and a window that compared plain times could
    // then fail to close.
    options.clockStart = 2147483647 - 4000;
    runStartup();
    const int32_t startClock = plat::millisecs();
    runFrames(150, 0);
    EXPECT_LT(plat::millisecs(), startClock) << "the clock wrapped during the frames";
    std::set<int32_t> fpsSeen;
    for (size_t i = 30; i < seen.size(); ++i) fpsSeen.insert(seen[i].first);
    EXPECT_EQ(fpsSeen, (std::set<int32_t>{32}));
}

// A game session runs inside one outer frame; without a fresh window after
// it, the next window would count one frame for the minutes it took.
TEST_F(FrameRateTest, ReturningFromASessionStartsAFreshWindow) {
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "with a fresh window" : "without");
        runStartup();
        runFrames(30, 0);
        // Steps to the exact end of a window, where the count is back at 0. A window holds about 8
        // frames here, so 20 tries are enough.
        for (int i = 0; i < 20 && fpsFrameCount != 0; ++i) runFrames(1, 0);
        ASSERT_EQ(fpsFrameCount, 0) << "a window has just closed";
        // Without a restart, the next frame closes a window of 90 seconds with a count of 1: 1 * 4
        // = 4 fps, a factor of 30 / 4 = 7.5.
        plat::test::advanceClock(90000);   // the session
        if (restart) restartFrameRateWindow();
        seen.clear();
        runFrames(30, 0);
        double worst = 0;
        for (const auto& [f, s] : seen) worst = std::max(worst, s);
        if (restart) {
            // Allows a window of 7 frames instead of 8, which gives 28 fps and a factor of about
            // 1.07.
            EXPECT_LE(worst, 30.0 / 28);
        } else {
            EXPECT_EQ(worst, 7.5);
        }
    }
}

// ---- the real program ----

testsupport::ProgramRun runProgram(const std::map<std::string, std::string>& env,
                                   const std::vector<std::string>& arguments) {
    testsupport::ProgramOptions options;
    options.env = env;
    options.arguments = arguments;
    return testsupport::runProgram(options);
}

TEST_F(StartupTest, ProgramWithResetWritesTheDefaultBytes) {
    // The stored values differ from the defaults, so finding the default bytes afterwards proves
    // that the reset wrote them.
    storePrefs(prefsBytes(1024, 768, 32, 1, 1, 2, 1, 0, 5));
    const auto result = runProgram(
        {{"WORDHIVE_APPDATA", base}, {"WORDHIVE_MAX_FRAMES", "70"}, {"WORDHIVE_FRAME_LOG", base + "frames.log"}},
        {"-r"});
    EXPECT_EQ(result.status, 3) << result.stderrText;
    EXPECT_EQ(readFile(prefsFile()), defaultBytes);
    const std::string log = readFile(base + "frames.log");
    // The log has one line per presented frame. The limit of 70 is more than the 61 frames of the
    // in-process start-up, so the run gets past the loading screen.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 70);
}

TEST_F(StartupTest, ProgramEndsWithStatus255WhenTheDataFolderCannotBeMade) {
    std::filesystem::create_directories(base + "Pinemoor");
    writeFile(base + "Pinemoor/Zunda's Wordhive", "a file in the way");
    const auto result = runProgram({{"WORDHIVE_APPDATA", base}, {"WORDHIVE_MAX_FRAMES", "5"}}, {});
    EXPECT_EQ(result.status, 255);
    // The whole error output is compared, so any extra line would fail the test.
    EXPECT_EQ(result.stderrText, "couldn't create data folder!\n");
}

// No display at all (an X server that is not there): a clear message and status 255.
TEST_F(StartupTest, ProgramEndsWithStatus255WhenNoDisplayOpens) {
    const auto result = runProgram({{"WORDHIVE_APPDATA", base},
                                    {"WORDHIVE_VIDEO", "sdl"},
                                    {"SDL_VIDEODRIVER", "x11"},
                                    {"DISPLAY", ":987"},
                                    {"WAYLAND_DISPLAY", ""},
                                    {"WORDHIVE_MAX_FRAMES", "5"}},
                                   {"-r"});
    EXPECT_EQ(result.status, 255);
    // rfind() with position 0 matches only at the start of the text, so this checks the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(result.stderrText.rfind("couldn't open", 0), 0u) << result.stderrText;
    EXPECT_EQ(result.stderrText.back(), '\n');
}

}  // namespace
