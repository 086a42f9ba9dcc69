// Short-lived decorations of the session: tile particles, floating icons,
// twinkles, balloons and the screen shake. Each kind has its list, walked once
// per frame by its update and its draw.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"

struct Tile;

// A used tile that shrinks and fades where it stood.
struct TileParticle : plat::Object {
    int kind = 0;          // cell of tileImages drawn as the background
    int32_t letter = 0;    // cell of letterImages
    double x = 0;          // centre, design units
    double y = 0;
    double scale = 0.5;    // letter scale; the background is drawn at twice it
    double alpha = 1.0;
    double fade = 0.1;     // alpha lost per frame
};

// A colour, the base of floating icons and floating messages.
struct tColor : plat::Object {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Debris, sparks, Shuffle bursts and the zooming symbols of special tiles.
// The frame selects the behaviour: 5 debris, 11 spark, otherwise a tile kind.
struct floatingIcon : tColor {
    plat::ImageRef image;
    int32_t frame = 0;
    float x = 0, y = 0;     // centre, design units
    float vx = 0, vy = 0;   // velocity per frame
    float gravity = 0;      // added to vy per frame
    float angle = 0;
    float spin = 0;         // added to angle per frame
    float scale = 0;
    float growth = 0;       // added to scale per frame
    float alpha = 0;
    float alphaStep = 0;    // added to alpha per frame
};

// A sparkle on the board (kind 0) or circling the Honey Meter's fill (kind 1).
struct twinkle : plat::Object {
    float x = 0, y = 0;
    float angle = 0;
    float spin = 0;
    float alpha = 0;
    float fade = 0;         // alpha lost per frame once grown
    float scale = 0;
    float growth = 0;
    int state = 0;          // 1 growing, 2 fading
    int kind = 0;           // 0 board twinkle, 1 meter spark
};

// A balloon rising over the level-complete screens.
struct balloon : plat::Object {
    float x = 0, y = 0;
    float size = 0;         // drawing scale
    float riseSpeed = 0;
    float alpha = 0;
    int released = 0;       // 1 once the next round has been started: fading away
    int red = 0, green = 0, blue = 0;
    float swayPhase = 0;
    float swaySpeed = 0;
};

extern std::vector<std::shared_ptr<TileParticle>> tileParticles;
extern std::vector<std::shared_ptr<floatingIcon>> floatingIcons;   // special tiles append their own
extern std::vector<std::shared_ptr<twinkle>> twinkles;
extern std::vector<std::shared_ptr<balloon>> balloons;
extern float shakeAmount;     // screen-shake strength in design units
extern int32_t twinkleWait;   // dropTimer tick count at which the next board twinkle appears

// Empties the four lists (the session's set-up and tear-down).
void clearEffectLists();

void addTileParticle(const std::shared_ptr<Tile>& tile);
void updateTileParticles();
void drawTileParticles();

void spawnDebris(int32_t x, int32_t y, float scale, int still, int r, int g, int b);
void spawnSparkIcon(int32_t x, int32_t y, float scale);
void spawnShuffleBursts();
void updateFloatingIcons();
void drawFloatingIcons();

void spawnTwinkle(int32_t x, int32_t y, int kind);
void updateTwinkles();
void drawTwinkles();

void spawnBalloon();
void releaseBalloons();
void updateBalloons();
void drawBalloons(int front, int back);

void addShake(int32_t amount);
void updateShake();
