/*
 * Fills and empties the global image and font references that the game's drawing code shares.
 * Images load through small helpers that put assetPrefix before the path and take either a whole
 * file or a run of square cells from it. loadGameImages then sets handles, the point of an image
 * that lands on the drawing position, so where a picture appears depends on both steps. The free
 * functions drop the references, which stay null until the next load.
 */
#include "game/session_assets.h"

#include "frame/app.h"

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

namespace {

plat::ImageRef loadWhole(const char* file, int flags = plat::DefaultFlags) {
    return plat::loadImage(assetPrefix + file, flags);
}

plat::ImageRef loadCells(const char* file, int cellSize, int first, int count, int flags = plat::DefaultFlags) {
    return plat::loadImageStrip(assetPrefix + file, cellSize, cellSize, first, count, flags);
}

std::shared_ptr<BitmapFont> loadFont(const char* name, float spacing) {
    auto font = std::make_shared<BitmapFont>();
    font->load(name, "png");
    font->spacing = spacing;
    return font;
}

}  // namespace

void loadGameImages() {
    paneImage = loadWhole("graphics\\pane.png");
    plat::setHandle(paneImage, 128, 0);
    boardImage = loadWhole("graphics\\gameboard.png", plat::Filtered);
    plat::setHandle(boardImage, 41, 37);
    boardBlackImage = loadWhole("graphics\\gameboardblk.png");
    plat::setHandle(boardBlackImage, 10, 9);
    infoBarImages = loadCells("graphics\\infobar.png", 32, 0, 8);
    letterImages = loadCells("graphics\\letters.png", 64, 0, 26, plat::Filtered | plat::Mipmapped);
    // One file serves two references: cells 0 to 16 are loaded masked as the tile backgrounds,
    // indexed by kind, and cell 17 is loaded separately with the default flags as the icon.
    tileImages = loadCells("graphics\\tilesbkg.png", 64, 0, 17, plat::Masked);
    tileIconImage = loadCells("graphics\\tilesbkg.png", 64, 17, 1);
    arrowImages = loadCells("graphics\\navarrow.png", 64, 0, 2);
    pointerImage = loadCells("graphics\\mouseptr.png", 64, 0, 2);
    beeImages = loadCells("graphics\\beesmall.png", 64, 0, 4);
    meterImages = loadCells("graphics\\progbar.png", 64, 0, 6, plat::Mipmapped);
    twinkleImage = loadWhole("graphics\\twinkle.png");
    hiveImage = loadWhole("graphics\\beehivesmall.png");
    balloonImage = loadWhole("graphics\\balloon.png");
    tickImage = loadWhole("graphics\\tick.png");
    hintBackImage = loadWhole("graphics\\gamehintbkg.png");
    // Centred handles let these pictures turn and scale about their middle. infoBarImages,
    // pointerImage and meterImages are in neither list and keep the handle they were loaded with.
    for (const auto* image : {&letterImages, &tileImages, &tileIconImage, &arrowImages, &beeImages, &twinkleImage}) {
        plat::midHandle(*image);
    }
    plat::setHandle(hiveImage, 70, 140);
    for (const auto* image : {&balloonImage, &tickImage, &hintBackImage}) plat::midHandle(*image);
}

void freeGameImages() {
    // A new image in loadGameImages needs an entry here too, or its reference outlives the
    // session.
    for (auto* image : {&paneImage, &boardImage, &boardBlackImage, &infoBarImages, &letterImages, &tileImages,
                        &tileIconImage, &arrowImages, &pointerImage, &beeImages, &meterImages, &twinkleImage,
                        &hiveImage, &balloonImage, &tickImage, &hintBackImage}) {
        image->reset();
    }
}

void loadGameFonts() {
    wordFont = loadFont("fonts\\buzzword", 0.85f);
    hudFont = loadFont("fonts\\buzzhud", 0.75f);
}

void freeGameFonts() {
    wordFont.reset();
    hudFont.reset();
}
