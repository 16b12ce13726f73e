/*
 * Slides a picture behind a fixed stencil, so that what shows through it changes as it moves. The
 * string overload of initSprite loads both pictures and hands them to the sprite overload, which
 * builds the tree and records the slide's length and starting height. Starting, pausing and
 * finishing share one tagged action plus the running and ended flags. The remaining way is worked
 * out from the picture's present height, so no elapsed time is stored.
 */
#include "Classes/common/eat/ShadeSprite.h"

#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Kelm {

namespace {
constexpr float kAlphaThreshold = 0.05f;
}

ShadeSprite* ShadeSprite::create(const std::string& sourcePath, const std::string& maskPath,
                                 const engine::Vec2& sourcePosition, const engine::Vec2& maskPosition,
                                 shde_action_type type, float factor)
{
    return engine::createAutoreleased<ShadeSprite>(sourcePath, maskPath, sourcePosition, maskPosition, type, factor);
}

bool ShadeSprite::init(const std::string& sourcePath, const std::string& maskPath, const engine::Vec2& sourcePosition,
                       const engine::Vec2& maskPosition, shde_action_type type, float factor)
{
    return engine::Node::init() && initSprite(sourcePath, maskPath, sourcePosition, maskPosition, type, factor);
}

bool ShadeSprite::initSprite(const std::string& sourcePath, const std::string& maskPath,
                             const engine::Vec2& sourcePosition, const engine::Vec2& maskPosition,
                             shde_action_type type, float factor)
{
    engine::Sprite* source = engine::Sprite::create(sourcePath);
    engine::Sprite* mask = engine::Sprite::create(maskPath);
    if (!source || !mask)
        return false;
    return initSprite(source, mask, sourcePosition, maskPosition, type, factor);
}

bool ShadeSprite::initSprite(engine::Sprite* source, engine::Sprite* mask, const engine::Vec2& sourcePosition,
                             const engine::Vec2& maskPosition, shde_action_type type, float factor)
{
    if (!source || !mask)
        return false;
    clipper = engine::ClippingNode::create();
    if (!clipper)
        return false;
    srcSprite = source;
    maskSprite = mask;
    actionType = type;

    // The node takes the mask's size, not the picture's, so its centre anchor refers to the mask.
    setContentSize(mask->getContentSize());
    setAnchorPoint({0.5f, 0.5f});

    clipper->setAlphaThreshold(kAlphaThreshold);
    mask->setAnchorPoint({0.0f, 0.0f});
    mask->setPosition(maskPosition);
    clipper->setStencil(mask);
    addChild(clipper);

    // sourcePosition is the picture's top-left corner for a rise and its bottom-left corner for a
    // sink.
    source->setAnchorPoint(type == SHADE_RISE ? engine::Vec2{0.0f, 1.0f} : engine::Vec2{0.0f, 0.0f});
    source->setPosition(sourcePosition);
    clipper->addChild(source);

    // A factor of 0.5 on a picture 240 high gives 120 units, 4 seconds at the default speed of 30.
    distance = factor * source->getContentSize().height;
    startY = source->getPositionY();
    return true;
}

void ShadeSprite::resumAction()
{
    // At no speed the picture never moves, so there is no slide to start.
    if (running || ended || !srcSprite || speed <= 0.0f)
        return;
    srcSprite->stopActionByTag(actionTag);
    running = true;
    const float slide = actionType == SHADE_SINK ? -distance : distance;
    const float y = srcSprite->getPositionY();
    // What is left of the slide at the same speed, wherever the last pause stopped it.
    const float duration = std::fabs(std::fabs(startY - y) - std::fabs(distance)) / speed;
    // The move ends at startY plus slide from any height: with 120 to cover at speed 30 and 45
    // done, 75 units remain and take 2.5 seconds.
    engine::Action* slideAction = engine::Sequence::create(engine::MoveBy::create(duration, {0.0f, startY - y + slide}),
                                                           engine::CallFunc::create([this] { endAction(); }));
    slideAction->setTag(actionTag);
    srcSprite->runAction(slideAction);
}

float ShadeSprite::getProgress() const
{
    if (ended)
        return 1.0f;
    // Also keeps the division below away from a zero distance.
    if (!srcSprite || distance <= 0.0f)
        return 0.0f;
    return std::clamp(std::fabs(srcSprite->getPositionY() - startY) / distance, 0.0f, 1.0f);
}

void ShadeSprite::pasuAction()
{
    if (srcSprite)
        srcSprite->stopActionByTag(actionTag);
    running = false;
}

void ShadeSprite::endAction()
{
    // The slide's last step calls this; a second call (by hand) must not report again.
    running = false;
    if (ended)
        return;
    // Set before the callback, so the callback sees isEnded() as true and cannot set off a second
    // report.
    ended = true;
    if (endCallback)
        endCallback(this);
}

} // namespace Kelm
