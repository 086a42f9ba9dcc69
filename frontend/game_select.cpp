// Screen 10's game-mode panels. A panel's index i chooses game mode 3 - i.
#include "frontend/game_select.h"

#include <array>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/mouse.h"
#include "frontend/honey_drips.h"
#include "frontend/menu_audio.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_images.h"
#include "frontend/player_data.h"
#include "frontend/players.h"

namespace {

// Shows the three game-mode panels, follows the pointer over them and turns a click into a
// requested game. createGameSelects fills the active menu's panels; updateGameSelect sets their
// target alphas and handles hover and clicks, updateGameSelectFade moves the alphas towards those
// targets, and drawGameModePanels draws with the result. A click goes through choosePanel, which
// either opens the saved-game question or calls requestGame. One index ties together a panel, its
// row of texts, its image frame and its game mode, so these must be reordered together.
constexpr float panelFadeStep = 0.05f;

struct PanelRow {
    const char* title;
    int32_t x;
    int32_t y;
    int row;               // on screen, top to bottom
    const char* timeLimits;
    const char* penalties;
};

const std::array<PanelRow, 3> panelRows = {{
    {"FREE PLAY", 150, 245, 1, "TIME LIMITS ARE OFF", "PENALTIES ARE OFF"},
    {"CLASSIC", 150, 125, 0, "TIME LIMITS ARE OFF", "PENALTIES ARE ON"},
    {"TIME TRIAL", 150, 365, 2, "TIME LIMITS ARE ON", "PENALTIES ARE ON"},
}};

constexpr int32_t panelWidth = 490;
// Panels are 105 units high and 120 apart, which leaves a gap of 15: CLASSIC spans 125 to 230 and
// FREE PLAY starts at 245. The pointer is therefore over one panel at most.
constexpr int32_t panelHeight = 105;
// Panel indices in order of rising y (125, 245, 365). Keep this in step with the row numbers in
// panelRows.
constexpr std::array<size_t, 3> topToBottom = {1, 0, 2};

const char* difficultyLine(int difficulty) {
    switch (difficulty) {
        case 1: return "NORMAL DIFFICULTY LEVEL";
        case 2: return "HARD DIFFICULTY LEVEL";
        case 3: return "INSANE DIFFICULTY LEVEL";
        default: return "";
    }
}

// Strictly inside the panel's rectangle in window pixels: an edge is outside.
bool underPointer(const GameSelect& panel) {
    const int32_t left = static_cast<int32_t>(toScreenX(static_cast<float>(panel.x)));
    const int32_t top = static_cast<int32_t>(toScreenY(static_cast<float>(panel.y)));
    const int32_t right = static_cast<int32_t>(toScreenX(static_cast<float>(panel.x + panel.w)));
    const int32_t bottom = static_cast<int32_t>(toScreenY(static_cast<float>(panel.y + panel.h)));
    const int mx = plat::mouseX();
    const int my = plat::mouseY();
    return left < mx && mx < right && top < my && my < bottom;
}

// The click sounds even without a current player, but nothing else happens then. Index 0 gives
// mode 3 and index 2 gives mode 1. The mode is stored first because the saved-game lookup uses it;
// if a saved game exists, requestGame is not called here and no game is counted.
void choosePanel(size_t index) {
    playMenuSound(menuSelectSound, 1.0f, 0.0f);
    if (!currentPlayer) return;
    currentPlayer->gameMode = 3 - static_cast<int>(index);
    if (savedGameExists(currentPlayer->difficulty, currentPlayer->gameMode)) {
        // Resuming a saved game is not part of the game, so YES cannot be chosen.
        setMenuItemKind(MenuItemId::resumeSavedGame, 0);
        openMenuScreen(MenuScreen::savedGame, 0);
        return;
    }
    requestGame();
}

void drawRightText(const std::string& text, float scale, float y) {
    plat::setScale(toScreenX(scale), toScreenY(scale));
    menuFont->drawText(text, static_cast<int32_t>(toScreenX(650)), static_cast<int32_t>(toScreenY(y)), 2);
}

}  // namespace

// Run this after the menu set is loaded, because loading replaces activeMenu and the panels it
// holds.
void createGameSelects() {
    if (!activeMenu) return;
    for (size_t i = 0; i < panelRows.size(); ++i) {
        auto panel = std::make_shared<GameSelect>();
        panel->title = panelRows[i].title;
        panel->x = panelRows[i].x;
        panel->y = panelRows[i].y;
        panel->w = panelWidth;
        panel->h = panelHeight;
        activeMenu->gameSelects[i] = panel;
    }
}

void requestGame() {
    if (currentPlayer) {
        // Difficulty and mode count from 1, the statistics from 0: HARD (2) with CLASSIC (mode 2)
        // counts in statistics[1][1]. Values outside 1 to 3 are not counted, but the game is still
        // requested.
        const int d = currentPlayer->difficulty - 1;
        const int m = currentPlayer->gameMode - 1;
        if (d >= 0 && d < 3 && m >= 0 && m < 3) {
            auto& slot = currentPlayer->statistics[static_cast<size_t>(d)][static_cast<size_t>(m)];
            if (!slot) slot = std::make_shared<playerStatisticData>();
            slot->gamesPlayed += 1;
        }
    }
    // Sets the drips to state 2, in which they fade twice as fast as in state 1.
    dropAllHoneyDrips();
    openMenuScreen(MenuScreen::gameRequested, 0);
}

void updateGameSelect() {
    if (!activeMenu) return;
    if (activeMenu->currentScreen != MenuScreen::gameMode) {
        for (auto& panel : activeMenu->gameSelects) {
            if (!panel) continue;
            // Resetting the panels on other screens makes them fade in from 0.1 the next time this
            // screen opens.
            panel->alpha = panel->targetAlpha = 0.1f;
            panel->hovered = 0;
        }
        return;
    }
    for (size_t index : topToBottom) {
        const auto panel = activeMenu->gameSelects[index];
        if (!panel) continue;
        if (underPointer(*panel)) {
            panel->targetAlpha = 1.0f;
            if (panel->hovered == 0) {
                // Set on entry, so the rollover sound plays once per visit and not on every
                // update.
                panel->hovered = 1;
                playMenuSound(menuRolloverSound, 1.0f, 0.0f);
            }
        } else {
            panel->hovered = 0;
            panel->targetAlpha = 0.5f;
        }
        // While another screen is requested but not yet current, clicks are ignored. This keeps a
        // second click during the fade from counting and requesting the game again.
        const bool settled = activeMenu->requestedScreen == activeMenu->currentScreen;
        if (panel->hovered == 1 && mouse && mouse->leftHit && settled) {
            choosePanel(index);
            return;
        }
    }
}

void updateGameSelectFade() {
    if (!activeMenu || activeMenu->currentScreen != MenuScreen::gameMode) return;
    // At a speed factor of 1, going from the idle 0.5 to the hovered 1.0 takes about ten updates.
    const float step = panelFadeStep * static_cast<float>(speedFactor);
    for (auto& panel : activeMenu->gameSelects) {
        if (!panel) continue;
        if (panel->alpha < panel->targetAlpha) {
            panel->alpha += step;
            // Without this stop at the target, the alpha would overshoot and swing around it.
            if (panel->alpha > panel->targetAlpha) panel->alpha = panel->targetAlpha;
        } else if (panel->alpha > panel->targetAlpha) {
            panel->alpha -= step;
            if (panel->alpha < panel->targetAlpha) panel->alpha = panel->targetAlpha;
        }
    }
}

void drawGameModePanels() {
    if (!activeMenu || activeMenu->currentScreen != MenuScreen::gameMode || !menuFont) return;
    // Without a player the difficulty is 0, which gives an empty line.
    const char* difficulty = difficultyLine(currentPlayer ? currentPlayer->difficulty : 0);
    plat::setBlend(3);
    for (size_t i = 0; i < panelRows.size(); ++i) {
        const auto& panel = activeMenu->gameSelects[i];
        if (!panel) continue;
        const PanelRow& row = panelRows[i];
        const float y0 = static_cast<float>(125 + 120 * row.row);
        plat::setAlpha(panel->alpha * activeMenu->fade);
        plat::setColor(255, 255, 255);
        plat::setScale(toScreenX(0.5f), toScreenY(0.5f));
        plat::drawImage(modePanelImage, toScreenX(200), toScreenY(static_cast<float>(180 + 120 * row.row)),
                        static_cast<int>(i));
        plat::setColor(255, 255, 0);
        drawRightText(panel->title, 0.6f, y0);
        plat::setColor(255, 255, 255);
        drawRightText(row.timeLimits, 0.25f, y0 + 35);
        drawRightText(row.penalties, 0.25f, y0 + 50);
        drawRightText(difficulty, 0.25f, y0 + 65);
    }
}
