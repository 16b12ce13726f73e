// A browser page that changes shape (a phone turned, full screen left) gives the game a frame of a new
// size while a screen is on show. What the screen's own code placed for the old area must then stand
// where the same screen entered afresh at the new size puts it.

#include "Classes/AppDelegate.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/SceneChanger.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/common/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ShapeCase {
    const char* screen;
    // The node the screen's code places, and how long the screen takes to come to rest.
    const char* placed;
    float settleSeconds;
    engine::Size from;
    engine::Size to;
};

engine::Rect worldRectOf(engine::Node* node)
{
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    const engine::Vec2 high = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {low, {high.x - low.x, high.y - low.y}};
}

class FrameShapeChange : public GameTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    FrameShapeChange() : GameTest(GetParam().from) {}

    void SetUp() override
    {
        GameTest::SetUp();
        // One photo for the gallery, of a frame's shape unlike both.
        engine::Application::setStorageDirectory((scratch / "storage").string());
        AblumLayer::mailTitle = "Velluto";
        fs::create_directories(scratch / "storage" / "Velluto");
        engine::RefPtr<engine::Image> photo = engine::Image::create();
        ASSERT_TRUE(photo->initWithRGBA(30, 40, std::vector<uint8_t>(30 * 40 * 4, 200)));
        ASSERT_TRUE(photo->saveToFile((scratch / "storage" / "Velluto" / "1700000000000.png").string()));
    }
    void TearDown() override
    {
        engine::Application::setStorageDirectory("");
        GameTest::TearDown();
    }

    engine::Rect enterAndMeasure()
    {
        BaseStepLayer* screen = SceneChanger::createScreen(GetParam().screen);
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return {};
        scene->removeAllChildren();
        scene->addChild(screen);
        seconds(GetParam().settleSeconds);
        shown = screen;
        return worldRectOf(screen->studioLayer->getNodeByName(GetParam().placed));
    }

    BaseStepLayer* shown = nullptr;
};

TEST_P(FrameShapeChange, WhatTheScreenPlacedStandsAsOnAScreenEnteredAtTheNewSize)
{
    enterAndMeasure();
    BaseStepLayer* changed = shown;
    engine::Director::getInstance()->getView()->setFrameSize(GetParam().to);
    AppDelegate().applicationFrameSizeChanged();
    frames(1);
    const engine::Rect after = worldRectOf(changed->studioLayer->getNodeByName(GetParam().placed));

    const engine::Rect fresh = enterAndMeasure();
    EXPECT_NEAR(after.getMinX(), fresh.getMinX(), 0.5f);
    EXPECT_NEAR(after.getMinY(), fresh.getMinY(), 0.5f);
    EXPECT_NEAR(after.size.width, fresh.size.width, 0.5f);
    EXPECT_NEAR(after.size.height, fresh.size.height, 0.5f);
}

// The lists of steps 2 and 5 begin right of the sound switch's corner on 4:3 frames only.
const engine::Size kTall{720, 1280};
const engine::Size kFourThree{1536, 2048};
INSTANTIATE_TEST_SUITE_P(
    Screens, FrameShapeChange,
    ::testing::Values(ShapeCase{"MakeStep2Layer", "listview", 4.0f, kFourThree, kTall},
                      ShapeCase{"MakeStep2Layer", "listview", 4.0f, kTall, kFourThree},
                      ShapeCase{"MakeStep5Layer", "listview", 4.0f, kFourThree, kTall},
                      ShapeCase{"MakeStep5Layer", "listview", 4.0f, kTall, kFourThree},
                      ShapeCase{"GalleryLayer", "photo_mat", 0.1f, kTall, kFourThree},
                      ShapeCase{"ParentsCornerLayer", "corner_scroll", 0.1f, {1280, 720}, kFourThree}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        auto frame = [](engine::Size size) {
            return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        };
        return std::string(info.param.screen) + "_" + frame(info.param.from) + "_to_" + frame(info.param.to);
    });

} // namespace
