// Word records: the five most recent words and the round and game records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

struct recentWord : plat::Object {
    std::string word;         // "Quit": first letter upper case, the rest lower case
    int32_t points = 0;
    std::string pointsText;
};

extern std::vector<std::shared_ptr<recentWord>> recentWords;   // newest first, at most 5

void addRecentWord();
float recentWordAverage();
void updateWordRecords(const std::string& word, int32_t points);
