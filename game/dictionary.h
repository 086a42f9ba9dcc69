// The dictionary, the fill words and the session's Buzzwords, from the three
// embedded word lists.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One word of the dictionary or of the fill list. Held by value: the
// dictionary has a couple of hundred thousand of them.
struct dctWord {
    std::string word;     // upper case, without the marker
    int restricted = 0;   // 1 when the file marks the word with "*"
};

struct buzzWord {
    std::string word;          // upper case
    int32_t bonusPoints = 0;
    std::string bonusText;     // bonusPoints with thousands separators
};

extern const char* const dictionaryFile;   // "wordlists\words-all.txt"
extern const char* const buzzWordFile;     // "wordlists\words-common.txt"
extern const char* const fillWordFile;     // "wordlists\words-fill.txt"

// [first letter][second letter], each list in file order.
extern std::array<std::array<std::vector<dctWord>, 26>, 26> dictionaryBuckets;
extern std::array<std::vector<dctWord>, 10> fillWordLists;                       // by length, 3..9
extern std::array<std::vector<std::shared_ptr<buzzWord>>, 11> buzzWordLists;     // by length, 3..10
extern int maxWordLength;                                                         // 15

void loadDictionary(int32_t shortest, int32_t longest);
int isWord(const std::string& text);
void pickBuzzWords();
void assignBuzzWordBonuses();
