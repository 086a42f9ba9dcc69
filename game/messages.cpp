// Floating messages: rise and swell, then fade while still rising.
#include "game/messages.h"

#include <algorithm>

#include "frame/app.h"
#include "frame/display.h"
#include "game/object_lists.h"
#include "game/session_assets.h"

std::vector<std::shared_ptr<floatingMessage>> floatingMessages;

namespace {

constexpr float fullScale = 0.4f;   // swelling ends and fading starts here

}  // namespace

void clearFloatingMessages() { floatingMessages.clear(); }

void addFloatingMessage(const std::string& text, int32_t x, int32_t y, float alpha, int r, int g, int b) {
    auto message = std::make_shared<floatingMessage>();
    message->red = r;
    message->green = g;
    message->blue = b;
    message->x = static_cast<float>(x);
    message->y = static_cast<float>(y);
    message->text = text;
    // A start above 1 delays the visible fade: from 1.2 the text stays opaque for about the first
    // five fading steps at speedFactor 1.
    message->alpha = alpha;
    message->scale = 0.25f;
    message->state = 0;
    floatingMessages.push_back(message);
}

void updateFloatingMessages() {
    const auto s = static_cast<float>(speedFactor);
    stepAndDropFinished(floatingMessages, [s](floatingMessage& m) {
        // Growth and rise run in both states, so a fading text keeps moving. At speedFactor 1 a
        // text goes from 0.25 to 0.4 in about 30 steps and climbs about 30 units before it fades.
        m.scale += 0.005f * s;
        m.y -= 1 * s;
        if (m.state == 0) {
            if (m.scale >= fullScale) m.state = 1;
            // The step that reaches fullScale still leaves alpha alone; fading begins with the
            // next one.
            return false;
        }
        m.alpha -= 0.04f * s;
        return m.alpha <= 0;
    });
}

void drawFloatingMessages() {
    if (!hudFont) return;
    for (const auto& m : floatingMessages) {
        plat::setColor(m->red, m->green, m->blue);
        plat::setAlpha(m->alpha);
        plat::setScale(toScreenX(m->scale), toScreenY(m->scale));
        hudFont->drawText(m->text, static_cast<int32_t>(toScreenX(m->x)), static_cast<int32_t>(toScreenY(m->y)), 1);
    }
}
