// Typing names and passwords, drawing what was typed, and the choose-a-player page.
#include "frontend/player_screens.h"

#include "frame/display.h"
#include "frontend/menu_audio.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_hover.h"
#include "frontend/player_data.h"
#include "frontend/player_entry.h"
#include "frontend/players.h"
#include "platform/platform.h"

namespace {

const std::string nameAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 ";
const std::string passwordAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
constexpr size_t nameLimit = 10;
constexpr size_t passwordLimit = 16;
constexpr int keyBackspace = 8;
constexpr int keyEnter = 13;
constexpr int keyEscape = 27;
constexpr int32_t pageRows = 8;

// Backspace also throws away what is still waiting in the typed queue.
void applyBackspace(std::string& text) {
    if (!plat::keyHit(keyBackspace)) return;
    plat::flushKeys();
    if (!text.empty()) text.pop_back();
}

// Enter acts once every character typed before it has been taken, one a
// frame, or when the text is full and no more will be.
bool enterHit(const std::string& text, size_t limit) {
    if (text.size() < limit && plat::typedBeforeKey(keyEnter) > 0) return false;
    return plat::keyHit(keyEnter) > 0;
}

void drawTypedText(const std::string& text) {
    if (!activeMenu || !menuFont) return;
    plat::setBlend(3);
    plat::setColor(255, 255, 0);
    plat::setAlpha(0.8f * activeMenu->fade);
    plat::setScale(toScreenX(0.5f), toScreenY(0.5f));
    menuFont->drawText(text + "_", static_cast<int32_t>(toScreenX(400)), static_cast<int32_t>(toScreenY(300)), 1);
}

void setCellText(const MenuItemRef& cell, const std::string& text) {
    if (!cell) return;
    cell->text = text;
    sizeMenuItem(cell, menuFont);
}

}  // namespace

bool takeTypedCharacter(std::string& text, const std::string& alphabet, size_t limit) {
    if (text.size() >= limit) return false;
    int c = plat::getChar();
    if (c == 0) return false;
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (c > 127 || alphabet.find(static_cast<char>(c)) == std::string::npos) return false;
    text.push_back(static_cast<char>(c));
    return true;
}

// While the screen fades out nothing typed is taken: the front end throws it away.
void updateCreatePlayer() {
    if (menuTransitionRunning()) return;
    if (takeTypedCharacter(typedName, nameAlphabet, nameLimit)) entryError = 0;
    applyBackspace(typedName);
    if (enterHit(typedName, nameLimit)) submitTypedName();
    if (plat::keyHit(keyEscape) && !players.empty()) {
        playMenuSound(menuSelectSound, 1.0f, 0.0f);
        leaveCreatePlayer();
    }
}

void updateSetPassword() {
    if (menuTransitionRunning()) return;
    takeTypedCharacter(typedPassword, passwordAlphabet, passwordLimit);
    applyBackspace(typedPassword);
    if (enterHit(typedPassword, passwordLimit)) submitNewPassword();
    if (plat::keyHit(keyEscape)) {
        playMenuSound(menuSelectSound, 1.0f, 0.0f);
        leaveSetPassword();
    }
}

void updateEnterPassword() {
    if (menuTransitionRunning()) return;
    if (takeTypedCharacter(typedPassword, passwordAlphabet, passwordLimit)) entryError = 0;
    applyBackspace(typedPassword);
    if (enterHit(typedPassword, passwordLimit)) submitPassword();
    if (plat::keyHit(keyEscape)) {
        playMenuSound(menuSelectSound, 1.0f, 0.0f);
        leaveEnterPassword();
    }
}

// " ADA" and "ADA " are ADA: a name is checked and made without outer blanks.
void submitTypedName() {
    typedName = withoutOuterBlanks(typedName);
    if (typedName.empty()) return;
    // The machine-wide levels take the new player's only when one was made.
    if (createPlayer()) {
        syncVolumes(0);
        typedName = "";
    }
}

void leaveCreatePlayer() {
    if (players.empty()) return;
    openMenuScreen(MenuScreen::choosePlayer, 0);
}

void submitNewPassword() {
    if (typedPassword.empty() || !currentPlayer) return;
    playMenuSound(passwordOkSound, 1.0f, 0.0f);
    currentPlayer->password = makePasswordRecord(typedPassword);
    typedPassword = "";
    savePlayers();
    openMenuScreen(MenuScreen::profile, 0);
}

void leaveSetPassword() { openMenuScreen(MenuScreen::profile, 0); }

// An empty password is checked like any other, so it counts as a wrong one.
void submitPassword() {
    if (!passwordMatches(currentPlayer, typedPassword)) {
        plat::flushKeys();
        plat::flushMouse();
        playMenuSound(passwordInvalidSound, 1.0f, 0.0f);
        entryError = 1;
        typedPassword = "";
        return;
    }
    playMenuSound(passwordOkSound, 1.0f, 0.0f);
    typedPassword = "";
    if (pendingScreen == MenuScreen::profile) {
        selectPlayer(pendingPlayerIndex, 0);
        pendingPlayerIndex = -1;
    }
    // The request made here overrides selectPlayer's main menu. A question
    // without a pending screen still leads somewhere.
    openMenuScreen(pendingScreen > MenuScreen::unset ? pendingScreen : MenuScreen::mainMenu, 0);
    pendingScreen = MenuScreen::nonePending;
}

void leaveEnterPassword() {
    fillPlayerPage();
    openMenuScreen(MenuScreen::choosePlayer, 0);
}

void drawTypedName() {
    if (!activeMenu || activeMenu->currentScreen != MenuScreen::createPlayer) return;
    drawTypedText(typedName);
}

void drawTypedPassword() {
    const MenuScreen screen = activeMenu ? activeMenu->currentScreen : MenuScreen::none;
    if (screen != MenuScreen::setPassword && screen != MenuScreen::enterPassword) return;
    drawTypedText(std::string(typedPassword.size(), '?'));
}

void fillPlayerPage() {
    for (int32_t row = 0; row < playerNameRowIds.count; ++row) {
        MenuItemRef nameCell = findMenuItem(playerNameRowIds.at(row));
        setCellText(nameCell, "");
        if (nameCell) setCellText(getNextMenuItem(nameCell), "");
    }
    const int32_t count = static_cast<int32_t>(players.size());
    for (int32_t i = 0; i < pageRows; ++i) {
        const int32_t index = playerPageOffset + i;
        if (index < 0 || index >= count) break;
        MenuItemRef nameCell = findMenuItem(playerNameRowIds.at(i));
        setCellText(nameCell, players[index]->name);
        if (nameCell) setCellText(getNextMenuItem(nameCell), players[index]->lastPlayed);
    }
    setMenuItemKind(MenuItemId::nextPage, count - 1 > playerPageOffset + pageRows - 1 ? 1 : 0);
    setMenuItemKind(MenuItemId::previousPage, playerPageOffset != 0 ? 1 : 0);
}
