// Game hints: one gameplay hint at the start of each round for a player who
// has game hints on, an animated card that holds the game until it is closed;
// and the overlay drawn behind the hint card and behind the pause menu.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

// One hint record of the data table.
struct tHint : plat::Object {
    int modeMask = 0;                      // 1 TIME TRIAL, 2 CLASSIC, 4 FREE PLAY
    int32_t firstFrame = 0;                // first picture cell in "graphics\gamehints.png"
    int32_t frameCount = 0;                // cells in the picture's loop
    std::array<int32_t, 6> durations{};    // ms each cell is shown, by cell
    std::array<std::string, 5> lines;      // text lines, "" for an empty one
};

// The session's hint player: picks, animates, fades and draws the current hint.
struct hintObject : plat::Object {
    plat::ImageRef frames;                 // the current hint's picture cells
    std::shared_ptr<tHint> current;        // the hint shown or fading; null when none
    int32_t index = -1;                    // position of current in the hint list
    int32_t frame = 0;                     // cell being shown
    int32_t frameDeadline = 0;             // clock at which the next cell is due
    float alpha = 0;                       // the card's opacity
    float targetAlpha = 0;                 // 1 while the pop-up holds the game

    virtual ~hintObject() = default;
    virtual void nextHint();
    virtual void update();
    virtual void draw();
};

constexpr int hintCellSize = 128;   // cells of "graphics\gamehints.png", counted row by row

extern std::shared_ptr<hintObject> hintPlayer;          // exists from set-up to tear-down
extern std::vector<std::shared_ptr<tHint>> hintList;    // the session's hints, in table order
extern plat::ImageRef hintPictures;                     // "graphics\gamehints.png", decoded once per session

// Reads the hint records from the data table and decodes the picture strip.
void loadHints();
// Drops the hint list and the decoded pictures (the tear-down).
void freeHints();
void drawHintAndPauseOverlay();
// At the end of a round's fade-in: the next hint pops up for a player with hints on.
void offerHint();
