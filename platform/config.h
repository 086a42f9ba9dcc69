// The platform's run-time switches: filled from plat::test::configure() in
// tests, or from the WORDHIVE_* environment variables at platformStart().
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plat::detail {

struct Config {
    bool testMode = false;          // configure() was called: endProcess throws
    bool headless = false;          // draw into a surface, no SDL video
    bool vsync = true;              // ask the renderer for vsync
    bool virtualClock = false;      // millisecs() and timers run on virtual time
    int32_t clockStart = 1000000;   // virtual clock start (never 0)
    bool seedSet = false;           // seedRnd ignores its argument and uses seed
    int32_t seed = 0;
    std::string audioAll;           // when set, every driver name maps to it
    std::map<std::string, std::string> audioMap;   // driver name -> SDL name, "virtual" or "fail"
    bool captureAudio = false;      // keep the stepped mixer's output
    std::string captureWav;         // ... and write it to this WAV file
    std::string inputScript;        // timed input lines
    std::string frameLog;           // one line per present
    std::string drawLogPath;        // one line per draw call
    bool drawLog = false;           // keep draw calls in memory
    bool msgboxLog = false;         // message boxes are logged, not shown
    bool modesSet = false;          // displayModeExists answers from modes
    std::vector<std::pair<int, int>> modes;
    std::string osName;             // replaces osVersionName when not empty
    std::string date;               // "YYYY-MM-DD" replaces the local date
    bool exclusiveFullscreen = false;
    int maxFrames = 0;              // endProcess(3) after this many presents (0 = off)
    std::string boardLog;           // the game keeps its board's letters here
};

Config& config();

// Reads the WORDHIVE_* variables into config() (not in test mode).
void readEnvironment();

// Parses "640x480,800x600"; malformed entries are skipped.
std::vector<std::pair<int, int>> parseModes(const std::string& text);

}  // namespace plat::detail
