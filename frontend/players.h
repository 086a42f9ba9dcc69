// Player profiles: the player file "play.cfg" with its encoded strings,
// password records, saved-game names, and creating, choosing and deleting players.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frontend/player_data.h"
#include "platform/platform.h"

// The multipliers of the three encoded string fields; each times 255 stays
// below 2^31, so no character the reader accepts encodes as a negative number.
constexpr int32_t nameFactor = 7877;
constexpr int32_t passwordFactor = 9973;
constexpr int32_t lastPlayedFactor = 6007;

// Reads "play.cfg" up to its end or its first damaged record. A load that
// stopped early has the damaged file kept as "play.cfg.damaged" before the
// next save. Older-form passwords are hashed a few per load (saved at once).
void loadPlayers();
// Writes the whole list; on failure a message box says so and the old file stays.
void savePlayers();
std::string playersPath();
std::string damagedPlayersPath();

void writeScrambledString(const plat::FileRef& stream, const std::string& text, int32_t factor);
// Reads up to the -1 that ends the string. intact (when given) turns false
// when the file ends first or a number is not an encoded character.
std::string readScrambledString(const plat::FileRef& stream, int32_t factor, bool* intact = nullptr);

// A new record with its nine statistics slots and the defaults of a player read from the file.
std::shared_ptr<playerData> newPlayerRecord();

// Creates a player named typedName; 1 when it was created, 0 when the name was in use or empty.
int createPlayer();
std::string generateSaveName();
// 1 when no player's name reads like typedName (both without outer blanks).
int isNameFree();
std::string withoutOuterBlanks(const std::string& name);
void selectPlayer(int32_t index, int askPassword);
void deletePlayer();
void syncVolumes(int toPlayer);

std::string makePasswordRecord(const std::string& text);
int passwordMatches(const std::shared_ptr<playerData>& player, const std::string& text);
// The current player's password becomes "" and the file is written; the
// profile screen's texts follow.
void removePassword();

int savedGameExists(int difficulty, int mode);
void scanSavedGames();
// Where a slot's saved-game file would lie; "" for a slot without a name.
std::string savedGamePath(const playerData& player, int difficulty, int mode);
