// A headless frame ready for a game session: fonts and word lists loaded, a
// current player, and a real session run frame by frame in virtual time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "frontend/player_data.h"
#include "platform/test_api.h"
#include "tests/support/session_driver.h"

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The platform's switches for the run; the default test mode unless a test needs more.
    virtual plat::test::Options startOptions() const { return {}; }
    // Runs a session for the current player; the hook sees each loop frame
    // (from 1), duringSetUp each frame of the set-up's loading screen.
    session_driver::Outcome play(const session_driver::FrameHook& hook, int maxFrames = 6000);

    std::function<void()> duringSetUp;
    std::shared_ptr<playerData> player;
    double forcedSpeed = 1.0;   // set before each frame's updates; 0 lets the loop measure it
};
