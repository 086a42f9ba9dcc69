// The whole program in this process: the real start-up, then frames of the
// real outer loop in virtual time, with input given as a player gives it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/menu_engine.h"
#include "frontend/player_data.h"
#include "platform/test_api.h"
#include "tests/support/named_values.h"

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Before start(): the stored preferences and the player file.
    void storePrefs(int32_t music, int32_t sound, int32_t lastPlayer, int windowed = 1);
    // A player for the stored list; a password given here is in the older plain form.
    std::shared_ptr<playerData> addStoredPlayer(const std::string& name, const std::string& password = "");
    void start();

    // Frames of the outer loop; an exit of the process ends them and is kept.
    void frames(int count);
    // Frames until the test holds (true) or the limit is reached (false).
    bool framesUntil(const std::function<bool()>& done, int limit = 300);
    // Until no screen transition runs, the fade-in included.
    void settle();
    // The pointer onto an item of the current screen, then a left click.
    void clickItem(MenuItemId id);
    // The pointer onto an item, then a press and release within one frame (a touchpad tap).
    void tapItem(MenuItemId id);
    void clickAt(int x, int y);
    void moveTo(int x, int y);
    // The pointer onto an item of the current screen.
    void moveToItem(MenuItemId id);
    // Opens a screen through its fade and waits for it.
    void goTo(MenuScreen screen);
    MenuScreen screen() const;

    std::string dataPath(const std::string& file) const;
    int soundCues(const std::string& soundName) const;

    plat::test::Options options;
    std::optional<int> exitCode;   // set when the process ended
    std::string base;
    std::vector<std::shared_ptr<playerData>> storedPlayers;
};
