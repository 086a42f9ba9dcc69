// Headless drawing with the session's own images and fonts and the draw log
// on, and ways to read the log back: calls by image, and the texts a font drew.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/bitmap_font.h"
#include "platform/test_api.h"

namespace drawtest {

using Call = plat::test::DrawCall;

// A fresh headless platform with the draw log on, a display of w x h, the
// design-space scale for it, and the session's images and fonts loaded.
void startDrawing(int width = 800, int height = 600);

std::vector<Call> logSince(size_t first);
// Calls whose image name ends with suffix ("graphics\\tilesbkg.png").
std::vector<Call> callsOf(const std::vector<Call>& calls, const std::string& suffix);
std::vector<Call> callsOfFrame(const std::vector<Call>& calls, const std::string& suffix, int frame);

// A font whose glyph for character c is c pixels high and 20 + tag wide, so
// the log tells which character (and, by the width, which font) each glyph
// call drew. Space keeps the class default.
std::shared_ptr<BitmapFont> spellingFont(float spacing, int tag = 0);

// One drawText call as read back from the log.
struct TextRun {
    std::string text;
    float left = 0, right = 0;   // pen at the first glyph and after the last, screen pixels
    float y = 0, sx = 1, sy = 1;
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    int blend = 3;
    float centre() const { return (left + right) / 2; }
};
// The runs of glyphs a spelling font drew (glyphs of its width), in order; a run ends where the y,
// the scale or the colour changes, or the pen moves back or jumps more than
// three spaces. Gaps become spaces.
std::vector<TextRun> textRuns(const std::vector<Call>& calls, const BitmapFont& font);
// The first run with this text, or null.
const TextRun* findRun(const std::vector<TextRun>& runs, const std::string& text);

}  // namespace drawtest
