// Drawing the menus, read back from the platform's draw log.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "frame/app.h"
#include "frame/display.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_engine.h"
#include "frontend/player_entry.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "tests/support/media_writers.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/temp_dir.h"

using namespace menu_fixture;
using plat::test::DrawCall;
using plat::test::DrawKind;

namespace {

// A plain white picture of the given size, saved as a PNG and loaded from it,
// so that its draws can be told apart in the log by its file name.
plat::ImageRef fixtureImage(const testsupport::TempDir& dir, const std::string& name, int w, int h, int cell) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
    std::string path = dir.file(name);
    testsupport::writeFile(path, testsupport::encodePng(rgba.data(), w, h));
    if (cell == 0) return plat::loadImage(path);
    // The frame count is whole cells across times whole cells down: a 192 by 64 picture with a
    // cell of 64 gives 3 * 1 = 3 frames. A cell of 0 has to leave before this line, or it would
    // divide by zero.
    return plat::loadImageStrip(path, cell, cell, 0, (w / cell) * (h / cell));
}

// Matches by file name and keeps the order of drawing, so tests can index the result. Nameless
// entries are skipped before the comparison; otherwise an image without a name would match the
// glyphs.
std::vector<DrawCall> drawsOf(const plat::ImageRef& image) {
    std::vector<DrawCall> found;
    for (const DrawCall& call : plat::test::drawLog()) {
        if (!call.image.empty() && call.image == plat::imageName(image)) found.push_back(call);
    }
    return found;
}

// Glyph draws: images made from the font atlas have no file name.
std::vector<DrawCall> glyphDraws() {
    std::vector<DrawCall> found;
    for (const DrawCall& call : plat::test::drawLog()) {
        // The kind is tested too, because a rectangle also lacks a picture and must not be counted
        // as a glyph.
        if (call.kind == DrawKind::Image && call.image.empty()) found.push_back(call);
    }
    return found;
}

// Keeps only the given items on the current screen.
void showOnly(std::initializer_list<MenuItemId> ids) {
    // Works on the screen that is current now, so call it after openMenuScreen. The other rows are
    // moved away rather than erased, which keeps the list order and the item references; they stay
    // moved until the tables are loaded again.
    const MenuScreen screen = activeMenu->currentScreen;
    for (auto& item : activeMenu->items) {
        bool keep = std::find(ids.begin(), ids.end(), item->id) != ids.end();
        if (item->screen == screen && !keep) item->screen = MenuScreen{7777};   // a screen of no table
    }
}

// Fixture for the front-end drawing tests. It puts pictures with known names and sizes into the
// globals that the drawing code uses, so a test can pick out their draws by name.
class MenuDrawing : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startFrontEndMenus();
        // Assigned after the menus are started, so these pictures are the ones in place when a
        // test draws.
        menuBackgroundImage = fixtureImage(images, "menubkg.png", 512, 512, 0);
        buttonImage = fixtureImage(images, "button.png", 192, 64, 64);
        logoImage = fixtureImage(images, "zundalogo.png", 256, 128, 0);
        plat::midHandle(logoImage);
        plat::test::setDrawLog(true);
    }
    void TearDown() override {
        plat::test::setDrawLog(false);
        // These images and entryError are globals that outlive the fixture. A value left here
        // would carry over into the next test.
        menuBackgroundImage.reset();
        buttonImage.reset();
        logoImage.reset();
        entryError = 0;
        MenuTest::TearDown();
    }
    void drawScreen(MenuScreen screen) {
        openMenuScreen(screen, 1);
        plat::test::clearDrawLog();
        drawMenuScreen(nullptr);
    }
    // Lives as long as the fixture object, so the folder is still there while TearDown lets go of
    // the images loaded from it.
    testsupport::TempDir images;
};

}  // namespace

struct BackgroundCase {
    MenuScreen screen;
    MenuItemId id;
    std::string text;   // "" keeps the row's text
    // In this table 0 is disabled, 1 a button, 2 a label and 3 selected.
    int kind;
    size_t buttonDraws;
    // Compared once per button draw, so it has no effect in a case that expects no draws.
    float alpha;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing case, so it has to stay in the same namespace as the struct.
void PrintTo(const BackgroundCase& c, std::ostream* out) { *out << "screen " << c.screen << " id " << c.id << " kind " << c.kind; }

class ButtonBackgrounds : public MenuDrawing, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(ButtonBackgrounds, FollowLinksKindsAndText) {
    const BackgroundCase& c = GetParam();
    MenuItemRef item = findMenuItem(c.id);
    ASSERT_TRUE(item);
    // The text and kind are changed before the row is measured and the screen opened, because the
    // width comes from the text and the box from that width.
    if (!c.text.empty()) item->text = c.text;
    item->kind = c.kind;
    sizeMenuItem(item, menuFont);
    openMenuScreen(c.screen, 1);
    showOnly({c.id});
    plat::test::clearDrawLog();
    drawMenuScreen(nullptr);
    auto draws = drawsOf(buttonImage);
    ASSERT_EQ(draws.size(), c.buttonDraws);
    for (const DrawCall& call : draws) EXPECT_FLOAT_EQ(call.alpha, c.alpha);
}

// A drawn button is three pieces, at alpha 0.7 for kind 1 and 0.2 for kinds 0 and 3. The first two
// cases supply their own text because the cells of an empty player list have none, and an item
// without text gets no button.
INSTANTIATE_TEST_SUITE_P(
    Items, ButtonBackgrounds,
    ::testing::Values(
        // a linked name on the player page, and its date
        BackgroundCase{MenuScreen::choosePlayer, playerNameRowIds.at(0), "ALICE", 1, 3, 0.7f},
        BackgroundCase{MenuScreen::choosePlayer, lastPlayedRowIds.at(0), "12 Mar 2026", 1, 3, 0.7f},
        BackgroundCase{MenuScreen::gameSettings, MenuItemId::autoPauseLabel, "", 1, 0, 0},   // a linked setting name
        BackgroundCase{MenuScreen::gameSettings, MenuItemId::autoPause, "ON", 1, 3, 0.7f},   // its value
        BackgroundCase{MenuScreen::gameSettings, MenuItemId::autoPause, "ON", 0, 3, 0.2f},   // disabled
        BackgroundCase{MenuScreen::profile, MenuItemId::statsNormal, "", 3, 3, 0.2f},        // selected
        BackgroundCase{MenuScreen::mainMenu, MenuItemId::startGame, "", 2, 0, 0},            // a label
        BackgroundCase{MenuScreen::choosePlayer, MenuItemId::pageNumber, "", 2, 0, 0}));     // no text

TEST_F(MenuDrawing, TheButtonIsStretchedBetweenItsCaps) {
    openMenuScreen(MenuScreen::mainMenu, 1);
    showOnly({MenuItemId::startGame});
    MenuItemRef start = findMenuItem(MenuItemId::startGame);
    plat::test::clearDrawLog();
    drawMenuScreen(nullptr);
    auto draws = drawsOf(buttonImage);
    ASSERT_EQ(draws.size(), 3u);
    // The pieces are checked in drawing order: the stretched middle (frame 1), the right cap
    // (frame 2), then the left cap (frame 0).
    const DrawCall& middle = draws[0];
    EXPECT_EQ(middle.kind, DrawKind::Stretched);
    EXPECT_EQ(middle.frame, 1);
    EXPECT_FLOAT_EQ(middle.x, static_cast<float>(start->boxLeft));
    // The row is anchored at 320, so the button starts 2 units above its text.
    EXPECT_FLOAT_EQ(middle.y, 318);
    // The padding is added before the 0.5 text scale: a box 200 wide gives (200 + 16) * 0.5 = 108.
    EXPECT_FLOAT_EQ(middle.w, (start->boxWidth + 16) * 0.5f);
    EXPECT_FLOAT_EQ(middle.h, (start->boxHeight + 8) * 0.5f);
    EXPECT_EQ(draws[1].frame, 2);
    // The right cap starts exactly where the stretched middle ends, so there is no gap between
    // them.
    EXPECT_FLOAT_EQ(draws[1].x, start->boxLeft + (start->boxWidth + 16) * 0.5f);
    EXPECT_FLOAT_EQ(draws[1].sy, 0.5f * 0.9411f);
    EXPECT_EQ(draws[2].frame, 0);
    // 64 is the full width of a cell, which puts the handle on the left cap's right edge.
    EXPECT_FLOAT_EQ(draws[2].hx, 64);
    EXPECT_EQ(draws[2].r, start->red);
}

struct TextAlphaCase {
    int kind;
    float alpha;
    int red;
};

void PrintTo(const TextAlphaCase& c, std::ostream* out) { *out << "kind " << c.kind; }

class TextAlpha : public MenuDrawing, public ::testing::WithParamInterface<TextAlphaCase> {};

TEST_P(TextAlpha, FollowsTheKindAndTheFade) {
    const TextAlphaCase& c = GetParam();
    openMenuScreen(MenuScreen::mainMenu, 1);
    // Set by hand after opening, to stand for a screen halfway through its fade. Each expected
    // alpha is halved: kind 1 gives 0.8 * 0.5 = 0.4.
    activeMenu->fade = 0.5f;
    showOnly({MenuItemId::startGame});
    findMenuItem(MenuItemId::startGame)->kind = c.kind;
    plat::test::clearDrawLog();
    drawMenuScreen(nullptr);
    auto glyphs = glyphDraws();
    ASSERT_EQ(glyphs.size(), 9u);   // "START GAME" less its space
    for (const DrawCall& call : glyphs) {
        EXPECT_FLOAT_EQ(call.alpha, c.alpha * 0.5f);
        EXPECT_EQ(call.r, c.red);
    }
}

// Kind 3 is logged with red 0xFF although no colour update runs after the kind is set, so the
// drawing itself picks that colour.
INSTANTIATE_TEST_SUITE_P(Kinds, TextAlpha,
                         ::testing::Values(TextAlphaCase{0, 0.25f, 0xDE}, TextAlphaCase{1, 0.8f, 0xDE},
                                           TextAlphaCase{2, 0.8f, 0xDE}, TextAlphaCase{3, 0.95f, 0xFF}));

TEST_F(MenuDrawing, EntryErrorsShowOnlyAfterARejectedEntry) {
    for (MenuScreen screen : {MenuScreen::createPlayer, MenuScreen::enterPassword}) {
        MenuItemId id = screen == MenuScreen::createPlayer ? MenuItemId::nameInUse : MenuItemId::wrongPassword;
        openMenuScreen(screen, 1);
        showOnly({id});
        // The error lines are orange; the typed text's cursor (yellow) is drawn too.
        auto errorGlyphs = [] {
            // Counts by the green part of the error colour, then empties the log, so each call
            // covers just the draws made since the one before.
            size_t n = 0;
            for (const DrawCall& call : glyphDraws()) n += call.g == 0x6B ? 1 : 0;
            plat::test::clearDrawLog();
            return n;
        };
        plat::test::clearDrawLog();
        drawMenuScreen(nullptr);
        EXPECT_EQ(errorGlyphs(), 0u);
        entryError = 1;
        drawMenuScreen(nullptr);
        EXPECT_GT(errorGlyphs(), 0u);
        // Opening the screen again must clear the error. Otherwise an old message would greet the
        // next visit, and the second pass of this loop would fail its zero count.
        openMenuScreen(screen, 1);
        EXPECT_EQ(entryError, 0);
    }
}

TEST_F(MenuDrawing, TheLogoIsLargeOnTheMainMenuAndGoneOnceAGameStarts) {
    openMenuScreen(MenuScreen::mainMenu, 1);
    drawMenuLogo();
    openMenuScreen(MenuScreen::gameSettings, 1);
    drawMenuLogo();
    openMenuScreen(MenuScreen::gameRequested, 1);
    drawMenuLogo();
    auto logos = drawsOf(logoImage);
    // Three calls leave two draws, since the requested game draws no logo. At scale 1.4 the 256
    // wide picture covers 358.4 units on the main menu.
    ASSERT_EQ(logos.size(), 2u);
    EXPECT_FLOAT_EQ(logos[0].x, 570);
    EXPECT_FLOAT_EQ(logos[0].sx, 1.4f);
    EXPECT_FLOAT_EQ(logos[1].x, 200);
    EXPECT_FLOAT_EQ(logos[1].sy, 0.4f);
}

TEST_F(MenuDrawing, TheBackgroundFadesWithTheScreenWhileAGameIsRequested) {
    openMenuScreen(MenuScreen::mainMenu, 1);
    drawMenuBackground();
    // With 0 the change is only requested, so the main menu is still current for the second draw.
    // The third draw sets the current screen directly instead of running the transition.
    openMenuScreen(MenuScreen::gameRequested, 0);
    activeMenu->fade = 0.4f;
    drawMenuBackground();
    activeMenu->currentScreen = MenuScreen::gameRequested;
    drawMenuBackground();
    auto backgrounds = drawsOf(menuBackgroundImage);
    ASSERT_EQ(backgrounds.size(), 3u);
    EXPECT_EQ(backgrounds[0].blend, 2);
    // The 512 by 512 picture is stretched over 800 by 600 units: 800 / 512 = 1.5625 and 600 / 512
    // = 1.171875.
    EXPECT_FLOAT_EQ(backgrounds[0].sx, 1.5625f);
    EXPECT_FLOAT_EQ(backgrounds[0].sy, 1.171875f);
    EXPECT_EQ(backgrounds[1].blend, 3);
    EXPECT_FLOAT_EQ(backgrounds[1].alpha, 0.4f);
    // Once the game screen is current the picture is still drawn but fully transparent, although
    // fade is still 0.4.
    EXPECT_FLOAT_EQ(backgrounds[2].alpha, 0.0f);
}

TEST_F(MenuDrawing, TheVeilCoversTheBackgroundAtItsDim) {
    openMenuScreen(MenuScreen::gameSettings, 1);
    activeMenu->dim = 0.3f;
    plat::test::clearDrawLog();
    drawMenuBackground();
    // The whole log is read, because the order matters here: the black rectangle must come after
    // the picture to darken it.
    const auto& log = plat::test::drawLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].image, plat::imageName(menuBackgroundImage));
    EXPECT_EQ(log[1].kind, DrawKind::Rect);
    EXPECT_FLOAT_EQ(log[1].alpha, 0.3f);
    EXPECT_EQ(log[1].r, 0);
    EXPECT_FLOAT_EQ(log[1].w, 800);
    EXPECT_FLOAT_EQ(log[1].h, 600);
}

class InGameDrawing : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        loadGameFonts();
        loadInGameMenus();
        initInGameMenuItems();
        plat::test::setDrawLog(true);
    }
    void TearDown() override {
        plat::test::setDrawLog(false);
        MenuTest::TearDown();
    }
};

TEST_F(InGameDrawing, GameOverKeepsTheSideButtonsInViewBesideItsItem) {
    // A full fade brings the side buttons to 37 + 940 - 295 = 682. Kind 0 below makes them
    // disabled, hence their alpha of 0.25 against 0.8 for the live item.
    phaseFade = 1;
    setMenuItemKind(MenuItemId::shuffle, 0);
    setMenuItemKind(MenuItemId::options, 0);
    openMenuScreen(MenuScreen::gameOver, 1);
    plat::test::clearDrawLog();
    drawInGameMenu(wordFont);
    auto glyphs = glyphDraws();
    // In list order: "Shuffle" and "Options" (screen 23's rows come first in
    // the table), then "Back to Main Menu..." (17 glyphs; spaces only advance).
    ASSERT_EQ(glyphs.size(), 7u + 7u + 17u);
    // The text is centred on 682, so its first glyph starts half the scaled width to the left.
    float shuffleLeft = 682 - wordFont->textWidth("Shuffle") * 0.4f / 2;
    EXPECT_NEAR(glyphs[0].x, shuffleLeft, 1.0f);
    EXPECT_FLOAT_EQ(glyphs[0].y, 150);
    EXPECT_FLOAT_EQ(glyphs[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(glyphs[7].y, 190);
    EXPECT_FLOAT_EQ(glyphs[14].alpha, 0.8f);
    EXPECT_FLOAT_EQ(glyphs[14].y, 543);
}

TEST_F(InGameDrawing, SideButtonsSlideInWithThePhaseFade) {
    phaseFade = 0;
    openMenuScreen(MenuScreen::sideButtons, 1);
    plat::test::clearDrawLog();
    drawInGameMenu(wordFont);
    auto glyphs = glyphDraws();
    ASSERT_FALSE(glyphs.empty());
    // At fade 0 the centre is 37 + 940 = 977, to the right of the 800 unit wide screen. The draws
    // are logged all the same, which is why the position can be read.
    EXPECT_NEAR(glyphs[0].x, 977 - wordFont->textWidth("Shuffle") * 0.4f / 2, 1.0f);
}
