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
    static std::mt19937& generator();
};

} // namespace engine
