// Bees take off where their tile stood, speed up toward the hive, brake as
// they close in, pay their honey into the score and shrink away.
#include "game/bees.h"

#include <cmath>
#include <numbers>

#include "frame/app.h"
#include "frame/display.h"
#include "game/design_drawing.h"
#include "game/game_audio.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"

std::vector<std::shared_ptr<smallBee>> bees;

namespace {

constexpr float topSpeed = 18;
constexpr float brakingDistance = 18;
constexpr float brakingTopSpeed = 10;
constexpr float arrivalDistance = 6;
constexpr float flyingScale = 0.6f;
constexpr float goneScale = 0.1f;
constexpr int firstBeeCell = 2;   // cells 0 and 1 of the strip are not bees

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

float sf() { return static_cast<float>(speedFactor); }

void spinWobble(smallBee& bee) {
    bee.wobble += 30 * sf();
    if (bee.wobble > 360) bee.wobble -= 360;
}

void takeOff(smallBee& bee) {
    spinWobble(bee);
    bee.scale += 0.1f * sf();
    if (bee.scale >= flyingScale) {
        bee.scale = flyingScale;
        bee.state = beeFlying;
    }
}

// The honey reaches the meter: its target percentage follows the delivered honey.
void deliver(smallBee& bee) {
    if (score) score->fillShown = 1;
    playSound(beeInSound, plat::rnd(0.75f, 1.25f), 0, 0);
    bee.state = beeArrived;
    if (score) {
        score->honeyDelivered += bee.honey;
        score->meterTarget =
            static_cast<int32_t>(static_cast<double>(score->honeyDelivered) / score->goal * 100);
    }
    bee.honey = 0;
}

void fly(smallBee& bee) {
    const float s = sf();
    bee.speed += 0.8f * s;
    if (bee.speed > topSpeed) bee.speed = topSpeed;
    const float dx = std::fabs(bee.x - static_cast<float>(bee.targetX));
    const float dy = std::fabs(bee.y - static_cast<float>(bee.targetY));
    const float d = std::sqrt(dx * dx + dy * dy);
    const double heading = std::atan2(static_cast<double>(bee.targetY) - bee.y, static_cast<double>(bee.targetX) - bee.x);
    if (d < brakingDistance) {
        bee.speed = 0.9f * d;
        if (bee.speed > brakingTopSpeed) bee.speed = brakingTopSpeed;
    }
    if (bee.speed > d) bee.speed = d;
    float stepX = static_cast<float>(std::cos(heading) * bee.speed * s);
    float stepY = static_cast<float>(std::sin(heading) * bee.speed * s);
    // Never past the hive on either axis.
    if (stepX > dx) stepX = dx;
    if (stepY > dy) stepY = dy;
    bee.x += stepX;
    bee.y += stepY;
    spinWobble(bee);
    if (d < arrivalDistance) deliver(bee);
}

// True when the bee has shrunk away.
bool shrink(smallBee& bee) {
    bee.scale -= 0.1f * sf();
    return bee.scale < goneScale;
}

// One frame of one bee; true when it leaves the list.
bool stepBee(smallBee& bee) {
    if (bee.state == beeTakingOff) takeOff(bee);
    if (bee.state == beeFlying) fly(bee);
    if (bee.state == beeArrived) return shrink(bee);
    return false;
}

}  // namespace

smallBee::smallBee() {
    frame = plat::rand(0, 1);
    wobble = static_cast<float>(plat::rand(0, 360));
}

void spawnBee(int32_t x, int32_t y, int32_t honey) {
    auto bee = std::make_shared<smallBee>();
    bee->x = static_cast<float>(x);
    bee->y = static_cast<float>(y);
    bee->honey = honey;
    bees.push_back(bee);
}

void updateBees() {
    size_t kept = 0;
    for (size_t i = 0; i < bees.size(); ++i) {
        if (stepBee(*bees[i])) continue;
        bees[kept++] = bees[i];
    }
    bees.resize(kept);
}

void drawBees() {
    plat::setAlpha(1);
    plat::setBlend(3);
    plat::setColor(255, 255, 255);
    for (const auto& bee : bees) {
        // The wings beat only while the game runs.
        if (pauseState == PauseState::running) bee->frame = 1 - bee->frame;
        setDesignScale(bee->scale, bee->scale);
        const float bob = static_cast<float>(10 * std::cos(toRadians(bee->wobble)));
        drawDesignImage(beeImages, bee->x, bee->y + bob, firstBeeCell + bee->frame);
    }
}

void removeFlyingBees() {
    std::erase_if(bees, [](const std::shared_ptr<smallBee>& bee) {
        return bee->state == beeTakingOff || bee->state == beeFlying;
    });
}

int64_t honeyInFlight() {
    int64_t total = 0;
    for (const auto& bee : bees) total += bee->honey;
    return total;
}
