// A headless front end with its menus for the player tests, the player file
// on disk, and "play.cfg" bytes built field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "frontend/player_data.h"
#include "tests/support/frame_support.h"

namespace player_fixture {

// The player file's fields, as one record holds them.
struct Record {
    Record(std::string name, std::string password = "", std::string lastPlayed = "NEVER", int32_t musicVolume = 2,
           int32_t soundVolume = 3, int autoPause = 1, int gameHints = 1)
        : name(std::move(name)),
          password(std::move(password)),
          lastPlayed(std::move(lastPlayed)),
          musicVolume(musicVolume),
          soundVolume(soundVolume),
          autoPause(autoPause),
          gameHints(gameHints) {}
    std::string name;
    std::string password;
    std::string lastPlayed;
    int32_t musicVolume;
    int32_t soundVolume;
    int autoPause;
    int gameHints;
};

using frametest::appendInt;
// An encoded string: each character's code times the factor, then -1.
void appendString(std::string& bytes, const std::string& text, int32_t factor);
std::string recordBytes(const Record& record);

// "play.cfg" and "prefs.cfg" in the data folder, as disk paths.
std::string playersFile();
std::string prefsFile();
std::string dataFolderOnDisk();
void writeBytes(const std::string& path, const std::string& bytes);
// The whole file; "" when it is missing.
std::string readBytes(const std::string& path);
bool isFile(const std::string& path);

// Appends a player made as the creation screen makes it and returns it.
std::shared_ptr<playerData> addPlayer(const std::string& name, const std::string& password = "");

// Headless platform (with this date, "" for today), fresh data folder, open
// display, the menu font and the front-end menus built.
void startFrontEnd(const std::string& date = "", bool drawLog = false, int width = 800, int height = 600);
// Changes the date the platform reports; the display is closed by it.
void changeDate(const std::string& date);

}  // namespace player_fixture

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
