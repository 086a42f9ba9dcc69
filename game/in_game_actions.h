// What a click on an in-game menu item does, by the item's id.
#pragma once

// Once per session frame while an in-game screen is shown, after the hover update.
void handleInGameMenuClick();
