// The session's images and fonts: loaded during the session's set-up, dropped
// at its tear-down, null outside a session (and in tests, where drawing a null
// handle does nothing). The pointer image lives with the mouse (frame/mouse.h).
#pragma once

#include <memory>

#include "frame/bitmap_font.h"
#include "platform/platform.h"

extern plat::ImageRef paneImage;         // "graphics\pane.png": side panel of the heads-up display
extern plat::ImageRef boardImage;        // "graphics\gameboard.png": honeycomb frame over the tiles
extern plat::ImageRef boardBlackImage;   // "graphics\gameboardblk.png": dark shadow under the board
extern plat::ImageRef infoBarImages;     // "graphics\infobar.png": 8 cells of the framed pane
extern plat::ImageRef letterImages;      // "graphics\letters.png": A to Z, frame 16 reads "QU"
extern plat::ImageRef tileImages;        // "graphics\tilesbkg.png" cells 0-16: tile faces, marks, hit shape
extern plat::ImageRef tileIconImage;     // "graphics\tilesbkg.png" cell 17: info-bar icon backdrop
extern plat::ImageRef arrowImages;       // "graphics\navarrow.png": chain arrow and its shadow
extern plat::ImageRef beeImages;         // "graphics\beesmall.png": bee frames
extern plat::ImageRef meterImages;       // "graphics\progbar.png": Honey Meter cells
extern plat::ImageRef twinkleImage;      // "graphics\twinkle.png": board twinkles and meter sparks
extern plat::ImageRef hiveImage;         // "graphics\beehivesmall.png": the hive
extern plat::ImageRef balloonImage;      // "graphics\balloon.png": level-complete balloons
extern plat::ImageRef tickImage;         // "graphics\tick.png": goal tick on the meter
extern plat::ImageRef hintBackImage;     // "graphics\gamehintbkg.png": hint box

extern std::shared_ptr<BitmapFont> wordFont;   // "fonts\buzzword", spacing 0.85
extern std::shared_ptr<BitmapFont> hudFont;    // "fonts\buzzhud", spacing 0.75
