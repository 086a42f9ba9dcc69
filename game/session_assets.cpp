#include "game/session_assets.h"

plat::ImageRef paneImage;
plat::ImageRef boardImage;
plat::ImageRef boardBlackImage;
plat::ImageRef infoBarImages;
plat::ImageRef letterImages;
plat::ImageRef tileImages;
plat::ImageRef tileIconImage;
plat::ImageRef arrowImages;
plat::ImageRef beeImages;
plat::ImageRef meterImages;
plat::ImageRef twinkleImage;
plat::ImageRef hiveImage;
plat::ImageRef balloonImage;
plat::ImageRef tickImage;
plat::ImageRef hintBackImage;

std::shared_ptr<BitmapFont> wordFont;
std::shared_ptr<BitmapFont> hudFont;

// The loading and freeing functions come with the session's set-up.
