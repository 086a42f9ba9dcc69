// Globals of the start-up and the outer frame loop, shared by every subsystem.
#pragma once

#include <cstdint>
#include <string>

extern std::string assetPrefix;       // marks an embedded file: assetPrefix + "fonts\buzzhud.png"
extern std::string dataFolderBase;    // common application-data folder with a trailing "\"
extern std::string dataFolder;        // dataFolderBase + "Pinemoor\" + "Zunda's Wordhive\"
extern int resetPrefsRequested;       // 1 when the command line holds "-r"
extern int32_t fpsFrameCount;         // frames in the current frame-rate window
extern int32_t fps;                   // frames of the last window times 4; 0 until measured
extern double speedFactor;            // 30 / fps, never below 1.0

// Registers every embedded file under its name; a name registered twice keeps its first block.
void registerEmbeddedFiles();
