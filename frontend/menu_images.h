// The front end's images and its menu font, loaded when the front end starts.
#pragma once

#include "frontend/menu_drawing.h"   // menuBackgroundImage, buttonImage, logoImage
#include "platform/platform.h"

extern plat::ImageRef honeyDripImage;   // "graphics\honeydrip.png": cell 0 trail, cell 1 drop
extern plat::ImageRef modePanelImage;   // "graphics\levelselect.png": the three game-mode panels, centred

// The six menu images (the pointer among them), replacing any held.
void loadMenuImages();
void freeMenuImages();
void loadMenuFont();
