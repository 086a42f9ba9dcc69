// Typing state of the player screens (create player, passwords, the player
// page) that the menu engine resets when a screen opens.
#pragma once

#include <cstdint>
#include <string>

extern std::string typedName;       // the name being typed on screen 3
extern std::string typedPassword;   // the password being typed on screen 6 or 7
extern int entryError;              // 1 after a rejected name or password: shows items 55 and 56
extern int32_t playerPageOffset;    // list index of the player in the page's top row, a multiple of 8
