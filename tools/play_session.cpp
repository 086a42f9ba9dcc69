// Starts one game session for a player with a chosen mode and difficulty,
// in a window or headless (WORDHIVE_VIDEO=headless), and reports how it ended.
//
//   play_session [--mode 1|2|3] [--difficulty 1|2|3] [--name NAME]
//                [--size WIDTHxHEIGHT] [--fullscreen] [--hints 0|1]
//
// Modes: 1 TIME TRIAL, 2 CLASSIC, 3 FREE PLAY. Difficulties: 1 NORMAL, 2 HARD,
// 3 INSANE. Game hints are on, as for a new player, unless --hints 0. The
// platform's WORDHIVE_* switches (input scripts, virtual clock, frame log,
// screenshots) work as for the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/score.h"
#include "platform/platform.h"
#include "tests/support/session_starter.h"

namespace {

struct Arguments {
    int mode = 2;
    int difficulty = 1;
    std::string name = "TESTER";
    int hints = 1;
    session_starter::FrameOptions frame;
};

int parseChoice(const char* text, const char* what) {
    int value = std::atoi(text);
    if (value < 1 || value > 3) {
        std::fprintf(stderr, "play_session: %s must be 1, 2 or 3\n", what);
        std::exit(2);
    }
    return value;
}

void parseSize(const char* text, session_starter::FrameOptions& frame) {
    int width = 0;
    int height = 0;
    if (std::sscanf(text, "%dx%d", &width, &height) != 2 || width < 320 || height < 240) {
        std::fprintf(stderr, "play_session: --size wants WIDTHxHEIGHT, e.g. 1024x768\n");
        std::exit(2);
    }
    frame.width = width;
    frame.height = height;
}

Arguments parseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--mode") == 0 && hasValue) {
            args.mode = parseChoice(argv[++i], "--mode");
        } else if (std::strcmp(argv[i], "--difficulty") == 0 && hasValue) {
            args.difficulty = parseChoice(argv[++i], "--difficulty");
        } else if (std::strcmp(argv[i], "--name") == 0 && hasValue) {
            args.name = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            parseSize(argv[++i], args.frame);
        } else if (std::strcmp(argv[i], "--hints") == 0 && hasValue) {
            args.hints = std::atoi(argv[++i]) == 0 ? 0 : 1;
        } else if (std::strcmp(argv[i], "--fullscreen") == 0) {
            args.frame.windowed = false;
        } else {
            std::fprintf(stderr, "play_session: unknown argument %s\n", argv[i]);
            std::exit(2);
        }
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv);
    plat::runProgram([&] {
        session_starter::startFrame(argc, argv, args.frame);
        session_starter::makeCurrentPlayer(args.name, args.mode, args.difficulty)->gameHints = args.hints;
        session_starter::runSession();
        std::printf("session ended: level %lld, score %lld, quit %d\n", static_cast<long long>(score->level),
                    static_cast<long long>(score->score), static_cast<int>(score->quitRequested));
        plat::endProcess(0);
    });
}
