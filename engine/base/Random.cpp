#include "engine/base/Random.h"

namespace engine {

std::mt19937& Random::generator()
{
    static std::mt19937 g(5489u);
    return g;
}

void Random::seed(uint32_t value)
{
    generator().seed(value);
}

float Random::next01()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator());
}

float Random::nextMinus1To1()
{
    return next01() * 2.0f - 1.0f;
}

int Random::nextInt(int low, int high)
{
    if (high <= low)
        return low;
    // The generator's output is fixed by the standard; rejecting the top draws that would favour the
    // low values keeps the result exactly uniform.
    constexpr uint64_t kOutputs = uint64_t(1) << 32;
    const uint64_t span = uint64_t(int64_t(high) - int64_t(low)) + 1;
    const uint64_t accepted = kOutputs - kOutputs % span;
    uint64_t draw = 0;
    do
        draw = generator()();
    while (draw >= accepted);
    return int(int64_t(low) + int64_t(draw % span));
}

} // namespace engine
