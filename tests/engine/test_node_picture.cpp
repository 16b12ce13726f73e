// A picture of a screen's layer without its buttons, taken from the frame just drawn where it can be.

#include "engine/director/Director.h"
#include "engine/director/NodePicture.h"
#include "engine/director/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/RenderTestSupport.h"

#include <cstdlib>

using engine::Color4B;
using engine::Director;

namespace {

constexpr Color4B kRed{200, 40, 40, 255};
constexpr Color4B kGreen{40, 200, 60, 255};
constexpr Color4B kYellow{230, 220, 40, 255};
constexpr int kFrame = 64; // the test surface's

class NodePictureTest : public rendertest::GLTest {
protected:
    // A layer with a background, a picture and a button, and beside it in the scene a switch of its own;
    // `scale` frame pixels a point.
    void makeScreen(float scale)
    {
        auto* view = engine::View::create("test", engine::Size(kFrame, kFrame));
        view->setDesignResolutionSize(kFrame / scale, kFrame / scale, engine::ResolutionPolicy::NoBorder);
        Director::getInstance()->setView(view);
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        layer->addChild(engine::LayerColor::create(kRed));
        engine::Sprite* picture = engine::Sprite::createWithTexture(rendertest::quarterTexture(16));
        picture->setPosition(20 / scale, 24 / scale);
        picture->setRotation(30);
        layer->addChild(picture);
        button = engine::LayerColor::create(kGreen, 12 / scale, 10 / scale);
        button->setPosition(46 / scale, 50 / scale);
        layer->addChild(button);
        scene->addChild(layer);
        engine::LayerColor* soundSwitch = engine::LayerColor::create(kYellow, 10 / scale, 10 / scale);
        soundSwitch->setPosition(2 / scale, 2 / scale);
        scene->addChild(soundSwitch);
        if (Director::getInstance()->getRunningScene())
            Director::getInstance()->replaceScene(scene);
        else
            Director::getInstance()->runWithScene(scene);
        // The second frame draws only what changed: nothing.
        Director::getInstance()->mainLoop(1.0f / 60.0f);
        Director::getInstance()->mainLoop(1.0f / 60.0f);
        plainFrame = renderer().getLastFrameCost().pixels;
    }
    void TearDown() override
    {
        GLTest::TearDown();
        Director::getInstance()->setView(nullptr);
    }
    // The picture at `scale`, and the pixels its drawing filled (counted into the next frame).
    engine::RefPtr<engine::Image> photo(float scale, double& filled)
    {
        engine::RenderTexture* picture = engine::RenderTexture::create(kFrame, kFrame);
        engine::drawNodePicture(*picture, *layer, scale, {button});
        engine::RefPtr<engine::Image> image(picture->newImage());
        Director::getInstance()->mainLoop(1.0f / 60.0f);
        filled = renderer().getLastFrameCost().pixels - plainFrame;
        return image;
    }

    double plainFrame = 0; // an unchanged frame's pixels
    engine::Layer* layer = nullptr;
    engine::LayerColor* button = nullptr;
};

// From the frame just drawn only the button's and the switch's parts are drawn again; with a frame
// left undrawn since the last update the layer is drawn whole. Both give the same picture.
TEST_F(NodePictureTest, FromTheFrameJustDrawnOnlyThePartsThatDifferAreDrawn)
{
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        makeScreen(scale);
        const double screen = double(kFrame) * kFrame;
        double fromFrameFilled = 0, wholeFilled = 0;
        engine::RefPtr<engine::Image> fromFrame(photo(scale, fromFrameFilled));
        Director::getInstance()->mainLoop(1.0f / 60.0f, false);
        engine::RefPtr<engine::Image> whole(photo(scale, wholeFilled));

        EXPECT_LT(fromFrameFilled, 0.1 * screen);
        EXPECT_GE(wholeFilled, screen);
        EXPECT_EQ(rendertest::largestDifference(*fromFrame, *whole), 0);
        // Rows from the top.
        EXPECT_EQ(rendertest::pixelAt(*fromFrame, 50, kFrame - 55), kRed) << "the button is left out";
        EXPECT_EQ(rendertest::pixelAt(*fromFrame, 6, kFrame - 6), kRed) << "so is the switch";
        EXPECT_TRUE(button->isVisible());
        Director::getInstance()->mainLoop(1.0f / 60.0f);
        engine::Image* frame = renderer().readFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(rendertest::pixelAt(*frame, 50, kFrame - 55), kGreen);
    }
}

} // namespace
