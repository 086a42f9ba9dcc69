// Start-up of the platform's modules, the end of the process, runtime errors.
#include <SDL.h>
#include <sodium.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "platform/config.h"
#include "platform/services.h"
#include "platform/test_api.h"

namespace plat {

namespace detail {
void startTestSwitches();
void closeTestSwitches();
int takePendingExit();
}

namespace {

bool started = false;
std::vector<std::string>& args = *new std::vector<std::string>;   // never destroyed

void changeWorkingFolder() {
    const char* over = std::getenv("WORDHIVE_WORKDIR");
    if (over) {
        if (over[0] && ::chdir(over) != 0) std::cerr << "cannot change to folder " << over << std::endl;
        return;
    }
    if (detail::config().testMode) return;
    // The program's own folder, where "zunda.ico" lies.
    if (char* base = SDL_GetBasePath()) {
        if (::chdir(base) != 0) std::cerr << "cannot change to folder " << base << std::endl;
        SDL_free(base);
    }
}

// A program that returns from main instead of calling endProcess: the audio
// device's thread stops mixing before the globals still holding sounds and
// streams are destroyed (this runs before their destructors).
void stopAudioAtExit() { detail::shutdownAudio(); }

}  // namespace

void platformStart(int argc, char** argv) {
    args.clear();
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    if (started) return;
    started = true;
    std::atexit(stopAudioAtExit);
    // Ctrl-C and timeouts must end the game, which ignores most close requests;
    // one click on the close box is one request, not two.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!detail::config().testMode) {
        detail::readEnvironment();
        detail::resetClock();
        detail::resetAudio();
    }
    if (SDL_Init(0) != 0) runtimeError(std::string("couldn't start SDL: ") + SDL_GetError());
    if (sodium_init() < 0) runtimeError("couldn't start the password library");
    changeWorkingFolder();
    detail::startTestSwitches();
}

[[noreturn]] void runtimeError(const std::string& message) { throw RuntimeError{message}; }

[[noreturn]] void endProcess(int code) {
    if (detail::config().testMode) {
        detail::takePendingExit();
        throw test::ProcessExit{code};
    }
    detail::shutdownAudio();
    detail::closeTestSwitches();
    detail::shutdownDisplay();
    SDL_Quit();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Nothing is left to save; skipping static destructors avoids tearing down
    // game records against platform state in an undefined order.
    std::_Exit(code);
}

void runProgram(const std::function<void()>& body) {
    // The messages are written straight from what was thrown: after a
    // bad_alloc, building a string may fail again.
    try {
        body();
        return;
    } catch (const test::ProcessExit&) {
        throw;
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "unexpected error: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "unexpected error\n");
    }
    endProcess(255);
}

void collectGarbage() {}

const std::vector<std::string>& commandLine() { return args; }

}  // namespace plat
