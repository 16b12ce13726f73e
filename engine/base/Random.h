#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's own pseudo-random source (particles and anything else that must repeat
// exactly under a fixed seed). The host seeds it from `--seed` or the clock.
class Random {
public:
    static void seed(uint32_t value);
    // Uniform in [0, 1).
    static float next01();
    // Uniform in [-1, 1).
    static float nextMinus1To1();
    // Uniform in [low, high] (both included; low when high is not above it). The same numbers for a seed with every
    // standard library, unlike std::uniform_int_distribution, whose algorithm each one picks itself.
    static int nextInt(int low, int high);
    static std::mt19937& generator();
};

} // namespace engine
