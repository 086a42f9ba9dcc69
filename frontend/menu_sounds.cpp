/*
 * Defines the menu sound handles that other files fill and play.
 */
#include "frontend/menu_sounds.h"

plat::SoundRef menuRolloverSound;
plat::SoundRef menuSelectSound;
plat::SoundRef passwordInvalidSound;
plat::SoundRef passwordOkSound;
