// tools/play_session run as a person would run it, headless, with a script of
// key presses and clicks: the game is paused and resumed from the keyboard
// and left through the quit confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/media_writers.h"
#include "tests/support/temp_dir.h"

namespace {

testsupport::CommandRun runTool(const std::string& environment, const std::string& arguments) {
    return testsupport::runCommand(environment + " " WORDHIVE_BINARY_DIR "/tools/play_session " + arguments + " 2>&1");
}

// The loudest 16-bit sample of a captured WAV (its 44-byte header skipped).
int loudestSample(const std::vector<uint8_t>& wav) {
    int loudest = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) {
        int sample = static_cast<int16_t>(wav[i] | (wav[i + 1] << 8));
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

}  // namespace

// The tool sets the volumes as the menus would: the music of the first ten
// seconds of play is heard, before any pause screen.
TEST(PlaySession, TheSessionIsHeard) {
    testsupport::TempDir dir;
    std::string script = "@f 530 abort 3\n";
    ASSERT_TRUE(testsupport::writeFile(dir.file("script.txt"), std::vector<uint8_t>(script.begin(), script.end())));
    std::string environment = "XDG_DATA_HOME=" + dir.path() + " WORDHIVE_VIDEO=headless WORDHIVE_CLOCK=virtual" +
                              " WORDHIVE_SEED=7 WORDHIVE_AUDIO_MAP=FreeAudio=virtual WORDHIVE_AUDIO_CAPTURE=" +
                              dir.file("out.wav") + " WORDHIVE_INPUT_SCRIPT=" + dir.file("script.txt");
    testsupport::CommandRun run = runTool(environment, "--mode 2 --difficulty 1 --hints 0");
    EXPECT_EQ(run.status, 3) << run.output;
    std::vector<uint8_t> wav = testsupport::readFile(dir.file("out.wav"));
    ASSERT_GT(wav.size(), 44u + 44100u * 4);
    EXPECT_GT(loudestSample(wav), 1000);
}

TEST(PlaySession, PausesResumesAndQuitsFromAScript) {
    testsupport::TempDir dir;
    // Presents are counted from the first loading screen; play begins near frame 230.
    std::string script =
        "@f 300 shot " + dir.file("play.png") + "\n"
        "@f 305 key 80\n"
        "@f 310 shot " + dir.file("paused.png") + "\n"
        "@f 315 key 80\n"
        "@f 320 shot " + dir.file("resumed.png") + "\n"
        "@f 325 key 27\n"
        "@f 330 move 190 515\n"   // "Quit Game"
        "@f 332 down 1\n"
        "@f 334 up 1\n"
        "@f 340 shot " + dir.file("quit.png") + "\n"
        "@f 345 move 610 515\n"   // "CONFIRM"
        "@f 347 down 1\n"
        "@f 349 up 1\n"
        "@f 900 abort 3\n";
    ASSERT_TRUE(testsupport::writeFile(dir.file("script.txt"), std::vector<uint8_t>(script.begin(), script.end())));
    std::string environment = "XDG_DATA_HOME=" + dir.path() + " WORDHIVE_VIDEO=headless WORDHIVE_CLOCK=virtual" +
                              " WORDHIVE_SEED=7 WORDHIVE_INPUT_SCRIPT=" + dir.file("script.txt");
    testsupport::CommandRun run = runTool(environment, "--mode 2 --difficulty 1 --hints 0");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("session ended: level 1, score 0, quit 1"), std::string::npos) << run.output;
    // The screens in between, as they were shown.
    for (const char* shot : {"play.png", "paused.png", "resumed.png", "quit.png"}) {
        EXPECT_FALSE(testsupport::readFile(dir.file(shot)).empty()) << shot;
    }
    EXPECT_NE(testsupport::readFile(dir.file("paused.png")), testsupport::readFile(dir.file("resumed.png")));
}

TEST(PlaySession, RefusesUnknownChoices) {
    testsupport::CommandRun run = runTool("WORDHIVE_VIDEO=headless", "--mode 7");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--mode must be 1, 2 or 3"), std::string::npos);
}
