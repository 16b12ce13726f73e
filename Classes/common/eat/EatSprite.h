#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ClippingNode;
class EventListenerTouchOneByOne;
class EventTouch;
class Image;
class Layer;
class Sprite;
class Touch;
} // namespace engine

// Food that is eaten bite by bite. A tap on a food picture cuts a bite where the finger is lifted (with
// crumbs and a crunch); every 2 s the node draws itself off-screen and counts what is left, and the
// report callback hears the eaten share. The first count is the baseline.
class EatSprite : public engine::Node {
public:
    static constexpr float kCheckInterval = 2.0f;
    // The counts draw the node at half its points: a bite is some thousands of points, so the eaten
    // share comes out the same at a quarter of the pixels to draw, read back and count.
    static constexpr float kCountScale = 0.5f;

    static EatSprite* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // A food picture, in insertion order; bites are tested in that order.
    virtual void addSprite(engine::Sprite* sprite);
    // A picture under the food, seen through the bites (the darker copies go there too).
    virtual void addDownSprite(engine::Sprite* sprite);
    // One measurement: the first sets the baseline, later ones report 1 - left / baseline.
    virtual void checkEatStatus();
    // Takes every bite back and forgets the baseline.
    virtual void reset();
    virtual bool getEnable() const { return enable; }
    virtual void setEnable(bool enabled) { enable = enabled; }
    virtual bool getCheckEnable() const { return checkEnable; }
    virtual void setCheckEnable(bool enabled) { checkEnable = enabled; }
    virtual void onTouchEnded(engine::Touch* touch, engine::EventTouch* event);
    virtual bool onTouchBegin(engine::Touch* touch, engine::EventTouch* event);

    // A darker copy of every food picture under the food, so each bite shows a dark rim.
    void CloneSprite();

    // Pixels drawn with alpha above 10 and some colour, in an off-screen drawing of the node.
    static uint64_t countFoodPixels(const engine::Image& image);
    uint64_t getInitialCount() const { return initialCount; }
    uint64_t getCurrentCount() const { return currentCount; }

    std::string maskPath = "eat.png";
    std::string biteSoundPath = "eat.mp3";
    std::function<void(float)> reportCallback;
    // A bite was cut (at a world point).
    std::function<void(engine::Vec2)> biteCallback;

private:
    bool enable = true;
    bool checkEnable = true;
    std::string biteParticlePath = "biting.plist";
    engine::Layer* upperStencil = nullptr; // held by the upper clipping node
    engine::Layer* lowerStencil = nullptr; // held by the lower clipping node
    std::vector<engine::RefPtr<engine::Sprite>> foodSprites;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    uint64_t initialCount = 0;
    uint64_t currentCount = 0;
    // Where the counts draw the node, made once for its size: a fresh picture every 2 s would send the
    // driver a frame's worth of texels each time.
    engine::RefPtr<engine::RenderTexture> countTarget;
    engine::ClippingNode* upperClipper = nullptr;
    engine::ClippingNode* lowerClipper = nullptr;
};
