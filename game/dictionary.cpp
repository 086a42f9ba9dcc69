// Dictionary and Buzzword lists.
//
// The dictionary keeps the file's words in 676 buckets by their first two
// letters. The file is ordered by length and then alphabetically, so each
// bucket is too, and a lookup can binary-search it; a bucket found out of
// order while loading is walked from the start instead.
#include "game/dictionary.h"

#include <algorithm>

#include "frame/app.h"
#include "frame/data_table.h"
#include "frame/formatting.h"
#include "game/current_player.h"
#include "platform/platform.h"

const char* const dictionaryFile = "wordlists\\words-all.txt";
const char* const buzzWordFile = "wordlists\\words-common.txt";
const char* const fillWordFile = "wordlists\\words-fill.txt";

std::array<std::array<std::vector<dctWord>, 26>, 26> dictionaryBuckets;
std::array<std::vector<dctWord>, 10> fillWordLists;
std::array<std::vector<std::shared_ptr<buzzWord>>, 11> buzzWordLists;
int maxWordLength = 15;

namespace {

bool bucketSorted[26][26];

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

bool allCapitals(const std::string& s) { return std::all_of(s.begin(), s.end(), isCapital); }

std::string upperCase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// An embedded word list in one piece ("" when it cannot be opened): the
// dictionary has over a hundred thousand lines.
std::string readWholeList(const char* name) {
    plat::FileRef file = plat::openRead(assetPrefix + name);
    if (!file) return "";
    std::string text(static_cast<size_t>(std::max<int64_t>(0, plat::fileSize(file))), '\0');
    text.resize(plat::readBytes(file, text.data(), text.size()));
    plat::closeFile(file);
    return text;
}

// Every line of a word list, upper-cased, with the characters below 33
// stripped from both ends. Lines end at a line feed and lose their carriage
// returns, as the platform reads text.
template <typename Visit>
void forEachLine(const std::string& text, Visit visit) {
    if (text.empty()) return;
    std::string line;
    size_t begin = 0;
    do {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        line.assign(text, begin, end - begin);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        size_t first = 0, last = line.size();
        while (first < last && static_cast<unsigned char>(line[first]) < 33) ++first;
        while (last > first && static_cast<unsigned char>(line[last - 1]) < 33) --last;
        line.erase(last);
        line.erase(0, first);
        for (char& c : line)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        visit(line);
        begin = end + 1;
    } while (begin < text.size());
}

template <typename Visit>
void readWordList(const char* name, Visit visit) {
    forEachLine(readWholeList(name), visit);
}

// How many lines of the text begin with each pair of letters (case aside,
// after leading blanks): at least as many as go into each dictionary bucket.
std::array<std::array<size_t, 26>, 26> countByFirstLetters(const std::string& text) {
    std::array<std::array<size_t, 26>, 26> counts{};
    auto letter = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' : c >= 'A' && c <= 'Z' ? c - 'A' : -1; };
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] != '\n' && static_cast<unsigned char>(text[at]) < 33) ++at;
        if (at + 1 < text.size()) {
            int a = letter(text[at]), b = letter(text[at + 1]);
            if (a >= 0 && b >= 0) ++counts[a][b];
        }
        size_t end = text.find('\n', at);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return counts;
}

// Order of the file: by length, then by character.
bool comesBefore(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool mayUse(const dctWord& entry) {
    return entry.restricted == 0 || currentAllowsProfanities() == 1;
}

// The bucket a dictionary line goes to, or null when the line is not taken.
std::vector<dctWord>* bucketFor(const std::string& line, int32_t shortest, int32_t longest) {
    int32_t length = static_cast<int32_t>(line.size());
    if (line.empty() || length < shortest || length > longest || line.back() == 'Q') return nullptr;
    // Every word sits in the bucket of its first two letters.
    if (length < 2 || !isCapital(line[0]) || !isCapital(line[1])) return nullptr;
    return &dictionaryBuckets[line[0] - 'A'][line[1] - 'A'];
}

bool isFillWord(const std::string& line) {
    // Fill words go onto the board letter by letter, so only A to Z will do.
    return line.size() >= 3 && line.size() <= 9 && allCapitals(line);
}

}  // namespace

void loadDictionary(int32_t shortest, int32_t longest) {
    for (auto& row : dictionaryBuckets)
        for (auto& bucket : row) bucket = {};
    for (auto& row : bucketSorted)
        for (bool& sorted : row) sorted = true;
    for (int length = 3; length <= 9; ++length) fillWordLists[length] = {};

    // Room for every bucket's words made first: grown word by word, a third
    // of the memory would go to spare room and copies.
    const std::string text = readWholeList(dictionaryFile);
    const auto counts = countByFirstLetters(text);
    for (int a = 0; a < 26; ++a)
        for (int b = 0; b < 26; ++b) dictionaryBuckets[a][b].reserve(counts[a][b]);
    forEachLine(text, [&](std::string& line) {
        auto* bucket = bucketFor(line, shortest, longest);
        if (!bucket) return;
        dctWord entry{line, 0};
        if (line.find('*') != std::string::npos) {
            entry.restricted = 1;
            entry.word.erase(std::remove(entry.word.begin(), entry.word.end(), '*'), entry.word.end());
        }
        if (!bucket->empty() && comesBefore(entry.word, bucket->back().word))
            bucketSorted[line[0] - 'A'][line[1] - 'A'] = false;
        bucket->push_back(std::move(entry));
    });

    readWordList(fillWordFile, [&](const std::string& line) {
        if (isFillWord(line)) fillWordLists[line.size()].push_back(dctWord{line, 0});
    });
}

int isWord(const std::string& text) {
    if (text.size() < 3) return 0;
    std::string word = upperCase(text);
    if (!isCapital(word[0]) || !isCapital(word[1])) return 0;
    int first = word[0] - 'A', second = word[1] - 'A';
    const auto& bucket = dictionaryBuckets[first][second];
    if (bucketSorted[first][second]) {
        auto it = std::lower_bound(bucket.begin(), bucket.end(), word,
                                   [](const dctWord& entry, const std::string& w) {
                                       return comesBefore(entry.word, w);
                                   });
        for (; it != bucket.end() && it->word == word; ++it)
            if (mayUse(*it)) return 1;
        return 0;
    }
    for (const auto& entry : bucket)
        if (entry.word == word && mayUse(entry)) return 1;
    return 0;
}

namespace {

bool isBuzzWordCandidate(const std::string& line) { return line.size() >= 3 && line.size() <= 10 && allCapitals(line); }

// Which of a length's n candidates (in list order) are kept: picks of the
// first top + 1, drawn without repeats, or all of them when too few.
std::vector<bool> pickCandidates(int32_t n, int32_t top, int32_t picks) {
    std::vector<bool> picked(static_cast<size_t>(n), false);
    if (top + 1 <= picks) {
        // Too few candidates to choose from: take them all rather than draw for ever.
        for (int32_t i = 0; i <= top; ++i) picked[i] = true;
        return picked;
    }
    for (int32_t count = 0; count < picks;) {
        int32_t i = plat::rand(0, top);
        if (picked[i]) continue;
        picked[i] = true;
        ++count;
    }
    return picked;
}

}  // namespace

void pickBuzzWords() {
    static const double shares[] = {0.1, 0.5, 1.0};   // NORMAL, HARD, INSANE
    int difficulty = std::clamp(currentDifficulty(), 1, 3);
    double share = shares[difficulty - 1];

    // The candidates are counted first and only the picked ones are made:
    // the list has tens of thousands of words, of which a few dozen stay.
    const std::string text = readWholeList(buzzWordFile);
    std::array<int32_t, 11> counts{};
    forEachLine(text, [&](const std::string& line) {
        if (isBuzzWordCandidate(line)) ++counts[line.size()];
    });
    std::array<std::vector<bool>, 11> picked;
    for (int length = 3; length <= 10; ++length) {
        int32_t n = counts[length];
        int32_t top = std::min(static_cast<int32_t>(n * share), n - 1);
        picked[length] = pickCandidates(n, top, length == 10 ? 20 : length);
    }
    for (auto& list : buzzWordLists) list.clear();
    std::array<int32_t, 11> seen{};
    forEachLine(text, [&](const std::string& line) {
        if (!isBuzzWordCandidate(line) || !picked[line.size()][seen[line.size()]++]) return;
        auto entry = std::make_shared<buzzWord>();
        entry->word = line;
        buzzWordLists[line.size()].push_back(entry);
    });
    assignBuzzWordBonuses();
}

void assignBuzzWordBonuses() {
    restoreData(DataLabel::BuzzwordBonuses);
    for (int length = 3; length <= 10; ++length) {
        auto& list = buzzWordLists[length];
        if (length < 10) {
            // The table holds one bonus per place of the list; a short list takes
            // its own places' bonuses, so the next length's still line up.
            for (int place = 0; place < length; ++place) {
                int32_t bonus = readDataInt();
                if (place < static_cast<int>(list.size())) list[place]->bonusPoints = bonus;
            }
        }
        for (auto& entry : list) {
            if (length == 10) entry->bonusPoints = 100000;
            entry->bonusText = formatThousands(entry->bonusPoints);
        }
    }
}
