// In-game sound: the session's effects on 32 rotating channels, the stings on
// a channel of their own, and the session music with its fades and tempo.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "frontend/menu_sounds.h"   // menuRolloverSound, menuSelectSound: reloaded by the session
#include "platform/platform.h"

constexpr int soundChannelCount = 32;

extern std::array<plat::ChannelRef, soundChannelCount> soundChannels;   // effect channels, allocated per session
extern int32_t effectChannelCursor;   // index of the effect channel used last (0 at set-up)
extern plat::ChannelRef stingChannel; // the stings' own channel
extern float stingVolume;             // current volume of the sting channel

// One handle per effect, named by its file stem under "sounds\".
extern plat::SoundRef highlightSound;
extern plat::SoundRef invalidSound;
extern plat::SoundRef popSound;
extern plat::SoundRef clockTickSound;      // "clocktick": a bomb's last seconds
extern plat::SoundRef stoneFallSound;      // "stonefall"
extern plat::SoundRef wordOkSound;
extern plat::SoundRef wordNotOkSound;
extern plat::SoundRef beeInSound;
extern plat::SoundRef buzzSound;
extern plat::SoundRef confirmSound;
extern plat::SoundRef statsOkSound;
extern plat::SoundRef levelDoneSound;
extern plat::SoundRef gamePauseSound;
extern plat::SoundRef gameUnpauseSound;
extern plat::SoundRef deselectSound;
extern plat::SoundRef badTileSound;
extern plat::SoundRef bonus1Sound;         // a double-letter tile is placed
extern plat::SoundRef bonus2Sound;         // triple letter
extern plat::SoundRef bonus3Sound;         // double word
extern plat::SoundRef bonus4Sound;         // triple word
extern plat::SoundRef bonus1bSound;        // a word is submitted whose best bonus is a double letter
extern plat::SoundRef bonus2bSound;
extern plat::SoundRef bonus3bSound;
extern plat::SoundRef bonus4bSound;
extern plat::SoundRef buzzwordSound;
extern plat::SoundRef timeUpSound;
extern plat::SoundRef tickClockSound;      // "tickclock": a clock tile is placed
extern plat::SoundRef shuffleSound;
extern plat::SoundRef removeBadTileSound;
extern plat::SoundRef clockWindSound;
extern plat::SoundRef yaySound;
extern plat::SoundRef tickSound;           // the goal glow reaches full strength
extern plat::SoundRef noClickSound;
extern plat::SoundRef markSound;
extern plat::SoundRef unmarkSound;
extern std::array<plat::SoundRef, 6> stingSounds;   // "sting1" .. "sting6"; 6 is the game-over sting

// The session music: one track ("music\1.ogg") streamed while the session runs.
class musicObj : public plat::Object {
public:
    std::array<plat::MusicRef, 3> tracks{};   // only track 0 is loaded
    plat::StreamRef stream;                   // null until the first update
    std::array<float, 3> volumes{};           // each track's volume, 0 .. masterVolume
    int32_t currentTrack = 0;
    int32_t targetTrack = 0;
    float masterVolume = 1.0f;                // ceiling of the track volume
    float tempo = 1.0f;                       // the stream's playback-rate multiplier
    float targetTempo = 1.0f;
};

extern std::shared_ptr<musicObj> gameMusic;   // exists from set-up to tear-down

void loadGameSounds();
void allocSoundChannels();
void freeGameSounds();
// sting 0 plays an effect on the next effect channel, sting 1 a sting on the sting channel.
void playSound(const plat::SoundRef& sound, float rate = 1.0f, float pan = 0.0f, int sting = 0);
void fadeStingChannel();
void startGameMusic();
void updateMusic();
void stopGameMusic();
void pauseMusicStream(int paused);
