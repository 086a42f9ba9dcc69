/*
 * Brings up a headless frame with fresh storage and finds where laid-out menu items sit on screen.
 * startHeadlessWith configures the platform, points the data path at an empty folder and only then
 * starts the frame; startFrontEndMenus builds on such a start. Font, menus and players live in
 * globals shared by the whole test process, so MenuTest clears them after each test.
 */
#include "tests/support/menu_fixture.h"

#include <cstdlib>
#include <memory>

#include "frame/display.h"
#include "frontend/player_data.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "tests/support/session_starter.h"
#include "tests/support/temp_dir.h"

namespace menu_fixture {

namespace {

// Each start gets an empty data folder; the previous one is removed.
void useFreshDataFolder() {
    static std::unique_ptr<testsupport::TempDir> folder;
    // The new folder is made before the assignment destroys the old one, so the two never share a
    // path.
    folder = std::make_unique<testsupport::TempDir>();
    setenv("XDG_DATA_HOME", folder->path().c_str(), 1);
}

}  // namespace

void startHeadless(int width, int height, bool wordLists) {
    startHeadlessWith(plat::test::Options{}, width, height, wordLists);
}

void startHeadlessWith(const plat::test::Options& options, int width, int height, bool wordLists) {
    plat::test::configure(options);
    useFreshDataFolder();
    session_starter::FrameOptions frame;
    frame.width = width;
    frame.height = height;
    frame.loadWordLists = wordLists;
    char name[] = "menu_test";
    char* argv[] = {name, nullptr};
    session_starter::startFrame(1, argv, frame);
}

void loadMenuFont() {
    menuFont = std::make_shared<BitmapFont>();
    menuFont->load("fonts\\buzzmenu", "png");
    menuFont->spacing = 0.85f;
    menuFont->spaceWidth = 32;
}

void startFrontEndMenus() {
    loadMenuFont();
    loadMenus();
    initMenuItems();
}

MenuItemRef itemAt(int x, int y) {
    plat::setScale(1, 1);
    auto hits = plat::collideRect(static_cast<float>(x), static_cast<float>(y), 1, 1, 1, 0);
    if (hits.empty()) return nullptr;
    // A hit that is not a menuItem casts to null, so null means either no hit at all or another
    // kind at the front.
    return std::dynamic_pointer_cast<menuItem>(hits.front());
}

// item.x is the middle of the box for align 1, its right edge for align 2, else its left edge.
// With x 100, w 80 and scale 1, the centre is 100, 60 or 140 before the offset and the screen
// conversion.
int centreX(const menuItem& item, int32_t offset) {
    float left = item.x;
    if (item.align == 1) left -= item.w * item.textScaleX / 2;
    if (item.align == 2) left -= item.w * item.textScaleX;
    return static_cast<int>(toScreenX(static_cast<int32_t>(left) + offset + item.w * item.textScaleX / 2));
}

int centreY(const menuItem& item) {
    return static_cast<int>(toScreenY(item.y + item.h * item.textScaleY / 2));
}

std::vector<int32_t> screenIds(MenuScreen screen) {
    std::vector<int32_t> ids;
    for (auto& item : activeMenu->items) {
        if (item->screen == screen) ids.push_back(static_cast<int32_t>(item->id));
    }
    return ids;
}

}  // namespace menu_fixture

void MenuTest::SetUp() {
    menu_fixture::startHeadless();
}

void MenuTest::TearDown() {
    activeMenu.reset();
    menuFont.reset();
    freeGameFonts();
    currentPlayer.reset();
    players.clear();
    plat::resetCollisions(0xFFFFFFFFu);
    phaseFade = 0;
    gamePhase = GamePhase::noGame;
}
