// Bitmap fonts built from small fixture atlases and descriptors made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "frame/app.h"
#include "frame/bitmap_font.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"
#include "tests/support/headless.h"

namespace {

using frametest::writeFile;

// The loading screen's glyph widths: L, o, a, d, n, g 33; i 15; "." 17.
const char* const loaderDescriptor =
    "[global]\r\nwidth=256\r\nheight=256\r\nmaskcolor=7167179\r\npack=1\r\n"
    "[text]\r\nblocksize=57\r\njustify=1\r\n"
    "[charset]\r\nL=0,0,33\r\no=36,0,33\r\na=72,0,33\r\nd=108,0,33\r\ni=144,0,15\r\n"
    "n=162,0,33\r\ng=198,0,33\r\n.=0,57,17\r\n";

// Checks how BitmapFont parses a descriptor, cuts glyph images, measures and draws. Each test
// starts the headless platform with its draw log on and writes two atlases into a fresh folder.
// Most tests then build a font through font() and compare either its chars and glyphs or the
// logged draws with worked values. chars holds what the descriptor says, glyphs the images cut
// from the atlas, and an entry can exist in the first without one in the second. The later tests
// feed damaged and random descriptors through expectSaneFont, which checks limits instead of exact
// values.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto options = frametest::headlessOptions();
        options.drawLog = true;
        testsupport::startHeadless(options, 800, 600);
        folder = frametest::makeTempFolder("font");
        frametest::writeAtlasPng(folder + "atlas256.png", 256, 256);
        frametest::writeAtlasPng(folder + "atlas64.png", 64, 32);
        // Drawn positions depend on the platform's scale and some tests change it, so each one
        // begins at 1.
        plat::setScale(1, 1);
    }

    // A font from a 64 x 32 atlas and the given descriptor text.
    std::shared_ptr<BitmapFont> font(const std::string& descriptor, const std::string& atlas = "atlas64.png") {
        // Each call overwrites the same font.ini. The atlas goes in before the descriptor because
        // reading the descriptor cuts the glyph images and holds its numbers to the atlas size.
        writeFile(folder + "font.ini", descriptor);
        auto f = std::make_shared<BitmapFont>();
        f->loadAtlas(folder + atlas);
        f->loadIni(folder + "font.ini");
        return f;
    }

    // Picks the plain image draws out of the log, in drawing order. The log keeps growing until it
    // is cleared, so a test that counts draws calls clearDrawLog just before drawing.
    std::vector<plat::test::DrawCall> imageDraws() {
        std::vector<plat::test::DrawCall> draws;
        for (const auto& call : plat::test::drawLog()) {
            if (call.kind == plat::test::DrawKind::Image) draws.push_back(call);
        }
        return draws;
    }

    // File names are appended without a separator, so the path has to end in one.
    std::string folder;
};

// Declared ahead because the clamping test uses it before its definition further down.
void expectSaneFont(BitmapFont& f, const std::string& sample);

struct Glyph {
    char c;
    int32_t x, y, width;   // width as read, before the +2
};

TEST_F(FontTest, DescriptorLinesAreReadByTheirRules) {
    // Each row is a whole descriptor. The first character of a charset line is the key even when
    // it is a comma or an equals sign, so "==30,0,5" defines '='. Numbers skip leading blanks and
    // stop at the first character that does not belong, so " 5x,+3,12;" reads as 5, 3, 12, and a
    // missing number reads as 0. A key counts only in its own section, which is why width under
    // [text] leaves the width at 0.
    const struct {
        const char* label;
        std::string descriptor;
        int32_t width, height, blockSize;
        std::vector<Glyph> glyphs;
        std::vector<char> absent;
    } cases[] = {
        {"plain", "[global]\r\nwidth=64\r\nheight=32\r\n[text]\r\nblocksize=10\r\n[charset]\r\nA=0,0,8\r\nB=10,0,6\r\n",
         64, 32, 10, {{'A', 0, 0, 8}, {'B', 10, 0, 6}}, {}},
        {"keys ignore case and match a prefix",
         "[GLOBAL]\r\nWIDTH=50\r\nHeightOfAtlas = 20\r\n[Text]\r\nBLOCKSIZE=9\r\n[CharSet]\r\nA=1,2,3\r\n",
         50, 20, 9, {{'A', 1, 2, 3}}, {}},
        {"keys of other sections are ignored",
         "width=9\r\n[global]\r\nblocksize=7\r\n[text]\r\nwidth=11\r\n[charset]\r\nheight=5\r\nA=0,0,4\r\n",
         0, 0, 0, {{'A', 0, 0, 4}}, {}},
        {"the comma and the equals sign", "[text]\r\nblocksize=8\r\n[charset]\r\n,=20,0,3\r\n==30,0,5\r\n",
         0, 0, 8, {{',', 20, 0, 3}, {'=', 30, 0, 5}}, {}},
        {"a later line replaces an earlier one", "[text]\r\nblocksize=8\r\n[charset]\r\nA=0,0,4\r\nA=10,8,6\r\n",
         0, 0, 8, {{'A', 10, 8, 6}}, {}},
        {"integers the platform's way", "[text]\r\nblocksize= 8px\r\n[charset]\r\nA= 5x,+3,12;\r\nB=,,\r\n",
         0, 0, 8, {{'A', 5, 3, 12}, {'B', 0, 0, 0}}, {}},
        {"lines that are not glyphs", "[charset]\r\nAB=1,2,3\r\n\r\n=\r\n[other]\r\nC=0,0,4\r\n", 0, 0, 0, {},
         {'A', 'C'}},
        {"line feeds only, last line unterminated", "[text]\nblocksize=6\n[charset]\nZ=40,20,7", 0, 0, 6,
         {{'Z', 40, 20, 7}}, {}},
        {"no commas", "[text]\r\nblocksize=6\r\n[charset]\r\nA=17\r\nB=3,4\r\n", 0, 0, 6,
         {{'A', 17, 0, 0}, {'B', 3, 4, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto f = font(c.descriptor);
        EXPECT_EQ(f->width, c.width);
        EXPECT_EQ(f->height, c.height);
        EXPECT_EQ(f->blockSize, c.blockSize);
        for (const Glyph& g : c.glyphs) {
            // char may be signed, so the cast keeps bytes above 127 from becoming negative
            // indexes.
            const auto& entry = f->chars[static_cast<unsigned char>(g.c)];
            // Stops the test here, since the checks below dereference the entry.
            ASSERT_TRUE(entry) << g.c;
            EXPECT_EQ(entry->character, std::string(1, g.c));
            EXPECT_EQ(entry->x, g.x) << g.c;
            EXPECT_EQ(entry->y, g.y) << g.c;
            // The stored width is the advance, two more than the descriptor says: "A=0,0,8" gives
            // 10.
            EXPECT_EQ(entry->width, g.width + 2) << g.c;
        }
        for (char a : c.absent) EXPECT_FALSE(f->chars[static_cast<unsigned char>(a)]) << a;
    }
}

// Numbers beyond the 64 x 32 atlas are held one past its edges before any
// arithmetic (the glyph's +2 overflowed at 2147483647): what lay beyond the
// atlas still does, and numbers inside it are kept.
TEST_F(FontTest, NumbersBeyondTheAtlasAreClampedBeforeArithmetic) {
    // x and width are held to -65..65, y and blocksize to -33..33. An image is cut only when the
    // right and bottom edges stay inside the atlas: 56+8=64 and 22+10=32 just fit, while a width
    // of 65 from x 0 does not, nor does a blocksize of 33 from y 22. Starting left of and above
    // the atlas is allowed if something remains: -63+64 and -31+32 leave a single pixel.
    const struct {
        const char* line;
        int32_t blockSize, x, y, width;   // width after the +2
        bool cut;
    } cases[] = {
        {"A=0,0,2147483647", 10, 0, 0, 65 + 2, false},
        {"A=0,0,-2147483648", 10, 0, 0, -65 + 2, false},
        {"A=2147483647,0,8", 10, 65, 0, 10, false},
        {"A=-2147483648,0,8", 10, -65, 0, 10, false},
        {"A=0,2147483647,8", 10, 0, 33, 10, false},
        {"A=0,-99999999999,8", 10, 0, -33, 10, false},
        {"A=56,22,8", 2147483647, 56, 22, 10, false},
        {"A=56,22,8", -2147483647 - 1, 56, 22, 10, false},
        {"A=56,22,8", 10, 56, 22, 10, true},
        {"A=0,0,64", 32, 0, 0, 66, true},
        {"A=-63,-31,64", 32, -63, -31, 66, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " with blocksize " + std::to_string(c.blockSize));
        auto f = font("[text]\r\nblocksize=" + std::to_string(c.blockSize) + "\r\n[charset]\r\n" + c.line + "\r\n");
        // The limit for the block size is the atlas height of 32 plus one, on either side of zero.
        EXPECT_EQ(f->blockSize, std::clamp(c.blockSize, -33, 33));
        ASSERT_TRUE(f->chars['A']);
        EXPECT_EQ(f->chars['A']->x, c.x);
        EXPECT_EQ(f->chars['A']->y, c.y);
        EXPECT_EQ(f->chars['A']->width, c.width);
        EXPECT_EQ(static_cast<bool>(f->glyphs['A']), c.cut);
        // Also measures and draws the glyph, whether or not it got an image.
        expectSaneFont(*f, "A A");
    }
}

TEST_F(FontTest, GlyphImagesAreCutFromTheAtlas) {
    auto f = font("[text]\r\nblocksize=10\r\n[charset]\r\nQ=20,12,13\r\nW=0,0,0\r\n");
    const auto& q = f->glyphs['Q'];
    ASSERT_TRUE(q);
    // The image has the descriptor's own width of 13, not the advance of 15, and its height is the
    // block size.
    EXPECT_EQ(plat::cellWidth(q), 13);
    EXPECT_EQ(plat::cellHeight(q), 10);
    const plat::PixelView view = plat::lockPixels(q);
    ASSERT_TRUE(view.rgba);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 13; ++x) {
            // Rows are stepped by the pitch, which is in bytes, and pixels by four bytes.
            const uint8_t* p = view.rgba + y * view.pitch + x * 4;
            // Packs the bytes as red, green, blue, alpha from the top down, the form atlasPixel
            // returns. Widening to uint32_t first keeps the shift by 24 out of the sign bit of an
            // int.
            const uint32_t got = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
            ASSERT_EQ(got, frametest::atlasPixel(20 + x, 12 + y)) << x << "," << y;
        }
    }
    EXPECT_FALSE(f->glyphs['W']) << "a glyph of width 0 has no image";
    // The entry still exists, with an advance of 0+2.
    EXPECT_EQ(f->chars['W']->width, 2);
}

TEST_F(FontTest, LoadingTextMeasuresFromTheDescriptor) {
    auto f = font(loaderDescriptor, "atlas256.png");
    f->spacing = 0.85f;
    EXPECT_EQ(f->blockSize, 57);
    EXPECT_EQ(f->chars['L']->width, 35);
    EXPECT_EQ(f->chars['i']->width, 17);
    EXPECT_EQ(f->chars['.']->width, 19);
    // Six letters of 35, the i of 17 and three dots of 19 make 210+17+57=284. The spacing factor
    // then applies to the whole sum.
    EXPECT_FLOAT_EQ(f->textWidth("Loading..."), 284 * 0.85f);
    // A space counts 16 unless spaceWidth is changed, and it is multiplied by the spacing too.
    EXPECT_FLOAT_EQ(f->textWidth("Lo ad"), (35 * 4 + 16) * 0.85f);
    EXPECT_FLOAT_EQ(f->textWidth("LOADING"), 35 * 0.85f) << "letters without glyphs count nothing";
    EXPECT_EQ(f->textWidth(""), 0.0f);
}

TEST_F(FontTest, MeasuringIgnoresAndKeepsTheDrawingScale) {
    auto f = font(loaderDescriptor, "atlas256.png");
    f->spaceWidth = 32;
    const float atScaleOne = f->textWidth("Loading Loading");
    // Different factors on the two axes, so that a measurement using either of them, or a scale
    // put back with the axes swapped, would show.
    plat::setScale(2.5f, 0.5f);
    EXPECT_EQ(f->textWidth("Loading Loading"), atScaleOne);
    float sx = 0, sy = 0;
    plat::getScale(sx, sy);
    EXPECT_EQ(sx, 2.5f);
    EXPECT_EQ(sy, 0.5f);
}

// Four glyphs of advance 50: "AAAA" is 200 wide at scale 1.
TEST_F(FontTest, DrawTextJustifiesAndAdvances) {
    auto f = font("[text]\r\nblocksize=10\r\n[charset]\r\nA=0,0,48\r\n");
    // The text is 200 wide at scale 1, so justify 1 starts at 400-100 and justify 2 at 400-200;
    // other values behave like 0. The width used for justifying includes the scale: "A A" at 0.5
    // is (50+16+50)*0.5=58 wide, starts at 400-29=371, and its second glyph follows 33 further on
    // at 404.
    const struct {
        std::string text;
        int justify;
        float scale;
        std::vector<float> xs;
    } cases[] = {
        {"AAAA", 0, 1, {400, 450, 500, 550}},
        {"AAAA", 1, 1, {300, 350, 400, 450}},
        {"AAAA", 2, 1, {200, 250, 300, 350}},
        {"AAAA", 7, 1, {400, 450, 500, 550}},
        {"AA", 2, 2, {200, 300}},
        {"A A", 0, 1, {400, 466}},
        {"A?zA", 1, 1, {350, 400}},   // no glyph: skipped without advance
        {"A A", 1, 0.5f, {371, 404}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " justify " + std::to_string(c.justify) + " scale " + std::to_string(c.scale));
        // The vertical scale of 3 must affect neither the advance nor the y position, which stays
        // at 120.
        plat::setScale(c.scale, 3);
        plat::test::clearDrawLog();
        f->drawText(c.text, 400, 120, c.justify);
        const auto draws = imageDraws();
        // Stops on a wrong count, because the loop indexes xs by the number of draws.
        ASSERT_EQ(draws.size(), c.xs.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_FLOAT_EQ(draws[i].x, c.xs[i]) << i;
            EXPECT_EQ(draws[i].y, 120.0f);
            EXPECT_EQ(draws[i].frame, 0);
        }
    }
}

TEST_F(FontTest, CapitalsOnlyFontDrawsNothingForLowerCase) {
    auto f = font("[text]\r\nblocksize=10\r\n[charset]\r\nP=0,0,20\r\nT=20,0,20\r\n");
    f->spacing = 0.75f;
    plat::test::clearDrawLog();
    f->drawText("pts PTS", 10, 10, 0);
    const auto draws = imageDraws();
    ASSERT_EQ(draws.size(), 2u);
    // The three small letters take no room, so only the space moves P: 10+16*0.75=22. T follows
    // after P's advance of 22*0.75, at 38.5, and the capital S has no glyph.
    EXPECT_FLOAT_EQ(draws[0].x, 10 + 16 * 0.75f);
    EXPECT_FLOAT_EQ(draws[1].x, 10 + 16 * 0.75f + 22 * 0.75f);
    EXPECT_FLOAT_EQ(f->textWidth("pts"), 0.0f);
}

TEST_F(FontTest, MissingFilesLeaveAFontWithoutGlyphs) {
    auto noDescriptor = std::make_shared<BitmapFont>();
    noDescriptor->loadAtlas(folder + "atlas64.png");
    noDescriptor->loadIni(folder + "missing.ini");
    EXPECT_EQ(noDescriptor->blockSize, 0);
    // Neither letter is defined, so only the space's 16 is left.
    EXPECT_FLOAT_EQ(noDescriptor->textWidth("A B"), 16.0f);

    // Glyphs defined but no atlas: nothing to cut, nothing drawn, no crash.
    writeFile(folder + "font.ini", "[text]\r\nblocksize=10\r\n[charset]\r\nA=0,0,8\r\n");
    auto noAtlas = std::make_shared<BitmapFont>();
    noAtlas->loadAtlas(folder + "missing.png");
    noAtlas->loadIni(folder + "font.ini");
    EXPECT_TRUE(noAtlas->chars['A']);
    EXPECT_FALSE(noAtlas->glyphs['A']);
    // A is in the descriptor with an advance of 10 but has no image, so it adds nothing. Measuring
    // leaves out the same characters that drawing skips.
    EXPECT_FLOAT_EQ(noAtlas->textWidth("A A"), 16.0f);
    plat::test::clearDrawLog();
    noAtlas->drawText("A A", 0, 0, 1);
    EXPECT_TRUE(imageDraws().empty());
}

TEST_F(FontTest, LoadsFromEmbeddedFiles) {
    writeFile(folder + "font.ini", loaderDescriptor);
    // Static, so the bytes handed over by pointer below stay alive after this test has ended.
    static const std::string ini = frametest::readFile(folder + "font.ini");
    static const std::string png = frametest::readFile(folder + "atlas256.png");
    plat::registerEmbedded("fonts\\frametest.ini", reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
    plat::registerEmbedded("fonts\\frametest.png", reinterpret_cast<const uint8_t*>(png.data()), png.size());
    // Set before load, which puts this prefix in front of the name and so finds the registered
    // blocks instead of files on disk.
    assetPrefix = plat::embeddedPrefix();
    BitmapFont f;
    // Takes the name without an ending: ".ini" gives the descriptor and the second argument the
    // ending of the atlas.
    f.load("fonts\\frametest", "png");
    EXPECT_EQ(plat::imageName(f.atlas), assetPrefix + "fonts\\frametest.png");
    EXPECT_EQ(f.blockSize, 57);
    EXPECT_EQ(f.width, 256);
    EXPECT_TRUE(f.glyphs['g']);
}

// Every glyph image must fit its atlas, and measuring and drawing must stay finite.
void expectSaneFont(BitmapFont& f, const std::string& sample) {
    for (size_t c = 0; c < 256; ++c) {
        // A character may well be defined without an image; only those with one are checked.
        if (!f.glyphs[c]) continue;
        ASSERT_TRUE(f.chars[c]);
        // The limits are those of atlas64.png, so callers must load that atlas.
        EXPECT_LE(plat::cellWidth(f.glyphs[c]), 64);
        EXPECT_LE(plat::cellHeight(f.glyphs[c]), 32);
        // An image is at least one pixel wide, so the stored width is at least 1+2.
        EXPECT_GE(f.chars[c]->width, 3);
    }
    const float w = f.textWidth(sample);
    EXPECT_TRUE(std::isfinite(w));
    EXPECT_GE(w, 0.0f);
    // Nothing is compared afterwards; the draw only has to come back without crashing.
    f.drawText(sample, 10, 10, 1);
}

TEST_F(FontTest, DamagedDescriptorFixturesLoadSafely) {
    const auto fixtures = std::filesystem::path(WORDHIVE_SOURCE_DIR) / "tests/fixtures/fonts";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        SCOPED_TRACE(entry.path().filename().string());
        auto f = std::make_shared<BitmapFont>();
        f->loadAtlas(folder + "atlas64.png");
        f->loadIni(entry.path().string());
        // The last two bytes are negative where char is signed, which tries the table lookup in
        // measuring and drawing.
        expectSaneFont(*f, "AB ,=z\x80\xff");
        ++seen;
    }
    // An empty fixture folder would otherwise pass without testing anything.
    EXPECT_GT(seen, 0);
}

// Random descriptors built from the format's own pieces and from noise.
TEST_F(FontTest, FuzzedDescriptorsLoadSafely) {
    // The fixed seed repeats the same descriptors from run to run, so a failing round can be
    // reproduced.
    std::mt19937 random(1105);
    const char* const pieces[] = {"[global]", "[text]", "[charset]", "[other]", "width=", "height=",
                                  "blocksize=", "=", ",", "-", "+", " ", "A", "[", "]", "\r", "\n",
                                  "99999999999", "2147483647", "-2147483648", "64", "32", "0", "7"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int lines = static_cast<int>(random() % 30);
        for (int l = 0; l < lines; ++l) {
            // Mixes four kinds of line: one to six joined pieces, a glyph line with numbers
            // slightly inside and outside the atlas, up to eleven random bytes, and a blocksize
            // from -5 to 34.
            switch (random() % 4) {
                case 0:
                    for (int i = static_cast<int>(random() % 6); i >= 0; --i) text += pieces[random() % std::size(pieces)];
                    break;
                case 1:
                    // random() is unsigned, so each remainder becomes an int before 10 is taken
                    // off; otherwise small values would wrap to huge ones.
                    text += std::string(1, static_cast<char>(random())) + "=" + std::to_string(int(random() % 80) - 10) +
                            "," + std::to_string(int(random() % 50) - 10) + "," + std::to_string(int(random() % 80) - 10);
                    break;
                case 2:
                    for (int i = static_cast<int>(random() % 12); i > 0; --i) text.push_back(static_cast<char>(random()));
                    break;
                default:
                    text += "blocksize=" + std::to_string(int(random() % 40) - 5);
            }
            // About two lines in three end in CR LF and the rest in LF alone, so one descriptor
            // can mix both.
            text += random() % 3 ? "\r\n" : "\n";
        }
        SCOPED_TRACE("round " + std::to_string(round));
        auto f = font(text);
        std::string sample;
        for (int i = 0; i < 12; ++i) sample.push_back(static_cast<char>(random()));
        expectSaneFont(*f, sample);
        // An ASSERT inside expectSaneFont only leaves that function, so the loop asks for failures
        // itself. It saves the descriptor under its own name, because the next round would
        // overwrite font.ini.
        if (HasFailure()) {
            writeFile(folder + "failing.ini", text);
            FAIL() << "kept in " << folder << "failing.ini";
        }
    }
}

}  // namespace
