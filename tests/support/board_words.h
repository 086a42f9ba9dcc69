// Words and cells on a real board, for the tests, the review screenshots and
// the benchmarks: finding a word the dictionary knows, reading a path's
// letters, and where a cell's centre lies in the window.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gametest {

using Cell = std::pair<int, int>;

// The letters along the cells ("QU" for the Q tile).
std::string wordAlong(const std::vector<Cell>& cells);

// A real word on the board along adjoining cells, from minLength to maxLength
// letters (the longest found), outside avoidColumn; empty when none. Locked,
// rock and falling tiles take no part.
std::vector<Cell> findWordOnBoard(int minLength, int maxLength, int avoidColumn = -1);

// A cell's centre in window pixels, where a click on it lands.
std::pair<int, int> cellOnScreen(const Cell& cell);

}  // namespace gametest
