// Bees: every tile of an accepted word becomes a bee that carries its letter's
// honey to the hive; the honey reaches the Honey Meter only when the bee arrives.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"

struct smallBee : plat::Object {
    int frame = 0;             // wing-beat phase: drawn with cell 2 + frame
    float x = 0;               // position, design units
    float y = 0;
    float speed = 0;           // design units per frame at speed factor 1
    int32_t targetX = 590;     // the hive's entrance
    int32_t targetY = 545;
    float wobble = 0;          // phase of the up-and-down bob, degrees
    int state = 2;             // 2 taking off, 1 flying, 0 arrived
    float scale = 0.1f;
    int32_t honey = 0;         // honey carried; 0 once delivered

    smallBee();
};

constexpr int beeTakingOff = 2;
constexpr int beeFlying = 1;
constexpr int beeArrived = 0;

// The session's bees in the order of release.
extern std::vector<std::shared_ptr<smallBee>> bees;

void spawnBee(int32_t x, int32_t y, int32_t honey);
void updateBees();
void drawBees();
// Drops the bees still taking off or flying, with their honey; arrived ones shrink away.
void removeFlyingBees();
// The honey carried by every bee still in the air.
int64_t honeyInFlight();
