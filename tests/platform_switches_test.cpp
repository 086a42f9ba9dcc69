// Whole-program runs driven by the WORDHIVE_* switches: each test forks a
// child that starts the platform from its environment (as the real program
// does) and runs a small frame loop; the parent checks the exit status and
// the files the run leaves: frame log, draw log, screenshots, captured audio.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input_script.h"
#include "platform/platform.h"
#include "tests/support/media_writers.h"
#include "tests/support/temp_dir.h"

using namespace plat;

namespace {

// Forks, sets up the environment and runs the body in the child, so that platform state and
// switches never touch the test process. The exit status carries the outcome: 0 when the body
// returns, 255 for a RuntimeError, 254 for anything else thrown, -1 when the child did not exit
// normally, and otherwise the status the run itself ended with. Most bodies are frameLoop, which
// is ended from outside by a script's abort, the frame limit or a failed start, or playTone, which
// feeds the captured WAV file. The parent then reads the files left behind, which have to be
// complete by the time the child is gone.
int runChild(const std::map<std::string, std::string>& env, const std::function<void()>& body,
             const std::vector<std::string>& unset = {}) {
    // Output still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        // Runs after the settings above, so a name in both lists ends up unset.
        for (const auto& k : unset) ::unsetenv(k.c_str());
        try {
            body();
        } catch (const RuntimeError& e) {
            std::fprintf(stderr, "%s\n", e.message.c_str());
            ::_exit(255);
        } catch (...) {
            ::_exit(254);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status; -1 matches no status a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A frame loop that never returns: a green square, and a line per frame of
// what the input latches show.
void frameLoop(const std::string& report) {
    static char name[] = "wordhive";
    char* argv[] = {name, nullptr};
    platformStart(1, argv);
    setWindowTitle("Zunda's Wordhive");
    openDisplay(320, 240, 32, 60, true);
    selectAudioDriver("FreeAudio");
    TimerRef frame = createTimer(30);
    FILE* out = std::fopen(report.c_str(), "w");
    for (int n = 1;; ++n) {
        cls();
        setBlend(2);
        setColor(0, 255, 0);
        drawRect(10, 10, 50, 50);
        // Takes one character per frame, so the text "BO" is reported as 66 in one frame and 79 in
        // the next.
        int c = getChar();
        std::fprintf(out, "%d mouse %d %d down %d keyP %d char %d close %d suspended %d\n", n, mouseX(), mouseY(),
                     mouseDown(1), keyHit(80), c, closeRequested(), appSuspended());
        // The loop has no end of its own and never closes the file; lines still buffered when the
        // process ends would be lost.
        std::fflush(out);
        present();
        waitTimer(frame);
    }
}

}  // namespace

TEST(Switches, HeadlessRunFollowsItsScriptAndLogs) {
    testsupport::TempDir dir;
    // Lines without an @ mark belong to the last one given, so "down 1" also happens in frame 2.
    // Input scripted for frame n first shows in report line n + 1: the key of frame 3 is seen in
    // frame 4.
    std::ofstream(dir.file("script.txt")) << "# a scripted session\n"
                                             "@f 2 move 100 120\n"
                                             "down 1\n"
                                             "@f 3 key 80\n"
                                             "text \"BO\"\n"
                                             "shot frame3.png\n"
                                             "@f 4 close\n"
                                             "focus 0\n"
                                             "@f 6 abort 7\n";
    std::map<std::string, std::string> env = {
        {"WORDHIVE_VIDEO", "headless"},        {"WORDHIVE_CLOCK", "virtual"},
        {"WORDHIVE_INPUT_SCRIPT", dir.file("script.txt")},
        {"WORDHIVE_FRAME_LOG", dir.file("frames.log")},
        {"WORDHIVE_DRAW_LOG", dir.file("draws.log")}, {"WORDHIVE_WORKDIR", dir.path()},
        {"WORDHIVE_AUDIO_MAP", "FreeAudio=virtual"},
    };
    int status = runChild(env, [&] { frameLoop(dir.file("report.txt")); });
    // The 7 comes from "abort 7"; frameLoop never returns, so it cannot end with 0.
    EXPECT_EQ(status, 7);
    auto frames = lines(dir.file("frames.log"));
    // The frame that aborts is logged too.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0].rfind("frame 1 ms 1000000 ", 0), 0u) << frames[0];
    // The two draws are the cls and the rectangle.
    EXPECT_NE(frames[0].find("draws 2"), std::string::npos) << frames[0];
    // Compared from "hash" on, because the time earlier in the line differs between frames while
    // the picture does not.
    EXPECT_EQ(frames[0].substr(frames[0].find("hash")), frames[1].substr(frames[1].find("hash")));
    auto report = lines(dir.file("report.txt"));
    // Lines count from 0, so report[2] is frame 3.
    ASSERT_GE(report.size(), 6u);
    EXPECT_EQ(report[2], "3 mouse 100 120 down 1 keyP 0 char 0 close 0 suspended 0");
    EXPECT_EQ(report[3], "4 mouse 100 120 down 1 keyP 1 char 66 close 0 suspended 0");
    // The script has no "up" action, yet after "focus 0" the button reads as released. The second
    // character is still delivered.
    EXPECT_EQ(report[4], "5 mouse 100 120 down 0 keyP 0 char 79 close 1 suspended 1");
    auto draws = lines(dir.file("draws.log"));
    // Six frames of two draws each.
    ASSERT_GE(draws.size(), 12u);
    EXPECT_EQ(draws[1].rfind("0 rect", 0), 0u) << draws[1];
    auto shot = testsupport::readFile(dir.file("frame3.png"));
    // A PNG signature alone is 8 bytes, so the file must hold more than that.
    EXPECT_GT(shot.size(), 8u);
}

TEST(Switches, FrameLimitEndsWithStatusThree) {
    testsupport::TempDir dir;
    // This start is 647 ms below the largest 32-bit value. Forty frames at 30 Hz take about 1333
    // ms, so the clock turns negative during the run and the loop must carry on. The audio driver
    // is set to fail as well, which must not end the run early.
    std::map<std::string, std::string> env = {{"WORDHIVE_VIDEO", "headless"}, {"WORDHIVE_CLOCK", "virtual:2147483000"},
                                              {"WORDHIVE_MAX_FRAMES", "40"},
                                              {"WORDHIVE_FRAME_LOG", dir.file("frames.log")},
                                              {"WORDHIVE_AUDIO_MAP", "FreeAudio=fail"}};
    EXPECT_EQ(runChild(env, [&] { frameLoop(dir.file("report.txt")); }), 3);
    EXPECT_EQ(lines(dir.file("frames.log")).size(), 40u);
}

TEST(Switches, SdlWindowOnTheDummyDriverTakesScreenshots) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("script.txt")) << "@f 2 shot " << dir.file("sdl.png") << "\n@f 3 abort 4\n";
    // SDL's dummy drivers go through the real window and audio code without needing a screen or
    // sound card.
    std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                                              {"WORDHIVE_VSYNC", "0"},
                                              {"WORDHIVE_INPUT_SCRIPT", dir.file("script.txt")},
                                              {"WORDHIVE_FRAME_LOG", dir.file("frames.log")},
                                              {"WORDHIVE_WORKDIR", ""}};
    EXPECT_EQ(runChild(env, [&] { frameLoop(dir.file("report.txt")); }), 4);
    EXPECT_EQ(lines(dir.file("frames.log")).size(), 3u);
    auto png = testsupport::readFile(dir.file("sdl.png"));
    ASSERT_GT(png.size(), 8u);
    // The screenshot is the frame as drawn: decode it and look at the square.
    registerEmbedded("shot", png.data(), png.size());
    ImageRef im = loadImage(embeddedPrefix() + "shot", 0);
    ASSERT_TRUE(im);
    EXPECT_EQ(cellWidth(im), 320);
    PixelView v = lockPixels(im);
    // Pixel (20, 20) lies inside the square, which covers 10 to 59 both ways. Rows are pitch bytes
    // apart and a pixel takes 4 bytes, red first; (100, 100) below lies outside.
    const uint8_t* p = v.rgba + (20 * v.pitch) + 20 * 4;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    const uint8_t* q = v.rgba + (100 * v.pitch) + 100 * 4;
    EXPECT_EQ(q[1], 0);
}

// Starts the platform from the switches and plays a tone on the virtual
// device for half a second of virtual time.
void playTone(const std::vector<uint8_t>& ogg) {
    static char name[] = "wordhive";
    char* argv[] = {name, nullptr};
    platformStart(1, argv);
    selectAudioDriver("FreeAudio");
    registerEmbedded("sounds\\tone.ogg", ogg.data(), ogg.size());
    // Static, so that the sound and the channel are not released when playTone returns and are
    // still there when the process ends.
    static SoundRef s = loadSound(embeddedPrefix() + "sounds\\tone.ogg");
    static ChannelRef ch = allocChannel();
    cueSound(ch, s);
    resumeChannel(ch);
    // The sleep moves the virtual clock, and with it the audio: 500 ms at 44100 Hz is 22050
    // frames.
    plat::sleep(500);
}

std::map<std::string, std::string> wavCaptureSwitches(const testsupport::TempDir& dir) {
    return {{"WORDHIVE_VIDEO", "headless"}, {"WORDHIVE_CLOCK", "virtual"},
            {"WORDHIVE_AUDIO_MAP", "0=virtual"}, {"WORDHIVE_AUDIO_CAPTURE", dir.file("out.wav")}};
}

// The data size the header of a captured WAV file gives, or 0 when no header was written.
uint32_t wavDataBytes(const std::vector<uint8_t>& wav) {
    // A shorter file cannot hold the 44-byte header, and the bytes read below would lie past its
    // end.
    if (wav.size() < 44) return 0;
    // Little-endian: 136, 88, 1, 0 gives 136 + 22528 + 65536 = 88200. The top byte is widened
    // first, as shifting 128 or more by 24 does not fit a signed int.
    return wav[40] | (wav[41] << 8) | (wav[42] << 16) | (uint32_t{wav[43]} << 24);
}

TEST(Switches, CapturedAudioIsAWavFile) {
    testsupport::TempDir dir;
    auto ogg = testsupport::toneOgg(0.2, 440);
    int status = runChild(wavCaptureSwitches(dir), [&] {
        playTone(ogg);
        // Ends the child from inside the body, so closing the audio is up to endProcess; the
        // header checks below show whether it did.
        endProcess(0);
    });
    EXPECT_EQ(status, 0);
    auto wav = testsupport::readFile(dir.file("out.wav"));
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    uint32_t dataBytes = wavDataBytes(wav);
    // Half a second at 4 bytes a frame (two 16-bit channels) is 88200 bytes. The tone lasts only
    // 0.2 s, so the silence after it is captured too.
    EXPECT_EQ(dataBytes, 44100u / 2 * 4);
    EXPECT_EQ(wav.size(), 44u + dataBytes);
    int16_t peak = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2)
        peak = std::max<int16_t>(peak, static_cast<int16_t>(wav[i] | (wav[i + 1] << 8)));
    // Silence would pass the size checks; a high peak shows that the tone itself was mixed.
    EXPECT_GT(peak, 10000);
}

// Whatever the program's body throws ends the process with a message on
// standard error and status 255, and the audio is closed on the way out: the
// captured WAV's header counts every frame mixed.
TEST(Switches, AnythingThrownEndsWithAMessageAndClosedAudio) {
    // A runtime error prints its own text alone. Other standard exceptions get a prefix before
    // their what() text, and a thrown int has no text, so only the prefix is left.
    const struct {
        const char* name;
        std::function<void()> fail;
        std::string message;
    } cases[] = {
        {"runtime error", [] { runtimeError("couldn't read the word list"); }, "couldn't read the word list"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "unexpected error: std::bad_alloc"},
        {"standard exception", [] { throw std::out_of_range("row 9"); }, "unexpected error: row 9"},
        {"anything else", [] { throw 42; }, "unexpected error"},
    };
    auto ogg = testsupport::toneOgg(0.2, 440);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        int status = runChild(wavCaptureSwitches(dir), [&] {
            // Redirected in the child only, so the parent can read the message back. 253 and 252
            // differ from the statuses runChild gives, so a failed redirect or a runProgram that
            // returns can be told apart.
            if (!std::freopen(dir.file("stderr.txt").c_str(), "w", stderr)) ::_exit(253);
            runProgram([&] {
                playTone(ogg);
                c.fail();
            });
            ::_exit(252);   // runProgram ends the process itself
        });
        EXPECT_EQ(status, 255);
        // Compares the whole file, so an extra line on standard error fails as well.
        EXPECT_EQ(lines(dir.file("stderr.txt")), std::vector<std::string>{c.message});
        auto wav = testsupport::readFile(dir.file("out.wav"));
        // The body threw after playTone, so the full half second must be counted although the run
        // ended in an error.
        EXPECT_EQ(wavDataBytes(wav), 44100u / 2 * 4);
        EXPECT_EQ(wav.size(), 44u + wavDataBytes(wav));
    }
}

TEST(Switches, OpeningWithoutADisplayIsAClearError) {
    // SDL knows no driver of this name, so opening the display fails and the child ends with 255.
    std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", "no-such-driver"}, {"WORDHIVE_WORKDIR", ""}};
    EXPECT_EQ(runChild(env, [&] { frameLoop("/dev/null"); }), 255);
}

// With no display SDL would pick its invisible off-screen driver and the game
// would run where nobody can see or stop it (the frame limit ends such a run).
TEST(Switches, NoDisplayAtAllIsAClearErrorNotAnInvisibleGame) {
    // Should a display open after all, the limit ends the run with status 3, so the test fails
    // instead of hanging.
    std::map<std::string, std::string> env = {{"WORDHIVE_WORKDIR", ""}, {"WORDHIVE_MAX_FRAMES", "5"}};
    EXPECT_EQ(runChild(env, [&] { frameLoop("/dev/null"); }, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}), 255);
}

TEST(InputScript, ReaderReportsBadLinesAndKeepsGoodOnes) {
    std::vector<std::string> errors;
    // The four bad lines are the frame number "x", the unknown command, the move with one number
    // and the text without quotes. Blank lines and # notes count neither as actions nor as errors.
    auto actions = detail::parseInputScript(
        "@f 1 move 1 2\n\n# note\nup 1\n@f x key 3\n@ms 500 key 13\nwiggle 1\nmove 1\ntext BOB\ntext \"A B\"\r\n",
        errors);
    ASSERT_EQ(actions.size(), 4u);
    // "up 1" has no mark of its own and takes frame 1 from the line above, across the blank line
    // and the note.
    EXPECT_EQ(actions[1].command, "up");
    EXPECT_EQ(actions[1].at, 1);
    EXPECT_TRUE(actions[2].byTime);
    EXPECT_EQ(actions[2].at, 500);
    // The quotes are taken off, the space inside is kept, and the carriage return at the line's
    // end does no harm.
    EXPECT_EQ(actions[3].args[0], "A B");
    EXPECT_EQ(errors.size(), 4u);
}
