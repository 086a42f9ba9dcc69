// Display and audio set-up from the preferences, the offered resolutions, and
// the scale from the 800 x 600 design space to screen pixels.
#include "frame/display.h"

#include "frame/prefs.h"
#include "frontend/menu_texts.h"
#include "platform/platform.h"

std::shared_ptr<std::vector<gfxMode>> gfxModes;
float scaleX = 0;
float scaleY = 0;
int audioAvailable = 0;

namespace {

const char* const iconFile = "zunda.ico";

// Audio drivers by their number in the preferences.
const char* const audioDriverNames[] = {
    "FreeAudio",
    "DirectSound",
    "OpenAL Generic Software",
};

// The resolutions the settings can offer, in their order.
constexpr gfxMode candidateModes[] = {
    {640, 480, 16},
    {800, 600, 16},
    {1024, 768, 16},
    {1280, 960, 16},
    {1280, 1024, 16},
};

// False when the display stayed closed, whether or not the platform said why.
bool tryFullScreen(int32_t width, int32_t height, int32_t depth) {
    try {
        plat::openDisplay(width, height, depth, 60, false);
    } catch (const plat::RuntimeError&) {
        return false;
    }
    return plat::displayOpen();
}

void decorateWindow() {
    plat::WindowHandle window = plat::activeWindow();
    plat::addMinimizeBox(window);
    plat::setWindowIcon(iconFile, window);
}

}  // namespace

void applyDrivers() {
    if (prefs->displayDriver == 0 || prefs->displayDriver == 1) {
        plat::selectDisplayDriver(prefs->displayDriver);
    }
    if (prefs->audioDriver >= 0 && prefs->audioDriver <= 2) {
        if (plat::selectAudioDriver(audioDriverNames[prefs->audioDriver])) {
            audioAvailable = 1;
        } else {
            plat::selectAudioDriver("Null");
            audioAvailable = 0;
        }
    }
    markAudioItems();
}

// A full screen that cannot be had falls back to a window of the same size;
// when no window opens either the program cannot go on (the platform's own
// error says why, when it has one). The platform may fall back to a window
// by itself, so whatever window opened is decorated.
void openGraphics() {
    const bool fullScreen = prefs->windowed == 0 && tryFullScreen(prefs->width, prefs->height, prefs->depth);
    if (!fullScreen) {
        plat::openDisplay(prefs->width, prefs->height, 0, 60, true);
        if (!plat::displayOpen()) plat::runtimeError("couldn't open the display!");
    }
    if (plat::displayWindowed()) decorateWindow();
    computeScreenScale();
}

void computeScreenScale() {
    scaleX = static_cast<float>(plat::displayWidth() / 800.0);
    scaleY = static_cast<float>(plat::displayHeight() / 600.0);
}

float toScreenX(float x) { return x * scaleX; }

float toScreenY(float y) { return y * scaleY; }

bool resolutionOffered(int32_t width, int32_t height) {
    for (const gfxMode& mode : candidateModes) {
        if (mode.width == width && mode.height == height) return plat::displayModeExists(width, height);
    }
    return false;
}

void buildGfxModeList() {
    auto modes = std::make_shared<std::vector<gfxMode>>();
    for (const gfxMode& mode : candidateModes) {
        if (plat::displayModeExists(mode.width, mode.height)) modes->push_back(mode);
    }
    gfxModes = modes;
}

int32_t findGfxModeIndex() {
    if (!gfxModes) return -1;
    for (size_t i = 0; i < gfxModes->size(); ++i) {
        const gfxMode& mode = (*gfxModes)[i];
        if (mode.width == prefs->width && mode.height == prefs->height) return static_cast<int32_t>(i);
    }
    return -1;
}

// With no resolution offered there is nothing to step to.
void nextGfxMode() {
    if (!gfxModes || gfxModes->empty()) return;
    size_t i = static_cast<size_t>(findGfxModeIndex() + 1);
    if (i >= gfxModes->size()) i = 0;
    prefs->width = (*gfxModes)[i].width;
    prefs->height = (*gfxModes)[i].height;
}
