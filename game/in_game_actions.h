// What a click on an in-game menu item does, by the item's id, and the side
// buttons the rules switch on and off.
#pragma once

// Once per session frame while an in-game screen is shown, after the hover update.
void handleInGameMenuClick();
// The Shuffle side button: off once used and when the round's goal is reached,
// on again with each new level.
void setShuffleEnabled(bool enabled);
// At game over neither side button answers any more.
void disableSideButtons();
