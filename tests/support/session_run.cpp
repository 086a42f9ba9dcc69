/*
 * Runs a whole game from noGame to noGame, resetting the phase before endGameSession runs.
 */
#include "game/game_session.h"
#include "game/session_state.h"
#include "tests/support/session_starter.h"

namespace session_starter {

void runSession() {
    gamePhase = GamePhase::noGame;
    playGame();
    gamePhase = GamePhase::noGame;
    endGameSession();
}

}  // namespace session_starter
