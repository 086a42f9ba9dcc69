// The menu engine: reading both tables, renumbering, the two layouts,
// opening screens and the item lookups.
#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_hover.h"
#include "frontend/player_data.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "tests/support/menu_fixture.h"

using namespace menu_fixture;

namespace {

// Makes the in-game set the active one, taking the place of a front-end set loaded earlier in the
// same test.
void startInGameMenus() {
    loadGameFonts();
    loadInGameMenus();
    initInGameMenuItems();
}

}  // namespace

TEST_F(MenuTest, TablesAreReadUpToTheirEndRows) {
    startFrontEndMenus();
    ASSERT_FALSE(activeMenu->items.empty());
    EXPECT_EQ(activeMenu->items.front()->screen, MenuScreen::unset);
    EXPECT_EQ(activeMenu->items.front()->id, MenuItemId::none);
    EXPECT_EQ(activeMenu->items.back()->id, MenuItemId::tableEnd);
    // The end row is part of the list and of this count, so a row added to or taken from the table
    // changes the number.
    EXPECT_EQ(activeMenu->items.size(), 116u);
    EXPECT_EQ(activeMenu->currentScreen, MenuScreen::unset);

    startInGameMenus();
    EXPECT_EQ(activeMenu->items.size(), 28u);
    EXPECT_EQ(activeMenu->items.front()->id, MenuItemId::none);
    EXPECT_EQ(activeMenu->items.front()->text, "GAME PAUSED");
    EXPECT_EQ(activeMenu->items.back()->id, MenuItemId::tableEnd);
    // The two sets start from different values: the front end from unset, the in-game set from
    // none. Neither has a screen open until openMenuScreen is called.
    EXPECT_EQ(activeMenu->currentScreen, MenuScreen::none);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::none);
}

TEST_F(MenuTest, RowValuesReachTheirFields) {
    startFrontEndMenus();
    MenuItemRef start = findMenuItem(MenuItemId::startGame);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->text, "START GAME");
    EXPECT_EQ(start->screen, MenuScreen::mainMenu);
    EXPECT_EQ(start->anchorX, 700);
    EXPECT_EQ(start->anchorY, 320);
    EXPECT_EQ(start->kind, 1);
    EXPECT_EQ(start->align, 2);
    EXPECT_FLOAT_EQ(start->textScaleX, 0.5f);
    EXPECT_FLOAT_EQ(start->textScaleY, 0.5f);
    // The base colour is packed as red, green, blue: 0xDEDE90 splits into 0xDE, 0xDE and 0x90.
    EXPECT_EQ(start->baseColor, 0xDEDE90);
    // The colour is set at once to the base colour.
    EXPECT_EQ(start->red, 0xDE);
    EXPECT_EQ(start->green, 0xDE);
    EXPECT_EQ(start->blue, 0x90);
    // Width and height are stored unscaled; the 0.5 text scales are applied later, when the row is
    // laid out.
    EXPECT_EQ(start->h, static_cast<float>(menuFont->blockSize));
    EXPECT_FLOAT_EQ(start->w, menuFont->textWidth("START GAME"));
    // The flag sits on the label of a pair and not on its value, so the pairing depends on the
    // value being the next row in the list.
    EXPECT_EQ(findMenuItem(MenuItemId::graphicsModeLabel)->linked, 1);
    EXPECT_EQ(findMenuItem(MenuItemId::graphicsMode)->linked, 0);
}

TEST_F(MenuTest, PlayerRowsAreRenumberedInListOrder) {
    startFrontEndMenus();
    // The table uses two shared slot ids for the player rows. After loading, each such row has an
    // id of its own, so a lookup of the slot ids must find nothing.
    EXPECT_FALSE(findMenuItem(MenuItemId::playerNameSlot));
    EXPECT_FALSE(findMenuItem(MenuItemId::lastPlayedSlot));
    std::vector<int32_t> expected = {0, 47, 50, 49, 48, 0, 0};
    for (int row = 0; row < 8; ++row) {
        // Names and dates alternate in the list, giving 31, 39, 32, 40 and so on up to 38, 46.
        expected.push_back(31 + row);
        expected.push_back(39 + row);
    }
    EXPECT_EQ(screenIds(MenuScreen::choosePlayer), expected);
    for (int row = 0; row < 8; ++row) {
        MenuItemRef name = findMenuItem(playerNameRowIds.at(row));
        MenuItemRef date = findMenuItem(lastPlayedRowIds.at(row));
        ASSERT_TRUE(name && date);
        // Rows are 35 units apart, so the last one, row 7, is at 170 + 245 = 415.
        EXPECT_EQ(name->anchorY, 170 + 35 * row);
        EXPECT_EQ(getNextMenuItem(name), date);
        EXPECT_EQ(getPreviousMenuItem(date), name);
    }
}

TEST_F(MenuTest, NeighbourLookupsStopAtTheEndsAndAtStrangers) {
    startFrontEndMenus();
    EXPECT_FALSE(getPreviousMenuItem(activeMenu->items.front()));
    EXPECT_FALSE(getNextMenuItem(activeMenu->items.back()));
    // An item that is not in the list has no neighbour, so the answer is null and not the first
    // row.
    EXPECT_FALSE(getNextMenuItem(std::make_shared<menuItem>()));
    EXPECT_FALSE(setMenuItemKind(MenuItemId{12345}, 0));   // no row has this id
    // The call returns the row it changed, or null when the id is unknown, so a caller can tell
    // whether anything happened.
    EXPECT_EQ(setMenuItemKind(MenuItemId::settingsConfirm, 0), findMenuItem(MenuItemId::settingsConfirm));
    EXPECT_EQ(findMenuItem(MenuItemId::settingsConfirm)->kind, 0);
}

// A bare number is neither a screen nor an item, nor is one taken for the other.
static_assert(!std::is_invocable_v<decltype(&openMenuScreen), int32_t, int>);
static_assert(!std::is_invocable_v<decltype(&openMenuScreen), MenuItemId, int>);
static_assert(!std::is_invocable_v<decltype(&findMenuItem), int32_t>);
static_assert(!std::is_invocable_v<decltype(&findMenuItem), MenuScreen>);
static_assert(!std::is_invocable_v<decltype(&setMenuItemKind), int32_t, int>);
// Checked while compiling: if either type became a plain int, the build would stop here.
static_assert(!std::is_assignable_v<GamePhase&, int>);
static_assert(!std::is_assignable_v<PauseState&, int>);

// The numbered runs count from their first id and end where the next items begin.
TEST(MenuItemRuns, MapPositionsToIdsAndBackWithinTheirEnds) {
    // A position is the id less the first id of the run. Names start at 31, so 38 is position 7;
    // dates start at 39, so 46 is position 7 and 47 would be position 8, past the end, which gives
    // -1.
    EXPECT_EQ(playerNameRowIds.at(7), MenuItemId{38});
    EXPECT_EQ(playerNameRowIds.indexOf(MenuItemId{38}), 7);
    EXPECT_EQ(playerNameRowIds.indexOf(lastPlayedRowIds.at(0)), -1);
    EXPECT_EQ(lastPlayedRowIds.indexOf(playerNameRowIds.at(7)), -1);
    EXPECT_EQ(lastPlayedRowIds.indexOf(MenuItemId{46}), 7);
    EXPECT_EQ(lastPlayedRowIds.indexOf(MenuItemId::createNewPlayer), -1);   // 47, just after
    EXPECT_EQ(difficultyChoices.at(2), MenuItemId::chooseInsane);
    EXPECT_EQ(difficultyChoices.indexOf(MenuItemId::modeCancel), -1);       // 214, just before
    // With 211 just after the run, position 2 is id 210 and the run starts at 208.
    EXPECT_EQ(statsDifficultyChoices.indexOf(MenuItemId::statsInsane), 2);
    EXPECT_EQ(statsDifficultyChoices.indexOf(MenuItemId::statsClassic), -1);   // 211, just after
}

// Side buttons slide with the phase fade: anchored at 37, offset 940 - 295 x fade.
struct SlideCase {
    float fade;
    int width;
    int height;
    float centre;   // design units
};

void PrintTo(const SlideCase& c, std::ostream* out) { *out << "fade " << c.fade << " at " << c.width << "x" << c.height; }

// Starts the display itself instead of using MenuTest, because its size comes from the case.
// TearDown resets the globals the test touched, phaseFade among them, so that the next case
// doesn't inherit them.
class SideButtonLayout : public ::testing::TestWithParam<SlideCase> {
protected:
    void SetUp() override { startHeadless(GetParam().width, GetParam().height); }
    void TearDown() override {
        activeMenu.reset();
        freeGameFonts();
        phaseFade = 0;
    }
};

TEST_P(SideButtonLayout, RectanglesAreCentredOnTheSlidPosition) {
    const SlideCase& c = GetParam();
    startInGameMenus();
    // The fade must be set before the screen is opened, because opening is what places the
    // rectangles.
    phaseFade = c.fade;
    openMenuScreen(MenuScreen::sideButtons, 1);
    for (MenuItemId id : {MenuItemId::shuffle, MenuItemId::options}) {
        MenuItemRef button = findMenuItem(id);
        ASSERT_TRUE(button);
        // Half of the scaled text width in design units, which are turned into pixels only at the
        // probes below.
        float halfWidth = button->w * button->textScaleX / 2;
        // The probes go 2 units inside and 3 units outside the edges, so a very narrow button
        // would make them meaningless.
        ASSERT_GT(halfWidth, 10);
        int y = static_cast<int>(toScreenY(button->anchorY + button->h * button->textScaleY / 2));
        // Five probes at mid height: the centre, a point just inside each edge and a point just
        // outside each edge. At fade 0 they lie beyond the right side of the screen, where the
        // rectangle still has to exist.
        EXPECT_EQ(itemAt(static_cast<int>(toScreenX(c.centre)), y), button);
        EXPECT_EQ(itemAt(static_cast<int>(toScreenX(c.centre - halfWidth + 2)), y), button);
        EXPECT_EQ(itemAt(static_cast<int>(toScreenX(c.centre + halfWidth - 2)), y), button);
        EXPECT_FALSE(itemAt(static_cast<int>(toScreenX(c.centre - halfWidth - 3)), y));
        EXPECT_FALSE(itemAt(static_cast<int>(toScreenX(c.centre + halfWidth + 3)), y));
    }
}

// The centre is 37 + 940 - 295 x fade. At 0.5 that is 829.5, written here as 829; the half unit is
// less than the margin of the edge probes. The larger display keeps 682 because the centre is in
// design units.
INSTANTIATE_TEST_SUITE_P(Fades, SideButtonLayout,
                         ::testing::Values(SlideCase{0.0f, 800, 600, 977}, SlideCase{1.0f, 800, 600, 682},
                                           SlideCase{1.0f, 1024, 768, 682}, SlideCase{0.5f, 800, 600, 829}));

TEST_F(MenuTest, OpeningAnInGameScreenLaysOutOnlyThatScreen) {
    startInGameMenus();
    phaseFade = 1;
    openMenuScreen(MenuScreen::sideButtons, 1);
    MenuItemRef shuffle = findMenuItem(MenuItemId::shuffle);
    // 645 is the slide offset at full fade, 940 - 295, which the row's own anchor doesn't contain.
    int x = centreX(*shuffle, 645);
    int y = centreY(*shuffle);
    ASSERT_EQ(itemAt(x, y), shuffle);

    openMenuScreen(MenuScreen::roundComplete, 1);
    EXPECT_EQ(activeMenu->currentScreen, MenuScreen::roundComplete);
    EXPECT_EQ(activeMenu->frontEnd, 0);
    // Opening another screen must remove the old rectangles, or a click there would still reach
    // Shuffle.
    EXPECT_FALSE(itemAt(x, y));
    // 85 "Save Game" is laid out; 83 and 84 have no text yet and take no room.
    MenuItemRef save = findMenuItem(MenuItemId::saveGame);
    EXPECT_EQ(save->text, "Save Game");
    EXPECT_EQ(itemAt(centreX(*save), centreY(*save)), save);
    // Rectangles left over from the side buttons would raise this count.
    EXPECT_EQ(plat::collisionCount(1), 3u);
    MenuItemRef next = findMenuItem(MenuItemId::playNextRound);
    EXPECT_EQ(next->text, "");
    EXPECT_FALSE(itemAt(static_cast<int>(toScreenX(next->x)), centreY(*next)));
}

TEST_F(MenuTest, ItemsWithoutTextAreNeverHovered) {
    startFrontEndMenus();
    openMenuScreen(MenuScreen::choosePlayer, 1);   // a single page: the page line (50) is empty
    MenuItemRef page = findMenuItem(MenuItemId::pageNumber);
    ASSERT_EQ(page->text, "");
    plat::test::injectMouseMove(static_cast<int>(toScreenX(400)), centreY(*page));
    // Events are pumped between the injected move and the hover update, so that the update sees
    // the new pointer position.
    plat::pumpEvents();
    updateMenuHover();
    EXPECT_FALSE(activeMenu->hoverItem);
    // The name cells of an empty list are buttons without text.
    MenuItemRef name = findMenuItem(playerNameRowIds.at(0));
    plat::test::injectMouseMove(static_cast<int>(toScreenX(151)), centreY(*name));
    plat::pumpEvents();
    updateMenuHover();
    EXPECT_FALSE(activeMenu->hoverItem);
}

TEST_F(MenuTest, TheFirstItemInListOrderWinsWhereItemsOverlap) {
    startFrontEndMenus();
    MenuItemRef profile = findMenuItem(MenuItemId::myProfile);
    MenuItemRef settings = findMenuItem(MenuItemId::myGameSettings);
    // Both rows now share one place on the main menu. The move is made before the screen is
    // opened, so that the layout uses it.
    settings->anchorY = profile->anchorY;
    sizeMenuItem(settings, menuFont);
    openMenuScreen(MenuScreen::mainMenu, 1);
    plat::test::injectMouseMove(static_cast<int>(toScreenX(690)), centreY(*profile));
    plat::pumpEvents();
    updateMenuHover();
    EXPECT_EQ(activeMenu->hoverItem, profile);
}

TEST_F(MenuTest, FrontEndLayoutTruncatesBoxesAndScalesToTheDisplay) {
    // Starts the display again at another size. Both directions then scale by the same factor:
    // 1024 / 800 = 768 / 600 = 1.28.
    menu_fixture::startHeadless(1024, 768);
    startFrontEndMenus();
    openMenuScreen(MenuScreen::mainMenu, 1);
    MenuItemRef exit = findMenuItem(MenuItemId::exitGame);
    // The box ends at the anchor: its scaled width is w * 0.5, so a w of 200 gives a left edge of
    // 600 and a right edge of 700.
    float left = 700 - exit->w * 0.5f;
    EXPECT_EQ(exit->boxLeft, static_cast<int32_t>(left));
    EXPECT_EQ(exit->boxTop, 500);
    EXPECT_EQ(exit->boxWidth, static_cast<int32_t>(exit->w));
    EXPECT_EQ(exit->boxHeight, menuFont->blockSize);
    int top = static_cast<int>(500 * 1.28f);
    // Left edge and width are cut to whole pixels separately and then added. With a left of 602
    // and a width of 195 that is 770 + 124 = 894, whereas cutting the sum once would give 895.
    int right = static_cast<int>(exit->boxLeft * 1.28f) + static_cast<int>(exit->boxWidth * 0.5f * 1.28f);
    int bottom = top + static_cast<int>(exit->boxHeight * 0.5f * 1.28f);
    EXPECT_EQ(itemAt(right - 1, top), exit);
    // The right and bottom edges are exclusive: the last pixel that hits is one before them.
    EXPECT_FALSE(itemAt(right, top));
    EXPECT_EQ(itemAt(right - 1, bottom - 1), exit);
    EXPECT_FALSE(itemAt(right - 1, bottom));
}

TEST_F(MenuTest, ATransitionFadesOutSwapsAndLaysOutTheNewScreen) {
    startFrontEndMenus();
    openMenuScreen(MenuScreen::mainMenu, 1);
    speedFactor = 1.0;
    std::string prefsPath = dataFolder + "prefs.cfg";
    // Removed first, so that finding the file later proves that this transition wrote it.
    plat::deleteFile(prefsPath);
    MenuItemRef start = findMenuItem(MenuItemId::startGame);
    start->red = 1;   // a colour left over from a hover

    // With 0 the screen is only requested: the old one stays current, and the preferences are not
    // written until the swap.
    openMenuScreen(MenuScreen::gameSettings, 0);
    EXPECT_EQ(activeMenu->currentScreen, MenuScreen::mainMenu);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::gameSettings);
    EXPECT_EQ(plat::fileType(prefsPath), 0);
    int frames = 0;
    // The limit of 50 keeps a transition that never finishes from hanging the test.
    while (activeMenu->currentScreen == MenuScreen::mainMenu && frames < 50) {
        updateMenuTransition();
        ++frames;
    }
    // From full to zero in ten frames is a tenth per frame at speed 1. The swap happens in the
    // same call that brings the fade to exactly 0.
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(activeMenu->fade, 0.0f);
    EXPECT_EQ(activeMenu->currentScreen, MenuScreen::gameSettings);
    EXPECT_EQ(plat::fileType(prefsPath), 1);
    // The swap also puts colours back to their base, so a leftover highlight isn't seen when the
    // screen is opened again.
    EXPECT_EQ(start->red, 0xDE);
    MenuItemRef confirm = findMenuItem(MenuItemId::settingsConfirm);
    EXPECT_EQ(itemAt(centreX(*confirm), centreY(*confirm)), confirm);
    EXPECT_FALSE(itemAt(centreX(*start), centreY(*start)));

    frames = 0;
    while (activeMenu->fade < 1.0f && frames < 50) {
        updateMenuTransition();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

TEST_F(MenuTest, CreatePlayerCancelNeedsAnExistingPlayer) {
    startFrontEndMenus();
    openMenuScreen(MenuScreen::createPlayer, 1);
    EXPECT_EQ(findMenuItem(MenuItemId::createCancel)->kind, 0);
    players.push_back(std::make_shared<playerData>());
    // The button's kind is decided while the screen opens, so it has to be opened again after the
    // player is added.
    openMenuScreen(MenuScreen::createPlayer, 1);
    EXPECT_EQ(findMenuItem(MenuItemId::createCancel)->kind, 1);
}
