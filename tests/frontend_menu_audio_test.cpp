// Menu sounds, the title music's fades and the honey drips on the running
// front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frame/prefs.h"
#include "frontend/honey_drips.h"
#include "frontend/menu_audio.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_hover.h"
#include "platform/platform.h"
#include "tests/support/front_end_fixture.h"
#include "tests/support/menu_fixture.h"

namespace {

// Each test starts from one stored player and drives the running front end frame by frame. What
// was heard is read back from the platform's sound log, which keeps growing until a test clears
// it.
class MenuAudioTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // Stored before start(), since a front end with no player opens the name-typing screen and
        // not the main menu.
        addStoredPlayer("ANN");
    }

    std::vector<int> cueChannels() const {
        std::vector<int> channels;
        for (const auto& event : plat::test::soundLog()) {
            if (event.op == "cue") channels.push_back(event.channel);
        }
        return channels;
    }

    // The title music's volume after each of n frames.
    std::vector<float> titleVolumes(int n) {
        // A frame without a stream is entered as -1, so entry i stays frame i and the first -1
        // tells when the music was dropped.
        std::vector<float> volumes;
        for (int i = 0; i < n; ++i) {
            frames(1);
            volumes.push_back(titleStream ? titleMusicVolume() : -1.0f);
        }
        return volumes;
    }
};

TEST_F(MenuAudioTest, SoundsTakeTheEightChannelsInTurn) {
    start();
    // Counted from 0, nine sounds step the cursor through eight channels and one more, which
    // leaves it at 1.
    menuChannelCursor = 0;
    for (int i = 0; i < 9; ++i) playMenuSound(menuSelectSound, 1.0f, 0.0f);
    const std::vector<int> channels = cueChannels();
    ASSERT_EQ(channels.size(), 9u);
    EXPECT_EQ(std::set<int>(channels.begin(), channels.begin() + 8).size(), 8u);
    EXPECT_EQ(channels[8], channels[0]) << "the ninth reuses the first one's channel";
    EXPECT_EQ(menuChannelCursor, 1);
    // Guards against a log without volume events, for which the loop would check nothing and pass.
    bool volumeSet = false;
    for (const auto& event : plat::test::soundLog()) {
        if (event.op == "volume") {
            EXPECT_FLOAT_EQ(event.value, 1.0f);   // level HIGH
            volumeSet = true;
        }
    }
    EXPECT_TRUE(volumeSet);
    plat::test::clearSoundLog();
    prefs->soundVolume = 0;
    playMenuSound(menuSelectSound, 1.0f, 0.0f);
    EXPECT_TRUE(cueChannels().empty()) << "nothing plays with the sound OFF";
    // A sound that is OFF leaves the cursor alone, so it uses up no channel.
    EXPECT_EQ(menuChannelCursor, 1);
}

TEST_F(MenuAudioTest, RolloverOnButtonsButNotDuringATransition) {
    start();
    settle();
    MenuItemRef startGame = findMenuItem(MenuItemId::startGame);
    MenuItemRef profile = findMenuItem(MenuItemId::myProfile);
    plat::test::clearSoundLog();
    moveTo(menu_fixture::centreX(*startGame), menu_fixture::centreY(*startGame));
    // Three pixels further is still the same item: the sound belongs to a change of the hovered
    // item, not to pointer movement.
    moveTo(menu_fixture::centreX(*startGame) + 3, menu_fixture::centreY(*startGame));
    EXPECT_EQ(soundCues("menurollover"), 1);
    moveTo(menu_fixture::centreX(*profile), menu_fixture::centreY(*profile));
    EXPECT_EQ(soundCues("menurollover"), 2);
    openMenuScreen(MenuScreen::gameSettings, 0);
    moveTo(menu_fixture::centreX(*startGame), menu_fixture::centreY(*startGame));
    // The hover does follow the pointer during the fade, so the unchanged count below means the
    // sound was held back and not that the button was missed.
    EXPECT_EQ(activeMenu->hoverItem, startGame);
    EXPECT_EQ(soundCues("menurollover"), 2) << "silent while the screen fades";
}

// The music fades in to its level, follows changes of the level both ways
// at 0.01 a frame, and stops once it is OFF and silent.
TEST_F(MenuAudioTest, TitleMusicFollowsTheMusicLevel) {
    start();
    settle();
    // At 0.01 a frame 0.66 takes 66 frames, so 80 are enough; the exact comparison needs the last
    // step to land on the level itself.
    std::vector<float> v = titleVolumes(80);
    EXPECT_EQ(v.back(), 0.66f) << "settles exactly on NORMAL";
    goTo(MenuScreen::gameSettings);
    clickItem(MenuItemId::musicVolume);   // HIGH
    v = titleVolumes(40);
    // Two neighbouring frames are compared, so it does not matter how far the fade had got by the
    // first.
    EXPECT_NEAR(v[1] - v[0], 0.01f, 1e-4f);
    EXPECT_EQ(v.back(), 1.0f);
    clickItem(MenuItemId::musicVolume);   // OFF
    v = titleVolumes(110);
    EXPECT_FALSE(titleStream) << "dropped once silent";
    // From 1.0 down to silence is 100 steps, so the first -1 must be at index 100 or earlier. With
    // no -1 at all the search gives 110 and fails.
    EXPECT_LT(std::find(v.begin(), v.end(), -1.0f) - v.begin(), 101);
    clickItem(MenuItemId::musicVolume);   // LOW: a new stream from silence
    ASSERT_TRUE(titleStream);
    v = titleVolumes(40);
    EXPECT_LT(v[0], 0.05f);
    EXPECT_EQ(v.back(), 0.33f);
}

TEST_F(MenuAudioTest, TitleMusicPausesWhileTheWindowIsInactive) {
    start();
    settle();
    ASSERT_TRUE(titleStream);
    plat::test::injectFocus(false);
    plat::pumpEvents();
    frames(1);
    EXPECT_TRUE(plat::streamPaused(titleStream));
    plat::test::injectFocus(true);
    plat::pumpEvents();
    frames(1);
    EXPECT_FALSE(plat::streamPaused(titleStream));
}

TEST_F(MenuAudioTest, DripsStartAfterTwoSecondsAndStayFive) {
    start();
    std::vector<size_t> counts;
    const int32_t started = lastDripTime;
    std::vector<int32_t> firstAt;
    for (int i = 0; i < 400; ++i) {
        frames(1);
        counts.push_back(honeyDrips->size());
        if (counts.back() > 0 && firstAt.empty()) firstAt.push_back(plat::msDiff(plat::millisecs(), started));
    }
    ASSERT_FALSE(firstAt.empty());
    EXPECT_GT(firstAt[0], 2000);
    EXPECT_LT(firstAt[0], 2100);
    // The assertion on firstAt proves that some count is above zero, so the search stops within
    // the list.
    size_t first = 0;
    while (counts[first] == 0) ++first;
    // If the first drip shows in frame 130, frames 130 to 134 hold 1, 2, 3, 4 and 5; from there on
    // the count stays at 5.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(counts[first + i], i + 1) << "one more each frame";
    for (size_t i = first + 4; i < counts.size(); ++i) EXPECT_EQ(counts[i], 5u) << i;
}

TEST_F(MenuAudioTest, DripStatesAndFades) {
    start();
    honeyDrips->clear();
    lastDripTime = plat::millisecs();   // no new drips for now
    // The script is used up in order: the first value becomes the drip's x, the second its speed.
    plat::test::setRandomScript({100, 0.1});
    addHoneyDrip();
    plat::test::setRandomScript({200, 0.9});
    addHoneyDrip();
    ASSERT_EQ(honeyDrips->size(), 2u);
    updateHoneyDrips();
    const auto slow = honeyDrips->front();
    const auto fast = honeyDrips->back();
    EXPECT_EQ(slow->x, 100);
    EXPECT_EQ(slow->state, 1) << "speed 0.1 thins below 0.1 at once and falls";
    EXPECT_FLOAT_EQ(slow->xScale, 0.1f);
    EXPECT_FLOAT_EQ(slow->alpha, 0.495f);
    EXPECT_EQ(fast->state, 0);
    EXPECT_FLOAT_EQ(fast->alpha, 0.5f);
    dropAllHoneyDrips();
    updateHoneyDrips();
    EXPECT_FLOAT_EQ(fast->alpha, 0.49f) << "sent away: 0.01 a frame";
    for (int i = 0; i < 60; ++i) updateHoneyDrips();
    EXPECT_TRUE(honeyDrips->empty());
    // A clock earlier than the wait's start (it wrapped) lets drips come at once.
    lastDripTime = plat::msAdd(plat::millisecs(), 5000);
    updateHoneyDrips();
    EXPECT_EQ(honeyDrips->size(), 1u);
    // No drip while a game is requested.
    honeyDrips->clear();
    openMenuScreen(MenuScreen::gameRequested, 0);
    updateHoneyDrips();
    EXPECT_TRUE(honeyDrips->empty());
}

}  // namespace
