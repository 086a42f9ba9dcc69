// Reads the WORDHIVE_* switches for whole-program runs.
#include "platform/config.h"

#include <cstdlib>
#include <sstream>

namespace plat::detail {

Config& config() {
    static Config& c = *new Config;  // never destroyed
    return c;
}

namespace {

// Leaves out alone when the variable is unset, so a default already in it survives. A variable set
// to nothing still overwrites it.
bool envSet(const char* name, std::string& out) {
    const char* v = std::getenv(name);
    if (!v) return false;
    out = v;
    return true;
}

// The whole text must be a number: "12x" and "12 " fail and leave out unchanged.
bool parseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (!end || *end != '\0') return false;
    out = v;
    return true;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// "FreeAudio=virtual,DirectSound=fail": names may hold blanks, pairs are split by ','.
std::map<std::string, std::string> parseAudioMap(const std::string& text) {
    std::map<std::string, std::string> m;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        // The split is at the first '=', so any later one stays in the value. Items without one
        // are skipped, and a repeated key keeps its last value.
        size_t eq = item.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim(item.substr(0, eq));
        std::string value = trim(item.substr(eq + 1));
        // Numbers stand for the driver preference: 0, 1, 2.
        if (key == "0") key = "FreeAudio";
        if (key == "1") key = "DirectSound";
        if (key == "2") key = "OpenAL Generic Software";
        if (!key.empty()) m[key] = value;
    }
    return m;
}

}  // namespace

// "1024x768, 800X600" gives two modes in that order. Blanks around an item are trimmed, but "1024
// x 768" is dropped because parseInt refuses the blank after 1024. Bad items are skipped without
// failing the rest, and duplicates stay.
std::vector<std::pair<int, int>> parseModes(const std::string& text) {
    std::vector<std::pair<int, int>> modes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        item = trim(item);
        size_t x = item.find_first_of("xX");
        if (x == std::string::npos) continue;
        long long w = 0, h = 0;
        if (!parseInt(item.substr(0, x), w) || !parseInt(item.substr(x + 1), h)) continue;
        if (w <= 0 || h <= 0 || w > 100000 || h > 100000) continue;
        modes.emplace_back(static_cast<int>(w), static_cast<int>(h));
    }
    return modes;
}

// Headless is read first because the vsync and message box defaults follow from it; their own
// switches then override those.
void readEnvironment() {
    Config& c = config();
    std::string v;
    if (envSet("WORDHIVE_VIDEO", v)) c.headless = (v == "headless");
    c.vsync = !c.headless;
    if (envSet("WORDHIVE_VSYNC", v)) c.vsync = (v != "0");
    // A prefix test: "virtual:5000" also sets the start, while plain "virtual" or "virtual:0"
    // leaves clockStart as it was. The start reaches the clock only through resetClock, which must
    // run after this.
    if (envSet("WORDHIVE_CLOCK", v) && v.rfind("virtual", 0) == 0) {
        c.virtualClock = true;
        long long start = 0;
        if (v.size() > 8 && v[7] == ':' && parseInt(v.substr(8), start) && start != 0)
            c.clockStart = static_cast<int32_t>(static_cast<uint32_t>(start));
    }
    long long n = 0;
    if (envSet("WORDHIVE_SEED", v) && parseInt(v, n)) {
        c.seedSet = true;
        // Larger numbers wrap to 32 bits: 4294967295 becomes seed -1.
        c.seed = static_cast<int32_t>(static_cast<uint32_t>(n));
    }
    if (envSet("WORDHIVE_AUDIO_MAP", v)) c.audioMap = parseAudioMap(v);
    // Unlike the plain path switches below, an empty value here changes nothing.
    if (envSet("WORDHIVE_AUDIO_CAPTURE", v) && !v.empty()) {
        c.captureAudio = true;
        c.captureWav = v;
    }
    envSet("WORDHIVE_INPUT_SCRIPT", c.inputScript);
    envSet("WORDHIVE_FRAME_LOG", c.frameLog);
    envSet("WORDHIVE_DRAW_LOG", c.drawLogPath);
    envSet("WORDHIVE_BOARD_LOG", c.boardLog);
    c.drawLog = false;
    c.msgboxLog = c.headless;
    if (envSet("WORDHIVE_MSGBOX", v)) c.msgboxLog = (v == "log");
    if (envSet("WORDHIVE_MODES", v)) {
        // Set even when no item parses, so an empty list given on purpose can be told from no list
        // at all.
        c.modesSet = true;
        c.modes = parseModes(v);
    }
    envSet("WORDHIVE_OSNAME", c.osName);
    envSet("WORDHIVE_DATE", c.date);
    if (envSet("WORDHIVE_FULLSCREEN", v)) c.exclusiveFullscreen = (v == "exclusive");
    // The bounds keep the cast to int in range; zero, negative or larger values leave maxFrames
    // unchanged.
    if (envSet("WORDHIVE_MAX_FRAMES", v) && parseInt(v, n) && n > 0 && n < (1LL << 31))
        c.maxFrames = static_cast<int>(n);
}

}  // namespace plat::detail

namespace plat {

const std::string& boardLogPath() { return detail::config().boardLog; }

}  // namespace plat
