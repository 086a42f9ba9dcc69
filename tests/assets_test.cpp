// Checks on every file the program carries: each one is embedded under its
// name and each obeys the rules the game relies on (grid paths, word lists,
// font descriptors).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/embedded_files.h"

namespace {

// ---------- the embedded table ----------

const EmbeddedFile* findEmbedded(const std::string& name) {
    for (size_t i = 0; i < embeddedFileCount; ++i) {
        if (name == embeddedFiles[i].name) return &embeddedFiles[i];
    }
    return nullptr;
}

std::string embeddedText(const EmbeddedFile& file) {
    return std::string(reinterpret_cast<const char*>(file.data), file.size);
}

// Files other helpers make land on their own schedule; until one exists its
// checks are skipped rather than failed.
#define REQUIRE_ASSET(var, name)                                      \
    const EmbeddedFile* var = findEmbedded(name);                     \
    if (var == nullptr) GTEST_SKIP() << (name) << " is not made yet"

// ---------- CR LF text ----------

// Splits CR LF text into lines; reports a line end that is not CR LF.
struct CrlfLines {
    std::vector<std::string> lines;
    std::string fault;   // "" when every line ends in CR LF
};

CrlfLines splitCrlf(const std::string& text) {
    CrlfLines out;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            out.fault = "last line has no line end";
            out.lines.push_back(text.substr(start));
            break;
        }
        if (lf == start || text[lf - 1] != '\r') {
            out.fault = "bare LF after line " + std::to_string(out.lines.size() + 1);
            break;
        }
        std::string line = text.substr(start, lf - 1 - start);
        if (line.find('\r') != std::string::npos) {
            out.fault = "stray CR in line " + std::to_string(out.lines.size() + 1);
            break;
        }
        out.lines.push_back(line);
        start = lf + 1;
    }
    return out;
}

// ---------- board geometry ----------

constexpr int kColumns = 9;
constexpr int kRows = 8;

// The six neighbours of a cell as the board defines them: the cells above and
// below, and in the side columns rows r and r+1 from an odd column, r-1 and r
// from an even one. Cells off the board are left out.
std::set<std::pair<int, int>> neighboursOf(int c, int r) {
    int side = (c % 2 == 1) ? 1 : -1;
    std::vector<std::pair<int, int>> all = {
        {c, r - 1}, {c, r + 1}, {c + 1, r}, {c + 1, r + side}, {c - 1, r}, {c - 1, r + side}};
    std::set<std::pair<int, int>> out;
    for (auto [nc, nr] : all) {
        if (nc >= 0 && nc < kColumns && nr >= 0 && nr < kRows) out.insert({nc, nr});
    }
    return out;
}

TEST(BoardNeighbours, MatchTheBoardsExamples) {
    using Cells = std::set<std::pair<int, int>>;
    struct Case {
        int c, r;
        Cells expected;
    };
    const Case cases[] = {
        {0, 0, {{0, 1}, {1, 0}}},
        {1, 0, {{1, 1}, {2, 0}, {2, 1}, {0, 0}, {0, 1}}},
        {4, 3, {{4, 2}, {4, 4}, {5, 3}, {5, 2}, {3, 3}, {3, 2}}},
        {8, 7, {{8, 6}, {7, 7}, {7, 6}}},
        {7, 7, {{7, 6}, {8, 7}, {6, 7}}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(neighboursOf(k.c, k.r), k.expected) << "cell " << k.c << "," << k.r;
    }
}

// ---------- grid paths ----------

struct GridPath {
    int startColumn = 0, startRow = 0;
    std::vector<std::pair<int, int>> moves;   // (column step, row step)
};

GridPath decodeGridPath(const EmbeddedFile& file) {
    GridPath path;
    auto intAt = [&](size_t i) {
        const unsigned char* p = file.data + 4 * i;
        return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                    uint32_t(p[3]) << 24);
    };
    size_t count = file.size / 4;
    if (count >= 2) {
        path.startColumn = intAt(0);
        path.startRow = intAt(1);
    }
    for (size_t i = 2; i + 1 < count; i += 2) path.moves.push_back({intAt(i), intAt(i + 1)});
    return path;
}

struct GridCase {
    const char* name;
    int startColumn, startRow;
};
const GridCase kGridCases[] = {
    {"grids\\1.map", 3, 4}, {"grids\\2.map", 5, 5}, {"grids\\3.map", 0, 4},
    {"grids\\4.map", 2, 5}, {"grids\\5.map", 6, 5},
};

TEST(GridPaths, VisitEveryCellOnceThroughNeighbours) {
    for (const GridCase& g : kGridCases) {
        SCOPED_TRACE(g.name);
        const EmbeddedFile* file = findEmbedded(g.name);
        ASSERT_NE(file, nullptr);
        // Exactly 146 integers: the loader reads pairs up to the end of the file.
        ASSERT_EQ(file->size, 146u * 4u);
        GridPath path = decodeGridPath(*file);
        EXPECT_EQ(path.startColumn, g.startColumn);
        EXPECT_EQ(path.startRow, g.startRow);
        ASSERT_EQ(path.moves.size(), 72u);
        EXPECT_EQ(path.moves[71], std::make_pair(0, 0));

        std::set<std::pair<int, int>> visited = {{path.startColumn, path.startRow}};
        int c = path.startColumn, r = path.startRow;
        for (int i = 0; i < 71; ++i) {
            auto [dc, dr] = path.moves[i];
            ASSERT_TRUE(neighboursOf(c, r).count({c + dc, r + dr}))
                << "move " << i << " (" << dc << "," << dr << ") from " << c << "," << r;
            c += dc;
            r += dr;
            ASSERT_TRUE(visited.insert({c, r}).second) << "cell " << c << "," << r << " twice";
        }
        EXPECT_EQ(visited.size(), 72u);
    }
}

TEST(GridPaths, FifthMirrorsFourth) {
    const EmbeddedFile* four = findEmbedded("grids\\4.map");
    const EmbeddedFile* five = findEmbedded("grids\\5.map");
    ASSERT_NE(four, nullptr);
    ASSERT_NE(five, nullptr);
    GridPath a = decodeGridPath(*four), b = decodeGridPath(*five);
    EXPECT_EQ(b.startColumn, 8 - a.startColumn);
    EXPECT_EQ(b.startRow, a.startRow);
    ASSERT_EQ(a.moves.size(), b.moves.size());
    for (size_t i = 0; i < a.moves.size(); ++i) {
        EXPECT_EQ(b.moves[i], std::make_pair(-a.moves[i].first, a.moves[i].second)) << "move " << i;
    }
}

// ---------- word lists ----------

int letterPoints(char ch) {
    static const std::map<char, int> table = [] {
        std::map<char, int> t;
        const std::pair<const char*, int> groups[] = {
            {"aeilnorstu", 1}, {"dg", 2}, {"bcmp", 3}, {"fhvwy", 4}, {"k", 5}, {"jx", 8}, {"qz", 10},
        };
        for (auto [letters, points] : groups) {
            for (const char* p = letters; *p; ++p) t[*p] = points;
        }
        return t;
    }();
    return table.at(ch);
}

int wordPoints(const std::string& word) {
    int sum = 0;
    for (char ch : word) sum += letterPoints(ch);
    return sum;
}

bool allLowerLetters(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

// A Q tile always reads QU: a q with no u after it cannot be built.
bool hasUnbuildableQ(const std::string& word) {
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == 'q' && (i + 1 == word.size() || word[i + 1] != 'u')) return true;
    }
    return false;
}

std::string upper(std::string s) {
    for (char& ch : s) {
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    }
    return s;
}

// What the dictionary loader keeps of a line: upper-cased, trimmed of
// characters below 33, 3-15 characters with the marker, not ending in Q.
struct LoadedWord {
    bool kept = false;
    bool restricted = false;
    std::string word;
};

LoadedWord loadDictionaryLine(const std::string& line) {
    std::string s = upper(line);
    while (!s.empty() && static_cast<unsigned char>(s.back()) < 33) s.pop_back();
    size_t first = 0;
    while (first < s.size() && static_cast<unsigned char>(s[first]) < 33) ++first;
    s = s.substr(first);
    LoadedWord out;
    if (s.size() < 3 || s.size() > 15 || s.back() == 'Q') return out;
    out.kept = true;
    out.restricted = s.find('*') != std::string::npos;
    s.erase(std::remove(s.begin(), s.end(), '*'), s.end());
    out.word = s;
    return out;
}

std::vector<std::string> wordListLines(const char* name) {
    const EmbeddedFile* file = findEmbedded(name);
    if (file == nullptr) {
        ADD_FAILURE() << name << " is not embedded";
        return {};
    }
    CrlfLines split = splitCrlf(embeddedText(*file));
    EXPECT_EQ(split.fault, "") << name;
    return split.lines;
}

// The words a player who does not allow profanities can make.
std::set<std::string> unrestrictedDictionary() {
    std::set<std::string> words;
    for (const std::string& line : wordListLines("wordlists\\words-all.txt")) {
        LoadedWord w = loadDictionaryLine(line);
        if (w.kept && !w.restricted) words.insert(w.word);
    }
    return words;
}

TEST(WordLists, DictionaryLinesAreWordsByLengthThenAlphabet) {
    std::vector<std::string> lines = wordListLines("wordlists\\words-all.txt");
    ASSERT_GT(lines.size(), 50000u);
    std::pair<size_t, std::string> previous{0, ""};
    int restricted = 0, restrictedOf15 = 0;
    for (const std::string& line : lines) {
        bool marked = !line.empty() && line.back() == '*';
        std::string word = marked ? line.substr(0, line.size() - 1) : line;
        ASSERT_TRUE(allLowerLetters(word)) << "line \"" << line << "\"";
        ASSERT_GE(word.size(), 3u) << line;
        ASSERT_LE(word.size(), 15u) << line;
        std::pair<size_t, std::string> key{word.size(), word};
        ASSERT_LT(previous, key) << "\"" << line << "\" out of order or repeated";
        previous = key;
        if (marked) {
            ++restricted;
            if (word.size() == 15) ++restrictedOf15;
        }
    }
    EXPECT_GT(restricted, 20);
    // Its marker makes it 16 characters, so the loader drops it.
    EXPECT_EQ(restrictedOf15, 1);
}

TEST(WordLists, DictionaryHoldsTheWordsTheLoaderMustDrop) {
    std::set<std::string> lines;
    for (const std::string& line : wordListLines("wordlists\\words-all.txt")) lines.insert(line);
    for (const char* word : {"suq", "tranq", "umiaq"}) {
        EXPECT_TRUE(lines.count(word)) << word;
        EXPECT_FALSE(loadDictionaryLine(word).kept) << word;
    }
}

TEST(WordLists, RestrictedWordsAreMarkedAndOthersPlayable) {
    std::map<std::string, bool> restricted;   // word -> marked
    for (const std::string& line : wordListLines("wordlists\\words-all.txt")) {
        LoadedWord w = loadDictionaryLine(line);
        if (w.kept) restricted[w.word] = w.restricted;
    }
    const std::pair<const char*, bool> cases[] = {
        {"FUCK", true}, {"SHIT", true}, {"CUNT", true}, {"BITCH", true},
        {"CAT", false}, {"QUEEN", false}, {"SQUARE", false}, {"QUIT", false},
        // Everyday words that merely contain a profanity stay playable.
        {"HONEY", false}, {"ASSESS", false}, {"COCKPIT", false}, {"SCRAP", false},
    };
    for (auto [word, marked] : cases) {
        ASSERT_TRUE(restricted.count(word)) << word;
        EXPECT_EQ(restricted[word], marked) << word;
    }
}

// Buzzword candidates come in blocks by length, each from the cheapest letters up.
TEST(WordLists, CommonWordsInLengthBlocksByLetterPoints) {
    std::vector<std::string> lines = wordListLines("wordlists\\words-common.txt");
    ASSERT_FALSE(lines.empty());
    std::set<std::string> dictionary = unrestrictedDictionary();
    std::set<std::string> seen;
    std::tuple<size_t, int, std::string> previous{0, 0, ""};
    for (const std::string& word : lines) {
        ASSERT_TRUE(allLowerLetters(word)) << "line \"" << word << "\"";
        ASSERT_GE(word.size(), 3u) << word;
        ASSERT_LE(word.size(), 10u) << word;
        EXPECT_FALSE(hasUnbuildableQ(word)) << word;
        // Submission checks the dictionary before the Buzzword, so a
        // candidate outside it (or restricted) could never be made.
        EXPECT_TRUE(dictionary.count(upper(word))) << word << " is not a playable word";
        EXPECT_TRUE(seen.insert(word).second) << word << " twice";
        std::tuple<size_t, int, std::string> key{word.size(), wordPoints(word), word};
        ASSERT_LT(previous, key) << word << " out of order";
        previous = key;
    }
}

// The easy difficulty draws from the first tenth of each block, and needs
// at least as many distinct words there as it picks.
TEST(WordLists, CommonWordsEnoughForEveryDifficulty) {
    std::map<size_t, int> perLength;
    for (const std::string& word : wordListLines("wordlists\\words-common.txt")) ++perLength[word.size()];
    for (size_t length = 3; length <= 10; ++length) {
        int n = perLength[length];
        int picks = length == 10 ? 20 : int(length);
        for (double share : {0.1, 0.5, 1.0}) {
            int top = std::min(int(n * share), n - 1);
            EXPECT_GE(top + 1, picks) << "length " << length << ", share " << share;
        }
    }
}

TEST(WordLists, FillWordsEverydayAndPlayable) {
    std::vector<std::string> lines = wordListLines("wordlists\\words-fill.txt");
    std::set<std::string> dictionary = unrestrictedDictionary();
    std::map<size_t, int> perLength;
    std::set<std::string> seen;
    for (const std::string& word : lines) {
        ASSERT_TRUE(allLowerLetters(word)) << "line \"" << word << "\"";
        ASSERT_GE(word.size(), 3u) << word;
        ASSERT_LE(word.size(), 9u) << word;
        // A lone q would show as QU and put a different word on the board.
        EXPECT_FALSE(hasUnbuildableQ(word)) << word;
        EXPECT_TRUE(dictionary.count(upper(word))) << word << " is not a playable word";
        EXPECT_TRUE(seen.insert(word).second) << word << " twice";
        ++perLength[word.size()];
    }
    // The letter supply picks a length first, then a word of it.
    for (size_t length = 3; length <= 9; ++length) EXPECT_GT(perLength[length], 0) << "length " << length;
}

// ---------- font descriptors ----------

struct GlyphBox {
    int x = 0, y = 0, width = 0;
};

struct FontDescriptor {
    int width = 0, height = 0, blockSize = 0;
    std::map<unsigned char, GlyphBox> glyphs;
    std::string maskcolor, pack, justify;   // present in the file, never read by the game
};

// Integers as the game reads them: blanks skipped, an optional sign, digits.
int leadingInt(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
    return negative ? -value : value;
}

std::string lowerPrefix(const std::string& s, size_t n) {
    std::string out = s.substr(0, n);
    for (char& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

std::string afterEquals(const std::string& line) {
    size_t eq = line.find('=');
    return eq == std::string::npos ? "" : line.substr(eq + 1);
}

// Reads a descriptor by the bitmap font loader's rules: sections are lines
// in brackets, keys match by lower-cased prefix, glyph lines have "=" second
// and the first comma is searched for from the second character on.
FontDescriptor parseDescriptor(const std::vector<std::string>& lines) {
    FontDescriptor d;
    std::string section;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            section = lowerPrefix(line, line.size());
        } else if (section == "[global]") {
            if (lowerPrefix(line, 5) == "width") d.width = leadingInt(afterEquals(line));
            if (lowerPrefix(line, 6) == "height") d.height = leadingInt(afterEquals(line));
            if (lowerPrefix(line, 9) == "maskcolor") d.maskcolor = afterEquals(line);
            if (lowerPrefix(line, 4) == "pack") d.pack = afterEquals(line);
        } else if (section == "[text]") {
            if (lowerPrefix(line, 9) == "blocksize") d.blockSize = leadingInt(afterEquals(line));
            if (lowerPrefix(line, 7) == "justify") d.justify = afterEquals(line);
        } else if (section == "[charset]" && line.size() >= 2 && line[1] == '=') {
            size_t p1 = line.find(',', 1);
            size_t p2 = p1 == std::string::npos ? std::string::npos : line.find(',', p1 + 1);
            GlyphBox g;
            g.x = leadingInt(line.substr(2, p1 == std::string::npos ? std::string::npos : p1 - 2));
            if (p1 != std::string::npos)
                g.y = leadingInt(line.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1));
            if (p2 != std::string::npos) g.width = leadingInt(line.substr(p2 + 1));
            d.glyphs[static_cast<unsigned char>(line[0])] = g;
        }
    }
    return d;
}

std::string charRange(char first, char last) {
    std::string s;
    for (char ch = first; ch <= last; ++ch) s += ch;
    return s;
}

struct FontCase {
    const char* name;   // without extension
    int atlasSize, blockSize;
    std::string glyphs;
    const char* maskcolor;
};

const FontCase kFontCases[] = {
    {"fonts\\buzzhud", 512, 60, charRange(33, 47) + charRange('0', '9') + charRange('A', 'Z') + ":", "7167179"},
    {"fonts\\buzzmenu", 512, 53, charRange('0', '9') + charRange('A', 'Z') + "?!,.*/\"-_:", "0"},
    {"fonts\\buzzword", 512, 60,
     charRange('0', '9') + charRange('A', 'Z') + charRange('a', 'z') + ":,.!?-\"", "7167179"},
    {"fonts\\loader", 256, 57, "Loadign.", "7167179"},
};

FontDescriptor loadDescriptor(const FontCase& font, std::string* fault) {
    const EmbeddedFile* file = findEmbedded(std::string(font.name) + ".ini");
    if (file == nullptr) {
        *fault = "not embedded";
        return {};
    }
    CrlfLines split = splitCrlf(embeddedText(*file));
    *fault = split.fault;
    return parseDescriptor(split.lines);
}

TEST(FontDescriptors, ExactGlyphSetsInsideTheirAtlases) {
    for (const FontCase& font : kFontCases) {
        SCOPED_TRACE(font.name);
        std::string fault;
        FontDescriptor d = loadDescriptor(font, &fault);
        ASSERT_EQ(fault, "");
        EXPECT_EQ(d.width, font.atlasSize);
        EXPECT_EQ(d.height, font.atlasSize);
        EXPECT_EQ(d.blockSize, font.blockSize);
        EXPECT_EQ(d.maskcolor, font.maskcolor);
        EXPECT_EQ(d.pack, "1");
        EXPECT_EQ(d.justify, "1");

        std::string defined;
        for (const auto& [code, box] : d.glyphs) defined += char(code);
        std::string expected = font.glyphs;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(defined, expected);

        for (const auto& [code, g] : d.glyphs) {
            SCOPED_TRACE(std::string("glyph ") + char(code));
            EXPECT_GT(g.width, 0);
            EXPECT_GE(g.x, 0);
            EXPECT_GE(g.y, 0);
            EXPECT_LE(g.x + g.width, font.atlasSize);
            EXPECT_LE(g.y + font.blockSize, font.atlasSize);
            // Rows lie blocksize apart from the top.
            EXPECT_EQ(g.y % font.blockSize, 0);
            for (const auto& [other, h] : d.glyphs) {
                if (other == code || h.y != g.y) continue;
                EXPECT_TRUE(g.x + g.width <= h.x || h.x + h.width <= g.x)
                    << "overlaps glyph " << char(other);
            }
        }
    }
}

// The loading screen's text is laid out from these widths.
TEST(FontDescriptors, LoaderWidths) {
    std::string fault;
    FontDescriptor d = loadDescriptor(kFontCases[3], &fault);
    ASSERT_EQ(fault, "");
    const std::pair<char, int> widths[] = {
        {'L', 33}, {'o', 33}, {'a', 33}, {'d', 33}, {'i', 15}, {'n', 33}, {'g', 33}, {'.', 17},
    };
    for (auto [ch, width] : widths) {
        ASSERT_TRUE(d.glyphs.count(ch)) << ch;
        EXPECT_EQ(d.glyphs[ch].width, width) << ch;
    }
}

}  // namespace
