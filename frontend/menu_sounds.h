// Menu sound handles shared by the front end and the session's menus.
#pragma once

#include "platform/platform.h"

extern plat::SoundRef menuRolloverSound;
extern plat::SoundRef menuSelectSound;
extern plat::SoundRef passwordInvalidSound;
extern plat::SoundRef passwordOkSound;
