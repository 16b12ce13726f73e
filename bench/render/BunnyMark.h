#pragma once

// The scene every drawing system draws in the side-by-side benchmark: N copies of one soft-edged
// 32x32 picture, tinted, alpha 128-255, moving, bouncing and turning in a 1080x1920 frame.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

constexpr int kFrameWidth = 1080;
constexpr int kFrameHeight = 1920;
constexpr int kSpriteSize = 32;

struct Bunny {
    float x, y, vx, vy, angle, spin; // y up from the frame's bottom; angle in degrees, clockwise
    uint8_t r, g, b, a;
};

// A round, soft-edged white picture (straight alpha, rows top-down).
std::vector<uint8_t> ballPixels();
// An opaque picture (a background): the same shading, every alpha 255.
std::vector<uint8_t> opaquePixels();
// The same bunnies for every system and every run.
std::vector<Bunny> makeBunnies(int count);
void moveBunnies(std::vector<Bunny>& bunnies, float dt);
// A frame read back as RGBA rows: true when something brighter than the clear colour shows.
bool showsDrawing(const uint8_t* rgba, size_t size);

} // namespace bench
