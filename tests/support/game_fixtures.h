// Helpers for the word-game rules tests: a headless platform, fixture word
// lists, a session's state as its set-up leaves it, frames of the session's
// own updates, mouse input on board cells, and board set-ups.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/board.h"
#include "platform/test_api.h"
#include "tests/support/board_words.h"

namespace gametest {

// Headless drawing, virtual clock and audio, a fixed seed; a display of w x h
// and the design-space scale for it.
void startPlatform(int32_t seed = 12345, int width = 800, int height = 600);

// Registers text under an embedded name. Files registered before
// registerGameFiles() win over the game's own ones of the same name.
void registerFile(const std::string& name, const std::string& text);
void registerGameFiles();
// Word lines joined with CR LF, as the shipped lists are written.
std::string wordLines(const std::vector<std::string>& words);

// The session's sounds and channels, with the machine-wide volumes at their
// defaults, so every playSound shows in the platform's sound log.
void loadSessionSounds();
// Names of the sounds cued since the last clearSoundLog, in order.
std::vector<std::string> cuedSounds();
// The rate set with each cue, in order.
std::vector<float> cuedRates();

// A 64 x 64 flat-topped hexagon (about 62 x 52, transparent corners), centred,
// masked: the picking shape the tile strip's frame 0 has.
plat::ImageRef hexagonImage();

struct SessionSetup {
    int mode = 2;         // 1 TIME TRIAL, 2 CLASSIC, 3 FREE PLAY
    int difficulty = 1;   // 1 NORMAL, 2 HARD, 3 INSANE
    int mapIndex = 0;     // grid path the first board is laid along
    int allowProfanities = 0;
    bool settle = true;   // run frames until the first board has fallen into place
};

// What the session's set-up leaves for the rules: a player, the Buzzwords, the
// grid paths, a score at level 1, the task, the timers, the board filled along
// a grid path with its hexagons in collision layer 2, the play phase.
void startRules(const SessionSetup& setup = {});

// The usual start of a rules test: startPlatform(seed), the game's own files,
// then startRules(setup).
void startWithGameFiles(const SessionSetup& setup = {}, int32_t seed = 12345);

// One frame of the session loop, drawing left out: the mouse edges, the
// session's own update block while no pause screen holds it, then present
// and wait for the frame timer.
void runFrame();
void runFrames(int n);
// Frames until no tile falls (at most limit); returns the frames run.
int runUntilSettled(int limit = 200);

// Mouse input in window pixels at a cell's centre (as the hexagon was entered).
void moveMouseToCell(int column, int row);
void setButton(int button, bool down);
// Move, let the probe find the cell, press, release: three frames.
void clickCell(int column, int row);
// Click each cell in turn.
void clickCells(const std::vector<Cell>& cells);
// Press the left button on the first cell, drag over the rest, release.
void dragCells(const std::vector<Cell>& cells);

// New tiles in every cell, each standing at its own place, normal and idle,
// holding letterOf(column, row).
void layIdleBoard(const std::function<int32_t(int column, int row)>& letterOf);
// Writes letters into cells ("QU" or "Q" for the Q tile); kinds stay.
void placeLetters(const std::string& word, const std::vector<Cell>& cells);
// A straight run of cells down a column, from (column, row).
std::vector<Cell> columnRun(int column, int row, int length);
// The letters of a column from row 0 to 7 ("." for an empty cell).
std::string columnLetters(int column);
int countKind(int kind);

// Makes a cell a special tile with its timer started as placement starts it.
void makeSpecial(int column, int row, int kind);

// The honey classes of the letters of the current chain, summed.
int chainHoney();
// What arriving bees do with their honey: it reaches the meter.
void deliverHoney(int honey);

}  // namespace gametest
