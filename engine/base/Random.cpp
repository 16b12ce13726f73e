#include "Random.h"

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

} // namespace engine
