/*
 * Fades a node between the opacity read at start and an end value fixed by init, which FadeIn and
 * FadeOut merely preset.
 */
#include "engine/action/FadeActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity)
{
    _endOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at start, not in init, so a fade continues from whatever opacity the node has by then.
    _startOpacity = float(target->getOpacity());
}

void FadeTo::update(float t)
{
    if (!_target)
        return;
    // Overshooting easings are held to the range an opacity can take.
    float opacity = std::lerp(_startOpacity, float(_endOpacity), t);
    // Clamping precedes the cast because converting an out-of-range float to uint8_t is undefined.
    _target->setOpacity(uint8_t(std::clamp(std::round(opacity), 0.0f, 255.0f)));
}

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration);
}

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration);
}

} // namespace engine
