// The hint records, the hint player that steps a hint's picture loop and fades
// its card in and out, and the overlay behind the hint card and the pause menu.
#include "game/game_hints.h"

#include <cstring>

#include "frame/app.h"
#include "frame/data_table.h"
#include "game/current_player.h"
#include "game/design_drawing.h"
#include "game/hud.h"
#include "game/pause.h"
#include "game/session_assets.h"
#include "game/session_state.h"

// Reads hint records into a list and lets one player object walk it, showing a hint as an animated
// card while the game is paused. offerHint picks a hint and sets hintMode, update fades the card
// toward the opacity that hintMode asks for, and the overlay function draws it. When hintMode is
// cleared the card fades out and the hint is released, which lets the next offer move on in the
// list.
std::shared_ptr<hintObject> hintPlayer;
std::vector<std::shared_ptr<tHint>> hintList;
plat::ImageRef hintPictures;

namespace {

// Three integers, six durations and five text lines make 14 values; a field added to readHint must
// be counted here too.
constexpr int valuesPerHint = 14;
constexpr int32_t endOfHints = -1;
constexpr int32_t clockJumpLimit = 100000;   // a deadline this far ahead means the clock went back
constexpr float cardX = 600;
constexpr float cardY = 300;

std::shared_ptr<tHint> readHint() {
    auto hint = std::make_shared<tHint>();
    // The reads follow the order of the data table, so they cannot be rearranged.
    hint->modeMask = readDataInt() & 0xFF;
    hint->firstFrame = readDataInt();
    hint->frameCount = readDataInt();
    for (int32_t& duration : hint->durations) duration = readDataInt();
    for (std::string& line : hint->lines) line = readDataString();
    return hint;
}

int modeBit(int gameMode) {
    // Modes 1, 2 and 3 give bits 1, 2 and 4. Another mode gives 0, which matches no mask, so no
    // hint is found.
    return gameMode >= 1 && gameMode <= 3 ? 1 << (gameMode - 1) : 0;
}

// A strip of the hint's cells cut from the decoded pictures; null when they do not exist.
plat::ImageRef cutCells(int32_t first, int32_t count) {
    plat::PixelView pixels = plat::lockPixels(hintPictures, 0);
    if (!pixels.rgba || first < 0 || count <= 0) return nullptr;
    const int perRow = pixels.w / hintCellSize;
    const int cells = perRow * (pixels.h / hintCellSize);
    // The last cell wanted must exist: with 16 cells and a count of 3, first may be at most 13.
    // Subtracting count avoids the overflow that first + count could cause.
    if (first > cells - count) return nullptr;
    const size_t rowBytes = static_cast<size_t>(hintCellSize) * 4;
    const int stripWidth = hintCellSize * count;
    std::vector<uint8_t> strip(static_cast<size_t>(stripWidth) * hintCellSize * 4);
    for (int32_t k = 0; k < count; ++k) {
        const int cell = first + k;
        // With 8 cells per row, cell 10 lies in column 2 of row 1, so its corner is at 256, 128.
        const int left = (cell % perRow) * hintCellSize;
        const int top = (cell / perRow) * hintCellSize;
        for (int row = 0; row < hintCellSize; ++row) {
            const uint8_t* from = pixels.rgba + static_cast<size_t>(top + row) * pixels.pitch + left * 4;
            // The source advances by the picture's pitch, the target by the strip's own width.
            // Cells end up side by side, so drawing counts frames from 0 whatever the first cell
            // was.
            uint8_t* to = strip.data() + (static_cast<size_t>(row) * stripWidth + k * hintCellSize) * 4;
            std::memcpy(to, from, rowBytes);
        }
    }
    plat::unlockPixels(hintPictures);
    plat::ImageRef frames = plat::imageFromRGBA(strip.data(), stripWidth, hintCellSize, hintCellSize, hintCellSize,
                                                plat::DefaultFlags);
    plat::midHandle(frames);
    return frames;
}

int32_t cellDuration(const tHint& hint, int32_t frame) {
    // A loop may have more cells than the six stored durations; the extra ones get 0 ms and are
    // passed as soon as the clock moves on.
    return frame >= 0 && frame < static_cast<int32_t>(hint.durations.size()) ? hint.durations[frame] : 0;
}

// The index is kept, so the next search starts after this hint.
void releaseHint(hintObject& player) {
    player.frames.reset();
    player.current.reset();
}

}  // namespace

void loadHints() {
    hintList.clear();
    restoreData(DataLabel::HintRecords);
    // The section's own length bounds the walk, should the end record be missing.
    const size_t most = hintRecordsDataCount / valuesPerHint + 1;
    for (size_t n = 0; n < most; ++n) {
        std::shared_ptr<tHint> hint = readHint();
        // The end record is recognised by its second field, after it has been read but before it
        // could enter the list.
        if (hint->firstFrame == endOfHints) break;
        hintList.push_back(hint);
    }
    hintPictures = plat::loadImage(assetPrefix + "graphics\\gamehints.png");
}

void freeHints() {
    hintList.clear();
    hintPictures.reset();
}

void hintObject::nextHint() {
    const int bit = modeBit(currentGameMode());
    const int32_t count = static_cast<int32_t>(hintList.size());
    do {
        index += 1;
        // The index is tested before current is used, because past the end current still holds the
        // last hint skipped. It is cleared just below for that reason.
        if (index < count) current = hintList[index];
    } while (index < count && (current->modeMask & bit) == 0);
    if (index >= count) {
        current.reset();
        return;
    }
    frames = cutCells(current->firstFrame, current->frameCount);
    frame = 0;
    frameDeadline = plat::msAdd(plat::millisecs(), current->durations[0]);
    alpha = 0;
}

void hintObject::update() {
    targetAlpha = hintMode == 1 ? 1.0f : 0.0f;
    if (!current) return;
    const int32_t now = plat::millisecs();
    // The cell changes when its time is up, or when the deadline is over 100 seconds ahead, which
    // would otherwise freeze the picture after a clock change.
    if (plat::msDiff(now, frameDeadline) > 0 || plat::msDiff(frameDeadline, now) > clockJumpLimit) {
        frame += 1;
        if (frame > current->frameCount - 1) frame = 0;
        frameDeadline = plat::msAdd(now, cellDuration(*current, frame));
    }
    // At speed factor 1 the card needs about ten frames to appear or vanish.
    const float step = 0.1f * static_cast<float>(speedFactor);
    if (alpha < targetAlpha) {
        alpha += step;
        if (alpha > targetAlpha) alpha = targetAlpha;
    }
    if (alpha > targetAlpha) {
        alpha -= step;
        if (alpha <= targetAlpha) {
            alpha = targetAlpha;
            releaseHint(*this);
        }
    } else if (targetAlpha == 0 && alpha <= 0) {
        // Closed before its card began to show: without this the hint stayed
        // current and every later round brought the same one back.
        releaseHint(*this);
    }
}

void hintObject::draw() {
    if (!current) return;
    plat::setBlend(3);
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    setDesignScale(0.75f, 0.75f);
    drawDesignImage(hintBackImage, cardX, cardY);
    setDesignScale(0.5f, 0.5f);
    drawDesignImage(frames, cardX, cardY, frame);
    plat::setColor(255, 255, 0);
    for (size_t i = 0; i < current->lines.size(); ++i) {
        drawDesignText(wordFont, current->lines[i], 140, 260 + 15.0f * static_cast<float>(i), 0.25f, 0.25f, 0);
    }
}

void drawHintAndPauseOverlay() {
    // Drawn before the pause test, so the card can finish fading out while the game already runs.
    if (hintPlayer && hintPlayer->alpha > 0) {
        drawPane(100, 200, 600, 200, 0.7f * hintPlayer->alpha, 255, 0, 0);
        hintPlayer->draw();
    }
    if (pauseState != PauseState::paused) return;
    plat::setBlend(3);
    plat::setScale(1, 1);
    if (hintMode == 1) {
        // While a hint is held its card is the whole overlay; the dark pane below belongs to the
        // pause menu.
        if (hintPlayer && hintPlayer->current) return;
        // The hint has gone by itself: the game runs on, silently.
        setPause(PauseState::running, 0);
        hintMode = 0;
        if (hintPlayer) {
            hintPlayer->targetAlpha = 0;
            hintPlayer->alpha = 0;
        }
        return;
    }
    drawPane(32, 32, 736, 536, 0.8f, 0, 0, 0);
}

void offerHint() {
    if (currentGameHints() != 1 || !hintPlayer) return;
    // A hint not yet released is offered again instead of being skipped.
    if (!hintPlayer->current) hintPlayer->nextHint();
    if (!hintPlayer->current) return;
    hintMode = 1;
    setPause(PauseState::paused, 1);
}
