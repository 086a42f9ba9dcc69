// CONFIRM on the settings screen with a pending change re-opens the display
// and the audio as the preferences now say.
#include "frontend/apply_settings.h"

#include "frame/display.h"
#include "frame/prefs.h"
#include "frame/startup.h"
#include "frontend/honey_drips.h"
#include "frontend/menu_audio.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_images.h"
#include "frontend/players.h"

namespace {

void reopenDisplayDriver() {
    if (honeyDrips) honeyDrips->clear();
    freeMenuImages();
    plat::closeDisplay();
    plat::selectDisplayDriver(prefs->displayDriver);
    prefs->displayDriverChanged = 0;
    openGraphics();
    loadMenuImages();
}

// applyDrivers selects the audio driver of the preferences (falling back to
// silence) and marks the sound items; the display driver it selects again is
// the one already in use.
void reopenAudioDriver() {
    freeMenuSounds();
    applyDrivers();
    initMenuChannels();
    loadMenuSounds();
    prefs->audioDriverChanged = 0;
}

}  // namespace

void applySettings() {
    playMenuSound(menuSelectSound, 1.0f, 0.0f);
    setTitleMusicPaused(1);
    plat::sleep(1000);
    if (prefs->displayDriverChanged) reopenDisplayDriver();
    if (prefs->audioDriverChanged) reopenAudioDriver();
    if (prefs->gfxModeChanged) {
        openGraphics();
        prefs->gfxModeChanged = 0;
    }
    openMenuScreen(MenuScreen::mainMenu, 1);
    setTitleMusicPaused(0);
    syncVolumes(1);
    if (honeyDrips) honeyDrips->clear();
    lastDripTime = plat::millisecs();
    // The second spent here must not count as one slow frame.
    restartFrameRateWindow();
}
