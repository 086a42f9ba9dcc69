// Chain arrows: fade in as a tile joins the chain, bob along their direction,
// fade out when the tile leaves it.
#include "game/chain_arrows.h"

#include <algorithm>
#include <cmath>

#include "frame/app.h"
#include "frame/display.h"
#include "game/board.h"
#include "game/object_lists.h"
#include "game/session_assets.h"

// One shared list carries the arrows from creation to removal. addNavArrow fixes an arrow's place
// and angle from two tiles' home positions, hiding only lowers its showing flag, and
// updateNavArrows moves alpha to match the flag and drops the arrow once it is invisible. Only
// clearNavArrows(1) empties the list at once, without a fade.
std::vector<std::shared_ptr<navArrow>> navArrows;

namespace {

constexpr double degrees = 3.14159265358979323846 / 180.0;

// Direction of travel from the previous tile P to the new tile N, clockwise from up.
int32_t arrowAngle(int32_t nx, int32_t px, int32_t ny, int32_t py) {
    // Screen y grows downwards, so a smaller ny means up. A new tile to the right and lower gives
    // 120; equal heights in different columns fall to 120 on the right and 300 on the left.
    if (nx == px) return ny < py ? 0 : 180;
    if (nx > px) return ny < py ? 60 : 120;
    return ny > py ? 240 : 300;
}

}  // namespace

void addNavArrow(int32_t column, int32_t row) {
    TileRef n = tileAt(column, row);
    if (!n) return;
    TileRef p;
    // The previous tile is recognised by its order number, one less than the new tile's, among
    // cells up to one column and two rows away.
    for (int32_t c = column - 1; c <= column + 1 && !p; ++c)
        for (int32_t r = row - 2; r <= row + 2 && !p; ++r) {
            TileRef t = tileAt(c, r);
            if (t && t->selectionOrder == n->selectionOrder - 1) p = t;
        }
    if (!p) return;
    int32_t a = static_cast<int32_t>(n->homeX), b = static_cast<int32_t>(p->homeX);
    int32_t c = static_cast<int32_t>(n->homeY), e = static_cast<int32_t>(p->homeY);
    auto arrow = std::make_shared<navArrow>();
    arrow->x = a + (b - a) / 2;
    arrow->y = c + (e - c) / 2;
    arrow->angle = arrowAngle(a, b, c, e);
    arrow->column = column;
    arrow->row = row;
    navArrows.push_back(arrow);
}

void clearNavArrows(int all) {
    if (all == 1) {
        navArrows.clear();
        return;
    }
    for (auto& arrow : navArrows) arrow->showing = 0;
}

void hideStaleNavArrows(int32_t column, int32_t row) {
    // The arguments only gate the call: -1 in either leaves the arrows alone, while any other cell
    // has the whole list checked.
    if (column == -1 || row == -1) return;
    for (auto& arrow : navArrows) {
        TileRef tile = tileAt(arrow->column, arrow->row);
        if (tile && tile->selectionOrder == 0) arrow->showing = 0;
    }
}

void updateNavArrows() {
    float s = static_cast<float>(speedFactor);
    stepAndDropFinished(navArrows, [s](navArrow& arrow) {
        arrow.bobPhase += 20 * s;
        if (arrow.bobPhase >= 360) arrow.bobPhase -= 360;
        if (arrow.showing == 1)
            arrow.alpha = std::min(1.0f, arrow.alpha + 0.1f * s);
        else
            arrow.alpha -= 0.1f * s;
        return arrow.showing == 0 && arrow.alpha <= 0;
    });
}

void drawNavArrows() {
    plat::setColor(255, 255, 255);
    plat::setScale(toScreenX(0.75f), toScreenY(0.75f));
    for (const auto& arrow : navArrows) {
        float o = static_cast<float>(2 * std::sin(arrow->bobPhase * degrees));
        float dx = 0, dy = 0;
        switch (arrow->angle) {
            case 0: case 180: dy = o; break;
            // Opposite angles share a case because the bob swings both ways along the same line,
            // up to 2 units on each axis used.
            case 60: case 240: dx = -o; dy = o; break;
            case 120: case 300: dx = o; dy = o; break;
            default: continue;
        }
        plat::setRotation(static_cast<float>(arrow->angle));
        // Frame 1 goes first at half the alpha, so that frame 0, drawn 7 units higher, lies over
        // it.
        plat::setAlpha(arrow->alpha * 0.5f);
        plat::drawImage(arrowImages, toScreenX(arrow->x + dx), toScreenY(arrow->y + dy), 1);
        plat::setAlpha(arrow->alpha);
        plat::drawImage(arrowImages, toScreenX(arrow->x + dx), toScreenY(arrow->y + dy - 7), 0);
    }
    plat::setRotation(0);
    plat::setAlpha(1);
    plat::setScale(1, 1);
}
