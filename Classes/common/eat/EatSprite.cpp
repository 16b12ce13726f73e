/*
 * Cuts bites out of pictures with two inverted clippers: a mask sprite added to a stencil becomes
 * a hole in what that clipper draws. A touch is tested against the food when it begins and cuts
 * where it ends, through both layers at different sizes. Apart from this, a timer draws the node
 * into a small target and compares its pixel count with the first one. Pictures hang under the
 * clippers and bites under the stencils, so reset can clear the bites and leave the food.
 */
#include "Classes/common/eat/EatSprite.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAlphaThreshold = 0.05f;
// The food lies above the copies, so a copy shows only where the food has a hole or is
// transparent.
constexpr int kUpperZOrder = 3;
constexpr int kLowerZOrder = 2;
constexpr int kCrumbsZOrder = 15;
// The darker copy loses a smaller bite, which leaves the rim.
constexpr float kLowerBiteScale = 0.85f;
constexpr float kCopyShade = 0.8f;
constexpr const char* kCheckKey = "EatSprite::checkEatStatus";

engine::ClippingNode* invertedClipper(engine::Layer* stencil)
{
    engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
    if (clipper) {
        clipper->setAlphaThreshold(kAlphaThreshold);
        // Inverted, the clipper draws where the stencil is absent, so an empty stencil leaves the
        // food whole.
        clipper->setInverted(true);
    }
    return clipper;
}

bool touchesPicture(engine::Sprite* sprite, const engine::Vec2& worldPoint)
{
    // In the sprite's own space its rotation and scale drop out, and a plain rectangle test is
    // enough. Transparent parts of the picture count as touched, and so do the edges.
    const engine::Vec2 local = sprite->convertToNodeSpace(worldPoint);
    const engine::Size size = sprite->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace

EatSprite* EatSprite::create()
{
    return engine::createAutoreleased<EatSprite>();
}

bool EatSprite::init()
{
    if (!engine::Node::init())
        return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    setAnchorPoint({0.0f, 0.0f});
    setIgnoreAnchorPointForPosition(false);
    setPosition(0.0f, 0.0f);
    upperStencil = engine::Layer::create();
    lowerStencil = engine::Layer::create();
    // init fails without these layers or their clippers, which is why the other methods use them
    // unchecked.
    if (!upperStencil || !lowerStencil)
        return false;
    upperClipper = invertedClipper(upperStencil);
    lowerClipper = invertedClipper(lowerStencil);
    if (!upperClipper || !lowerClipper)
        return false;
    addChild(upperClipper, kUpperZOrder);
    addChild(lowerClipper, kLowerZOrder);
    return true;
}

void EatSprite::onEnterTransitionDidFinish()
{
    engine::Node::onEnterTransitionDidFinish();
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    if (!touchListener) {
        touchListener = engine::EventListenerTouchOneByOne::create();
        // Touches are not swallowed, so a bite does not keep them from other listeners.
        touchListener->setSwallowTouches(false);
        touchListener->onTouchBegan = [this](engine::Touch* touch, engine::EventTouch* event) {
            return onTouchBegin(touch, event);
        };
        touchListener->onTouchEnded = [this](engine::Touch* touch, engine::EventTouch* event) {
            onTouchEnded(touch, event);
        };
    }
    // The listener is made once and reused; removing it before adding keeps a second entry from
    // registering it twice.
    events.removeEventListener(touchListener.get());
    events.addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    // checkEnable is read only here, so changing it later neither starts nor stops the timer
    // before the next entry. enable, in contrast, is read at each check.
    if (checkEnable)
        schedule([this](float) { checkEatStatus(); }, kCheckKey, kCheckInterval);
}

void EatSprite::onExitTransitionDidStart()
{
    if (touchListener)
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener.get());
    engine::Node::onExitTransitionDidStart();
}

void EatSprite::addSprite(engine::Sprite* sprite)
{
    if (!sprite)
        return;
    foodSprites.emplace_back(sprite);
    upperClipper->addChild(sprite);
}

void EatSprite::addDownSprite(engine::Sprite* sprite)
{
    if (sprite)
        lowerClipper->addChild(sprite);
}

void EatSprite::CloneSprite()
{
    // The copies are a snapshot: food added afterwards gets none, and a second call adds a second
    // set.
    for (const auto& food : foodSprites) {
        engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(food->getSpriteFrame());
        if (!copy)
            continue;
        copy->setPosition(food->getPosition());
        copy->setRotation(food->getRotation());
        copy->setScaleX(food->getScaleX());
        copy->setScaleY(food->getScaleY());
        copy->setAnchorPoint(food->getAnchorPoint());
        copy->setLocalZOrder(food->getLocalZOrder());
        copy->setFlippedX(food->isFlippedX());
        copy->setFlippedY(food->isFlippedY());
        const engine::Color3B colour = food->getColor();
        // The casts cut off the fraction: a channel of 101 becomes 80.8 and is stored as 80.
        copy->setColor(
            {uint8_t(colour.r * kCopyShade), uint8_t(colour.g * kCopyShade), uint8_t(colour.b * kCopyShade)});
        lowerClipper->addChild(copy);
    }
}

bool EatSprite::onTouchBegin(engine::Touch* touch, engine::EventTouch*)
{
    if (!enable)
        return false;
    const engine::Vec2 where = touch->getLocation();
    for (const auto& food : foodSprites) {
        if (!touchesPicture(food.get(), where))
            continue;
        // The crumbs go to the parent, outside the tree that checkEatStatus draws, so they do not
        // add to the count.
        if (engine::Node* parent = getParent()) {
            if (engine::ParticleSystem* crumbs = engine::ParticleSystem::create(biteParticlePath)) {
                crumbs->setAutoRemoveOnFinish(true);
                crumbs->setPosition(parent->convertToNodeSpace(where));
                parent->addChild(crumbs, kCrumbsZOrder);
            }
        }
        // Claiming the touch is what brings onTouchEnded, with or without crumbs. The first
        // picture hit ends the search, so overlapping food gives one burst.
        return true;
    }
    return false;
}

void EatSprite::onTouchEnded(engine::Touch* touch, engine::EventTouch*)
{
    engine::AudioEngine::getInstance()->playEffect(biteSoundPath, false, 1.0f, 0.0f, 1.0f);
    // The lifting point is not tested against the food again: a finger that slid away cuts where
    // it was lifted.
    const engine::Vec2 where = convertToNodeSpace(touch->getLocation());
    if (engine::Sprite* bite = engine::Sprite::create(maskPath)) {
        bite->setPosition(where);
        upperStencil->addChild(bite);
    }
    // Both masks share one centre. A bite 100 wide leaves a hole 85 wide in the copy, so 7.5 of
    // the dark picture shows on either side.
    if (engine::Sprite* rim = engine::Sprite::create(maskPath)) {
        rim->setPosition(where);
        rim->setScale(kLowerBiteScale);
        lowerStencil->addChild(rim);
    }
    if (biteCallback)
        biteCallback(touch->getLocation());
}

uint64_t EatSprite::countFoodPixels(const engine::Image& image)
{
    uint64_t count = 0;
    const uint8_t* pixel = image.data();
    // Four bytes make a pixel, with alpha last. The bound skips an incomplete one at the end: 10
    // bytes give two pixels. Pure black is not counted, however opaque.
    for (size_t i = 0; i + 3 < image.dataSize(); i += 4, pixel += 4)
        if (pixel[3] > 10 && (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0))
            ++count;
    return count;
}

void EatSprite::checkEatStatus()
{
    if (!enable)
        return;
    const engine::Size size = getContentSize();
    // A node of 1280 by 720 is drawn at 640 by 360. The lower limit of 1 keeps an empty node from
    // asking for a target without pixels.
    const int width = std::max(1, int(std::lround(size.width * kCountScale)));
    const int height = std::max(1, int(std::lround(size.height * kCountScale)));
    if (!countTarget || countTarget->getPixelsWide() != width || countTarget->getPixelsHigh() != height)
        countTarget = engine::RenderTexture::create(width, height);
    engine::RenderTexture* target = countTarget.get();
    if (!target)
        return;
    // The target is reused, so it is cleared to transparent first; otherwise pixels of the
    // previous measurement would be counted again.
    target->beginWithClear(0, 0, 0, 0);
    target->render(this, kCountScale);
    target->end();
    // The queued drawing has to be carried out before newImage reads the target.
    engine::Director::getInstance()->getRenderer().flush();
    engine::Image* image = target->newImage();
    if (!image)
        return;
    const uint64_t count = countFoodPixels(*image);
    // Zero means that no baseline exists yet. An empty first picture is therefore stored as 1,
    // which also keeps the division below from dividing by zero.
    if (initialCount == 0) {
        initialCount = count == 0 ? 1 : count;
        return;
    }
    // With a baseline of 8000 and 6000 pixels left, the report is 1 - 0.75 = 0.25. The value is
    // not clamped, so a count above the baseline gives a negative share.
    currentCount = count;
    if (reportCallback)
        reportCallback(float(1.0 - double(currentCount) / double(initialCount)));
}

void EatSprite::reset()
{
    upperStencil->removeAllChildren();
    lowerStencil->removeAllChildren();
    // Back at zero, the next check takes a new baseline and reports nothing.
    initialCount = 0;
    currentCount = 0;
}
