// Word scoring: rare letters, long words and multiplier tiles score more.
#include "game/word_scoring.h"

#include <cstring>

#include "frame/formatting.h"
#include "game/word_building.h"

namespace {

// One table of letter groups serves both the score and the bees' honey. scoreWord adds the
// letters' points and letter bonuses, multiplies by 20 and by the word's length, then applies the
// word bonuses. It needs wordValid to be current, since an invalid word or one under three
// characters gets 0 and no text.
struct LetterGroup {
    const char* letters;
    int32_t points;   // per character of the word
    int32_t honey;    // honey class carried by the letter's bee
};

const LetterGroup letterGroups[] = {
    {"AEILNORSTU", 1, 1},
    {"DG", 2, 2},
    {"BCMP", 3, 3},
    {"FHVWY", 4, 4},
    {"K", 5, 5},
    {"JX", 8, 6},
    {"QZ", 10, 7},
};

const LetterGroup* groupOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    // strchr also matches the zero that ends a string, so a zero character has to be turned away
    // before the search.
    if (c < 'A' || c > 'Z') return nullptr;
    for (const auto& group : letterGroups)
        if (std::strchr(group.letters, c)) return &group;
    return nullptr;
}

}  // namespace

void scoreWord() {
    wordPoints = 0;
    if (currentWord.size() >= 3 && wordValid == 1) {
        for (size_t i = 0; i < currentWord.size(); ++i) {
            const LetterGroup* group = groupOf(currentWord[i]);
            int32_t v = group ? group->points : 0;
            wordPoints += v;
            char bonus = i < wordMap.size() ? wordMap[i] : '-';
            if (bonus == '6') wordPoints += v;
            if (bonus == '7') wordPoints += 2 * v;
        }
        // QUIT adds up to 10 + 1 + 1 + 1 = 13, and 13 * 20 * 4 is 1,040. A double letter Q makes
        // the sum 23 and the result 1,840.
        wordPoints *= 20;
        wordPoints *= static_cast<int32_t>(currentWord.size());
        for (char bonus : wordMap)
            if (bonus == '8') wordPoints *= 2;
        for (char bonus : wordMap)
            if (bonus == '9') wordPoints *= 3;
    }
    wordPointsText = wordPoints != 0 ? formatThousands(wordPoints) + " pts" : "";
}

int32_t letterValue(const std::string& letter) {
    // Unlike groupOf, this matches capitals only, so a lower-case letter gives 0.
    if (letter.size() != 1) return 0;
    for (const auto& group : letterGroups)
        for (const char* c = group.letters; *c; ++c)
            if (letter[0] == *c) return group.honey;
    return 0;
}
