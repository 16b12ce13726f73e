/*
 * Makes the pictures and sprites for a drawing benchmark and checks that a frame read back shows
 * something. The opaque picture is shaded from the ball's alpha. Bunnies come from a fixed seed
 * and are then stepped in place, so their paths depend only on the count and the time steps.
 */
#include "bench/render/BunnyMark.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {

std::vector<uint8_t> ballPixels()
{
    std::vector<uint8_t> pixels(size_t(kSpriteSize) * kSpriteSize * 4);
    float radius = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            uint8_t* p = &pixels[(size_t(y) * kSpriteSize + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            // Alpha is full out to 0.4 / 1.4, about 0.29 of the radius, then falls evenly to 0 at
            // the rim; the clamp keeps the corners at 0.
            p[3] = uint8_t(std::lround(255.0f * std::clamp(1.4f - d * 1.4f, 0.0f, 1.0f)));
        }
    }
    return pixels;
}

std::vector<uint8_t> opaquePixels()
{
    std::vector<uint8_t> pixels = ballPixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Alpha 0 gives 64 and alpha 255 gives 64 + 191 = 255, so the sum fits the byte.
        uint8_t shade = uint8_t(64 + pixels[i + 3] * 3 / 4);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = shade;
        pixels[i + 3] = 255;
    }
    return pixels;
}

std::vector<Bunny> makeBunnies(int count)
{
    // Reordering the draws below changes the bunnies, even with the same seed.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Bunny> bunnies(static_cast<size_t>(count));
    for (Bunny& b : bunnies) {
        b.x = unit(random) * kFrameWidth;
        b.y = unit(random) * kFrameHeight;
        b.vx = (unit(random) - 0.5f) * 600.0f;
        b.vy = (unit(random) - 0.5f) * 600.0f;
        b.angle = unit(random) * 360.0f;
        b.spin = (unit(random) - 0.5f) * 360.0f;
        b.r = uint8_t(128 + unit(random) * 127), b.g = uint8_t(128 + unit(random) * 127);
        b.b = uint8_t(128 + unit(random) * 127), b.a = uint8_t(128 + unit(random) * 127);
    }
    return bunnies;
}

void moveBunnies(std::vector<Bunny>& bunnies, float dt)
{
    for (Bunny& b : bunnies) {
        b.x += b.vx * dt;
        b.y += b.vy * dt;
        // Only the velocity turns: at 5 units a step, x goes from 1078 to 1083, then back to 1078.
        if (b.x < 0 || b.x > kFrameWidth)
            b.vx = -b.vx;
        if (b.y < 0 || b.y > kFrameHeight)
            b.vy = -b.vy;
        b.angle += b.spin * dt;
    }
}

bool showsDrawing(const uint8_t* rgba, size_t size)
{
    for (size_t i = 0; i + 3 < size; i += 4)
        if (rgba[i] > 60 || rgba[i + 1] > 60)
            return true;
    return false;
}

} // namespace bench
