// Word records: the recent words that steer the threats, and the score's
// longest and best words of the round and of the game.
#include "game/word_records.h"

#include "frame/formatting.h"
#include "game/score.h"
#include "game/word_building.h"

// Submitted words are kept in two ways: a short list of the latest, whose average length helps
// askForNewSpecialTiles decide on threats, and the records held in score. submitWord calls
// addRecentWord while currentWord and wordPoints still hold the word, and updateWordRecords at its
// end, with copies saved before they were cleared.
std::vector<std::shared_ptr<recentWord>> recentWords;

void addRecentWord() {
    auto entry = std::make_shared<recentWord>();
    for (size_t i = 0; i < currentWord.size(); ++i) {
        char c = currentWord[i];
        if (i == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        entry->word += c;
    }
    entry->points = wordPoints;
    entry->pointsText = formatThousands(wordPoints);
    recentWords.insert(recentWords.begin(), entry);
    if (recentWords.size() > 5) recentWords.pop_back();
}

float recentWordAverage() {
    // The average is 0 until five words are stored, and askForNewSpecialTiles places no bomb on
    // that 0. Lengths 3, 4, 5, 3 and 6 give 21 / 5 = 4.2.
    if (recentWords.size() != 5) return 0;
    size_t total = 0;
    for (const auto& entry : recentWords) total += entry->word.size();
    return static_cast<float>(total) / 5.0f;
}

void updateWordRecords(const std::string& word, int32_t points) {
    if (!score) return;
    tScore& s = *score;
    s.gameWordCount += 1;
    s.roundWordCount += 1;
    int32_t level = static_cast<int32_t>(s.level);
    // The comparison is strict, so the earlier word keeps the record on a tie. The points stored
    // with it are this word's own, not the best score.
    if (word.size() > s.gameLongestWord.size()) {
        s.gameLongestWord = word;
        s.gameLongestPoints = points;
        s.gameLongestLevel = level;
        s.gameLongestPointsText = formatThousands(points);
    }
    if (word.size() > s.roundLongestWord.size()) {
        s.roundLongestWord = word;
        s.roundLongestPoints = points;
        s.roundLongestPointsText = formatThousands(points);
    }
    if (points > s.gameBestPoints) {
        s.gameBestWord = word;
        s.gameBestPoints = points;
        s.gameBestLevel = level;
        s.gameBestPointsText = formatThousands(points);
    }
    if (points > s.roundBestPoints) {
        s.roundBestWord = word;
        s.roundBestPoints = points;
        s.roundBestPointsText = formatThousands(points);
    }
}
