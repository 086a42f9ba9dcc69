// A headless frame with both menu fonts loaded, for the menu and session tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/menu_engine.h"
#include "platform/test_api.h"
#include "tests/support/named_values.h"

namespace menu_fixture {

// Headless platform, virtual clock, a fresh data folder and an open display;
// the word lists only when asked for.
void startHeadless(int width = 800, int height = 600, bool wordLists = false);
// The same start with the platform configured by these options.
void startHeadlessWith(const plat::test::Options& options, int width, int height, bool wordLists);
// The front end's menu font as the front end loads it.
void loadMenuFont();
// The menu font, then the front-end menus read and laid out as the front end builds them.
void startFrontEndMenus();

// The first item under a 1 x 1 probe at a screen pixel, whatever its kind.
MenuItemRef itemAt(int x, int y);
// The pixel at the centre of an item's rectangle in layer 1, from its laid-out box.
int centreX(const menuItem& item, int32_t offset = 0);
int centreY(const menuItem& item);
// The table numbers of the ids of one screen's items, in list order.
std::vector<int32_t> screenIds(MenuScreen screen);

}  // namespace menu_fixture

// Each test starts from a fresh platform and data folder.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
