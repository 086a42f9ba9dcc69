// The game's named values in tests: printed as their numbers in messages and
// failures, and the phases in order for tests that walk them all.
#pragma once

#include <array>
#include <ostream>

#include "frontend/menu_ids.h"
#include "game/session_state.h"

inline std::ostream& operator<<(std::ostream& os, GamePhase phase) {
    return os << static_cast<int>(phase);
}

inline std::ostream& operator<<(std::ostream& os, PauseState state) {
    return os << static_cast<int>(state);
}

inline std::ostream& operator<<(std::ostream& os, MenuScreen screen) {
    return os << static_cast<int>(screen);
}

inline std::ostream& operator<<(std::ostream& os, MenuItemId id) {
    return os << static_cast<int>(id);
}

constexpr std::array<GamePhase, 10> everyGamePhase = {
    GamePhase::noGame,       GamePhase::opening,   GamePhase::play,    GamePhase::levelComplete,
    GamePhase::roundSummary, GamePhase::nextRound, GamePhase::shuffle, GamePhase::gameOver,
    GamePhase::fadingOut,    GamePhase::leaving,
};
