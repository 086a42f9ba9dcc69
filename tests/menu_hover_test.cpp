// Hover, colours, the veil and transitions of the active menu set.
#include <gtest/gtest.h>

#include <ostream>

#include "frame/app.h"
#include "frame/display.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_hover.h"
#include "frontend/menu_texts.h"
#include "frontend/player_data.h"
#include "game/session_assets.h"
#include "tests/support/menu_fixture.h"

using namespace menu_fixture;

namespace {

// Only moves the pointer. The test still has to call the hover update of the set it uses.
void pointAt(const menuItem& item, int32_t offset = 0) {
    plat::test::injectMouseMove(centreX(item, offset), centreY(item));
    plat::pumpEvents();
}

void pointAtNothing() {
    // The tests rely on no item covering this corner of the screen.
    plat::test::injectMouseMove(2, 2);
    plat::pumpEvents();
}

int64_t colorOf(const menuItem& item) {
    // Packs the three parts the way baseColor holds them, so 222, 222, 144 compares as 0xDEDE90.
    return (static_cast<int64_t>(item.red) << 16) | (item.green << 8) | item.blue;
}

// Front-end frames in the outer loop's order: colours, transition, veil, hover.
void frontEndFrame() {
    updateMenuColors();
    updateMenuTransition();
    updateMenuDim();
    updateMenuHover();
}

class FrontEndHover : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startFrontEndMenus();
        // The frame counts in these tests hold for this speed; a test that needs another sets it
        // itself.
        speedFactor = 1.0;
    }
};

}  // namespace

TEST_F(FrontEndHover, ALinkedPairLightsUpFromEitherHalfAndFadesBack) {
    // The setting values are read for the current player. Without a text the value row could not
    // be hovered, hence the check for "ON" below.
    currentPlayer = std::make_shared<playerData>();
    openMenuScreen(MenuScreen::gameSettings, 1);
    refreshSettingsTexts();
    for (MenuItemId hovered : {MenuItemId::autoPause, MenuItemId::autoPauseLabel}) {
        MenuItemRef label = findMenuItem(MenuItemId::autoPauseLabel);
        MenuItemRef value = findMenuItem(MenuItemId::autoPause);
        ASSERT_EQ(value->text, "ON");
        pointAt(*findMenuItem(hovered));
        updateMenuHover();
        ASSERT_EQ(activeMenu->hoverItem, findMenuItem(hovered));
        // Six updates are enough: the first leaves the colour as it is and the next five complete
        // the change.
        for (int frame = 0; frame < 6; ++frame) updateMenuColors();
        EXPECT_EQ(colorOf(*label), 0xFFFF00);
        EXPECT_EQ(colorOf(*value), 0xFFFF00);
        EXPECT_EQ(colorOf(*findMenuItem(MenuItemId::autoSaveLabel)), 0xDEDE90);   // the next label stays
        EXPECT_EQ(colorOf(*findMenuItem(MenuItemId::profanities)), 0xDEDE90);   // so does the value before
        pointAtNothing();
        updateMenuHover();
        for (int frame = 0; frame < 6; ++frame) updateMenuColors();
        EXPECT_EQ(colorOf(*label), 0xDEDE90);
        EXPECT_EQ(colorOf(*value), 0xDEDE90);
    }
}

TEST_F(FrontEndHover, TheHighlightTakesFiveFramesAndStartsOnTheFrameAfter) {
    openMenuScreen(MenuScreen::mainMenu, 1);
    MenuItemRef start = findMenuItem(MenuItemId::startGame);
    pointAt(*start);
    updateMenuHover();
    updateMenuColors();
    EXPECT_EQ(colorOf(*start), 0xDEDE90);
    std::vector<int64_t> seen;
    // Blue drops by 25 a frame. After 44 the next step would leave 19, which is close enough to be
    // set straight to 0, so the exact target is reached and not just approached.
    for (int frame = 0; frame < 5; ++frame) {
        updateMenuColors();
        seen.push_back(colorOf(*start));
    }
    // Red and green close the gap of 33 in one step and a snap; blue 144 -> 119 -> 94 -> 69 -> 44 -> 0.
    std::vector<int64_t> expected = {0xFFFF77, 0xFFFF5E, 0xFFFF45, 0xFFFF2C, 0xFFFF00};
    EXPECT_EQ(seen, expected);
}

TEST_F(FrontEndHover, AFasterSpeedFactorTakesBiggerColourSteps) {
    openMenuScreen(MenuScreen::mainMenu, 1);
    MenuItemRef start = findMenuItem(MenuItemId::startGame);
    // The step doubles to 50, so blue goes 144, 94, 44, 0 in three updates after the idle first
    // one. Red would pass its target, 222 + 50 = 272, and must stop at 255.
    speedFactor = 2.0;
    pointAt(*start);
    updateMenuHover();
    updateMenuColors();
    updateMenuColors();
    updateMenuColors();
    updateMenuColors();
    EXPECT_EQ(colorOf(*start), 0xFFFF00);
}

// Which kinds can be hovered, by menu set.
struct HoverKindCase {
    bool inGame;
    int kind;
    bool hoverable;
};

void PrintTo(const HoverKindCase& c, std::ostream* out) { *out << (c.inGame ? "in game" : "front end") << " kind " << c.kind; }

// Either set can be started here, so TearDown lets go of the fonts of both.
class HoverKinds : public ::testing::TestWithParam<HoverKindCase> {
protected:
    void SetUp() override { startHeadless(); }
    void TearDown() override {
        activeMenu.reset();
        menuFont.reset();
        freeGameFonts();
    }
};

TEST_P(HoverKinds, OnlyTheSetsClickableKindsBecomeTheHoverItem) {
    const HoverKindCase& c = GetParam();
    MenuItemRef item;
    if (c.inGame) {
        loadGameFonts();
        loadInGameMenus();
        initInGameMenuItems();
        openMenuScreen(MenuScreen::paused, 1);
        item = findMenuItem(MenuItemId::resumeGame);
    } else {
        startFrontEndMenus();
        openMenuScreen(MenuScreen::mainMenu, 1);
        item = findMenuItem(MenuItemId::startGame);
    }
    // Changed after the screen is laid out, so the item's rectangle exists in each case and the
    // result depends on the hover update checking the kind.
    item->kind = c.kind;
    pointAt(*item);
    if (c.inGame) {
        updateInGameMenuHover();
    } else {
        updateMenuHover();
    }
    EXPECT_EQ(activeMenu->hoverItem == item, c.hoverable);
}

// Kind 3 is what separates the sets: it can be hovered in game but not in the front end.
INSTANTIATE_TEST_SUITE_P(Kinds, HoverKinds,
                         ::testing::Values(HoverKindCase{false, 0, false}, HoverKindCase{false, 1, true},
                                           HoverKindCase{false, 2, false}, HoverKindCase{false, 3, false},
                                           HoverKindCase{true, 0, false}, HoverKindCase{true, 1, true},
                                           HoverKindCase{true, 2, false}, HoverKindCase{true, 3, true}));

TEST_F(FrontEndHover, TheVeilSettlesAtItsScreensTarget) {
    openMenuScreen(MenuScreen::mainMenu, 1);
    // Gives the veil time to settle at 0, so that the count below starts from a known value.
    for (int frame = 0; frame < 20; ++frame) frontEndFrame();
    EXPECT_EQ(activeMenu->dim, 0.0f);
    openMenuScreen(MenuScreen::gameSettings, 1);
    int frames = 0;
    while (activeMenu->dim < 0.3f && frames < 40) {
        frontEndFrame();
        ++frames;
    }
    // An exact comparison, so the veil has to land on its target and not stop just short of it or
    // swing around it.
    EXPECT_EQ(activeMenu->dim, 0.3f);
    EXPECT_LE(frames, 11);
    openMenuScreen(MenuScreen::mainMenu, 1);
    for (int frame = 0; frame < 11; ++frame) frontEndFrame();
    EXPECT_EQ(activeMenu->dim, 0.0f);
}

TEST_F(FrontEndHover, AButtonHoveredDuringATransitionLightsUp) {
    openMenuScreen(MenuScreen::mainMenu, 1);
    // Only requests the change. The main menu is still laid out, so its button can be hovered
    // while the fade runs.
    openMenuScreen(MenuScreen::gameSettings, 0);
    MenuItemRef start = findMenuItem(MenuItemId::startGame);
    pointAt(*start);
    updateMenuHover();
    EXPECT_EQ(activeMenu->hoverItem, start);
    for (int frame = 0; frame < 3; ++frame) updateMenuColors();
    EXPECT_NE(colorOf(*start), 0xDEDE90);
    // The end of the transition lays out screen 2: the old item is out of reach
    // and every colour is back to its base.
    for (int frame = 0; frame < 10; ++frame) updateMenuTransition();
    EXPECT_EQ(activeMenu->currentScreen, MenuScreen::gameSettings);
    EXPECT_EQ(colorOf(*start), 0xDEDE90);
    // The pointer has not moved, but the rectangle under it is gone, so the hover must be dropped.
    updateMenuHover();
    EXPECT_FALSE(activeMenu->hoverItem);
}
