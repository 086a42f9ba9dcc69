// Menu sounds and the title music.
#include "frontend/menu_audio.h"

#include <cmath>

#include "frame/app.h"
#include "frame/prefs.h"
#include "frontend/menu_engine.h"
#include "frontend/volume_factors.h"

// Plays short menu sounds on a ring of eight channels and runs the title music as a stream with
// volume fades. Channels must be allocated by initMenuChannels and sounds loaded before
// playMenuSound is of use. For the music, loadTitleMusic supplies the source; updateTitleMusic
// then creates the stream when the music level is on, moves its volume and refills it, so it has
// to be called regularly. The stream handle is the shared state: the suspend and pause methods do
// nothing while it is null.
std::array<plat::ChannelRef, 8> menuChannels{};
int32_t menuChannelCursor = 0;
plat::MusicRef titleMusic;
plat::StreamRef titleStream;

namespace {

constexpr int titleBufferBytes = 44100;
constexpr float titleFadeStep = 0.01f;

struct MenuSoundFile {
    plat::SoundRef* sound;
    const char* file;
};

// Loading and freeing both walk this table, so a new menu sound needs only its handle and a row
// here.
const MenuSoundFile menuSoundFiles[] = {
    {&menuRolloverSound, "sounds\\menurollover.ogg"},
    {&menuSelectSound, "sounds\\menuselect.ogg"},
    {&passwordInvalidSound, "sounds\\passwordinvalid.ogg"},
    {&passwordOkSound, "sounds\\passwordok.ogg"},
};

void stopAndFree(plat::ChannelRef& channel) {
    if (!channel) return;
    plat::stopChannel(channel);
    plat::freeChannel(channel);
}

// Tests the current screen, not the requested one, so the music starts to fade only once the menus
// have made the switch.
bool gameRequested() {
    return activeMenu && activeMenu->currentScreen == MenuScreen::gameRequested;
}

}  // namespace

void loadMenuSounds() {
    for (const MenuSoundFile& entry : menuSoundFiles) *entry.sound = plat::loadSound(assetPrefix + entry.file);
}

void initMenuChannels() {
    // Channels from an earlier call are released first; null ones are skipped, so the first call
    // works too.
    for (plat::ChannelRef& channel : menuChannels) {
        stopAndFree(channel);
        channel = plat::allocChannel();
    }
}

void freeMenuSounds() {
    for (plat::ChannelRef& channel : menuChannels) stopAndFree(channel);
    for (const MenuSoundFile& entry : menuSoundFiles) entry.sound->reset();
}

void playMenuSound(const plat::SoundRef& sound, float rate, float pan) {
    if (!prefs || prefs->soundVolume <= 0) return;
    menuChannelCursor += 1;
    // The cursor moves before use and wraps from 7 to 0, so a channel is reused only after the
    // seven others have had their turn.
    if (menuChannelCursor > 7) menuChannelCursor = 0;
    const plat::ChannelRef& channel = menuChannels[static_cast<size_t>(menuChannelCursor)];
    plat::cueSound(channel, sound);
    plat::setChannelRate(channel, rate);
    plat::setChannelPan(channel, pan);
    plat::setChannelVolume(channel, soundVolumeFactor);
    // Resumed last, once rate, pan and volume are in place.
    plat::resumeChannel(channel);
}

void loadTitleMusic() {
    titleMusic = plat::loadMusic(assetPrefix + "music\\title.ogg");
    plat::setMusicLoop(titleMusic, true);
    plat::sleep(100);
}

void freeTitleMusic() {
    if (titleStream) {
        // The stream is made from the music, so it goes first.
        plat::streamStop(titleStream);
        titleStream.reset();
    }
    plat::closeMusic(titleMusic);
    titleMusic.reset();
}

float titleMusicVolume() {
    return plat::streamVolume(titleStream);
}

// Fades in to the music level, follows its changes both ways, fades out while
// a game is being started, and stops once the level is OFF and the fade is over.
void updateTitleMusic() {
    if (!prefs) return;
    if (prefs->musicVolume > 0 && !titleStream && titleMusic) {
        titleStream = plat::createStream(titleMusic, titleBufferBytes, false);
        // Starts silent, so that the steps below produce the fade-in.
        plat::streamSetVolume(titleStream, 0);
        plat::streamPlay(titleStream);
    }
    if (!titleStream) return;
    float v = plat::streamVolume(titleStream);
    const float target = musicVolumeFactor;
    const float step = titleFadeStep * static_cast<float>(speedFactor);
    const bool leaving = gameRequested();
    if (v < target && !leaving) v += step;
    // Not an else: a rise that overshoots is taken back at once. With target 0.5, step 0.01 and v
    // 0.495, v goes to 0.505, back to 0.495, and is then set to exactly 0.5 below.
    if (v > target || leaving) {
        v -= step;
        if (v < 0) v = 0;
    }
    if (!leaving && std::fabs(v - target) < titleFadeStep) v = target;
    plat::streamSetVolume(titleStream, v);
    // The exact comparison works because v is clamped to 0 above. A stream that is silent for a
    // starting game is kept while the level is on; dropping it would make the next call create a
    // new one.
    if (v == 0.0f && prefs->musicVolume == 0 && plat::streamPlaying(titleStream)) {
        plat::streamStop(titleStream);
        titleStream.reset();
    }
    if (titleStream) plat::streamRefill(titleStream);
}

void updateTitleMusicSuspend() {
    if (!titleStream) return;
    const bool paused = plat::streamPaused(titleStream);
    if (plat::appSuspended() && !paused) {
        setTitleMusicPaused(1);
    } else if (!plat::appSuspended() && paused) {
        setTitleMusicPaused(0);
    }
}

// A paused stream stays paused while the music level is OFF.
void setTitleMusicPaused(int pause) {
    if (!prefs || prefs->musicVolume <= 0 || !titleStream) return;
    const bool paused = plat::streamPaused(titleStream);
    // The call flips the state, so it is made only when the wanted state differs from the present
    // one.
    if ((pause == 1 && !paused) || (pause == 0 && paused)) plat::streamTogglePause(titleStream);
}
