// Machine-wide preferences ("prefs.cfg") and the data folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct pref {
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int windowed = 0;
    int displayDriver = 0;
    int audioDriver = 0;
    int displayDriverChanged = 0;
    int audioDriverChanged = 0;
    int32_t musicVolume = 0;
    int32_t soundVolume = 0;
    int32_t lastPlayerIndex = 0;
    int gfxModeChanged = 0;
};

// Replaced by a new record on every read and every reset: never keep a reference.
extern std::shared_ptr<pref> prefs;

void defaultPrefs();
void loadPrefs();
void savePrefs();
void ensureDataFolder();
// The data folder's "prefs.cfg".
std::string prefsPath();
std::string getSpecialFolderPath(int folder);
std::string getWindowsVersionName();
