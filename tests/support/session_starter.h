// Starting the application frame and a game session without the front end:
// for the session tests, and for the tools (play_session starts a session
// straight away, screenshots renders review frames) and the frame benchmark.
#pragma once

#include <memory>
#include <string>

#include "frontend/player_data.h"

namespace session_starter {

struct FrameOptions {
    int width = 800;
    int height = 600;
    bool windowed = true;
    bool loadWordLists = true;   // the dictionary, read behind the loading screen
};

// The start-up a session needs, in the start-up's order: embedded files,
// platform, data folder, preferences and the volume factors they give, mouse,
// display and drivers, the loading screen, the word lists, the design-space
// scale.
void startFrame(int argc, char** argv, const FrameOptions& options);

// A new player record, made the current player, playing this mode (1 TIME
// TRIAL, 2 CLASSIC, 3 FREE PLAY) and difficulty (1 NORMAL, 2 HARD, 3 INSANE).
std::shared_ptr<playerData> makeCurrentPlayer(const std::string& name, int mode, int difficulty);

// One session as the front end runs it: no game before, playGame, no game
// after, then the tear-down.
void runSession();

}  // namespace session_starter
