// Checks on every file the program carries: each one is embedded under its
// name, decodes with the game's own decoders, and obeys the rules the game
// relies on (sizes and cells of images, tile and board geometry, font
// descriptors and atlases, grid paths, word lists, sound formats), plus the
// window icon read from beside the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>


#include "frame/app.h"
#include "frame/bitmap_font.h"
#include "frame/embedded_files.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/embedded_media.h"
#include "tests/support/headless.h"

namespace {

// ---------- the embedded table ----------

using testsupport::findEmbedded;

// Uses the stored size, so the data needs no terminating zero and zero bytes inside it are kept.
std::string embeddedText(const EmbeddedFile& file) {
    return std::string(reinterpret_cast<const char*>(file.data), file.size);
}

// Every file the game opens must be embedded; a missing one fails its checks.
#define REQUIRE_ASSET(var, name)                  \
    const EmbeddedFile* var = findEmbedded(name); \
    ASSERT_NE(var, nullptr) << (name) << " is not embedded"

// ---------- the platform and the game's decoders ----------

// A headless platform with the game's embedded files registered, once per program.
void startPlatform() {
    // Later calls return at once, so any test can call this whatever the order or filter of the
    // run.
    static bool started = false;
    if (started) return;
    started = true;
    testsupport::startHeadless();
    registerEmbeddedFiles();
    // Lets the game's own loaders take bare names: the BitmapFont test passes "fonts\\loader"
    // without a prefix.
    assetPrefix = plat::embeddedPrefix();
}

// Starts the platform as a side effect, so a test that loads through this path needs no setup of
// its own. Tests that go round it must call startPlatform themselves.
std::string embeddedPath(const std::string& name) {
    startPlatform();
    return plat::embeddedPrefix() + name;
}

// pitch is the byte distance between rows and need not be four times the width. Neither helper
// checks bounds; the caller keeps x and y inside the view.
uint8_t alphaAt(const plat::PixelView& v, int x, int y) { return v.rgba[y * v.pitch + x * 4 + 3]; }
const uint8_t* pixelAt(const plat::PixelView& v, int x, int y) { return v.rgba + y * v.pitch + x * 4; }

// ---------- CR LF text ----------

// Splits CR LF text into lines; reports a line end that is not CR LF.
struct CrlfLines {
    std::vector<std::string> lines;
    std::string fault;   // "" when every line ends in CR LF
};

// Stops at the first bad line end, so lines holds what came before it. "ab\r\ncd\r\n" gives "ab"
// and "cd" with no fault; empty text gives no lines and no fault.
CrlfLines splitCrlf(const std::string& text) {
    CrlfLines out;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            // The unfinished last line is still kept, so callers can examine it beside the
            // reported fault.
            out.fault = "last line has no line end";
            out.lines.push_back(text.substr(start));
            break;
        }
        // Testing lf == start first keeps lf - 1 from running below zero when the text opens with
        // a line feed.
        if (lf == start || text[lf - 1] != '\r') {
            out.fault = "bare LF after line " + std::to_string(out.lines.size() + 1);
            break;
        }
        // The length leaves out the CR: for "ab\r\n" lf is 3 and start 0, so two characters are
        // taken.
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
// Nine columns of eight rows make the 72 cells that a grid path has to cover.
constexpr int kRows = 8;

// The six neighbours of a cell as the board defines them: the cells above and
// below, and in the side columns rows r and r+1 from an odd column, r-1 and r
// from an even one. Cells off the board are left out.
std::set<std::pair<int, int>> neighboursOf(int c, int r) {
    // Odd columns sit half a cell lower, so their side neighbours are in rows r and r + 1. The
    // same stagger appears in cellCentre and must agree with it.
    int side = (c % 2 == 1) ? 1 : -1;
    std::vector<std::pair<int, int>> all = {
        {c, r - 1}, {c, r + 1}, {c + 1, r}, {c + 1, r + side}, {c - 1, r}, {c - 1, r + side}};
    std::set<std::pair<int, int>> out;
    for (auto [nc, nr] : all) {
        // Drops cells off the board, so callers can also use membership as a bounds check. The
        // corner cell 0,0 keeps only two of its six.
        if (nc >= 0 && nc < kColumns && nr >= 0 && nr < kRows) out.insert({nc, nr});
    }
    return out;
}

// Pins down the helper that the grid path and tile gap tests rely on, with corners, an edge and an
// inner cell from columns of both parities.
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
    // Holds every pair after the start, including the closing 0,0 that is not a step.
    std::vector<std::pair<int, int>> moves;   // (column step, row step)
};

// The first two integers are the start cell and the rest are step pairs: 146 integers give (146 -
// 2) / 2 = 72 pairs. A file with fewer than two integers leaves the start at 0,0 with no moves.
GridPath decodeGridPath(const EmbeddedFile& file) {
    GridPath path;
    // Puts the bytes together low byte first, so neither the host's byte order nor the data's
    // alignment matters. Four bytes of 0xFF come out as -1, which is how a step to the left or up
    // is stored.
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
    // Testing i + 1 keeps a lone last integer from being read as half a pair.
    for (size_t i = 2; i + 1 < count; i += 2) path.moves.push_back({intAt(i), intAt(i + 1)});
    return path;
}

struct GridCase {
    const char* name;
    int startColumn, startRow;
};
// The expected start cells. The last two mirror each other: column 2 and column 6 add up to 8.
const GridCase kGridCases[] = {
    {"grids\\1.map", 3, 4}, {"grids\\2.map", 5, 5}, {"grids\\3.map", 0, 4},
    {"grids\\4.map", 2, 5}, {"grids\\5.map", 6, 5},
};

// Walks each path from its start and checks that every step goes to a neighbour and no cell comes
// up twice. The start plus 71 steps makes 72 visits, the whole board.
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
        // The last pair closes the path rather than moving, which is why the walk below stops
        // after 71 steps.
        EXPECT_EQ(path.moves[71], std::make_pair(0, 0));

        // The start counts as visited, so a path that returns to it fails as a repeat.
        std::set<std::pair<int, int>> visited = {{path.startColumn, path.startRow}};
        int c = path.startColumn, r = path.startRow;
        for (int i = 0; i < 71; ++i) {
            auto [dc, dr] = path.moves[i];
            // neighboursOf leaves out cells off the board, so this check also catches a step over
            // the edge.
            ASSERT_TRUE(neighboursOf(c, r).count({c + dc, r + dr}))
                << "move " << i << " (" << dc << "," << dr << ") from " << c << "," << r;
            c += dc;
            r += dr;
            // insert reports false for a cell already in the set, which marks the exact step where
            // the path crosses itself.
            ASSERT_TRUE(visited.insert({c, r}).second) << "cell " << c << "," << r << " twice";
        }
        EXPECT_EQ(visited.size(), 72u);
    }
}

// Mirroring maps column c to 8 - c. Since 8 is even, odd columns stay odd and the stagger is
// unchanged, so rows and row steps must be equal and only the column steps change sign.
TEST(GridPaths, FifthMirrorsFourth) {
    const EmbeddedFile* four = findEmbedded("grids\\4.map");
    const EmbeddedFile* five = findEmbedded("grids\\5.map");
    ASSERT_NE(four, nullptr);
    ASSERT_NE(five, nullptr);
    GridPath a = decodeGridPath(*four), b = decodeGridPath(*five);
    EXPECT_EQ(b.startColumn, 8 - a.startColumn);
    EXPECT_EQ(b.startRow, a.startRow);
    // Must hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(a.moves.size(), b.moves.size());
    for (size_t i = 0; i < a.moves.size(); ++i) {
        EXPECT_EQ(b.moves[i], std::make_pair(-a.moves[i].first, a.moves[i].second)) << "move " << i;
    }
}

// ---------- word lists ----------

int letterPoints(char ch) {
    // Built once, on first use, and covers all 26 lower-case letters. at() throws for any other
    // character, so callers check a word with allLowerLetters before scoring it.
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

// Adds up the letters alone: "quiz" is 10 + 1 + 1 + 10 = 22.
int wordPoints(const std::string& word) {
    int sum = 0;
    for (char ch : word) sum += letterPoints(ch);
    return sum;
}

// An empty string is refused. The fixed range does not depend on the locale, so accented letters,
// digits and a leftover marker fail too.
bool allLowerLetters(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

// A Q tile always reads QU: a q with no u after it cannot be built.
bool hasUnbuildableQ(const std::string& word) {
    // The end of the word is tested first, which keeps word[i + 1] in range. "tranq" fails at its
    // last letter, while "queen" passes.
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == 'q' && (i + 1 == word.size() || word[i + 1] != 'u')) return true;
    }
    return false;
}

// Changes plain a to z only, so the restriction marker and all other bytes come through as they
// are.
std::string upper(std::string s) {
    for (char& ch : s) {
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    }
    return s;
}

// What the dictionary loader keeps of a line: upper-cased, trimmed of
// characters below 33, 3-15 characters with the marker, not ending in Q.
struct LoadedWord {
    // False for a dropped line, in which case word stays empty.
    bool kept = false;
    bool restricted = false;
    std::string word;
};

// Length is judged while the marker is still attached, so it counts as a character: a marked word
// of 14 letters makes 15 and is kept, one of 15 makes 16 and is dropped.
LoadedWord loadDictionaryLine(const std::string& line) {
    std::string s = upper(line);
    while (!s.empty() && static_cast<unsigned char>(s.back()) < 33) s.pop_back();
    size_t first = 0;
    while (first < s.size() && static_cast<unsigned char>(s[first]) < 33) ++first;
    s = s.substr(first);
    LoadedWord out;
    // The length test comes first, so back() is not reached on an empty string.
    if (s.size() < 3 || s.size() > 15 || s.back() == 'Q') return out;
    out.kept = true;
    out.restricted = s.find('*') != std::string::npos;
    // The marker is taken out only after it has been noted in restricted, so the stored word is
    // letters alone.
    s.erase(std::remove(s.begin(), s.end(), '*'), s.end());
    out.word = s;
    return out;
}

// A missing file is reported with ADD_FAILURE because gtest's fatal assertions work only in
// functions returning void. The caller then gets an empty list.
std::vector<std::string> wordListLines(const char* name) {
    const EmbeddedFile* file = findEmbedded(name);
    if (file == nullptr) {
        ADD_FAILURE() << name << " is not embedded";
        return {};
    }
    CrlfLines split = splitCrlf(embeddedText(*file));
    // Not fatal: the lines before a bad line end are still returned and checked.
    EXPECT_EQ(split.fault, "") << name;
    return split.lines;
}

// The words a player who does not allow profanities can make.
std::set<std::string> unrestrictedDictionary() {
    // Words are stored in upper case, as the loader leaves them, so lower-case list entries must
    // go through upper() before a lookup.
    std::set<std::string> words;
    for (const std::string& line : wordListLines("wordlists\\words-all.txt")) {
        LoadedWord w = loadDictionaryLine(line);
        if (w.kept && !w.restricted) words.insert(w.word);
    }
    return words;
}

TEST(WordLists, DictionaryLinesAreWordsByLengthThenAlphabet) {
    std::vector<std::string> lines = wordListLines("wordlists\\words-all.txt");
    // Guards against a truncated or empty list, for which the loop below would have little or
    // nothing to check.
    ASSERT_GT(lines.size(), 50000u);
    // The key is length first, then spelling: "zoo" comes before "able" because 3 is less than 4.
    // The starting pair is lower than any real word.
    std::pair<size_t, std::string> previous{0, ""};
    int restricted = 0, restrictedOf15 = 0;
    for (const std::string& line : lines) {
        // Only a marker at the very end is taken off. One anywhere else stays in the word and
        // fails the letter check.
        bool marked = !line.empty() && line.back() == '*';
        std::string word = marked ? line.substr(0, line.size() - 1) : line;
        ASSERT_TRUE(allLowerLetters(word)) << "line \"" << line << "\"";
        ASSERT_GE(word.size(), 3u) << line;
        ASSERT_LE(word.size(), 15u) << line;
        std::pair<size_t, std::string> key{word.size(), word};
        // The strict comparison catches repeats as well as misplaced lines. As the marker is gone
        // from the key, a word listed both with and without it counts as a repeat.
        ASSERT_LT(previous, key) << "\"" << line << "\" out of order or repeated";
        previous = key;
        if (marked) {
            ++restricted;
            if (word.size() == 15) ++restrictedOf15;
        }
    }
    // A low bound, there to notice if the markers were lost from the file as a whole.
    EXPECT_GT(restricted, 20);
    // Its marker makes it 16 characters, so the loader drops it.
    EXPECT_EQ(restrictedOf15, 1);
}

// Ties the file to the loader's rule on a final Q: the three words must be present as raw lines,
// yet come back as not kept.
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
        // Words the loader drops are left out, so a case below can only pass if the word is really
        // in play.
        if (w.kept) restricted[w.word] = w.restricted;
    }
    const std::pair<const char*, bool> cases[] = {
        {"FUCK", true}, {"SHIT", true}, {"CUNT", true}, {"BITCH", true},
        {"CAT", false}, {"QUEEN", false}, {"SQUARE", false}, {"QUIT", false},
        // Everyday words that merely contain a profanity stay playable.
        {"HONEY", false}, {"ASSESS", false}, {"COCKPIT", false}, {"SCRAP", false},
    };
    for (auto [word, marked] : cases) {
        // Checked before the lookup because operator[] would add a missing word as unmarked, and
        // the playable cases would then pass by accident.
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
    // Order is length, then letter points, then spelling. Among three-letter words "tea", with 3
    // points, must precede "cab", with 3 + 1 + 3 = 7.
    std::tuple<size_t, int, std::string> previous{0, 0, ""};
    for (const std::string& word : lines) {
        // Fatal on purpose: wordPoints throws on anything but a lower-case letter, so the word has
        // to be clean before its key is built.
        ASSERT_TRUE(allLowerLetters(word)) << "line \"" << word << "\"";
        ASSERT_GE(word.size(), 3u) << word;
        ASSERT_LE(word.size(), 10u) << word;
        EXPECT_FALSE(hasUnbuildableQ(word)) << word;
        // Submission checks the dictionary before the Buzzword, so a
        // candidate outside it (or restricted) could never be made.
        EXPECT_TRUE(dictionary.count(upper(word))) << word << " is not a playable word";
        // The ordering check stops the test at a repeat too, but this one names the word as a
        // duplicate first.
        EXPECT_TRUE(seen.insert(word).second) << word << " twice";
        std::tuple<size_t, int, std::string> key{word.size(), wordPoints(word), word};
        ASSERT_LT(previous, key) << word << " out of order";
        previous = key;
    }
}

// The easy difficulty draws from the first tenth of each block, and needs
// at least as many distinct words there as it picks.
TEST(WordLists, CommonWordsEnoughForEveryDifficulty) {
    // A length with no words reads as 0 through operator[], and then fails the comparison below
    // instead of being passed over.
    std::map<size_t, int> perLength;
    for (const std::string& word : wordListLines("wordlists\\words-common.txt")) ++perLength[word.size()];
    for (size_t length = 3; length <= 10; ++length) {
        int n = perLength[length];
        int picks = length == 10 ? 20 : int(length);
        for (double share : {0.1, 0.5, 1.0}) {
            // top is the last index that may be drawn, so top + 1 words are on offer. With 195
            // words and a share of 0.1, int(19.5) is 19 and 20 words are on offer, just enough for
            // length 10. The cap at n - 1 matters for the full share.
            int top = std::min(int(n * share), n - 1);
            EXPECT_GE(top + 1, picks) << "length " << length << ", share " << share;
        }
    }
}

// Applies the same letter, Q, playability and repeat rules as for the common words, but allows at
// most 9 letters and asks for no order.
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
        // Looked up in the unrestricted set, so a restricted word fails here even though the
        // dictionary contains it.
        EXPECT_TRUE(dictionary.count(upper(word))) << word << " is not a playable word";
        EXPECT_TRUE(seen.insert(word).second) << word << " twice";
        ++perLength[word.size()];
    }
    // The letter supply picks a length first, then a word of it.
    for (size_t length = 3; length <= 9; ++length) EXPECT_GT(perLength[length], 0) << "length " << length;
}

// What the player is shown (a Buzzword, letters laid on the board) reads as a
// word at a glance; such words stay playable all the same.
TEST(WordLists, OfferedWordsReadAsWordsAtAGlance) {
    // Both lists are merged, so a word counts as offered if either one has it.
    std::set<std::string> offered;
    for (const char* list : {"wordlists\\words-common.txt", "wordlists\\words-fill.txt"})
        for (const std::string& word : wordListLines(list)) offered.insert(upper(word));
    std::set<std::string> dictionary = unrestrictedDictionary();
    const char* const unclear[] = {
        "ERR", "NON", "ANTI", "SEMI",    // codes and prefixes
        "INFO", "ETA", "DOCS", "SIS",    // abbreviations and clippings
        "AHEM", "YEP", "OOPS", "ALAS",   // interjections
        "SITU", "LIEU",                  // met only inside a phrase
        "RORT", "STRINE",                // regional slang
    };
    for (const char* word : unclear) {
        // Both conditions matter together: the word must be missing from the offered lists and
        // still be accepted when a player makes it.
        EXPECT_FALSE(offered.count(word)) << word << " is offered";
        EXPECT_TRUE(dictionary.count(word)) << word << " is not playable";
    }
    // Without these the checks above would also pass for empty lists, where nothing is offered at
    // all.
    for (const char* word : {"CAT", "TEA", "TEAS", "HONEY"}) EXPECT_TRUE(offered.count(word)) << word;
}

// ---------- font descriptors ----------

struct GlyphBox {
    // There is no height here, because all glyphs of a font share the descriptor's blockSize.
    int x = 0, y = 0, width = 0;
};

struct FontDescriptor {
    int width = 0, height = 0, blockSize = 0;
    // The unsigned key sorts glyphs by character code and keeps codes above 127 from turning
    // negative.
    std::map<unsigned char, GlyphBox> glyphs;
    std::string maskcolor, pack, justify;   // present in the file, never read by the game
};

// Integers as the game reads them: blanks skipped, an optional sign, digits.
int leadingInt(const std::string& s) {
    // Reading ends at the first character that does not fit: " -12px" gives -12. Text without
    // digits gives 0.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
    return negative ? -value : value;
}

// substr shortens by itself when the line has fewer than n characters, so a short line merely
// fails to match. The cast matters because tolower is undefined for negative values.
std::string lowerPrefix(const std::string& s, size_t n) {
    std::string out = s.substr(0, n);
    for (char& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// Takes everything after the first equals sign, untrimmed. Without one the result is empty, which
// leadingInt then reads as 0.
std::string afterEquals(const std::string& line) {
    size_t eq = line.find('=');
    return eq == std::string::npos ? "" : line.substr(eq + 1);
}

// Reads a descriptor by the bitmap font loader's rules: sections are lines
// in brackets, keys match by lower-cased prefix, glyph lines have "=" second
// and the first comma is searched for from the second character on.
FontDescriptor parseDescriptor(const std::vector<std::string>& lines) {
    FontDescriptor d;
    // Empty until the first bracketed line, so anything above it is ignored.
    std::string section;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            // Lowered as a whole, so "[Global]" and "[global]" open the same section.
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
            // Starting at index 1 skips a comma that is itself the glyph. In ",=10,60,12" the
            // separators are then found at 4 and 7, giving x 10, y 60 and width 12.
            size_t p1 = line.find(',', 1);
            // A missing comma leaves the fields after it at 0 instead of failing the parse.
            size_t p2 = p1 == std::string::npos ? std::string::npos : line.find(',', p1 + 1);
            GlyphBox g;
            g.x = leadingInt(line.substr(2, p1 == std::string::npos ? std::string::npos : p1 - 2));
            if (p1 != std::string::npos)
                g.y = leadingInt(line.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1));
            if (p2 != std::string::npos) g.width = leadingInt(line.substr(p2 + 1));
            // A second line for the same character replaces the first one.
            d.glyphs[static_cast<unsigned char>(line[0])] = g;
        }
    }
    return d;
}

// Both ends are included: charRange('0', '9') gives ten digits. last must lie below the highest
// char value, or the loop condition could not become false.
std::string charRange(char first, char last) {
    std::string s;
    for (char ch = first; ch <= last; ++ch) s += ch;
    return s;
}

// glyphs may be listed in any order, as the test sorts it. maskcolor is compared as text, exactly
// as it stands in the file.
struct FontCase {
    const char* name;   // without extension
    int atlasSize, blockSize;
    std::string glyphs;
    const char* maskcolor;
};

// Other tests pick entries by position, and LoaderWidths expects the loader font at index 3, so
// add new fonts at the end.
const FontCase kFontCases[] = {
    {"fonts\\buzzhud", 512, 60, charRange(33, 47) + charRange('0', '9') + charRange('A', 'Z') + ":", "7167179"},
    {"fonts\\buzzmenu", 512, 53, charRange('0', '9') + charRange('A', 'Z') + "?!,.*/\"-_:", "0"},
    {"fonts\\buzzword", 512, 60,
     charRange('0', '9') + charRange('A', 'Z') + charRange('a', 'z') + ":,.!?-\"", "7167179"},
    {"fonts\\loader", 256, 57, "Loadign.", "7167179"},
};

// fault must point to a string, which is written on every path: empty for success, otherwise the
// reason. Callers check it before they use the descriptor.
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
        // Stops here, since a damaged file would only set off misleading failures further down.
        ASSERT_EQ(fault, "");
        EXPECT_EQ(d.width, font.atlasSize);
        EXPECT_EQ(d.height, font.atlasSize);
        EXPECT_EQ(d.blockSize, font.blockSize);
        EXPECT_EQ(d.maskcolor, font.maskcolor);
        EXPECT_EQ(d.pack, "1");
        EXPECT_EQ(d.justify, "1");

        // The map is walked in code order, so this string is already sorted and can be compared
        // directly with the sorted expectation. Both a missing and an extra glyph show up.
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
                // Only boxes in the same row can collide: rows start at multiples of blockSize and
                // each box is one blockSize high.
                if (other == code || h.y != g.y) continue;
                // Boxes may touch. One at x 0 with width 33 leaves x 33 free for the next.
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
        // Needed before operator[], which would insert an empty box for a missing glyph and report
        // a wrong width instead of its absence.
        ASSERT_TRUE(d.glyphs.count(ch)) << ch;
        EXPECT_EQ(d.glyphs[ch].width, width) << ch;
    }
}

// ---------- every embedded file: present, registered, decodable ----------

enum class Kind { FontDescriptor, Image, Sound, Music, GridPath, WordList };

// name is the key in the embedded table, with backslashes and without the platform's prefix.
struct NamedFile {
    std::string name;
    Kind kind;
};

// The one list behind the per-file tests and the sound cases, so a file added here is checked by
// them too. It comes to 8 font files, 23 images, 46 sounds, 2 music files, 5 grids and 3 word
// lists: 87 names.
std::vector<NamedFile> allEmbeddedNames() {
    std::vector<NamedFile> out;
    for (const char* font : {"buzzhud", "buzzmenu", "buzzword", "loader"}) {
        out.push_back({std::string("fonts\\") + font + ".ini", Kind::FontDescriptor});
        out.push_back({std::string("fonts\\") + font + ".png", Kind::Image});
    }
    for (const char* image :
         {"balloon.png", "beehivesmall.png", "beeloader.png", "beesmall.png", "bkg1.jpg", "button.png",
          "zundalogo.png", "gameboard.png", "gameboardblk.png", "gamehints.png", "gamehintbkg.png",
          "honeydrip.png", "infobar.png", "letters.png", "levelselect.png", "menubkg.png", "mouseptr.png",
          "navarrow.png", "pane.png", "progbar.png", "tick.png", "tilesbkg.png", "twinkle.png"}) {
        out.push_back({std::string("graphics\\") + image, Kind::Image});
    }
    for (const char* sound :
         {"badtile", "beein", "bonus1", "bonus1b", "bonus2", "bonus2b", "bonus3", "bonus3b", "bonus4",
          "bonus4b", "buzz", "buzzword", "clocktick", "clockwind", "confirm", "crash", "deselect",
          "gamepause", "gameunpause", "highlight", "invalid", "leveldone", "mark", "menurollover",
          "menuselect", "noclick", "passwordinvalid", "passwordok", "pop", "removebadtile", "shuffle",
          "statsok", "sting1", "sting2", "sting3", "sting4", "sting5", "sting6", "stonefall", "tick",
          "tickclock", "timeup", "unmark", "wordnotok", "wordok", "yay"}) {
        out.push_back({std::string("sounds\\") + sound + ".ogg", Kind::Sound});
    }
    out.push_back({"music\\1.ogg", Kind::Music});
    out.push_back({"music\\title.ogg", Kind::Music});
    for (int i = 1; i <= 5; ++i) out.push_back({"grids\\" + std::to_string(i) + ".map", Kind::GridPath});
    for (const char* list : {"words-all.txt", "words-common.txt", "words-fill.txt"}) {
        out.push_back({std::string("wordlists\\") + list, Kind::WordList});
    }
    return out;
}

// gtest finds this overload by argument type and prints the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const NamedFile& f, std::ostream* os) { *os << f.name; }

// gtest accepts only letters, digits and underscores in test names: "music\\1.ogg" becomes
// "music_1_ogg". Two file names that differ in punctuation alone would collide.
std::string testNameOf(const std::string& name) {
    std::string out;
    for (char ch : name) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

TEST(EmbeddedFiles, TheListHoldsEightySevenNames) {
    std::set<std::string> names;
    // Collected in a set, so a name listed twice lowers the count and fails the test.
    for (const NamedFile& f : allEmbeddedNames()) names.insert(f.name);
    EXPECT_EQ(names.size(), 87u);
}

class EveryEmbeddedFile : public testing::TestWithParam<NamedFile> {};

// Checks both routes to a file: the embedded table itself and the platform's registry, through
// which the decoders open it.
TEST_P(EveryEmbeddedFile, RegisteredAndDecodes) {
    const NamedFile& f = GetParam();
    REQUIRE_ASSET(file, f.name);
    // Has to come before isEmbedded, because building the path is what starts the platform and
    // registers the files.
    std::string path = embeddedPath(f.name);
    EXPECT_TRUE(plat::isEmbedded(f.name));
    switch (f.kind) {
        case Kind::Image:
            EXPECT_NE(plat::loadImage(path), nullptr);
            break;
        case Kind::Sound:
            EXPECT_NE(plat::loadSound(path), nullptr);
            break;
        case Kind::Music:
            EXPECT_NE(plat::loadMusic(path), nullptr);
            break;
        // These kinds have no decoder in the platform, so it is enough here that they open at
        // their full size. Their contents have tests of their own.
        case Kind::FontDescriptor:
        case Kind::GridPath:
        case Kind::WordList: {
            plat::FileRef in = plat::openRead(path);
            // Fatal, so that fileSize and closeFile are not called with a null handle.
            ASSERT_NE(in, nullptr);
            EXPECT_EQ(plat::fileSize(in), int64_t(file->size));
            plat::closeFile(in);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, EveryEmbeddedFile, testing::ValuesIn(allEmbeddedNames()),
                         [](const testing::TestParamInfo<NamedFile>& info) { return testNameOf(info.param.name); });

// ---------- image sizes and cells ----------

struct ImageCase {
    std::string name;
    int width, height;           // 0: not fixed, only a multiple of the cell
    int cellW, cellH, cells;     // 0 cells: a whole image
};

// A sheet may have room for more cells than are used: letters.png at 512 x 496 holds 8 x 7 = 56
// cells of 64, of which 26 count. For gamehints.png the sheet is full: 4 x 3 = 12.
const ImageCase kImageCases[] = {
    {"graphics\\balloon.png", 128, 128, 0, 0, 0},
    {"graphics\\beehivesmall.png", 256, 256, 0, 0, 0},
    {"graphics\\beeloader.png", 128, 128, 0, 0, 0},
    {"graphics\\beesmall.png", 256, 64, 64, 64, 4},
    {"graphics\\bkg1.jpg", 512, 512, 0, 0, 0},
    {"graphics\\button.png", 0, 64, 64, 64, 3},
    {"graphics\\zundalogo.png", 0, 0, 0, 0, 0},
    {"graphics\\gameboard.png", 512, 512, 0, 0, 0},
    {"graphics\\gameboardblk.png", 128, 128, 0, 0, 0},
    {"graphics\\gamehints.png", 512, 384, 128, 128, 12},
    {"graphics\\gamehintbkg.png", 128, 128, 0, 0, 0},
    {"graphics\\honeydrip.png", 0, 0, 256, 256, 2},
    {"graphics\\infobar.png", 64, 128, 32, 32, 8},
    {"graphics\\letters.png", 512, 496, 64, 64, 26},
    {"graphics\\levelselect.png", 0, 0, 256, 256, 3},
    {"graphics\\menubkg.png", 512, 512, 0, 0, 0},
    {"graphics\\mouseptr.png", 128, 64, 64, 64, 2},
    {"graphics\\navarrow.png", 128, 64, 64, 64, 2},
    {"graphics\\pane.png", 250, 600, 0, 0, 0},
    {"graphics\\progbar.png", 384, 64, 64, 64, 6},
    {"graphics\\tick.png", 64, 64, 0, 0, 0},
    {"graphics\\tilesbkg.png", 192, 384, 64, 64, 18},
    {"graphics\\twinkle.png", 64, 64, 0, 0, 0},
    {"fonts\\buzzhud.png", 512, 512, 0, 0, 0},
    {"fonts\\buzzmenu.png", 512, 512, 0, 0, 0},
    {"fonts\\buzzword.png", 512, 512, 0, 0, 0},
    {"fonts\\loader.png", 256, 256, 0, 0, 0},
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class ImageSizes : public testing::TestWithParam<ImageCase> {};

// Checks the fixed sizes first, then loads the same file once more as a strip to prove that it
// yields the stated number of cells.
TEST_P(ImageSizes, SizeAndCellsAsTheGameCutsThem) {
    const ImageCase& c = GetParam();
    REQUIRE_ASSET(file, c.name);
    plat::ImageRef image = plat::loadImage(embeddedPath(c.name));
    ASSERT_NE(image, nullptr);
    plat::PixelView v = plat::lockPixels(image);
    ASSERT_NE(v.rgba, nullptr);
    if (c.width) {
        EXPECT_EQ(v.w, c.width);
    }
    if (c.height) {
        EXPECT_EQ(v.h, c.height);
    }
    // Whole images end here; their cell size is 0 and would be a division by zero in the checks
    // below.
    if (c.cells == 0) return;
    // A free width still has to be a whole number of cells, or the last column would be cut short.
    if (!c.width) {
        EXPECT_EQ(v.w % c.cellW, 0) << "width " << v.w;
    }
    if (!c.height) {
        EXPECT_EQ(v.h % c.cellH, 0) << "height " << v.h;
    }
    // Starts at cell 0 and asks for all cells at once, so a sheet that is too small for them fails
    // here.
    plat::ImageRef strip = plat::loadImageStrip(embeddedPath(c.name), c.cellW, c.cellH, 0, c.cells);
    ASSERT_NE(strip, nullptr) << c.cells << " cells of " << c.cellW << " x " << c.cellH;
    EXPECT_EQ(plat::frameCount(strip), c.cells);
}

INSTANTIATE_TEST_SUITE_P(All, ImageSizes, testing::ValuesIn(kImageCases),
                         [](const testing::TestParamInfo<ImageCase>& info) { return testNameOf(info.param.name); });

// A strip cell's pixels (the strip stays alive in the returned holder).
struct Cell {
    // view points at pixels of this image, so a Cell has to be kept for as long as its view is
    // read.
    plat::ImageRef strip;
    plat::PixelView view;
};

// Loads a strip of just one cell, starting at the given index. If the load fails the view stays at
// its defaults, so callers assert on its pixels or width before reading.
Cell loadCell(const std::string& name, int cellW, int cellH, int cell) {
    Cell out;
    out.strip = plat::loadImageStrip(embeddedPath(name), cellW, cellH, cell, 1);
    if (out.strip) out.view = plat::lockPixels(out.strip, 0);
    return out;
}

// ---------- tile hexagon and board frame ----------

// Centre of board cell (c, r) in design units, as the board lays it out.
std::pair<double, double> cellCentre(int c, int r) {
    // Odd columns lie 29 units lower: cell 1,0 is centred at 105.5, 89. neighboursOf describes the
    // same stagger in rows and columns.
    return {56 + 49.5 * c, 60 + 57.0 * r + (c % 2 == 1 ? 29 : 0)};
}

TEST(TileHexagon, OpaqueCentreClearCornersAboutSixtyTwoByFiftyTwo) {
    REQUIRE_ASSET(file, "graphics\\tilesbkg.png");
    Cell hex = loadCell("graphics\\tilesbkg.png", 64, 64, 0);
    ASSERT_EQ(hex.view.w, 64);
    EXPECT_GE(alphaAt(hex.view, 32, 32), 128);
    // Besides the four corner pixels, two points a little further in are tested, so a square with
    // only its tips cut off would not pass.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {8, 4}, {55, 59}}) {
        EXPECT_LT(alphaAt(hex.view, x, y), 128) << "corner " << x << "," << y;
    }
    // The bounds start out inverted, so a cell with no opaque pixel ends with a negative size and
    // fails the checks below.
    int left = 64, right = -1, top = 64, bottom = -1;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (alphaAt(hex.view, x, y) < 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Three pixels either way are allowed: 59 to 65 across and 49 to 55 down.
    EXPECT_NEAR(right - left + 1, 62, 3);
    EXPECT_NEAR(bottom - top + 1, 52, 3);
}

// Every cell's hexagon is entered for picking at its centre; neighbours must
// not overlap (one click, one tile) and a point midway between two centres
// lies in the gap (the pointer there finds nothing).
TEST(TileHexagon, NeighbouringCellsLeaveAGap) {
    REQUIRE_ASSET(file, "graphics\\tilesbkg.png");
    Cell hex = loadCell("graphics\\tilesbkg.png", 64, 64, 0);
    ASSERT_EQ(hex.view.w, 64);
    // One entry per point of an 800 x 600 area. -1 means free; otherwise it is c * kRows + r, so
    // 19 stands for column 2, row 3.
    std::vector<int> owner(800 * 600, -1);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            auto [cx, cy] = cellCentre(c, r);
            // Fractions are cut off, so a centre at 105.5 puts the left edge at 73. The outermost
            // cells end near 484 across and 520 down, which keeps every index inside the area
            // without a check.
            int left = int(cx) - 32, top = int(cy) - 32;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    if (alphaAt(hex.view, x, y) < 128) continue;
                    // A reference, so the entry is tested and then claimed through the same name.
                    int& o = owner[(top + y) * 800 + left + x];
                    ASSERT_EQ(o, -1) << "cells " << o / kRows << "," << o % kRows << " and " << c << "," << r
                                     << " overlap at " << left + x << "," << top + y;
                    o = c * kRows + r;
                }
            }
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            for (auto [nc, nr] : neighboursOf(c, r)) {
                auto [ax, ay] = cellCentre(c, r);
                auto [bx, by] = cellCentre(nc, nr);
                // Between cells 0,0 and 0,1 the centres are 56,60 and 56,117, so the point tested
                // is 56,88. Each pair comes up twice, once from either cell.
                int mx = int((ax + bx) / 2), my = int((ay + by) / 2);
                EXPECT_EQ(owner[my * 800 + mx], -1) << "between " << c << "," << r << " and " << nc << "," << nr;
            }
        }
    }
}

// The frame is drawn over the tiles: a hole over every cell, wax between.
TEST(BoardFrame, HolesOverCellsFrameBetween) {
    REQUIRE_ASSET(file, "graphics\\gameboard.png");
    plat::ImageRef board = plat::loadImage(embeddedPath("graphics\\gameboard.png"), plat::Filtered);
    ASSERT_NE(board, nullptr);
    plat::PixelView v = plat::lockPixels(board);
    ASSERT_EQ(v.w, 512);
    // The frame's pivot (41, 37) is the centre of cell (0, 0).
    auto holeAt = [](int c, int r) {
        // The same spacing as cellCentre, moved so that cell 0,0 falls on the pivot: cell 1,0
        // lands at 90,66 after the half is dropped.
        return std::pair<int, int>{int(41 + 49.5 * c), 37 + 57 * r + (c % 2 == 1 ? 29 : 0)};
    };
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            auto [x, y] = holeAt(c, r);
            // Nearly clear is required here, a stricter limit than the 128 used for solid, since
            // the tile has to show through.
            EXPECT_LT(alphaAt(v, x, y), 32) << "no hole over cell " << c << "," << r;
            // The bottom row is left out because it has no cell below it to be parted from.
            if (r + 1 < kRows) {
                // Integer division gives 28, halfway to the next hole 57 pixels further down.
                int between = y + 57 / 2;
                EXPECT_GE(alphaAt(v, x, between), 128) << "no frame below cell " << c << "," << r;
            }
        }
    }
}

// ---------- pieces the game stretches or tints ----------

struct StretchCase {
    // The same image may be listed several times with different cells.
    std::string name;
    int cellW, cellH, cell;
    bool alongX;   // stretched horizontally: every column alike; else every row
};

const StretchCase kStretchCases[] = {
    {"graphics\\progbar.png", 64, 64, 1, true},   {"graphics\\progbar.png", 64, 64, 4, true},
    {"graphics\\infobar.png", 32, 32, 1, true},   {"graphics\\infobar.png", 32, 32, 5, true},
    {"graphics\\infobar.png", 32, 32, 3, false},  {"graphics\\infobar.png", 32, 32, 7, false},
    {"graphics\\button.png", 64, 64, 1, true},    {"graphics\\honeydrip.png", 256, 256, 0, false},
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name << " cell " << c.cell; }

class StretchedCells : public testing::TestWithParam<StretchCase> {};

// Compares each pixel with the first one along the stretch and keeps the largest channel
// difference. A difference of up to 4 is allowed.
TEST_P(StretchedCells, UniformAlongTheStretch) {
    const StretchCase& c = GetParam();
    REQUIRE_ASSET(file, c.name);
    Cell cell = loadCell(c.name, c.cellW, c.cellH, c.cell);
    ASSERT_NE(cell.view.rgba, nullptr);
    int worst = 0;
    for (int y = 0; y < cell.view.h; ++y) {
        for (int x = 0; x < cell.view.w; ++x) {
            const uint8_t* p = pixelAt(cell.view, x, y);
            // With alongX the reference is the first pixel of the same row, otherwise the first
            // pixel of the same column.
            const uint8_t* ref = c.alongX ? pixelAt(cell.view, 0, y) : pixelAt(cell.view, x, 0);
            for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(p[k]) - int(ref[k])));
        }
    }
    EXPECT_LE(worst, 4) << "cell " << c.cell;
}

INSTANTIATE_TEST_SUITE_P(All, StretchedCells, testing::ValuesIn(kStretchCases),
                         [](const testing::TestParamInfo<StretchCase>& info) {
                             // The cell number is needed in the name, because several cases share
                             // an image and gtest requires distinct names.
                             return testNameOf(info.param.name) + "_cell" + std::to_string(info.param.cell);
                         });

struct TintCase {
    std::string name;
    int cellW, cellH, cell;   // cellW 0: the whole image
};

// The game tints these with its current colour, so they carry no colour of their own.
const TintCase kTintCases[] = {
    {"graphics\\balloon.png", 0, 0, 0},       {"graphics\\twinkle.png", 0, 0, 0},
    {"graphics\\button.png", 0, 0, 0},        {"graphics\\infobar.png", 0, 0, 0},
    {"graphics\\tilesbkg.png", 64, 64, 5},    {"graphics\\tilesbkg.png", 64, 64, 14},
    {"graphics\\tilesbkg.png", 64, 64, 16},
};

void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name << " cell " << c.cell; }

class TintedArt : public testing::TestWithParam<TintCase> {};

// A pixel counts as grey when its channels lie within 12 of each other: 200, 205, 198 has a spread
// of 7 and passes. Transparency is not judged, only colour.
TEST_P(TintedArt, WhiteOrGrey) {
    const TintCase& c = GetParam();
    REQUIRE_ASSET(file, c.name);
    Cell cell;
    // A zero width selects the whole image, so every cell on the sheet is examined together.
    if (c.cellW) {
        cell = loadCell(c.name, c.cellW, c.cellH, c.cell);
    } else {
        cell.strip = plat::loadImage(embeddedPath(c.name));
        cell.view = plat::lockPixels(cell.strip);
    }
    ASSERT_NE(cell.view.rgba, nullptr);
    int coloured = 0, visible = 0;
    for (int y = 0; y < cell.view.h; ++y) {
        for (int x = 0; x < cell.view.w; ++x) {
            const uint8_t* p = pixelAt(cell.view, x, y);
            // Nearly transparent pixels are left out, as their colour hardly shows.
            if (p[3] < 16) continue;
            ++visible;
            int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            if (spread > 12) ++coloured;
        }
    }
    // Without this an entirely transparent picture would pass, having no coloured pixels either.
    EXPECT_GT(visible, 0);
    EXPECT_EQ(coloured, 0) << "of " << visible << " visible pixels";
}

INSTANTIATE_TEST_SUITE_P(All, TintedArt, testing::ValuesIn(kTintCases),
                         [](const testing::TestParamInfo<TintCase>& info) {
                             return testNameOf(info.param.name) + "_cell" + std::to_string(info.param.cell);
                         });

// The nine-slice pane is filled inside with a flat rectangle of the same
// colour, so each border piece must end in opaque white on its inner side.
TEST(InfoBar, BorderPiecesMeetTheFillInOpaqueWhite) {
    REQUIRE_ASSET(file, "graphics\\infobar.png");
    struct Edge {
        int cell;
        // Both ends are included, so a corner piece is given as a single point and a side piece as
        // a line of 32 pixels.
        int x0, y0, x1, y1;   // inner pixel line of the piece
    };
    // The pieces run clockwise from the top left. Cell 0 meets the fill at its bottom right pixel,
    // cell 1, the top side, along its bottom row, and cell 3, the right side, along its left
    // column.
    const Edge edges[] = {
        {0, 31, 31, 31, 31}, {1, 0, 31, 31, 31}, {2, 0, 31, 0, 31}, {3, 0, 0, 0, 31},
        {4, 0, 0, 0, 0},     {5, 0, 0, 31, 0},   {6, 31, 0, 31, 0}, {7, 31, 0, 31, 31},
    };
    for (const Edge& e : edges) {
        Cell cell = loadCell("graphics\\infobar.png", 32, 32, e.cell);
        ASSERT_NE(cell.view.rgba, nullptr);
        for (int y = e.y0; y <= e.y1; ++y) {
            for (int x = e.x0; x <= e.x1; ++x) {
                const uint8_t* p = pixelAt(cell.view, x, y);
                // Alpha is held to the same limit as the colours, so a soft inner edge fails even
                // if it is white.
                EXPECT_TRUE(p[0] >= 245 && p[1] >= 245 && p[2] >= 245 && p[3] >= 245)
                    << "cell " << e.cell << " pixel " << x << "," << y;
            }
        }
    }
}

// The pointer is drawn with its top-left corner at the mouse position.
TEST(MousePointer, TipAtTheTopLeftPixel) {
    REQUIRE_ASSET(file, "graphics\\mouseptr.png");
    for (int cell : {0, 1}) {
        Cell c = loadCell("graphics\\mouseptr.png", 64, 64, cell);
        ASSERT_NE(c.view.rgba, nullptr);
        // The best of a 3 x 3 block is taken, so a tip softened by smoothing or set in by a pixel
        // or two still counts.
        int best = 0;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) best = std::max(best, int(alphaAt(c.view, x, y)));
        }
        EXPECT_GE(best, 128) << "cell " << cell;
    }
}

// Proves only that each cell carries ink, not that it shows the right letter.
TEST(Letters, EveryLetterCellHasItsLetter) {
    REQUIRE_ASSET(file, "graphics\\letters.png");
    for (int k = 0; k < 26; ++k) {
        Cell c = loadCell("graphics\\letters.png", 64, 64, k);
        ASSERT_NE(c.view.rgba, nullptr);
        int ink = 0;
        for (int y = 0; y < 64; ++y) {
            // The comparison adds 1 or 0. More than 60 of the 4096 pixels have to be solid, which
            // a few stray dots would not reach.
            for (int x = 0; x < 64; ++x) ink += alphaAt(c.view, x, y) >= 128;
        }
        EXPECT_GT(ink, 60) << char('A' + k);
    }
}

// A masked load may key out pure black where a picture has no alpha.
TEST(GameBackground, NoPureBlack) {
    REQUIRE_ASSET(file, "graphics\\bkg1.jpg");
    plat::ImageRef image = plat::loadImage(embeddedPath("graphics\\bkg1.jpg"));
    ASSERT_NE(image, nullptr);
    plat::PixelView v = plat::lockPixels(image);
    int black = 0;
    for (int y = 0; y < v.h; ++y) {
        for (int x = 0; x < v.w; ++x) {
            const uint8_t* p = pixelAt(v, x, y);
            // A pixel counts only when all three channels are zero, so a very dark colour such as
            // 1, 0, 0 is accepted.
            black += p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
    }
    EXPECT_EQ(black, 0);
}

// ---------- font atlases ----------

TEST(FontAtlases, GlyphsSitInTheirCellsOnOneBaseline) {
    for (const FontCase& font : kFontCases) {
        SCOPED_TRACE(font.name);
        std::string fault;
        FontDescriptor d = loadDescriptor(font, &fault);
        ASSERT_EQ(fault, "");
        plat::ImageRef atlas = plat::loadImage(embeddedPath(std::string(font.name) + ".png"), 7);
        ASSERT_NE(atlas, nullptr);
        plat::PixelView v = plat::lockPixels(atlas);
        // The sizes must match before the descriptor's boxes are used as pixel positions in the
        // atlas.
        ASSERT_EQ(v.w, d.width);
        ASSERT_EQ(v.h, d.height);
        const int bs = d.blockSize;

        // Ink outside every cell would never be drawn: a glyph wider than its box.
        std::vector<bool> inCell(size_t(v.w) * v.h, false);
        // Marks each glyph's full box, blockSize high, so what stays unmarked is space no glyph
        // covers.
        for (const auto& [code, g] : d.glyphs) {
            for (int y = g.y; y < g.y + bs; ++y) {
                for (int x = g.x; x < g.x + g.width; ++x) inCell[size_t(y) * v.w + x] = true;
            }
        }
        int stray = 0;
        for (int y = 0; y < v.h; ++y) {
            // Any alpha above 0 counts here, so even the faint rim of a glyph that spills out of
            // its box is noticed.
            for (int x = 0; x < v.w; ++x) stray += !inCell[size_t(y) * v.w + x] && alphaAt(v, x, y) > 0;
        }
        EXPECT_EQ(stray, 0) << "pixels drawn outside the glyph cells";

        std::map<char, int> baseline;   // lowest solid row of flat-bottomed glyphs
        for (const auto& [code, g] : d.glyphs) {
            SCOPED_TRACE(std::string("glyph ") + char(code));
            int ink = 0, edge = 0, lowest = -1;
            for (int y = 0; y < bs; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    int a = alphaAt(v, g.x + x, g.y + y);
                    ink += a >= 128;
                    // Keeps the strongest alpha along the four sides of the box. Faint smoothing
                    // below 64 is accepted there.
                    if (y == 0 || y == bs - 1 || x == 0 || x == g.width - 1) edge = std::max(edge, a);
                    // The higher limit of 200 skips the soft lower rim, so the row found is that
                    // of solid ink.
                    if (a >= 200) lowest = std::max(lowest, y);
                }
            }
            EXPECT_GT(ink, 0);
            // Solid ink on the cell's border means the glyph was cut off.
            EXPECT_LT(edge, 64);
            // Limited to letters with a flat foot, since round ones often reach a little below the
            // line and would blur the comparison.
            if (std::strchr("EFHILTin", char(code))) baseline[char(code)] = lowest;
        }
        // Makes sure there was something to compare, as begin() on an empty map must not be
        // dereferenced.
        ASSERT_FALSE(baseline.empty());
        // All others are measured against the lowest character code in the map, with one row of
        // tolerance either way.
        int first = baseline.begin()->second;
        for (auto [ch, row] : baseline) EXPECT_NEAR(row, first, 1) << "baseline of " << ch;
    }
}

// The game's own font loader reads the shipped fonts: exactly their glyphs,
// each cut at its descriptor width, and texts measure from those widths.
TEST(FontAtlases, LoadThroughTheGamesFontLoader) {
    struct Case {
        // Refers into kFontCases, which lives as long as the program.
        const FontCase& font;
        float spacing;
        const char* text;
        const char* sameWidthAs;   // characters without a glyph add nothing
    };
    const Case cases[] = {
        {kFontCases[0], 0.75f, "BONUS 1,500pts", "BONUS 1,500"},
        {kFontCases[1], 0.85f, "WELCOME, NAME!", nullptr},
        {kFontCases[2], 0.85f, "Dont let rocks reach the bottom", "Don't let rocks reach the bottom"},
        {kFontCases[3], 0.85f, "Loading...", nullptr},
    };
    // Called directly because font.load takes a bare name and does not pass through embeddedPath.
    startPlatform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.name);
        std::string fault;
        FontDescriptor d = loadDescriptor(c.font, &fault);
        BitmapFont font;
        font.load(c.font.name, "png");
        font.spacing = c.spacing;
        EXPECT_EQ(font.blockSize, c.font.blockSize);
        // Goes through all 256 codes, so a glyph the loader made without a descriptor line is
        // found as well as one it missed.
        for (int code = 0; code < 256; ++code) {
            bool defined = d.glyphs.count(static_cast<unsigned char>(code)) > 0;
            ASSERT_EQ(font.glyphs[code] != nullptr, defined) << "code " << code;
            if (!defined) continue;
            EXPECT_EQ(plat::cellWidth(font.glyphs[code]), d.glyphs[static_cast<unsigned char>(code)].width);
            EXPECT_EQ(plat::cellHeight(font.glyphs[code]), c.font.blockSize);
        }
        // Rebuilds the width by hand: 16 for a space, the glyph's width plus 2 otherwise, each
        // times the spacing. An L of width 33 at spacing 0.85 adds 29.75.
        float expected = 0;
        for (char ch : std::string(c.text)) {
            auto it = d.glyphs.find(static_cast<unsigned char>(ch));
            if (ch == ' ') {
                expected += 16 * c.spacing;
            } else if (it != d.glyphs.end()) {
                expected += (it->second.width + 2) * c.spacing;
            }
        }
        EXPECT_FLOAT_EQ(font.textWidth(c.text), expected);
        // Covers the same rule from the other side: the two texts differ only in characters the
        // font lacks, so their widths must be equal.
        if (c.sameWidthAs) {
            EXPECT_FLOAT_EQ(font.textWidth(c.sameWidthAs), expected);
        }
    }
    // The loading screen's text: six glyphs of 35, i 17 and three stops of 19.
    BitmapFont loader;
    loader.load("fonts\\loader", "png");
    loader.spacing = 0.85f;
    EXPECT_NEAR(loader.textWidth("Loading..."), 284 * 0.85f, 1e-3f);
}

// The game tints three of the fonts: white fill over a dark outline.
TEST(FontAtlases, TintedFontsWhiteWithDarkOutline) {
    for (const FontCase& font : kFontCases) {
        if (std::string(font.name) == "fonts\\loader") continue;   // drawn untinted, in its own colour
        SCOPED_TRACE(font.name);
        std::string fault;
        FontDescriptor d = loadDescriptor(font, &fault);
        plat::ImageRef atlas = plat::loadImage(embeddedPath(std::string(font.name) + ".png"), 7);
        ASSERT_NE(atlas, nullptr);
        plat::PixelView v = plat::lockPixels(atlas);
        for (const auto& [code, g] : d.glyphs) {
            // Each starts at the far end of its scale, so a glyph without any opaque pixel fails
            // both checks.
            int whitest = 0, darkest = 255;
            for (int y = 0; y < d.blockSize; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    const uint8_t* p = pixelAt(v, g.x + x, g.y + y);
                    // Half-transparent edge pixels are skipped; only solid ink is judged.
                    if (p[3] < 250) continue;
                    // White needs every channel high, so the lowest one is taken: pure red gives
                    // 0. For the outline the highest channel is taken, so every channel has to be
                    // low.
                    whitest = std::max(whitest, int(std::min({p[0], p[1], p[2]})));
                    darkest = std::min(darkest, int(std::max({p[0], p[1], p[2]})));
                }
            }
            EXPECT_GE(whitest, 250) << "glyph " << char(code) << " has no white fill";
            EXPECT_LE(darkest, 64) << "glyph " << char(code) << " has no dark outline";
        }
    }
}

// ---------- sounds and music ----------

struct OggFacts {
    // When false, the other fields keep their zeros and carry no meaning, so callers check it
    // first.
    bool opened = false;
    int rate = 0, channels = 0;
    double seconds = 0;
    float peak = 0;
};

// Decodes a whole Ogg Vorbis file for its format, length and peak sample.
OggFacts decodeOgg(const EmbeddedFile& file) {
    OggFacts facts;
    const testsupport::DecodedOgg ogg = testsupport::decodeOgg(file.data, file.size);
    if (!ogg.opened) return facts;
    facts.opened = true;
    facts.rate = int(ogg.rate);
    facts.channels = ogg.channels;
    facts.seconds = ogg.seconds;
    // Covers all channels, and takes the absolute value so that a negative swing counts as much as
    // a positive one.
    for (const auto& samples : ogg.ch)
        for (float v : samples) facts.peak = std::max(facts.peak, std::fabs(v));
    return facts;
}

struct SoundCase {
    std::string name;
    int channels;
    double minSeconds, maxSeconds;
};

// Derives the cases from the embedded list. Music must be stereo and last 30 to 300 seconds;
// effects are mono with 0.03 to 4 seconds, or 1 to 8 for names containing "sting".
std::vector<SoundCase> soundCases() {
    std::vector<SoundCase> out;
    for (const NamedFile& f : allEmbeddedNames()) {
        if (f.kind == Kind::Music) out.push_back({f.name, 2, 30.0, 300.0});
        if (f.kind != Kind::Sound) continue;
        bool sting = f.name.find("sting") != std::string::npos;
        out.push_back({f.name, 1, sting ? 1.0 : 0.03, sting ? 8.0 : 4.0});
    }
    return out;
}

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundFiles : public testing::TestWithParam<SoundCase> {};

// Up to 32 effects mix at once, so each keeps 3 dB of headroom.
TEST_P(SoundFiles, FormatLengthAndLevel) {
    const SoundCase& c = GetParam();
    REQUIRE_ASSET(file, c.name);
    // The channel count also tells effects from music here: soundCases gives 1 to effects and 2 to
    // music.
    if (c.channels == 1) {
        plat::SoundRef sound = plat::loadSound(embeddedPath(c.name));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(plat::soundChannels(sound), 1);
    } else {
        EXPECT_NE(plat::loadMusic(embeddedPath(c.name)), nullptr);
    }
    // Decoded a second time straight from the embedded bytes, since length and peak are taken from
    // the samples themselves.
    OggFacts facts = decodeOgg(*file);
    ASSERT_TRUE(facts.opened);
    EXPECT_EQ(facts.rate, 44100);
    EXPECT_EQ(facts.channels, c.channels);
    EXPECT_GE(facts.seconds, c.minSeconds);
    EXPECT_LE(facts.seconds, c.maxSeconds);
    EXPECT_GT(facts.peak, 0.01f) << "silent";
    // The limit works out at about 0.708 of full scale, and the message shows the measured peak in
    // decibels.
    EXPECT_LE(facts.peak, std::pow(10.0f, -3.0f / 20.0f)) << "peak " << 20 * std::log10(facts.peak) << " dBFS";
}

INSTANTIATE_TEST_SUITE_P(All, SoundFiles, testing::ValuesIn(soundCases()),
                         [](const testing::TestParamInfo<SoundCase>& info) { return testNameOf(info.param.name); });

// ---------- the window icon (beside the program, not embedded) ----------

TEST(WindowIcon, EveryImageDecodesAtItsStatedSize) {
    std::ifstream in(std::string(WORDHIVE_SOURCE_DIR) + "/assets/zunda.ico", std::ios::binary);
    ASSERT_TRUE(in) << "assets/zunda.ico is missing";
    // Kept for the whole run: registered entries point into it.
    static std::vector<unsigned char> ico;
    // Replaces the whole content, so nothing from an earlier run of the test in the same process
    // remains.
    ico.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reads low byte first and without a bounds check, so the size assertions have to come before
    // the reads they cover.
    auto u16 = [&](size_t at) { return int(ico[at] | ico[at + 1] << 8); };
    auto u32 = [&](size_t at) { return size_t(u16(at)) | size_t(u16(at + 2)) << 16; };
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 1) << "not an icon file";
    int count = u16(4);
    ASSERT_GE(count, 1);
    // The header takes 6 bytes and each directory entry 16, so an icon with 3 images needs at
    // least 54 bytes before any picture data.
    ASSERT_GE(ico.size(), 6u + 16u * count);
    startPlatform();
    for (int i = 0; i < count; ++i) {
        size_t entry = 6 + 16 * i;
        // The directory stores each side in one byte, where 0 stands for 256.
        int w = ico[entry] ? ico[entry] : 256, h = ico[entry + 1] ? ico[entry + 1] : 256;
        size_t size = u32(entry + 8), offset = u32(entry + 12);
        SCOPED_TRACE("image " + std::to_string(i) + ", " + std::to_string(w) + " x " + std::to_string(h));
        // Checked before any pointer into the picture data is formed; the next size check then
        // makes room for the signature comparison.
        ASSERT_LE(offset + size, ico.size());
        const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        ASSERT_GE(size, sizeof signature);
        EXPECT_EQ(std::memcmp(&ico[offset], signature, sizeof signature), 0) << "not a PNG entry";
        // The index keeps the names apart, so each image is registered under its own entry.
        std::string name = "test\\zunda-icon-" + std::to_string(i) + ".png";
        plat::registerEmbedded(name, &ico[offset], size);
        plat::ImageRef image = plat::loadImage(plat::embeddedPrefix() + name);
        ASSERT_NE(image, nullptr);
        plat::PixelView v = plat::lockPixels(image);
        // The directory and the picture state the size separately, and the two have to agree.
        EXPECT_EQ(v.w, w);
        EXPECT_EQ(v.h, h);
        EXPECT_EQ(w, h);
    }
}

}  // namespace
