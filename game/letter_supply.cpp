// Letter supply and grid paths.
#include "game/letter_supply.h"

#include <algorithm>
#include <cstring>

#include "frame/app.h"
#include "game/buzzword_task.h"
#include "game/chain_arrows.h"
#include "game/current_player.h"
#include "game/dictionary.h"
#include "game/word_building.h"

// Supplies letters through one shared queue and lays them on the board along a path of 72 cells.
// Both board fills top up the queue, take letters from its front and walk the path cell by cell,
// so the letters of a fill word land on neighbouring cells and can be traced. That holds only if
// each step leads to an adjacent, unvisited cell, so loadMaps checks the paths it reads and puts a
// serpentine in place of a bad one. The fill words, the task and the board's tile objects come
// from elsewhere and must be ready before a fill.
std::string letterQueue;
int32_t mapCount = 5;
// The slots are null until loadMaps has run; pathAt answers a null slot with the serpentine.
std::vector<std::shared_ptr<mapData>> maps(5);
int32_t consonantCount = 0;

namespace {

const char* const consonants = "BCDFGHJKLMNPQRSTVWXYZ";

// Letter frequencies: each letter covers the values above the previous bound up
// to its own. The vowels come first and fill 0 to 37.9964.
struct LetterBound {
    char letter;
    float bound;
};
// Bounds must rise from row to row, as the first one not below the value wins: 12 lies above A's
// 8.4966 and within E's 19.6753, so it gives E, which holds about 11 % of the range.
const LetterBound letterBounds[] = {
    {'A', 8.4966f},  {'E', 19.6753f}, {'I', 27.2021f}, {'O', 34.3656f}, {'U', 37.9964f},
    {'B', 40.0684f}, {'C', 44.6072f}, {'D', 47.9916f}, {'F', 49.8037f}, {'G', 52.2742f},
    {'H', 55.2776f}, {'J', 55.4741f}, {'K', 56.5757f}, {'L', 62.0265f}, {'M', 65.0779f},
    {'N', 71.7323f}, {'P', 74.8994f}, {'Q', 75.0956f}, {'R', 82.6765f}, {'S', 88.4116f},
    {'T', 95.3625f}, {'V', 96.3699f}, {'W', 97.6598f}, {'X', 97.95f},   {'Y', 99.7279f},
    {'Z', 100.0f},
};
// These two must agree with the table: the number of vowel rows at its head, and the bound of the
// last of them.
constexpr int vowelRows = 5;
constexpr float vowelTop = 37.9964f;

// The letter whose range holds v, looked up within the vowel or the consonant rows.
char letterFor(float v, bool consonant) {
    // Searching one group only settles the shared border: 37.9964 gives U among the vowels but B
    // among the consonants. A value above the group's last bound falls back to its last letter.
    int first = consonant ? vowelRows : 0;
    int last = consonant ? static_cast<int>(std::size(letterBounds)) : vowelRows;
    for (int i = first; i < last; ++i)
        if (v <= letterBounds[i].bound) return letterBounds[i].letter;
    return letterBounds[last - 1].letter;
}

// Where each source's draws end, by difficulty: 1 to fillTop a fill word,
// up to buzzTop a Buzzword letter, the rest a random letter.
struct SourceMix {
    int fillTop;
    int buzzTop;
};
const SourceMix sourceMixes[] = {
    {5, 9},   // NORMAL: 50 % fill words, 40 % Buzzword letters, 10 % random
    {3, 6},   // HARD: 30 %, 30 %, 40 %
    {1, 2},   // INSANE: 10 %, 10 %, 80 %
};

std::string withoutQuTails(const std::string& word) {
    // Drops a U that directly follows a Q, so QUIET becomes QIET; a Q at the end or before another
    // letter is left as it is.
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        out += word[i];
        if (word[i] == 'Q' && i + 1 < word.size() && word[i + 1] == 'U') ++i;
    }
    return out;
}

// The next letter of the queue as a tile value; the queue is topped up when empty.
int32_t takeQueueLetter() {
    if (letterQueue.empty()) refillLetterQueue();
    if (letterQueue.empty()) return 0;
    char c = letterQueue[0];
    letterQueue.erase(0, 1);
    // Tile values count from A as 0, so C becomes 2.
    return c - 'A';
}

const mapData& pathAt(int32_t index) {
    // Built on the first call and kept, so the reference returned stays valid; it serves an index
    // out of range as well as an empty slot.
    static std::shared_ptr<mapData> fallback = serpentinePath();
    if (index < 0 || index >= static_cast<int32_t>(maps.size()) || !maps[index]) return *fallback;
    return *maps[index];
}

}  // namespace

void refillLetterQueue() {
    // With more than 15 letters waiting this does nothing, so callers can ask before every letter
    // at little cost. Otherwise the queue grows to at least 72, and a last word may overshoot: 70
    // letters plus a word of nine make 79.
    if (letterQueue.size() > 15) return;
    while (letterQueue.size() < 72) {
        switch (pickLetterSource()) {
            case 1: {
                int length = plat::rand(3, 9);
                const auto& list = fillWordLists[length];
                // An empty list adds nothing and the loop draws a source again. It still comes to
                // an end because the random source adds a letter every time.
                if (!list.empty())
                    letterQueue += withoutQuTails(
                        list[plat::rand(0, static_cast<int>(list.size()) - 1)].word);
                break;
            }
            case 2:
                // Without a task word this draw also adds nothing and another source is picked.
                if (task && !task->word.empty())
                    letterQueue += task->word[plat::rand(1, static_cast<int>(task->word.size())) - 1];
                break;
            default:
                letterQueue += randomLetter();
                break;
        }
    }
}

int32_t pickLetterSource() {
    int n = plat::rand(1, 10);
    // Difficulties outside 1 to 3 use the nearest row. A draw of 7 means a Buzzword letter on
    // NORMAL but a random one on HARD and INSANE.
    const SourceMix& mix = sourceMixes[std::clamp(currentDifficulty(), 1, 3) - 1];
    if (n <= mix.fillTop) return 1;
    if (n <= mix.buzzTop) return 2;
    return 3;
}

std::string randomLetter() {
    // Counted afresh from the tiles on the board at each call; letters still waiting in the queue
    // are not included.
    consonantCount = 0;
    for (const auto& tile : tiles)
        if (tile->letter >= 0 && tile->letter < 26 && std::strchr(consonants, 'A' + tile->letter))
            ++consonantCount;
    // Steers the board's balance: 65 % of 72 is 46.8, so up to 46 consonants the next letter is a
    // consonant about three times in four, and from 47 on about one time in four.
    int threshold = consonantCount / 72.0f <= 0.65f ? 75 : 25;
    bool consonant = plat::rand(0, 100) < threshold;
    float v = consonant ? plat::rnd(vowelTop, 100.0f) : plat::rnd(0.0f, vowelTop);
    return std::string(1, letterFor(v, consonant));
}

void loadMaps(int32_t count) {
    // The list only grows; files are numbered from 1 while their slots start at 0.
    if (static_cast<int32_t>(maps.size()) < count) maps.resize(count);
    for (int32_t i = 1; i <= count; ++i) {
        auto path = std::make_shared<mapData>();
        plat::FileRef file = plat::openRead(assetPrefix + "grids\\" + std::to_string(i) + ".map");
        if (file) {
            path->startColumn = plat::readInt(file);
            path->startRow = plat::readInt(file);
            // A file that ends early leaves the remaining steps as mapData starts them, and the
            // validity check below decides whether the path can be used.
            for (int step = 0; step < 72 && !plat::eof(file); ++step) {
                path->columnSteps[step] = plat::readInt(file);
                path->rowSteps[step] = plat::readInt(file);
            }
            plat::closeFile(file);
        }
        // A missing or damaged path would pile letters into one cell: use a plain one instead.
        maps[i - 1] = isValidGridPath(*path) ? path : serpentinePath();
    }
}

// Adds each cell's tile to the tiles list, so the list must not already hold them. Tiles start at
// y 0, marked as falling towards their home position.
void fillBoardAlongMap(int32_t index) {
    const mapData& path = pathAt(index);
    int32_t c = path.startColumn, r = path.startRow;
    for (int i = 0; i < 72; ++i) {
        refillLetterQueue();
        TileRef tile = board[c][r];
        tile->letter = takeQueueLetter();
        tile->column = c;
        tile->row = r;
        tile->x = tile->homeX = cellX(c);
        tile->homeY = cellY(c, r);
        tile->y = 0;
        tile->falling = 1;
        tile->kind = normalTile;
        tile->marked = 0;
        tiles.push_back(tile);
        c += path.columnSteps[i];
        r += path.rowSteps[i];
    }
}

// Gives new letters to a board already in place, so nothing is added to tiles. The selection and
// its points are cleared first because they belong to the old letters.
void refillBoardAlongMap(int32_t index) {
    resetTileFlags(1);
    clearNavArrows(1);
    currentWord = "";
    wordMap = "";
    wordPoints = 0;

    const mapData& path = pathAt(index);
    int32_t c = path.startColumn, r = path.startRow;
    for (int i = 0; i < 72; ++i) {
        TileRef tile = board[c][r];
        tile->marked = 0;
        // A special tile keeps its letter and uses none from the queue, but the walk still passes
        // through it, so the next letter goes to the following normal tile.
        if (tile->kind == normalTile) {
            refillLetterQueue();
            tile->letter = takeQueueLetter();
            tile->column = c;
            tile->row = r;
            tile->x = tile->homeX = cellX(c);
        }
        c += path.columnSteps[i];
        r += path.rowSteps[i];
    }
}

bool isValidGridPath(const mapData& path) {
    bool seen[boardColumns][boardRows] = {};
    int32_t c = path.startColumn, r = path.startRow;
    for (int i = 0; i < 72; ++i) {
        // The bounds test comes first, since an index off the board must not reach the seen table.
        // A repeated cell fails as well, so a valid path has 72 different cells.
        if (!isOnBoard(c, r) || seen[c][r]) return false;
        seen[c][r] = true;
        // The last cell has no successor, so its step is not followed; it must be zero, which also
        // keeps the fills on the board after their last tile.
        if (i == 71) break;
        int32_t nc = c + path.columnSteps[i], nr = r + path.rowSteps[i];
        auto next = neighbourCells(c, r);
        // Adjacency is taken from neighbourCells rather than from the size of the step, so paths
        // follow the same neighbour rule as that function.
        if (std::find(next.begin(), next.end(), std::make_pair(nc, nr)) == next.end()) return false;
        c = nc;
        r = nr;
    }
    return path.columnSteps[71] == 0 && path.rowSteps[71] == 0;
}

std::shared_ptr<mapData> serpentinePath() {
    // Only the steps that move are written; the start cell and the final step keep mapData's
    // starting values.
    auto path = std::make_shared<mapData>();
    int step = 0;
    for (int c = 0; c < boardColumns; ++c) {
        // Even columns run down and odd ones up. The last column has no crossing after it, so the
        // final step stays untouched.
        int dr = (c % 2 == 0) ? 1 : -1;
        for (int k = 0; k < boardRows - 1; ++k, ++step) path->rowSteps[step] = dr;
        if (c + 1 < boardColumns) {
            // From the bottom of an even column or the top of an odd one, straight across.
            path->columnSteps[step] = 1;
            ++step;
        }
    }
    return path;
}
