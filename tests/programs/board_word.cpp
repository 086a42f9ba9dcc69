// Finds a real word on the board a running game wrote out (WORDHIVE_BOARD_LOG),
// for drivers that play the real window from outside: prints the word, then
// one "x y" line per cell in the game's pixels, where a click picks it.
//   board_word BOARD_FILE [SHORTEST LONGEST]
// Ends with status 1 when the file cannot be read or holds no such word.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "frame/app.h"
#include "game/board.h"
#include "game/dictionary.h"
#include "tests/support/board_words.h"
#include "tests/support/headless.h"

namespace {

int letterValue(const std::string& text) {
    if (text == "QU") return qLetter;
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') return text[0] - 'A';
    return -1;
}

// Fills the board from the file's cell lines; the cells' pixels by cell.
bool readBoard(const std::string& path, std::map<gametest::Cell, std::pair<int, int>>& pixels) {
    std::ifstream in(path);
    if (!in) return false;
    createTiles();   // a cell the file leaves out is empty
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string tag, letter;
        int column = -1, row = -1, kind = 0, falling = 0, x = 0, y = 0;
        if (!(fields >> tag) || tag != "cell") continue;
        if (!(fields >> column >> row >> letter >> kind >> falling >> x >> y)) return false;
        if (!isOnBoard(column, row)) return false;
        auto tile = std::make_shared<Tile>();
        tile->column = column;
        tile->row = row;
        tile->letter = letterValue(letter);
        tile->kind = kind;
        tile->falling = falling;
        board[column][row] = tile;
        pixels[{column, row}] = {x, y};
    }
    return !pixels.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s BOARD_FILE [SHORTEST LONGEST]\n", argv[0]);
        return 2;
    }
    const int shortest = argc == 4 ? std::atoi(argv[2]) : 3;
    const int longest = argc == 4 ? std::atoi(argv[3]) : 5;
    registerEmbeddedFiles();
    testsupport::startHeadless();
    assetPrefix = plat::embeddedPrefix();
    loadDictionary(3, maxWordLength);
    std::map<gametest::Cell, std::pair<int, int>> pixels;
    if (!readBoard(argv[1], pixels)) {
        std::fprintf(stderr, "%s: no board in %s\n", argv[0], argv[1]);
        return 1;
    }
    const auto cells = gametest::findWordOnBoard(shortest, longest);
    if (cells.empty()) {
        std::fprintf(stderr, "%s: no word of %d to %d letters on the board\n", argv[0], shortest, longest);
        return 1;
    }
    std::printf("%s\n", gametest::wordAlong(cells).c_str());
    for (const auto& cell : cells) std::printf("%d %d\n", pixels[cell].first, pixels[cell].second);
    return 0;
}
