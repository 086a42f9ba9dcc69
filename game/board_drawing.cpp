// The honeycomb drawn in place: tiles at their moving positions, the chain's
// highlight in its cells, and the frame glowing red before a special tile drops.
#include "game/board_drawing.h"

#include <cmath>
#include <string>

#include "frame/display.h"
#include "frame/formatting.h"
#include "game/board.h"
#include "game/current_player.h"
#include "game/design_drawing.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"

namespace {

// Paints the board from back to front: a stretched shadow, the tiles, then the frame over them.
// drawBoard runs the sequence and shifts everything left by boardSlide(phaseFade), while drawTile
// layers one cell as face, letter, lock glow, countdown, highlight and sweep glow. The helpers
// share the platform's current colour, alpha, blend and scale, so what one leaves set can tint the
// next, and their order matters. Warning colours come from pulseWave, driven by the millisecond
// clock.
constexpr int highlightFrame = 0;
constexpr int glintFrame = 1;
constexpr int bombSymbolFrame = 3;
constexpr int bombFaceFrame = 4;
constexpr int lockGlowFrame = 12;
constexpr int glowFrame = 14;
constexpr int markFrame = 16;

constexpr double degrees = 3.14159265358979323846 / 180.0;

// For these kinds the kind number is also the strip frame to draw. A bomb is left out because
// drawFace builds it from two frames, and a destroyed tile because its number, 14, is the glow
// frame here, so its face stays blank.
bool hasFace(int kind) {
    switch (kind) {
        case normalTile:
        case doubleLetterTile:
        case tripleLetterTile:
        case doubleWordTile:
        case tripleWordTile:
        case rockTile:
        case lockTile:
        case clockTile:
            return true;
        default:
            return false;
    }
}

bool showsCountdown(int kind) {
    return kind == clockTile || kind == bombTile;
}

// Green and blue of the face colour: a rock one row above the bottom pulses
// red, one on the bottom row more deeply; every other face is white.
int faceShade(const Tile& tile, int32_t ms) {
    // Row 6 swings between 191 and 255, row 7 between 127 and 255; less green and blue means a
    // stronger red.
    if (tile.kind != rockTile || tile.row < 6) return 255;
    const double depth = tile.row == 6 ? 64 : 128;
    return static_cast<int>(255 - depth * pulseWave(0.5, ms));
}

void drawFace(const Tile& tile, float x, float size, int32_t ms) {
    setDesignScale(size, size);
    plat::setAlpha(1);
    if (hasFace(tile.kind)) {
        const int v = faceShade(tile, ms);
        plat::setColor(255, v, v);
        drawDesignImage(tileImages, x, static_cast<float>(tile.y), tile.kind);
    } else if (tile.kind == bombTile) {
        plat::setColor(200, 200, 100);
        drawDesignImage(tileImages, x, static_cast<float>(tile.y), bombFaceFrame);
        // Back to white, or the symbol and the letter after it would take on the yellowish tint of
        // the bomb's face.
        plat::setColor(255, 255, 255);
        plat::setRotation(0);
        plat::setAlpha(0.5f);
        // Only the symbol follows tile.pulse; the face beneath keeps its size.
        setDesignScale(tile.pulse * size, tile.pulse * size);
        plat::setBlend(blendAlpha);
        drawDesignImage(tileImages, x, static_cast<float>(tile.y), bombSymbolFrame);
    }
    plat::setRotation(0);
    plat::setAlpha(1);
}

// The letter takes the face's colour; a mark (outside the chain) leaves red behind it.
void drawLetter(const Tile& tile, float x, float size) {
    if (tile.letter < 0) return;
    plat::setBlend(blendAlpha);
    // Bombs and clocks carry a time under the letter, so their letter is smaller and sits 5 units
    // higher. On other kinds a letter in the chain grows from 0.55 to 0.6.
    const bool raised = showsCountdown(tile.kind);
    const float raise = raised ? 5.0f : 0.0f;
    const float scale = raised ? 0.5f : (tile.selectionOrder != 0 ? 0.6f : 0.55f);
    const float y = static_cast<float>(tile.y) - raise;
    setDesignScale(scale * size, scale * size);
    drawDesignImage(letterImages, x, y, tile.letter);
    if (tile.marked != 0 && tile.selectionOrder == 0) {
        setDesignScale(size, size);
        plat::setColor(255, 0, 0);
        plat::setAlpha(0.8f);
        drawDesignImage(tileImages, x, y, markFrame);
    }
    plat::setBlend(blendMask);
}

void drawLockGlow(const Tile& tile, float x, float size) {
    if (tile.kind != lockTile) return;
    plat::setBlend(blendAdd);
    setDesignScale(size, size);
    plat::setAlpha(0.3f);
    // Frame 12 is also the lock's own face, so this adds the same picture onto itself at 30
    // percent and brightens it.
    drawDesignImage(tileImages, x, static_cast<float>(tile.y), lockGlowFrame);
    plat::setBlend(blendAlpha);
}

void drawCountdown(const Tile& tile, float x, float size, int32_t ms) {
    if (!showsCountdown(tile.kind)) return;
    // Both tick counts are cut to whole seconds before subtracting: a lifetime of 600 with 595
    // elapsed gives 60 - 59 = 1, and 0 is reached at 600.
    const int32_t t = static_cast<int32_t>(tile.lifetimeTicks / 10 - tile.elapsedTicks / 10);
    plat::setBlend(blendAlpha);
    plat::setColor(255, 255, 255);
    setDesignScale(0.3f * size, 0.3f * size);
    if (t <= 10) {
        // In the last ten seconds the text swings between white (v = 255) and red (v = 0).
        const int v = static_cast<int>(255 * pulseWave(0.5, ms));
        plat::setColor(255, v, v);
    }
    plat::setAlpha(0.6f);
    // A tile that outlived its time (a held board) shows 0:00 rather than a negative time.
    if (wordFont) {
        // The font takes whole screen pixels, so the position is converted here instead of going
        // through drawDesignImage.
        wordFont->drawText(formatTime(t < 0 ? 0 : t, 0), static_cast<int32_t>(toScreenX(x)),
                           static_cast<int32_t>(toScreenY(static_cast<float>(tile.y) + 6)), 1);
    }
    plat::setColor(255, 255, 255);
    plat::setRotation(0);
}

// The chain's highlight stays in the tile's cell while its picture falls.
void drawHighlight(const Tile& tile, float slide, float size) {
    if (tile.selectionOrder == 0 || tile.letter < 0) return;
    setDesignScale(size, size);
    plat::setBlend(blendAlpha);
    const float x = static_cast<float>(cellX(tile.column)) - slide;
    const float y = static_cast<float>(cellY(tile.column, tile.row));
    // The highlight doubles in strength, from 0.3 to 0.6, once the chain spells a valid word.
    plat::setAlpha(wordValid == 1 ? 0.6f : 0.3f);
    drawDesignImage(tileImages, x, y, highlightFrame);
    plat::setAlpha(1);
    drawDesignImage(tileImages, x, y, glintFrame);
    plat::setBlend(blendMask);
}

void drawGlow(const Tile& tile, float x, float size) {
    if (!(tile.glow > 0)) return;
    plat::setBlend(blendAlpha);
    setDesignScale(size, size);
    plat::setAlpha(tile.glow);
    drawDesignImage(tileImages, x, static_cast<float>(tile.y), glowFrame);
}

void drawTile(const Tile& tile, float slide, int32_t ms) {
    // boardAlpha scales normal tiles only; special tiles, rocks and locks stay at full size.
    const float size = tile.kind == normalTile ? boardAlpha : 1.0f;
    const float x = static_cast<float>(tile.x) - slide;
    // The letter, lock glow, highlight and sweep glow set no colour of their
    // own: a pulsing rock's pulse and a mark's red carry through them.
    drawFace(tile, x, size, ms);
    drawLetter(tile, x, size);
    drawLockGlow(tile, x, size);
    drawCountdown(tile, x, size, ms);
    drawHighlight(tile, slide, size);
    drawGlow(tile, x, size);
}

void drawTiles(float slide) {
    plat::setBlend(blendMask);
    plat::setAlpha(1);
    plat::setRotation(0);
    // The clock is read once for the whole pass, so pulsing tiles of the same kind and row stay in
    // step.
    const int32_t ms = plat::millisecs();
    for (int c = 0; c < boardColumns; ++c) {
        for (int r = 0; r < boardRows; ++r) {
            if (board[c][r]) drawTile(*board[c][r], slide, ms);
        }
    }
}

}  // namespace

// A fade of 0.25 puts the board 600 * 0.75 = 450 units to the left.
float boardSlide(float fade) {
    return 600 * (1 - fade);
}

// Starts at 1 and stays within 0 to 1. At rate 0.5 the cosine reaches 180 degrees after 360 ms,
// giving 0, and a full cycle takes 720 ms.
double pulseWave(double rate, int32_t ms) {
    return 0.5 + 0.5 * std::cos(rate * ms * degrees);
}

// Only the tiles disappear; drawBoard still paints the shadow and the frame.
bool boardTilesHidden() {
    const int mode = currentGameMode();
    return pauseState == PauseState::paused && (mode == modeTimeTrial || mode == modeClassic);
}

bool boardFrameWarns() {
    const int mode = currentGameMode();
    if (mode != modeTimeTrial && mode != modeClassic) return false;
    // Without a score the interval is worked out for level 1.
    const int64_t level = score ? score->level : 1;
    // With an interval of 30 the warning starts at tick 25. It ends when dropTimer is set back, as
    // detonateBomb does.
    return plat::ticks(dropTimer) >= specialDropInterval(currentDifficulty(), level) - 5;
}

void drawBoard() {
    // The caller's blend mode is put back at the end; colour and scale are not saved but left at
    // white and 1.
    const int blend = plat::getBlend();
    const float slide = boardSlide(phaseFade);

    setDesignScale(4, 4);
    plat::setBlend(blendAlpha);
    plat::setAlpha(0.5f);
    plat::setRotation(0);
    // 56 and 60 match the starting values of gridLeft and gridTop but are written out here and for
    // the frame, so moving the grid means changing these too.
    drawDesignImage(boardBlackImage, 56 - slide, 60);

    if (!boardTilesHidden()) drawTiles(slide);

    // The tile helpers leave different blend modes and scales behind, so both are set afresh for
    // the frame.
    plat::setBlend(blendAlpha);
    setDesignScale(1, 1);
    if (boardFrameWarns()) {
        // Green and blue swing between 207 and 255, a faint red that repeats about every 1.1
        // seconds.
        const int v = static_cast<int>(255 - 48 * pulseWave(0.33, plat::millisecs()));
        plat::setColor(255, v, v);
    } else {
        plat::setColor(255, 255, 255);
    }
    plat::setAlpha(1);
    drawDesignImage(boardImage, 56 - slide, 60);

    plat::setColor(255, 255, 255);
    plat::setScale(1, 1);
    plat::setBlend(blend);
}
