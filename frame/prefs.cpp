// The machine-wide preferences: the 27-byte "prefs.cfg" in the data folder,
// the data folder itself, and the names of the machine's folder and system.
#include "frame/prefs.h"

#include <cctype>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/save_reports.h"
#include "platform/platform.h"

std::shared_ptr<pref> prefs = std::make_shared<pref>();

namespace {

const char* const prefsFileName = "prefs.cfg";
const char* const companyFolder = "Pinemoor\\";
const char* const gameFolder = "Zunda's Wordhive\\";
constexpr size_t prefsFileBytes = 27;

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool levelInRange(int32_t level) { return level >= 0 && level <= 3; }

bool resolutionAllowed(int32_t width, int32_t height) {
    return (width == 800 && height == 600) || resolutionOffered(width, height);
}

// A damaged or foreign file must not open an absurd display or index a volume
// table out of range: each value outside its range takes its default.
void replaceInvalidValues(pref& p, const pref& defaults) {
    if (!resolutionAllowed(p.width, p.height)) {
        p.width = defaults.width;
        p.height = defaults.height;
    }
    if (p.depth != 16 && p.depth != 32) p.depth = defaults.depth;
    if (p.windowed != 0 && p.windowed != 1) p.windowed = defaults.windowed;
    if (p.displayDriver < 0 || p.displayDriver > 1) p.displayDriver = defaults.displayDriver;
    if (p.audioDriver < 0 || p.audioDriver > 2) p.audioDriver = defaults.audioDriver;
    if (!levelInRange(p.musicVolume)) p.musicVolume = defaults.musicVolume;
    if (!levelInRange(p.soundVolume)) p.soundVolume = defaults.soundVolume;
}

std::shared_ptr<pref> makeDefaultPrefs() {
    auto p = std::make_shared<pref>();
    p->width = 800;
    p->height = 600;
    p->depth = 16;
    p->windowed = 0;
    p->displayDriver = 0;
    p->audioDriver = lowerCase(getWindowsVersionName()) == "windows vista" ? 2 : 0;
    p->musicVolume = 2;
    p->soundVolume = 3;
    p->lastPlayerIndex = 0;
    return p;
}

// Reads the nine fields in file order (offsets 0, 4, 8, 12, 13, 14, 15, 19, 23);
// a file that ends early leaves the rest at their defaults instead of zeros.
std::shared_ptr<pref> readPrefsFile(const plat::FileRef& file) {
    const auto defaults = makeDefaultPrefs();
    auto p = std::make_shared<pref>(*defaults);
    const int64_t size = plat::fileSize(file);
    auto has = [&](int64_t offset, int64_t bytes) { return offset + bytes <= size; };
    int32_t width = plat::readInt(file);
    int32_t height = plat::readInt(file);
    int32_t depth = plat::readInt(file);
    int windowed = plat::readByte(file);
    int displayDriver = plat::readByte(file);
    int audioDriver = plat::readByte(file);
    int32_t musicVolume = plat::readInt(file);
    int32_t soundVolume = plat::readInt(file);
    int32_t lastPlayerIndex = plat::readInt(file);
    if (has(0, 4)) p->width = width;
    if (has(4, 4)) p->height = height;
    if (has(8, 4)) p->depth = depth;
    if (has(12, 1)) p->windowed = windowed;
    if (has(13, 1)) p->displayDriver = displayDriver;
    if (has(14, 1)) p->audioDriver = audioDriver;
    if (has(15, 4)) p->musicVolume = musicVolume;
    if (has(19, 4)) p->soundVolume = soundVolume;
    if (has(23, 4)) p->lastPlayerIndex = lastPlayerIndex;
    replaceInvalidValues(*p, *defaults);
    return p;
}

void writePrefsFields(const plat::FileRef& file, const pref& p) {
    plat::writeInt(file, p.width);
    plat::writeInt(file, p.height);
    plat::writeInt(file, p.depth);
    plat::writeByte(file, p.windowed);
    plat::writeByte(file, p.displayDriver);
    plat::writeByte(file, p.audioDriver);
    plat::writeInt(file, p.musicVolume);
    plat::writeInt(file, p.soundVolume);
    plat::writeInt(file, p.lastPlayerIndex);
}

}  // namespace

void defaultPrefs() { prefs = makeDefaultPrefs(); }

std::string prefsPath() { return dataFolder + prefsFileName; }

void loadPrefs() {
    plat::FileRef file = plat::openRead(prefsPath(), prefsFileBytes);
    if (!file) {
        defaultPrefs();
        savePrefs();
        return;
    }
    prefs = readPrefsFile(file);
    plat::closeFile(file);
}

// Written beside the old file and renamed over it, so a crash mid-write never
// leaves a short file behind. The front end saves at every layout: a file
// that cannot be written says so once per failure streak.
void savePrefs() {
    ensureDataFolder();
    plat::FileRef file = plat::openWriteAtomic(prefsPath());
    if (file) writePrefsFields(file, *prefs);
    reportSave(prefsPath(), file && plat::commitFile(file), "Unable to save config!");
}

void ensureDataFolder() {
    const std::string parent = dataFolderBase + companyFolder;
    const std::string folder = parent + gameFolder;
    if (plat::fileType(folder) == 2) return;
    plat::createDir(parent);
    if (plat::fileType(parent) != 2) return;
    plat::createDir(folder);
    if (plat::fileType(folder) != 2) plat::runtimeError("couldn't create data folder!");
}

std::string getSpecialFolderPath(int folder) { return plat::specialFolderPath(folder); }

std::string getWindowsVersionName() { return plat::osVersionName(); }
