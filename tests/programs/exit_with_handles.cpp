// A program that ends by returning from main while globals (and a static made
// during main) still hold one of every platform handle, some of them busy:
// a texture on the open display, a sounding channel, playing and paused
// streams, a running timer, a file being read and one half written.
//   exit_with_handles test|sdl|menu FOLDER
// test: the deterministic test mode; sdl: SDL's dummy video and audio drivers
// (the mixer on SDL's audio thread); menu: the front end's own sound globals.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/prefs.h"
#include "frontend/menu_audio.h"
#include "frontend/volume_factors.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/media_writers.h"

namespace {

struct Handles {
    plat::ImageRef image;
    plat::SoundRef sound;
    plat::ChannelRef sounding, idle;
    plat::MusicRef music;
    plat::StreamRef playing, paused, refilling;
    plat::TimerRef timer;
    plat::FileRef reader, writer;
    // A record that tidies up after itself: platform calls during static destruction.
    ~Handles() {
        plat::stopChannel(sounding);
        plat::streamStop(playing);
        plat::setTicks(timer, 0);
    }
};

Handles early;   // made before main: destroyed after everything the platform made

void fill(Handles& h, const std::string& folder) {
    std::vector<uint8_t> px(16 * 16 * 4, 200);
    h.image = plat::imageFromRGBA(px.data(), 16, 16, 16, 16, plat::DefaultFlags);
    plat::drawImage(h.image, 10, 10);   // its texture now lives on the renderer
    plat::present();
    plat::drawImage(h.image, 20, 20);
    h.sound = plat::loadSound(folder + "/tone.ogg");
    h.sounding = plat::allocChannel();
    plat::cueSound(h.sounding, h.sound);
    plat::resumeChannel(h.sounding);
    h.idle = plat::allocChannel();
    plat::startMusicDevice();
    h.music = plat::loadMusic(folder + "/tone.ogg");
    plat::setMusicLoop(h.music, true);
    h.playing = plat::createStream(h.music, 44100, false);
    plat::streamPlay(h.playing);
    h.paused = plat::createStream(h.music, 44100, false);
    plat::streamPlay(h.paused);
    plat::streamTogglePause(h.paused);
    h.refilling = plat::createStream(h.music, 44100, true);
    plat::streamPlay(h.refilling);
    h.timer = plat::createTimer(30);
    h.reader = plat::openRead(folder + "/tone.ogg");
    h.writer = plat::openWriteAtomic(folder + "/half.bin");
    plat::writeInt(h.writer, 42);
    plat::sleep(50);   // the mixer takes its commands and plays a little
}

void startMenuAudio() {
    registerEmbeddedFiles();
    assetPrefix = plat::embeddedPrefix();
    defaultPrefs();
    musicVolumeFactor = 1;
    speedFactor = 1;
    loadMenuSounds();
    initMenuChannels();
    playMenuSound(menuSelectSound, 1, 0);
    loadTitleMusic();
    updateTitleMusic();   // the title stream starts
    updateTitleMusic();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s test|sdl|menu FOLDER\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1], folder = argv[2];
    if (mode == "sdl") {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("WORDHIVE_MSGBOX", "log", 1);
    } else {
        plat::test::configure({});
    }
    testsupport::writeFile(folder + "/tone.ogg", testsupport::toneOgg(2.0, 440));
    plat::platformStart(argc, argv);
    if (mode == "sdl" && !plat::selectAudioDriver("FreeAudio")) {
        std::fprintf(stderr, "no audio device on SDL's dummy driver\n");
        return 4;
    }
    plat::openDisplay(640, 480, 32, 60, true);
    if (mode == "menu") {
        startMenuAudio();
    } else {
        fill(early, folder);
        static Handles late;   // made during main: destroyed before the globals
        fill(late, folder);
    }
    std::puts("returning from main");
    return 0;
}
