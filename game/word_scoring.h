// Word scoring: the points of the current word and the honey class of a letter.
#pragma once

#include <cstdint>
#include <string>

void scoreWord();
int32_t letterValue(const std::string& letter);
