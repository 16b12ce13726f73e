/*
 * Draws a fraction as a ring of dot sprites, made once in init and only recoloured afterwards by
 * setFill.
 */
#include "Classes/common/scene/HoldGauge.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr uint8_t kUnlitOpacity = 90;
const engine::Color3B kUnlit{255, 255, 255};
const engine::Color3B kLit{255, 176, 46};

} // namespace

HoldGauge* HoldGauge::create(float radius)
{
    return engine::createAutoreleased<HoldGauge>(radius);
}

bool HoldGauge::init(float radius)
{
    if (!engine::Node::init())
        return false;
    // Lets a fade run on the ring, as HoldFeedback does, reach the dots.
    setCascadeOpacityEnabled(true);
    for (int i = 0; i < kDots; ++i) {
        engine::Sprite* dot = engine::Sprite::create(kDotPicture);
        if (!dot)
            return false;
        // Sine for x and cosine for y start at the top and go clockwise: dot 3 of 12 is at 90
        // degrees, on the right.
        const float angle = float(i) / float(kDots) * 2.0f * std::numbers::pi_v<float>;
        dot->setPosition(radius * std::sin(angle), radius * std::cos(angle));
        addChild(dot);
        dots.push_back(dot);
    }
    setFill(0.0f);
    return true;
}

int HoldGauge::litDots() const
{
    // A dot lights only when its whole share is reached: 0.99 gives 11. The small addition keeps
    // rounding just below a whole number from losing a dot.
    return int(std::floor(fill * float(kDots) + 1e-4f));
}

void HoldGauge::setFill(float value)
{
    fill = std::clamp(value, 0.0f, 1.0f);
    const int lit = litDots();
    for (int i = 0; i < int(dots.size()); ++i) {
        dots[size_t(i)]->setColor(i < lit ? kLit : kUnlit);
        dots[size_t(i)]->setOpacity(i < lit ? 255 : kUnlitOpacity);
    }
}
