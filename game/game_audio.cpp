// In-game sound effects, stings and the session music.
#include "game/game_audio.h"

#include <cmath>
#include <string>

#include "frame/app.h"
#include "frame/prefs.h"
#include "frontend/volume_factors.h"
#include "game/buzzword_task.h"
#include "game/session_state.h"

// Loads the session's sounds from one table, plays them on preallocated channels and streams the
// music with a per-frame fade and tempo. Set-up must load the sounds and allocate the channels
// before playSound is used; tear-down walks the same table to drop the handles. Effects rotate
// through soundChannels, while a sting replaces the previous one on stingChannel and follows the
// music volume. Music starts as a bare object with a loaded track: updateMusic creates the stream
// later and thereafter drives its volume, rate and refill.
std::array<plat::ChannelRef, soundChannelCount> soundChannels;
int32_t effectChannelCursor = 0;
plat::ChannelRef stingChannel;
float stingVolume = 0;

plat::SoundRef highlightSound;
plat::SoundRef invalidSound;
plat::SoundRef popSound;
plat::SoundRef clockTickSound;
plat::SoundRef stoneFallSound;
plat::SoundRef wordOkSound;
plat::SoundRef wordNotOkSound;
plat::SoundRef beeInSound;
plat::SoundRef buzzSound;
plat::SoundRef confirmSound;
plat::SoundRef statsOkSound;
plat::SoundRef levelDoneSound;
plat::SoundRef gamePauseSound;
plat::SoundRef gameUnpauseSound;
plat::SoundRef deselectSound;
plat::SoundRef badTileSound;
plat::SoundRef bonus1Sound;
plat::SoundRef bonus2Sound;
plat::SoundRef bonus3Sound;
plat::SoundRef bonus4Sound;
plat::SoundRef bonus1bSound;
plat::SoundRef bonus2bSound;
plat::SoundRef bonus3bSound;
plat::SoundRef bonus4bSound;
plat::SoundRef buzzwordSound;
plat::SoundRef timeUpSound;
plat::SoundRef tickClockSound;
plat::SoundRef shuffleSound;
plat::SoundRef removeBadTileSound;
plat::SoundRef clockWindSound;
plat::SoundRef yaySound;
plat::SoundRef tickSound;
plat::SoundRef noClickSound;
plat::SoundRef markSound;
plat::SoundRef unmarkSound;
std::array<plat::SoundRef, 6> stingSounds;

std::shared_ptr<musicObj> gameMusic;

namespace {

// Ties a file stem to the address of the global handle it fills, so loading and freeing walk one
// list and a new sound needs a single extra row.
struct SoundFile {
    const char* stem;
    plat::SoundRef* handle;
};

// The session's sounds in loading order.
const SoundFile sessionSoundFiles[] = {
    {"highlight", &highlightSound},
    {"invalid", &invalidSound},
    {"pop", &popSound},
    {"clocktick", &clockTickSound},
    {"stonefall", &stoneFallSound},
    {"sting1", &stingSounds[0]},
    {"sting2", &stingSounds[1]},
    {"sting3", &stingSounds[2]},
    {"sting4", &stingSounds[3]},
    {"sting5", &stingSounds[4]},
    {"sting6", &stingSounds[5]},
    {"wordok", &wordOkSound},
    {"wordnotok", &wordNotOkSound},
    {"beein", &beeInSound},
    {"buzz", &buzzSound},
    {"confirm", &confirmSound},
    {"statsok", &statsOkSound},
    {"leveldone", &levelDoneSound},
    {"gamepause", &gamePauseSound},
    {"gameunpause", &gameUnpauseSound},
    {"deselect", &deselectSound},
    {"menurollover", &menuRolloverSound},
    {"menuselect", &menuSelectSound},
    {"badtile", &badTileSound},
    {"bonus1", &bonus1Sound},
    {"bonus2", &bonus2Sound},
    {"bonus3", &bonus3Sound},
    {"bonus4", &bonus4Sound},
    {"bonus1b", &bonus1bSound},
    {"bonus2b", &bonus2bSound},
    {"bonus3b", &bonus3bSound},
    {"bonus4b", &bonus4bSound},
    {"buzzword", &buzzwordSound},
    {"timeup", &timeUpSound},
    {"tickclock", &tickClockSound},
    {"shuffle", &shuffleSound},
    {"removebadtile", &removeBadTileSound},
    {"clockwind", &clockWindSound},
    {"yay", &yaySound},
    {"tick", &tickSound},
    {"noclick", &noClickSound},
    {"mark", &markSound},
    {"unmark", &unmarkSound},
};

constexpr int musicBufferBytes = 44100;
constexpr float musicFadeStep = 0.008f;   // per frame at speed factor 1: 125 frames from 0 to 1
constexpr float tempoStep = 0.05f;
constexpr float hurriedTempo = 1.1f;
constexpr int32_t hurrySeconds = 30;      // the music quickens with this much time left or less

// Missing preferences count as volume 0, which makes playSound silent instead of dereferencing
// null.
int soundLevel() { return prefs ? prefs->soundVolume : 0; }
int musicLevel() { return prefs ? prefs->musicVolume : 0; }

// Stops the channel before freeing it and leaves the reference null, so a second call on the same
// channel does nothing.
void dropChannel(plat::ChannelRef& channel) {
    if (!channel) return;
    plat::stopChannel(channel);
    plat::freeChannel(channel);
    channel.reset();
}

// Moves value toward target by at most step. Float rounding must not cost an
// extra frame: a step that lands within a hair of the target takes it.
float stepToward(float value, float target, double step) {
    const double distance = static_cast<double>(target) - value;
    // Example: from 1.0 toward 1.1 with step 0.05, the first call gives about 1.05. The second
    // finds a distance that rounding may leave just over 0.05, and the 1e-6 margin lets it land on
    // the target exactly.
    if (std::fabs(distance) <= step + 1e-6) return target;
    return static_cast<float>(distance > 0 ? value + step : value - step);
}

}  // namespace

void loadGameSounds() {
    // The stem "pop" becomes "sounds\pop.ogg" behind assetPrefix. The two menu sounds are in the
    // table too, so their shared handles are overwritten here.
    for (const SoundFile& file : sessionSoundFiles) {
        *file.handle = plat::loadSound(assetPrefix + "sounds\\" + file.stem + ".ogg");
    }
}

void allocSoundChannels() {
    for (plat::ChannelRef& channel : soundChannels) {
        dropChannel(channel);
        channel = plat::allocChannel();
    }
    // An earlier sting channel is released first so repeated set-ups never run the mixer out of slots.
    dropChannel(stingChannel);
    stingChannel = plat::allocChannel();
}

void freeGameSounds() {
    // Channels are stopped before the sound handles go, so nothing is still playing from a sound
    // being released. The table's two menu handles become null as well.
    for (plat::ChannelRef& channel : soundChannels) dropChannel(channel);
    dropChannel(stingChannel);
    for (const SoundFile& file : sessionSoundFiles) file.handle->reset();
}

void playSound(const plat::SoundRef& sound, float rate, float pan, int sting) {
    if (sting == 0) {
        // A muted or suspended effect returns before the cursor moves, so it uses up no channel.
        if (soundLevel() <= 0 || plat::appSuspended()) return;
        // The cursor advances before use: after set-up leaves it at 0, the first effect takes
        // channel 1, and after channel 31 it wraps to 0. An effect's channel is thus reused by the
        // 32nd effect after it, whether or not it has finished.
        effectChannelCursor += 1;
        if (effectChannelCursor > soundChannelCount - 1) effectChannelCursor = 0;
        const plat::ChannelRef& channel = soundChannels[static_cast<size_t>(effectChannelCursor)];
        plat::cueSound(channel, sound);
        // Rate, pan and volume are set between cueing and resuming. The channel is reused, so each
        // must be set again or the sound would inherit the previous effect's values.
        plat::setChannelRate(channel, rate);
        plat::setChannelPan(channel, pan);
        plat::setChannelVolume(channel, soundVolumeFactor);
        plat::resumeChannel(channel);
    } else if (sting == 1) {
        // Stings obey the music level, not the effects level, and ignore rate and pan.
        if (musicLevel() <= 0) return;
        plat::cueSound(stingChannel, sound);
        // The start volume is remembered because fadeStingChannel lowers this variable and copies
        // it to the channel.
        stingVolume = musicVolumeFactor;
        plat::setChannelVolume(stingChannel, stingVolume);
        plat::resumeChannel(stingChannel);
    }
}

void fadeStingChannel() {
    if (!plat::channelPlaying(stingChannel)) return;
    // Takes 0.01 per frame at speed factor 1, so a sting at volume 1 is silent after about 100
    // frames. The channel is not stopped at 0.
    stingVolume = static_cast<float>(stingVolume - 0.01 * speedFactor);
    if (stingVolume < 0) stingVolume = 0;
    plat::setChannelVolume(stingChannel, stingVolume);
}

void startGameMusic() {
    // A session left without its tear-down must not leave a second stream playing.
    if (gameMusic) stopGameMusic();
    gameMusic = std::make_shared<musicObj>();
    gameMusic->tracks[0] = plat::loadMusic(assetPrefix + "music\\1.ogg");
    plat::setMusicLoop(gameMusic->tracks[0], true);
    // Starting from 0 makes the music fade in. The ceiling beside it is a copy of the volume
    // factor, and updateMusic reads that copy.
    gameMusic->volumes[0] = 0;
    gameMusic->masterVolume = musicVolumeFactor;
}

void updateMusic() {
    const double s = speedFactor;
    const bool suspended = plat::appSuspended();
    const bool fadeOut = gamePhase == GamePhase::levelComplete || gamePhase == GamePhase::roundSummary ||
                         gameOverReached() || suspended;
    // Suspension drops the volume to 0 in one step; the other fade-out cases lower it gradually.
    // Once the cause is gone, the music climbs again from wherever the volume stands.
    const bool cut = suspended;
    if (!gameMusic) return;
    if (!sessionUpdatesRun()) return;

    musicObj& music = *gameMusic;
    const size_t track = static_cast<size_t>(music.currentTrack);
    // A reference, so the fade is kept in the music object from frame to frame.
    float& v = music.volumes[track];
    if (fadeOut) {
        v = static_cast<float>(v - musicFadeStep * s);
        if (v <= 0 || cut) v = 0;
    } else {
        // The stream is created on the first update that wants music, with its volume set to 0
        // before play so that no loud start is heard.
        if (!music.stream) {
            v = 0;
            music.stream = plat::createStream(music.tracks[track], musicBufferBytes, true);
            plat::streamSetVolume(music.stream, 0);
            plat::streamPlay(music.stream);
        }
        v = static_cast<float>(v + musicFadeStep * s);
        if (v >= music.masterVolume) v = music.masterVolume;
    }
    if (!music.stream) return;

    // The task's timer counts only in TIME TRIAL, so only there does the music quicken.
    if (task && task->timer) {
        // With a limit of 120, tick 89 leaves 31 and keeps tempo 1.0; tick 90 leaves 30 and asks
        // for 1.1. Time gained back above 30 returns the target to 1.0.
        const int32_t secondsLeft = task->timeLimit - plat::ticks(task->timer);
        music.targetTempo = secondsLeft <= hurrySeconds ? hurriedTempo : 1.0f;
    }
    music.tempo = stepToward(music.tempo, music.targetTempo, tempoStep * s);
    plat::streamSetVolume(music.stream, v);
    plat::streamSetRate(music.stream, music.tempo);
    plat::streamRefill(music.stream);
}

void stopGameMusic() {
    if (!gameMusic) return;
    // The stream reads from track 0, so it is stopped and dropped before that track is closed.
    if (gameMusic->stream) {
        plat::streamStop(gameMusic->stream);
        gameMusic->stream.reset();
    }
    plat::closeMusic(gameMusic->tracks[0]);
    gameMusic.reset();
}

void pauseMusicStream(int paused) {
    if (!gameMusic || !gameMusic->stream) return;
    const bool isPaused = plat::streamPaused(gameMusic->stream);
    // The platform call is a toggle, so it is made just when the wanted state differs from the
    // current one; repeating a request changes nothing.
    if ((paused == 1 && !isPaused) || (paused == 0 && isPaused)) plat::streamTogglePause(gameMusic->stream);
}

