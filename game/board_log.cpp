// A driver outside the program reads what a player sees on the board: the
// score, then one line per cell with its letter and where to click it.
#include "game/board_log.h"

#include <string>

#include "game/board.h"
#include "game/score.h"
#include "game/session_state.h"
#include "platform/platform.h"

namespace {

std::string lastWritten;

std::string letterText(int32_t letter) {
    if (letter < 0 || letter > 25) return "-";
    return letter == qLetter ? "QU" : std::string(1, static_cast<char>('A' + letter));
}

// "cell column row letter kind falling x y", x and y in the game's pixels,
// the mouse position that picks the cell.
std::string boardText() {
    std::string text = "score " + std::to_string(score ? score->score : 0) + "\n";
    for (int c = 0; c < boardColumns; ++c) {
        for (int r = 0; r < boardRows; ++r) {
            const TileRef& tile = board[c][r];
            if (!tile) continue;
            text += "cell " + std::to_string(c) + " " + std::to_string(r) + " " + letterText(tile->letter) + " " +
                    std::to_string(tile->kind) + " " + std::to_string(tile->falling) + " " +
                    std::to_string(cellScreenX(c)) + " " + std::to_string(cellScreenY(c, r)) + "\n";
        }
    }
    return text;
}

}  // namespace

void logBoardLetters() {
    const std::string& path = plat::boardLogPath();
    if (path.empty() || gamePhase != GamePhase::play || pauseState != PauseState::running) return;
    std::string text = boardText();
    if (text == lastWritten) return;
    // Whole or not at all: the reader never sees half a board.
    plat::FileRef file = plat::openWriteAtomic(path);
    if (!file) return;
    plat::writeBytes(file, text.data(), text.size());
    if (plat::commitFile(file)) lastWritten = std::move(text);
}
