/*
 * Holds what is being typed on the player screens, initially empty.
 */
#include "frontend/player_entry.h"

std::string typedName;
std::string typedPassword;
int entryError = 0;
int32_t playerPageOffset = 0;
