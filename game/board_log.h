// The board's letters in a file for drivers outside the program (the switch
// WORDHIVE_BOARD_LOG), kept up to date while the game is played.
#pragma once

// Rewrites the file when the score or a letter changed; only in play, not paused.
void logBoardLetters();
