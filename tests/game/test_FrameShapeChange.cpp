// A browser page that changes shape (a phone turned, full screen left) gives the game a frame of a new
// size while a screen is on show. What the screen's own code placed for the old area (and where a list
// step's cells drop) must then stand where the same screen entered afresh at the new size puts it.

#include "Classes/AppDelegate.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/TargetDragComponent.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/BaseMakeLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/Hints.h"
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
#include <utility>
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

    // Where the screen's node stands, and where a list step's first cell drops (empty elsewhere).
    struct Places {
        engine::Rect placed;
        engine::Rect drop;
    };
    static Places measure(BaseStepLayer* screen)
    {
        Places places{worldRectOf(screen->studioLayer->getNodeByName(GetParam().placed)), {}};
        if (auto* steps = dynamic_cast<BaseMakeLayer*>(screen); steps && !steps->getListView()->getItems().empty())
            places.drop = Hints::dropArea(dynamic_cast<TargetDragComponent*>(
                steps->getListView()->getItem(0)->getComponent("ListViewMoveComponent")));
        return places;
    }
    Places enterAndMeasure()
    {
        BaseStepLayer* screen = SceneChanger::createScreen(GetParam().screen);
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return {};
        scene->removeAllChildren();
        scene->addChild(screen);
        seconds(GetParam().settleSeconds);
        shown = screen;
        return measure(screen);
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
    const Places after = measure(changed);

    const Places fresh = enterAndMeasure();
    for (const auto& [changedRect, freshRect] : {std::pair{after.placed, fresh.placed}, {after.drop, fresh.drop}}) {
        EXPECT_NEAR(changedRect.getMinX(), freshRect.getMinX(), 0.5f);
        EXPECT_NEAR(changedRect.getMinY(), freshRect.getMinY(), 0.5f);
        EXPECT_NEAR(changedRect.size.width, freshRect.size.width, 0.5f);
        EXPECT_NEAR(changedRect.size.height, freshRect.size.height, 0.5f);
    }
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
