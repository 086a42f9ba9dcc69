// Loading and dropping the front end's images and its menu font.
#include "frontend/menu_images.h"

#include <memory>

#include "frame/app.h"
#include "frame/mouse.h"
#include "frontend/menu_engine.h"

// Empty until loadMenuImages has run, and again after freeMenuImages.
plat::ImageRef honeyDripImage;
plat::ImageRef modePanelImage;

namespace {

plat::ImageRef loadWhole(const char* file) {
    return plat::loadImage(assetPrefix + file, plat::DefaultFlags);
}

// Cuts count square cells from a strip, starting at cell 0.
plat::ImageRef loadCells(const char* file, int cellSize, int count) {
    return plat::loadImageStrip(assetPrefix + file, cellSize, cellSize, 0, count, plat::DefaultFlags);
}

}  // namespace

void loadMenuImages() {
    pointerImage = loadCells("graphics\\mouseptr.png", 64, 1);
    menuBackgroundImage = loadWhole("graphics\\menubkg.png");
    honeyDripImage = loadCells("graphics\\honeydrip.png", 256, 2);
    modePanelImage = loadCells("graphics\\levelselect.png", 256, 3);
    buttonImage = loadCells("graphics\\button.png", 64, 3);
    logoImage = loadWhole("graphics\\zundalogo.png");
    // These two are placed by their middle. The handle belongs to the loaded image, so it has to
    // be set again after each load.
    plat::midHandle(modePanelImage);
    plat::midHandle(logoImage);
}

void freeMenuImages() {
    // The list holds pointers so that reset empties the shared variables themselves and not copies
    // of them. The font is not dropped here.
    for (plat::ImageRef* image :
         {&pointerImage, &menuBackgroundImage, &honeyDripImage, &modePanelImage, &buttonImage, &logoImage}) {
        image->reset();
    }
}

void loadMenuFont() {
    // Replaces the shared font object, so text sized with an earlier one does not follow it.
    menuFont = std::make_shared<BitmapFont>();
    menuFont->load("fonts\\buzzmenu", "png");
    menuFont->spacing = 0.85f;
    menuFont->spaceWidth = 32;
}
