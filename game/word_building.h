// Word building by mouse: the chain of selected tiles, the current word and its
// word map, clicks, drags, cut-backs, marks, and the chain rebuild after tiles move.
#pragma once

#include <cstdint>
#include <string>

extern std::string currentWord;      // the chain's letters in order, upper case; a Q tile gives "QU"
extern std::string wordMap;          // one bonus digit ("6".."9") or "-" per character of currentWord
extern int32_t wordPoints;           // points of the current word
extern std::string wordPointsText;   // "1,040 pts", or "" for no points
extern int32_t wordValid;            // 1 when currentWord is a word

void handleTileClick();
void rebuildWordFromSelection();
void rebuildSelection(int withSound);
void appendWordMap(int column, int row);
void removeFromWordMap(int32_t order);
int32_t clearTileMarks();
