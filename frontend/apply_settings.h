// Applying a confirmed change of display driver, audio driver or display mode.
#pragma once

// Blocks for a second, re-opens what changed and returns to the main menu.
void applySettings();
