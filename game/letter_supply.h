// The letter supply: one queue of pending letters mixed from fill words,
// Buzzword letters and random letters, and the five grid paths along which the
// queue is laid onto the board.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/board.h"

// One grid path: a start cell and 72 moves to neighbouring cells (the last is (0, 0)).
struct mapData {
    int32_t startColumn = 0;
    int32_t startRow = 0;
    std::array<int32_t, 72> columnSteps{};
    std::array<int32_t, 72> rowSteps{};
};

extern std::string letterQueue;                      // pending letters, upper case; "Q" reads "QU"
extern int32_t mapCount;                             // 5 grid paths
extern std::vector<std::shared_ptr<mapData>> maps;   // the grid paths read by loadMaps
extern int32_t consonantCount;                       // consonant tiles on the board at the last randomLetter

void refillLetterQueue();
int32_t pickLetterSource();
std::string randomLetter();
void loadMaps(int32_t count);
void fillBoardAlongMap(int32_t index);
void refillBoardAlongMap(int32_t index);

// True when the path starts on the board and visits all 72 cells once, each move
// to a neighbour, ending with the move (0, 0).
bool isValidGridPath(const mapData& path);
// The path used in place of a damaged one: down column 0, up column 1, and so on.
std::shared_ptr<mapData> serpentinePath();
