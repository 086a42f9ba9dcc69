/*
 * Sets up a headless display that logs its draw calls, and turns that log back into values a test
 * can compare. Text is recovered through a code shared by two functions: spellingFont makes each
 * glyph as high as its character code, and textRuns reads the height back as a character. A change
 * to the glyph sizes in one must be matched in the other.
 */
#include "tests/support/draw_fixture.h"
#include "tests/support/headless.h"

#include <cmath>

#include "frame/app.h"
#include "frame/display.h"
#include "game/session_assets.h"

namespace drawtest {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A spelling font's glyphs are all as wide as its block size; the height is the character.
bool isSpellGlyph(const Call& call, int glyphWidth) {
    // Glyphs made from raw pixels are told from named pictures by their empty image name. Width
    // and height are the unscaled ones; textRuns applies the scale itself.
    return call.kind == plat::test::DrawKind::Image && call.image.empty() && call.w == static_cast<float>(glyphWidth) &&
           call.h >= 33 && call.h <= 126;
}

// Blend is not compared, so a change of blend alone does not split a run, which keeps the blend of
// its first glyph.
bool sameStyle(const TextRun& run, const Call& call) {
    return run.y == call.y && run.sx == call.sx && run.sy == call.sy && run.r == call.r && run.g == call.g &&
           run.b == call.b && run.alpha == call.alpha;
}

}  // namespace

void startDrawing(int width, int height) {
    plat::test::Options options;
    options.drawLog = true;
    testsupport::startGameDisplay(options, width, height);
    registerEmbeddedFiles();
    speedFactor = 1.0;
    // Loaded afresh each time: an earlier test in this process may have torn a
    // session down (every image dropped) or put a stand-in tile strip in place.
    loadGameImages();
    loadGameFonts();
    plat::setOrigin(0, 0);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setBlend(3);
    // Clearing comes last, so the log starts empty for the test's own drawing.
    plat::test::clearDrawLog();
}

std::vector<Call> logSince(size_t first) {
    const auto& log = plat::test::drawLog();
    // A start beyond the end of the log is clamped and gives an empty result.
    return std::vector<Call>(log.begin() + static_cast<std::ptrdiff_t>(std::min(first, log.size())), log.end());
}

std::vector<Call> callsOf(const std::vector<Call>& calls, const std::string& suffix) {
    std::vector<Call> found;
    for (const auto& call : calls)
        if (!call.image.empty() && endsWith(call.image, suffix)) found.push_back(call);
    return found;
}

std::vector<Call> callsOfFrame(const std::vector<Call>& calls, const std::string& suffix, int frame) {
    std::vector<Call> found;
    for (const auto& call : callsOf(calls, suffix))
        if (call.frame == frame) found.push_back(call);
    return found;
}

std::shared_ptr<BitmapFont> spellingFont(float spacing, int tag) {
    auto font = std::make_shared<BitmapFont>();
    font->spacing = spacing;
    // Fonts that must be told apart in one log need different tags: 0 gives width 20, 1 gives 21.
    const int width = 20 + tag;
    font->blockSize = width;
    // These are the visible ASCII characters. Space gets no glyph, so textRuns has to infer it
    // from gaps.
    for (int c = 33; c <= 126; ++c) {
        // Four bytes per pixel, all opaque white: with tag 0, "A" is 20 by 65 pixels and takes
        // 5200 bytes.
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * c * 4, 255);
        font->glyphs[c] = plat::imageFromRGBA(rgba.data(), width, c, width, c, plat::DefaultFlags);
        font->chars[c] = std::make_shared<tempChar>();
        font->chars[c]->character = std::string(1, static_cast<char>(c));
        font->chars[c]->width = width;
    }
    return font;
}

// Only the latest run can grow, so the result follows drawing order. With glyphs 20 wide, a space
// of 10 and no scaling, an H at 100 ends at 120. A glyph at 120 joins it directly, one at 130
// joins after one space, and one at 151 starts a new run because its gap of 31 exceeds three
// spaces.
std::vector<TextRun> textRuns(const std::vector<Call>& calls, const BitmapFont& font) {
    std::vector<TextRun> runs;
    for (const auto& call : calls) {
        if (!isSpellGlyph(call, font.blockSize)) continue;
        const char c = static_cast<char>(std::lround(call.h));
        const float advance = call.w * font.spacing * call.sx;
        const float space = static_cast<float>(font.spaceWidth) * font.spacing * call.sx;
        const float gap = runs.empty() ? 0 : call.x - runs.back().right;
        // A pen that moved back, or jumped further than a few spaces, starts another text.
        const bool extend = !runs.empty() && sameStyle(runs.back(), call) && gap >= -0.01f && gap <= 3 * space + 0.01f;
        if (extend) {
            TextRun& run = runs.back();
            // A font with zero space width would divide by zero here, so its joined glyphs get no
            // spaces.
            int spaces = space > 0 ? static_cast<int>(std::lround((call.x - run.right) / space)) : 0;
            run.text += std::string(static_cast<size_t>(std::max(0, spaces)), ' ');
            run.text += c;
            run.right = call.x + advance;
            continue;
        }
        TextRun run;
        run.text = std::string(1, c);
        run.left = call.x;
        run.right = call.x + advance;
        run.y = call.y;
        run.sx = call.sx;
        run.sy = call.sy;
        run.r = call.r;
        run.g = call.g;
        run.b = call.b;
        run.alpha = call.alpha;
        run.blend = call.blend;
        runs.push_back(run);
    }
    return runs;
}

// The text must match exactly. The pointer refers into the caller's vector and is valid only while
// that vector lives unchanged.
const TextRun* findRun(const std::vector<TextRun>& runs, const std::string& text) {
    for (const auto& run : runs)
        if (run.text == text) return &run;
    return nullptr;
}

}  // namespace drawtest
