// The session's images and fonts: loaded during the session's set-up, null outside a session.
// pointerImage is shared with the front end (frame/mouse.h).
#pragma once

#include <memory>

#include "frame/bitmap_font.h"
#include "frame/mouse.h"
#include "platform/platform.h"

extern plat::ImageRef paneImage;        // side panel of the heads-up display
extern plat::ImageRef boardImage;       // honeycomb frame
extern plat::ImageRef boardBlackImage;  // dark layer under the board
extern plat::ImageRef infoBarImages;    // eight 32 x 32 pieces of drawPane
extern plat::ImageRef letterImages;     // A to Z (16 is the "QU" tile)
extern plat::ImageRef tileImages;       // tile backgrounds by kind; frame 0 is the picking shape
extern plat::ImageRef tileIconImage;    // the info bar's tile icon
extern plat::ImageRef arrowImages;      // chain arrows
extern plat::ImageRef beeImages;        // bee frames
extern plat::ImageRef meterImages;      // Honey Meter pieces
extern plat::ImageRef twinkleImage;
extern plat::ImageRef hiveImage;
extern plat::ImageRef balloonImage;
extern plat::ImageRef tickImage;        // goal tick on the Honey Meter
extern plat::ImageRef hintBackImage;    // hint box

extern std::shared_ptr<BitmapFont> wordFont;   // also the in-game menus' font
extern std::shared_ptr<BitmapFont> hudFont;

void loadGameImages();
void freeGameImages();
void loadGameFonts();
void freeGameFonts();
