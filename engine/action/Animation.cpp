/*
 * Builds the frame list that Animate plays. The other ways of adding a frame all go through
 * addSpriteFrame(), which drops null ones, so users of the list need not check for them.
 */
#include "engine/action/Animation.h"

namespace engine {

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    if (frame)
        _frames.push_back({frame, delayUnits});
}

bool Animation::addSpriteFrameWithFile(const std::string& file)
{
    SpriteFrame* frame = SpriteFrame::create(file);
    addSpriteFrame(frame);
    return frame != nullptr;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

float Animation::getTotalDelayUnits() const
{
    // Summed on each call, so frames added later count too. Units of 1, 2 and 1 give 4, which
    // getDuration() turns into 0.4 s at 0.1 s per unit.
    float units = 0.0f;
    for (const Frame& frame : _frames)
        units += frame.delayUnits;
    return units;
}

} // namespace engine
