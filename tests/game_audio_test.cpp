// The session's effects, stings and music, driven through the virtual mixer:
// its sound log for exact channel commands, its captured output for levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "frame/app.h"
#include "frame/prefs.h"
#include "frontend/player_data.h"
#include "frontend/volume_factors.h"
#include "game/buzzword_task.h"
#include "game/game_audio.h"
#include "game/session_state.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/media_writers.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

namespace {

// The shipped sounds; the music track is made here while it is not among them.
void registerSessionSounds() {
    // SetUp calls this before each test, while the files need registering only once per process,
    // so later calls return here.
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerEmbeddedFiles();
    // Asked after the embedded files are in, so an embedded track is kept and the generated tone
    // fills in only when there is none.
    if (!plat::isEmbedded("music\\1.ogg")) {
        media_fixtures::registerFixture("music\\1.ogg", testsupport::toneOgg(1.0, 220, 2));
    }
}

// Indexed by the level stored in prefs, 0 for OFF up to 3 for full, so both arguments of setLevels
// must lie between 0 and 3.
const float levelFactors[] = {0.0f, 0.33f, 0.66f, 1.0f};

// Writes each level twice, as the stored preference and as its factor, so that the two agree
// whichever one the audio code reads. The prefs object must already exist.
void setLevels(int sound, int music) {
    prefs->soundVolume = sound;
    prefs->musicVolume = music;
    soundVolumeFactor = levelFactors[sound];
    musicVolumeFactor = levelFactors[music];
}

// Returns copies in log order, so a result stays usable after the log is cleared or grows.
std::vector<plat::test::SoundEvent> eventsNamed(const std::string& op) {
    std::vector<plat::test::SoundEvent> found;
    for (const auto& e : plat::test::soundLog()) {
        if (e.op == op) found.push_back(e);
    }
    return found;
}

// The injected change is pumped before returning, so the next call in a test already runs under
// the new focus.
void setFocus(bool focused) {
    plat::test::injectFocus(focused);
    plat::pumpEvents();
}

// Peak of the captured output after letting the mixer run for ms.
float peakOver(int ms) {
    // The result of this first call is dropped: sound from before the measured stretch must not
    // count towards the peak.
    plat::test::audioCapture();
    plat::test::advanceClock(ms);
    plat::pumpEvents();
    float peak = 0;
    // Samples swing to both sides of zero, so the magnitude is compared. With no samples the peak
    // stays 0.
    for (float v : plat::test::audioCapture()) peak = std::max(peak, std::fabs(v));
    return peak;
}

class GameAudioTest : public ::testing::Test {
protected:
    // The audio code works on globals, so each test starts by putting them back: full levels,
    // normal speed, a running game in the play phase and the cursor at 0. The prefs object is made
    // before setLevels writes through it, and the log is cleared last so that tests count only
    // their own commands.
    void SetUp() override {
        plat::test::Options options;
        options.captureAudio = true;
        testsupport::startHeadless(options);
        plat::startMusicDevice();
        assetPrefix = plat::embeddedPrefix();
        registerSessionSounds();
        prefs = std::make_shared<pref>();
        setLevels(3, 3);
        speedFactor = 1.0;
        gamePhase = GamePhase::play;
        pauseState = PauseState::running;
        hintMode = 0;
        loadGameSounds();
        allocSoundChannels();
        effectChannelCursor = 0;
        plat::test::clearSoundLog();
    }

    // A test may already have stopped the music or freed the sounds, and both calls allow that.
    // Focus is given back because some tests end with the window inactive, which would silence the
    // effects of the next one.
    void TearDown() override {
        stopGameMusic();
        freeGameSounds();
        setFocus(true);
    }

    // Runs n music updates without moving the mixer's clock. Fades therefore advance per update,
    // and the expected volumes below are counts of steps, not of milliseconds.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) updateMusic();
    }
    // Needs a started session: gameMusic is null before startGameMusic and after stopGameMusic.
    static float musicVolume() { return gameMusic->volumes[0]; }
};

// Each handle is played as a plain effect, the stings too, and the file named in its cue is
// compared with the expected stem. Two handles swapped at loading would both be non-empty, so
// checking the handle alone would not find them.
TEST_F(GameAudioTest, EverySessionSoundLoadsFromItsOwnFile) {
    const std::pair<const plat::SoundRef*, const char*> handles[] = {
        {&highlightSound, "highlight"}, {&invalidSound, "invalid"}, {&popSound, "pop"},
        {&clockTickSound, "clocktick"}, {&stoneFallSound, "stonefall"}, {&wordOkSound, "wordok"},
        {&wordNotOkSound, "wordnotok"}, {&beeInSound, "beein"}, {&buzzSound, "buzz"},
        {&confirmSound, "confirm"}, {&statsOkSound, "statsok"}, {&levelDoneSound, "leveldone"},
        {&gamePauseSound, "gamepause"}, {&gameUnpauseSound, "gameunpause"}, {&deselectSound, "deselect"},
        {&menuRolloverSound, "menurollover"}, {&menuSelectSound, "menuselect"}, {&badTileSound, "badtile"},
        {&bonus1Sound, "bonus1"}, {&bonus2Sound, "bonus2"}, {&bonus3Sound, "bonus3"},
        {&bonus4Sound, "bonus4"}, {&bonus1bSound, "bonus1b"}, {&bonus2bSound, "bonus2b"},
        {&bonus3bSound, "bonus3b"}, {&bonus4bSound, "bonus4b"}, {&buzzwordSound, "buzzword"},
        {&timeUpSound, "timeup"}, {&tickClockSound, "tickclock"}, {&shuffleSound, "shuffle"},
        {&removeBadTileSound, "removebadtile"}, {&clockWindSound, "clockwind"}, {&yaySound, "yay"},
        {&tickSound, "tick"}, {&noClickSound, "noclick"}, {&markSound, "mark"}, {&unmarkSound, "unmark"},
        {&stingSounds[0], "sting1"}, {&stingSounds[1], "sting2"}, {&stingSounds[2], "sting3"},
        {&stingSounds[3], "sting4"}, {&stingSounds[4], "sting5"}, {&stingSounds[5], "sting6"},
    };
    for (const auto& [handle, stem] : handles) {
        SCOPED_TRACE(stem);
        ASSERT_TRUE(*handle);
        plat::test::clearSoundLog();
        playSound(*handle, 1, 0, 0);
        const auto cues = eventsNamed("cue");
        ASSERT_EQ(cues.size(), 1u);
        // The folder in front and the extension behind make the match exact: without them "tick"
        // would also be found in "clocktick", and "bonus1" in "bonus1b".
        EXPECT_NE(cues[0].sound.find(std::string("sounds\\") + stem + ".ogg"), std::string::npos) << cues[0].sound;
    }
}

TEST_F(GameAudioTest, FreeingDropsSoundsAndChannelsAndSetUpNeverRunsOutOfChannels) {
    // A fresh set-up for each session must not leak mixer slots.
    for (int session = 0; session < 4; ++session) allocSoundChannels();
    // SetUp has allocated once already, so the channels have now been set up five times in a row.
    // A mixer that had run short would show here as an empty handle.
    for (const auto& channel : soundChannels) EXPECT_TRUE(channel);
    EXPECT_TRUE(stingChannel);

    freeGameSounds();
    for (const auto& channel : soundChannels) EXPECT_FALSE(channel);
    EXPECT_FALSE(stingChannel);
    EXPECT_FALSE(highlightSound);
    EXPECT_FALSE(menuSelectSound);
    EXPECT_FALSE(menuRolloverSound);
    for (const auto& sting : stingSounds) EXPECT_FALSE(sting);

    // Late calls after the tear-down are harmless.
    playSound(highlightSound, 1, 0, 0);
    // The last argument picks the sting path, so both ways through playSound are tried with empty
    // handles and no channels.
    playSound(stingSounds[0], 1, 0, 1);
    fadeStingChannel();
}

// An effect needs a sound level above 0 and a focused window. The music level is held at 3 to show
// that it has no say.
TEST_F(GameAudioTest, EffectGates) {
    struct Case {
        int soundLevel;
        bool focused;
        bool plays;
    };
    const Case cases[] = {
        {0, true, false},   // sound OFF: nothing, the cursor stays
        {1, true, true},
        {3, true, true},
        {3, false, false},  // window inactive: effects are not started at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.soundLevel << " focused " << c.focused);
        setLevels(c.soundLevel, 3);
        setFocus(c.focused);
        // Starting at 5 tells the outcomes apart: a played effect moves the cursor to 6, a refused
        // one leaves 5, and a reset would show as 0.
        effectChannelCursor = 5;
        plat::test::clearSoundLog();
        playSound(highlightSound, 1, 0, 0);
        EXPECT_EQ(effectChannelCursor, c.plays ? 6 : 5);
        // The whole log must be empty for a refused effect, so cueing it at volume zero would fail
        // as well.
        EXPECT_EQ(plat::test::soundLog().empty(), !c.plays);
    }
}

TEST_F(GameAudioTest, StingGates) {
    struct Case {
        int soundLevel;
        int musicLevel;
        bool focused;
        bool plays;
    };
    const Case cases[] = {
        {0, 2, true, true},    // the sound level does not matter to stings
        {3, 0, true, false},   // music OFF: no sting
        {3, 1, false, true},   // stings play while the window is inactive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.soundLevel << " music " << c.musicLevel);
        setLevels(c.soundLevel, c.musicLevel);
        setFocus(c.focused);
        plat::test::clearSoundLog();
        playSound(stingSounds[2], 1, 0, 1);
        // Still the value from SetUp: a sting has its own channel and uses up no turn of the
        // effect channels.
        EXPECT_EQ(effectChannelCursor, 0);
        // Resume is the command that makes a cued sound audible, so counting it tells whether the
        // sting really started.
        EXPECT_EQ(eventsNamed("resume").size(), c.plays ? 1u : 0u);
    }
}

// The sound is cued paused so that rate, pan and volume are in place before the first sample is
// heard. Resuming earlier would let its start out with the settings of the channel's previous
// sound.
TEST_F(GameAudioTest, EffectIsCuedPausedThenSetThenResumed) {
    // The two levels differ so that the volume of 0.66 can only have come from the sound level;
    // the music level would give 1.0.
    setLevels(2, 3);
    playSound(popSound, 1.2f, -0.5f, 0);
    const auto& log = plat::test::soundLog();
    ASSERT_EQ(log.size(), 5u);
    const char* const order[] = {"cue", "rate", "pan", "volume", "resume"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log[i].op, order[i]);
        // A command sent to another channel would alter a sound that is already playing there.
        EXPECT_EQ(log[i].channel, log[0].channel);
    }
    EXPECT_FLOAT_EQ(log[1].value, 1.2f);
    EXPECT_FLOAT_EQ(log[2].value, -0.5f);
    EXPECT_FLOAT_EQ(log[3].value, 0.66f);
}

// The cursor moves on before it is used. From 0, the first 31 effects take channels 1 to 31, the
// 32nd wraps to channel 0, and the 33rd lands on channel 1 again, cutting off whatever still plays
// there.
TEST_F(GameAudioTest, ThirtyThirdEffectReusesTheFirstChannel) {
    playSound(highlightSound, 1, 0, 0);
    for (int i = 0; i < 31; ++i) playSound(buzzSound, 1, 0, 0);
    playSound(popSound, 1, 0, 0);
    const auto cues = eventsNamed("cue");
    ASSERT_EQ(cues.size(), 33u);
    std::set<int> firstRound;
    for (size_t i = 0; i < 32; ++i) firstRound.insert(cues[i].channel);
    EXPECT_EQ(firstRound.size(), 32u);
    EXPECT_EQ(cues[32].channel, cues[0].channel);
    EXPECT_NE(cues[32].sound.find("pop"), std::string::npos);
    EXPECT_EQ(effectChannelCursor, 1);   // the first effect of a session plays on channel 1
    EXPECT_TRUE(plat::channelPlaying(soundChannels[1]));
    // The sting channel is none of the effect channels.
    playSound(stingSounds[0], 1, 0, 1);
    EXPECT_EQ(firstRound.count(eventsNamed("cue").back().channel), 0u);
}

TEST_F(GameAudioTest, StingTakesTheMusicLevelAndSetsNoRateOrPan) {
    setLevels(3, 1);
    // The rate of 1.5 and pan of 0.75 are passed only to show that a sting ignores them.
    playSound(stingSounds[0], 1.5f, 0.75f, 1);
    EXPECT_FLOAT_EQ(stingVolume, 0.33f);
    EXPECT_TRUE(eventsNamed("rate").empty());
    EXPECT_TRUE(eventsNamed("pan").empty());
    ASSERT_EQ(eventsNamed("volume").size(), 1u);
    EXPECT_FLOAT_EQ(eventsNamed("volume")[0].value, 0.33f);
}

TEST_F(GameAudioTest, MixedOutputFollowsSoundLevelForEffectsAndMusicLevelForStings) {
    // The loudest sample of a sound played alone at these levels.
    auto peakOf = [](const plat::SoundRef& sound, int sting, int soundLevel, int musicLevel) {
        setLevels(soundLevel, musicLevel);
        playSound(sound, 1, 0, sting);
        const float peak = peakOver(150);
        // The cursor still names the channel the effect has just taken, since it moves before
        // playing and not after.
        plat::stopChannel(sting ? stingChannel : soundChannels[static_cast<size_t>(effectChannelCursor)]);
        // Runs the mixer on after the stop so that no remainder of this sound reaches the next
        // peak.
        peakOver(50);
        return peak;
    };
    // The other level is set the opposite way in each pair. If effects followed the music level,
    // the ratio below would come out near 3 instead of 0.33.
    const float effectLow = peakOf(confirmSound, 0, 1, 3);
    const float effectHigh = peakOf(confirmSound, 0, 3, 1);
    const float stingLow = peakOf(stingSounds[0], 1, 3, 1);
    const float stingHigh = peakOf(stingSounds[0], 1, 1, 3);
    // Guards the divisions below: two silent captures would give a meaningless ratio.
    ASSERT_GT(effectHigh, 0.01f);
    ASSERT_GT(stingHigh, 0.01f);
    EXPECT_NEAR(effectLow / effectHigh, 0.33f, 0.01f);
    EXPECT_NEAR(stingLow / stingHigh, 0.33f, 0.01f);
}

TEST_F(GameAudioTest, StingFadesWhilePlayingAndASecondStingStartsAtFullLevel) {
    setLevels(3, 2);
    fadeStingChannel();   // nothing plays: nothing to fade
    EXPECT_TRUE(eventsNamed("volume").empty());

    playSound(stingSounds[0], 1, 0, 1);
    for (int i = 0; i < 10; ++i) fadeStingChannel();
    // Each call takes off 0.01 times the speed factor: ten calls bring 0.66 down to 0.56, and one
    // more at double speed gives 0.54.
    EXPECT_NEAR(stingVolume, 0.56f, 1e-5f);
    speedFactor = 2.0;
    fadeStingChannel();
    EXPECT_NEAR(stingVolume, 0.54f, 1e-5f);
    EXPECT_FLOAT_EQ(eventsNamed("volume").back().value, stingVolume);

    playSound(stingSounds[5], 1, 0, 1);   // replaces the one still playing
    EXPECT_FLOAT_EQ(stingVolume, 0.66f);
    // A hundred steps of 0.02 would take off 2.0, far more than the 0.66 there is, so the lower
    // limit must hold.
    for (int i = 0; i < 100; ++i) fadeStingChannel();
    EXPECT_EQ(stingVolume, 0.0f);   // never below silence

    plat::test::advanceClock(static_cast<int>(plat::soundSeconds(stingSounds[5]) * 1000) + 100);   // it has ended
    plat::pumpEvents();
    playSound(highlightSound, 1, 0, 0);
    // Counted after the effect has sent its own volume command, so any further one could only come
    // from the fade. An effect playing elsewhere must not pass for a playing sting.
    const size_t volumesBefore = eventsNamed("volume").size();
    fadeStingChannel();
    EXPECT_EQ(eventsNamed("volume").size(), volumesBefore);
}

TEST_F(GameAudioTest, MusicRisesFromSilenceOnTheFirstUpdateToTheMusicLevel) {
    struct Case {
        int musicLevel;
        int framesToTop;
    };
    // The frame counts are the level divided by the step of 0.008, rounded up: 1.0 takes 125, 0.66
    // takes 82.5 and so 83, 0.33 takes 41.25 and so 42.
    const Case cases[] = {{3, 125}, {2, 83}, {1, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicLevel);
        setLevels(3, c.musicLevel);
        plat::test::clearSoundLog();
        startGameMusic();
        EXPECT_FALSE(gameMusic->stream);   // no stream before the first update
        EXPECT_FLOAT_EQ(gameMusic->masterVolume, levelFactors[c.musicLevel]);
        frames(1);
        ASSERT_TRUE(gameMusic->stream);
        EXPECT_EQ(eventsNamed("stream-play").size(), 1u);
        EXPECT_FLOAT_EQ(musicVolume(), 0.008f);
        // With the frame above this makes one fewer than needed. At level 2 that is 82 steps, or
        // 0.656, still under 0.66; the next step would overshoot to 0.664 and is cut to the level
        // exactly.
        frames(c.framesToTop - 2);
        EXPECT_LT(musicVolume(), levelFactors[c.musicLevel]);
        frames(1);
        EXPECT_EQ(musicVolume(), levelFactors[c.musicLevel]);
        EXPECT_EQ(plat::streamVolume(gameMusic->stream), musicVolume());
        frames(10);
        EXPECT_EQ(musicVolume(), levelFactors[c.musicLevel]);
        stopGameMusic();
        EXPECT_FALSE(gameMusic);
    }
}

TEST_F(GameAudioTest, MusicFadesByPhase) {
    struct Case {
        GamePhase phase;
        bool sinks;
    };
    const Case cases[] = {{GamePhase::opening, false},      {GamePhase::play, false},
                          {GamePhase::levelComplete, true}, {GamePhase::roundSummary, true},
                          {GamePhase::nextRound, false},    {GamePhase::shuffle, false},
                          {GamePhase::gameOver, true},      {GamePhase::fadingOut, true},
                          {GamePhase::leaving, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        startGameMusic();
        gamePhase = GamePhase::play;
        // Fifty steps bring the volume to about 0.4, far enough from both ends for a full step up
        // or down to show.
        frames(50);
        const float before = musicVolume();
        gamePhase = c.phase;
        frames(1);
        EXPECT_NEAR(musicVolume(), before + (c.sinks ? -0.008f : 0.008f), 1e-6f);
        stopGameMusic();
    }
}

TEST_F(GameAudioTest, LevelCompleteSinksToSilenceAndTheNextRoundRisesOnTheSameStream) {
    startGameMusic();
    frames(125);
    const plat::StreamRef stream = gameMusic->stream;
    gamePhase = GamePhase::levelComplete;
    // One step short of silence: 125 steps up and 124 down leave about 0.008.
    frames(124);
    EXPECT_GT(musicVolume(), 0.0f);
    frames(1);
    EXPECT_EQ(musicVolume(), 0.0f);
    gamePhase = GamePhase::roundSummary;
    frames(30);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_TRUE(plat::streamPlaying(stream));   // it plays on, silently
    gamePhase = GamePhase::nextRound;
    frames(1);
    EXPECT_FLOAT_EQ(musicVolume(), 0.008f);
    // The same stream and a single stream-play show that the track went on from where it was and
    // did not start over.
    EXPECT_EQ(gameMusic->stream, stream);
    EXPECT_EQ(eventsNamed("stream-play").size(), 1u);
}

// Only the paused state without a hint freezes the fade; a hint shown while paused, or the held
// state, lets it run.
TEST_F(GameAudioTest, MusicUpdatesByPauseState) {
    struct Case {
        PauseState pause;
        int hint;
        bool runs;
    };
    const Case cases[] = {{PauseState::running, 0, true},
                          {PauseState::paused, 0, false},
                          {PauseState::paused, 1, true},
                          {PauseState::held, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pause " << c.pause << " hint " << c.hint);
        startGameMusic();
        // The case before may have left the game paused, which would keep the ten warm-up frames
        // from raising the volume.
        pauseState = PauseState::running;
        hintMode = 0;
        frames(10);
        const float before = musicVolume();
        pauseState = c.pause;
        hintMode = c.hint;
        frames(5);
        EXPECT_NEAR(musicVolume(), c.runs ? before + 5 * 0.008f : before, 1e-5f);
        stopGameMusic();
    }
}

TEST_F(GameAudioTest, FocusLossSilencesAtOnceAndTheMusicRisesAgainAfter) {
    startGameMusic();
    frames(125);
    setFocus(false);
    // A single update goes from full volume to zero, where an ordinary fade would need 125. The
    // way back takes normal steps, so two frames give 0.016.
    frames(1);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(plat::streamVolume(gameMusic->stream), 0.0f);
    setFocus(true);
    frames(2);
    EXPECT_FLOAT_EQ(musicVolume(), 0.016f);
}

TEST_F(GameAudioTest, MasterVolumeIsReachedAtOnceDownwardsAndStepwiseUpwards) {
    startGameMusic();
    frames(125);
    gameMusic->masterVolume = 0.33f;
    // Lowering the ceiling cuts the volume in one update, while raising it only gives room for
    // steps of 0.008, hence 0.338 after the next one.
    frames(1);
    EXPECT_EQ(musicVolume(), 0.33f);
    gameMusic->masterVolume = 0.66f;
    frames(1);
    EXPECT_FLOAT_EQ(musicVolume(), 0.338f);
    gameMusic->masterVolume = 0.0f;   // the music level OFF keeps the stream silent
    frames(3);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_TRUE(plat::streamPlaying(gameMusic->stream));
}

TEST_F(GameAudioTest, MusicSpeedFactorScalesTheSteps) {
    speedFactor = 2.5;
    startGameMusic();
    frames(1);
    EXPECT_FLOAT_EQ(musicVolume(), 0.02f);
    // One step is now 0.008 times 2.5, or 0.02, so 49 frames reach about 0.98.
    frames(48);
    EXPECT_LT(musicVolume(), 1.0f);
    // The fiftieth step should arrive at 1.0; the second frame allows for rounding in the repeated
    // additions.
    frames(2);
    EXPECT_EQ(musicVolume(), 1.0f);
}

TEST_F(GameAudioTest, PauseMusicStreamPausesInPlaceAndResumes) {
    startGameMusic();
    pauseMusicStream(1);   // no stream yet: nothing to pause
    frames(20);
    pauseMusicStream(1);
    // Pausing twice does not nest: the single resume below is enough to set the stream going
    // again.
    pauseMusicStream(1);
    EXPECT_TRUE(plat::streamPaused(gameMusic->stream));
    pauseMusicStream(0);
    EXPECT_FALSE(plat::streamPaused(gameMusic->stream));
    pauseMusicStream(0);
    EXPECT_FALSE(plat::streamPaused(gameMusic->stream));
}

TEST_F(GameAudioTest, SessionEndingBeforeItsFirstUpdateTearsDownCleanly) {
    startGameMusic();
    pauseMusicStream(1);
    stopGameMusic();
    EXPECT_FALSE(gameMusic);
    // From here on there is no gameMusic, and stopping, resuming and updating must each cope with
    // that.
    stopGameMusic();
    pauseMusicStream(0);
    updateMusic();
    EXPECT_TRUE(eventsNamed("stream-play").empty());
}

TEST_F(GameAudioTest, WithoutATaskTimerTheTempoStaysAtOne) {
    task.reset();
    startGameMusic();
    frames(10);
    EXPECT_EQ(gameMusic->tempo, 1.0f);
    EXPECT_EQ(plat::streamRate(gameMusic->stream), 1.0f);
}

// The tempo moves by 0.05 per update towards its target: 1.1 in mode 1 once 30 seconds or fewer
// are left, otherwise 1.0.
TEST_F(GameAudioTest, TimeTrialMusicQuickensInTheBuzzwordsLastThirtySeconds) {
    struct Case {
        int mode;
        bool quickens;
    };
    const Case cases[] = {{1, true}, {2, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        currentPlayer = std::make_shared<playerData>();
        currentPlayer->gameMode = c.mode;
        task = std::make_shared<tTask>();
        task->timer = plat::createTimer(1);
        task->timeLimit = 180;
        startGameMusic();
        // A frame of the loop in which the task's timer counted one more second:
        // the music's update, then the task's time-out check.
        auto secondPasses = [] {
            plat::setTicks(task->timer, plat::ticks(task->timer) + 1);
            updateMusic();
            checkTaskTimeOut();
            return gameMusic->tempo;
        };
        // After 149 seconds of the 180 there are 31 left and the tempo has not moved. The next
        // call leaves 30 and takes the first step.
        for (int second = 1; second <= 149; ++second) ASSERT_EQ(secondPasses(), 1.0f) << second;
        const float at30 = secondPasses();   // 30 seconds left
        const float at29 = secondPasses();
        if (c.quickens) {
            EXPECT_FLOAT_EQ(at30, 1.05f);
            EXPECT_EQ(at29, 1.1f);   // reached over two frames
        } else {
            EXPECT_EQ(at29, 1.0f);
        }
        EXPECT_EQ(plat::streamRate(gameMusic->stream), at29);
        // A clock tile gives time back: the music slows again over two frames.
        plat::setTicks(task->timer, 100);
        // This call counts one more second, to 101, which leaves 79: well outside the last thirty.
        // The tempo goes from 1.1 to 1.05 here and to 1.0 in the next call.
        secondPasses();
        EXPECT_EQ(secondPasses(), 1.0f);
        stopGameMusic();
        // The task and the player are globals, so they are dropped to keep this case's timer out
        // of later tests.
        task.reset();
        currentPlayer.reset();
    }
}

}  // namespace

// ---------- in a real session ----------

namespace {

// Samples the music volume at chosen frames of a played session and checks the values once play
// has returned.
TEST_F(SessionTest, TheSessionsMusicRisesFromItsFirstFrameAndThePauseScreenHoldsItInPlace) {
    prefs->musicVolume = 3;
    musicVolumeFactor = 1.0f;
    // No volume can be -1, so a frame that is never reached, or reached without music, shows up in
    // the checks below.
    float atFirst = -1, beforePause = -1, whilePaused = -1, afterResume = -1;
    bool pausedWhileShown = false, streamAtFirst = false;
    play(
        [&](int frame) {
            // The music has had no update yet at frame 0. After that the frame number equals the
            // number of steps taken: one at frame 1, thirty at frame 30.
            if (frame == 0) return;
            const float v = gameMusic ? gameMusic->volumes[0] : -1;
            if (frame == 1) {
                atFirst = v;
                streamAtFirst = gameMusic && gameMusic->stream;
            }
            if (frame == 30) {
                beforePause = v;
                session_driver::pressKey(80);   // P opens the pause screen
            }
            // Ten frames on, the pause screen has had time to appear, and the second key press
            // closes it again.
            if (frame == 40) {
                whilePaused = v;
                pausedWhileShown = plat::streamPaused(gameMusic->stream);
                session_driver::pressKey(80);
            }
            if (frame == 45) afterResume = v;
        },
        45);
    EXPECT_TRUE(streamAtFirst);
    EXPECT_FLOAT_EQ(atFirst, 0.008f);
    EXPECT_NEAR(beforePause, 30 * 0.008f, 1e-4f);
    EXPECT_TRUE(pausedWhileShown);
    // The key is read before the next frame's update block, so no step was taken.
    EXPECT_EQ(whilePaused, beforePause);
    EXPECT_GT(afterResume, whilePaused);
    // Five frames lie between the second key press and the last sample, so five steps are the most
    // there can be. Closing the screen may use up some of them, which is why a range is checked
    // and not an exact value.
    EXPECT_LE(afterResume, whilePaused + 5 * 0.008f + 1e-4f);
}

}  // namespace
