/*
 * Turns progress into a sprite frame. init() tabulates where each frame starts within one pass,
 * update() looks the position up there and touches the sprite only when the frame changes, and
 * stop() puts the original frame back if the animation asks for it.
 */
#include "engine/action/Animate.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation)
        return false;
    _animation = animation;
    float totalUnits = animation->getTotalDelayUnits();
    float start = 0.0f;
    for (const Animation::Frame& frame : animation->getFrames()) {
        // Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75.
        _frameStarts.push_back(totalUnits > 0.0f ? start / totalUnits : 0.0f);
        start += frame.delayUnits;
    }
    return initWithDuration(animation->getDuration() * float(std::max(1u, animation->getLoops())));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    _originalFrame = _sprite && _animation->getRestoreOriginalFrame() ? _sprite->getSpriteFrame() : nullptr;
    _shownFrame = -1;
}

void Animate::update(float t)
{
    const std::vector<Animation::Frame>& frames = _animation->getFrames();
    if (!_sprite || frames.empty())
        return;
    float loops = float(std::max(1u, _animation->getLoops()));
    float passes = std::clamp(t, 0.0f, 1.0f) * loops;
    // The end of the last pass shows the last frame, not the first of a next pass.
    float withinPass = passes >= loops ? 1.0f : passes - std::floor(passes);
    // Finds the first start beyond the position, so the frame before it is showing. With starts 0,
    // 0.25 and 0.75, position 0.5 finds index 2 and shows frame 1.
    auto next = std::upper_bound(_frameStarts.begin(), _frameStarts.end(), withinPass);
    int frame = std::max(0, int(next - _frameStarts.begin()) - 1);
    if (frame != _shownFrame) {
        _sprite->setSpriteFrame(frames[size_t(frame)].spriteFrame.get());
        _shownFrame = frame;
    }
}

void Animate::stop()
{
    if (_sprite && _originalFrame)
        _sprite->setSpriteFrame(_originalFrame.get());
    _sprite = nullptr;
    _originalFrame = nullptr;
    ActionInterval::stop();
}

} // namespace engine
