// Bombs, rocks and the explosions of the game-over board.
#pragma once

#include <cstdint>

int detonateBomb(int32_t column, int32_t row);
int destroyTile(int32_t column, int32_t row, int chain, int force);
void dropRocks();
void explodeTileAt(int32_t column, int32_t row);
void explodeRandomTile(int32_t column, int32_t row);
