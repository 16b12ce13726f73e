// A frame draws only the parts that changed since the last one: every frame must come out as it does
// drawn whole.

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/RenderTestSupport.h"

#include <cstdlib>
#include <functional>
#include <string>

using engine::Color4B;
using engine::Director;
using engine::LayerColor;
using engine::Sprite;

namespace {

constexpr int kFrame = 64;

class RenderChangedPartsTest : public rendertest::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        Director::getInstance()->setView(engine::View::create("test", engine::Size(kFrame, kFrame)));
        scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        GLTest::TearDown();
        Director::getInstance()->setView(nullptr);
    }
    // The frame drawn from what changed, then the same frame drawn whole; the pixels the first one filled.
    double drawBothWays(engine::RefPtr<engine::Image>& changed, engine::RefPtr<engine::Image>& whole)
    {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
        const double filled = renderer().getLastFrameCost().pixels;
        changed = renderer().readFrame();
        // A new frame size (the same) makes the next frame whole.
        renderer().setFrameSize(renderer().getFrameSize());
        Director::getInstance()->drawScene();
        whole = renderer().readFrame();
        return filled;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(RenderChangedPartsTest, EveryFrameComesOutAsDrawnWhole)
{
    scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255)));
    Sprite* mover = Sprite::createWithTexture(rendertest::quarterTexture(16));
    scene->addChild(mover, 2);
    Sprite* glass = Sprite::createWithTexture(rendertest::quarterTexture(16));
    glass->setPosition(30, 30);
    glass->setScale(1.5f);
    glass->setOpacity(128);
    scene->addChild(glass, 1);
    // A picture drawn into again between frames, shown by a sprite that does not move.
    engine::RenderTexture* picture = engine::RenderTexture::create(12, 12);
    picture->setPosition(50, 12);
    scene->addChild(picture);
    // A clip whose stencil moves over content that does not.
    LayerColor* shape = LayerColor::create(Color4B(255, 255, 255, 255), 14, 14);
    shape->setIgnoreAnchorPointForPosition(false);
    shape->setAnchorPoint({0.5f, 0.5f});
    shape->setRotation(30);
    engine::ClippingNode* clip = engine::ClippingNode::create(shape);
    clip->addChild(LayerColor::create(Color4B(240, 200, 40, 255)));
    scene->addChild(clip);
    // A clip the scissor alone makes (a rectangle on the pixel grid), moving over content that does not.
    LayerColor* window = LayerColor::create(Color4B(255, 255, 255, 255), 10, 8);
    engine::ClippingNode* frameClip = engine::ClippingNode::create(window);
    frameClip->addChild(LayerColor::create(Color4B(60, 220, 220, 255)));
    scene->addChild(frameClip);
    // Added later, so held here.
    engine::RefPtr<LayerColor> visitor(LayerColor::create(Color4B(200, 40, 200, 255), 10, 6));
    visitor->setPosition(4, 50);
    engine::RefPtr<LayerColor> dimming(LayerColor::create(Color4B(40, 20, 50, 150)));

    engine::RefPtr<engine::Image> changed, whole;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        mover->setPosition(10.0f + 3.5f * float(frame), 20.0f + 1.5f * float(frame));
        mover->setRotation(7.0f * float(frame));
        if (frame == 5)
            mover->setLocalZOrder(0); // now under the glass: same draws, another order
        shape->setPosition(40.0f - 2.0f * float(frame), 44.0f);
        window->setPosition(float(2 * frame), 2.0f);
        picture->beginWithClear(float(frame % 3) * 0.4f, 0.5f, 0.2f, 1.0f);
        picture->end();
        if (frame == 3)
            scene->addChild(visitor.get(), 3);
        if (frame == 7)
            visitor->removeFromParent();
        if (frame == 9)
            scene->addChild(dimming.get(), 4);
        drawBothWays(changed, whole);
        EXPECT_EQ(rendertest::largestDifference(*changed, *whole), 0);
    }
}

// A frame with one small thing moving fills little more than that thing's old and new places (also an
// opaque one, which hides another part of the background each time); a frame with nothing changed
// fills nothing.
TEST_F(RenderChangedPartsTest, AFrameFillsOnlyWhatChanged)
{
    scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255)));
    LayerColor* mover = LayerColor::create(Color4B(255, 255, 255, 255), 40, 40);
    scene->addChild(mover);
    engine::RefPtr<engine::Image> changed, whole;
    drawBothWays(changed, whole);
    mover->setPosition(20, 20);
    // The old and the new place overlap: one part of 62 x 62 pixels (a pixel to spare around each), the
    // background in it and the mover.
    const double moved = drawBothWays(changed, whole);
    EXPECT_GE(moved, 40 * 40);
    EXPECT_LE(moved, 62 * 62 + 40 * 40);
    EXPECT_EQ(drawBothWays(changed, whole), 0.0);
    // Off (for benchmarks against other systems), an unchanged frame is drawn whole.
    renderer().setDrawOnlyChanges(false);
    EXPECT_GE(drawBothWays(changed, whole), double(kFrame) * kFrame);
    renderer().setDrawOnlyChanges(true);
    EXPECT_EQ(rendertest::pixelAt(*changed, 50, kFrame - 50), Color4B(255, 255, 255, 255));
    EXPECT_EQ(rendertest::pixelAt(*changed, 4, kFrame - 4), Color4B(30, 60, 90, 255));
}

} // namespace
