/*
 * Turns paths of cells into text and searches the current board for a word the dictionary accepts.
 * The search goes depth first from each cell, spells every path it reaches with wordAlong and
 * keeps the best match so far. It reads the shared board directly, so a result holds only until
 * the tiles change.
 */
#include "tests/support/board_words.h"

#include <cstdint>
#include <functional>

#include "game/board.h"
#include "game/dictionary.h"

namespace gametest {

std::string wordAlong(const std::vector<Cell>& cells) {
    std::string word;
    for (const auto& [c, r] : cells) {
        int32_t letter = board[c][r]->letter;
        word += letter == qLetter ? "QU" : std::string(1, static_cast<char>('A' + letter));
    }
    return word;
}

std::vector<Cell> findWordOnBoard(int minLength, int maxLength, int avoidColumn) {
    std::vector<Cell> best, path;
    bool used[boardColumns][boardRows] = {};
    std::function<void(int, int)> visit = [&](int c, int r) {
        const Tile& tile = *board[c][r];
        // The tile is dereferenced before this test, so each cell visited must hold one.
        if (used[c][r] || tile.letter < 0 || tile.kind == lockTile || tile.kind == rockTile || tile.falling ||
            c == avoidColumn)
            return;
        used[c][r] = true;
        path.push_back({c, r});
        const std::string word = wordAlong(path);
        const int length = static_cast<int>(word.size());
        // Limits count letters but the comparison counts tiles: Q-I-T is four letters, three
        // tiles. On a tie the earlier path stays.
        if (length >= minLength && length <= maxLength && isWord(word) && path.size() > best.size()) best = path;
        if (length < maxLength)
            for (const auto& [nc, nr] : neighbourCells(c, r)) visit(nc, nr);
        path.pop_back();
        used[c][r] = false;
    };
    for (int c = 0; c < boardColumns; ++c)
        for (int r = 0; r < boardRows; ++r) visit(c, r);
    return best;
}

std::pair<int, int> cellOnScreen(const Cell& cell) {
    const auto [column, row] = cell;
    return {cellScreenX(column), cellScreenY(column, row)};
}

}  // namespace gametest
