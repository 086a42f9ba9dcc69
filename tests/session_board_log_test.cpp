// The board written out for drivers outside the program (WORDHIVE_BOARD_LOG),
// and the helper that reads a word off it: the word it names, clicked where
// it says, scores in the real session, and the file follows the board.
#include <gtest/gtest.h>


#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "tests/support/board_words.h"
#include "tests/support/command_run.h"
#include "tests/support/process_view.h"
#include "tests/support/session_fixture.h"
#include "tests/support/temp_dir.h"

using namespace session_driver;

namespace {

// A session that writes its board to a file in a folder of its own, so the test can compare that
// file with the live board and pass it to the helper program.
class BoardLogTest : public SessionTest {
protected:
    plat::test::Options startOptions() const override {
        plat::test::Options options;
        options.boardLog = folder.file("board.txt");
        return options;
    }
    std::string boardFile() const { return folder.file("board.txt"); }

    testsupport::TempDir folder;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// What the file should say about the board as it stands.
std::vector<std::string> expectedCells() {
    // Goes down each column in turn, and the lists are compared in order, so the file must use the
    // same order. Each cell must hold a tile, as it is dereferenced unchecked; a negative letter
    // is written as "-".
    std::vector<std::string> cells;
    for (int c = 0; c < boardColumns; ++c) {
        for (int r = 0; r < boardRows; ++r) {
            const Tile& tile = *board[c][r];
            const std::string letter = tile.letter < 0 ? "-" : gametest::wordAlong({{c, r}});
            const auto [x, y] = gametest::cellOnScreen({c, r});
            cells.push_back("cell " + std::to_string(c) + " " + std::to_string(r) + " " + letter + " " +
                            std::to_string(tile.kind) + " " + std::to_string(tile.falling) + " " + std::to_string(x) +
                            " " + std::to_string(y));
        }
    }
    return cells;
}

struct HelperRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Passes no lengths, so the helper looks for words of 3 to 5 letters. The time limit keeps a stuck
// helper from hanging the test.
HelperRun runHelper(const std::string& boardPath) {
    const auto done = testsupport::runCommand(std::string("timeout 60 '") + BOARD_WORD + "' '" + boardPath + "'");
    return {done.status, lines(done.output)};
}

}  // namespace

TEST_F(BoardLogTest, AWordReadFromTheFileScoresWhereTheFileSaysToClick) {
    FrameScript script;
    bool wordQueued = false, checkedFirst = false;
    std::string word;
    int64_t scored = 0;
    std::string lastFile;
    play([&](int) {
        // While queued steps remain, the hook does nothing else, so the checks below wait until
        // the clicks are done.
        if (script.runOne()) return;
        if (gamePhase < GamePhase::play) {
            EXPECT_FALSE(std::ifstream(boardFile())) << "nothing before play";
        }
        if (gamePhase != GamePhase::play) return;
        if (!checkedFirst) {
            checkedFirst = true;
            const auto file = lines(testsupport::readText(boardFile()));
            ASSERT_FALSE(file.empty()) << "written from the first frame of play";
            EXPECT_EQ(file[0], "score 0");
            EXPECT_EQ(std::vector<std::string>(file.begin() + 1, file.end()), expectedCells());
        }
        if (!wordQueued) {
            // The session waits inside this hook while the helper runs, so the tiles cannot move
            // between reading the file and queueing the clicks.
            const HelperRun helper = runHelper(boardFile());
            ASSERT_EQ(helper.status, 0);
            ASSERT_GE(helper.lines.size(), 4u) << "a word of three letters or more, and its cells";
            word = helper.lines[0];
            for (size_t i = 1; i < helper.lines.size(); ++i) {
                int x = 0, y = 0;
                ASSERT_EQ(std::sscanf(helper.lines[i].c_str(), "%d %d", &x, &y), 2) << helper.lines[i];
                script.add([x, y] { moveTo(x, y); });   // the hover is picked at the frame's end
                script.add([] { pressLeft(); });
                script.wait(1);
            }
            script.add([] { pressLeft(); });   // the last tile again submits the word
            script.wait(2);
            wordQueued = true;
            return;
        }
        // Waits for the tiles that refill the board to land, so the file is compared with a board
        // at rest.
        if (score->score > 0 && countFallingTiles() == 0 && scored == 0) scored = score->score;
        if (scored > 0) {
            lastFile = testsupport::readText(boardFile());
            stopSession();
        }
    }, 3000);
    ASSERT_GT(scored, 0) << word << " was not taken";
    EXPECT_EQ(score->gameWordCount, 1);
    const auto file = lines(lastFile);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file[0], "score " + std::to_string(scored));
    // Compared after the session has stopped, against the board it left behind.
    EXPECT_EQ(std::vector<std::string>(file.begin() + 1, file.end()), expectedCells());
}

TEST(BoardWordHelper, ABoardWithoutAWordOrNoBoardIsAnError) {
    testsupport::TempDir folder;
    // Well formed, but two tiles cannot spell the three letters the helper asks for at least. The
    // cells left out count as empty.
    std::ofstream(folder.file("none.txt")) << "score 0\ncell 0 0 X 2 0 56 60\ncell 0 1 X 2 0 56 117\n";
    // The cell line ends before its letter, so the helper rejects the whole file.
    std::ofstream(folder.file("broken.txt")) << "score 0\ncell 0 0\n";
    for (const char* name : {"none.txt", "broken.txt", "missing.txt"}) {
        SCOPED_TRACE(name);
        const HelperRun helper = runHelper(folder.file(name));
        // Status 1 sets these failures apart from wrong usage, which ends with 2.
        EXPECT_EQ(helper.status, 1);
        EXPECT_TRUE(helper.lines.empty());
    }
}
