// A browser page that changes shape (a phone turned, full screen left) gives the game a frame of a new
// size while a screen is on show. What the screen's own code placed for the old area, and where its
// drag drops, must then stand where the same screen entered afresh at the new size puts them; a drop
// on the target where it now stands lands. A screen under a pushed one is laid out again when it comes
// back.

#include "Classes/AppDelegate.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/TargetDragComponent.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/BaseMakeLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/SceneChanger.h"
#include "Classes/common/scene/ScreenCatalogue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/common/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <filesystem>
#include <ostream>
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
    // The node the child drags (a list step's first cell when null) and the node it is dropped on
    // (no drag when null).
    const char* dragged = nullptr;
    const char* target = nullptr;
    // What brings the screen at rest to its drag.
    void (*reachDrag)(BaseStepLayer*) = nullptr;
};

void PrintTo(const ShapeCase& shape, std::ostream* out)
{
    *out << shape.screen << (shape.dragged ? std::string(" ") + shape.dragged : "");
}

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

    static engine::Node* nodeOf(BaseStepLayer* screen, const char* name)
    {
        return screen->studioLayer->getNodeByName(name);
    }
    // The named node's drag, or a list step's first cell's (null where the screen has none).
    static TargetDragComponent* dragOf(BaseStepLayer* screen)
    {
        if (const char* dragged = GetParam().dragged)
            return dynamic_cast<TargetDragComponent*>(nodeOf(screen, dragged)->getComponent("TouchMoveComponent"));
        auto* steps = dynamic_cast<BaseMakeLayer*>(screen);
        if (!steps || steps->getListView()->getItems().empty())
            return nullptr;
        return dynamic_cast<TargetDragComponent*>(
            steps->getListView()->getItem(0)->getComponent("ListViewMoveComponent"));
    }
    // Where the screen's node stands, and where its drag drops (empty without one).
    struct Places {
        engine::Rect placed;
        engine::Rect drop;
    };
    static Places measure(BaseStepLayer* screen)
    {
        return {worldRectOf(nodeOf(screen, GetParam().placed)), Hints::dropArea(dragOf(screen))};
    }
    Places enterAndMeasure()
    {
        const ScreenEntry* entry = ScreenCatalogue::find(GetParam().screen);
        BaseStepLayer* screen = entry ? entry->create() : nullptr;
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return {};
        scene->removeAllChildren();
        scene->addChild(screen);
        seconds(GetParam().settleSeconds);
        if (GetParam().reachDrag)
            GetParam().reachDrag(screen);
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
    if (GetParam().target) {
        TargetDragComponent* drop = dragOf(changed);
        ASSERT_NE(drop, nullptr);
        ASSERT_TRUE(drop->isEnabled());
        drag(centreOf(drop->getOwner()), centreOf(nodeOf(changed, GetParam().target)), 10);
        seconds(0.3f);
        // Every drag of these screens stops taking touches once it has landed.
        EXPECT_FALSE(drop->isEnabled()) << "the drop on the target's new place missed";
    }

    const Places fresh = enterAndMeasure();
    for (const auto& [changedRect, freshRect] : {std::pair{after.placed, fresh.placed}, {after.drop, fresh.drop}}) {
        EXPECT_NEAR(changedRect.getMinX(), freshRect.getMinX(), 0.5f);
        EXPECT_NEAR(changedRect.getMinY(), freshRect.getMinY(), 0.5f);
        EXPECT_NEAR(changedRect.size.width, freshRect.size.width, 0.5f);
        EXPECT_NEAR(changedRect.size.height, freshRect.size.height, 0.5f);
    }
}

// Step 5's garland 1 dropped on the cup: its container comes in to be dragged.
void chooseAGarland(BaseStepLayer* screen)
{
    auto* step = dynamic_cast<BaseMakeLayer*>(screen);
    ASSERT_NE(step, nullptr);
    drag(centreOf(step->getListView()->getItem(1)), centreOf(screen->studioLayer->getNodeByName("cup")), 10);
    GameTest::seconds(3.8f);
}

// The lists of steps 2 and 5 begin right of the sound switch's corner on 4:3 frames only.
const engine::Size kTall{720, 1280};
const engine::Size kFourThree{1536, 2048};
INSTANTIATE_TEST_SUITE_P(
    Screens, FrameShapeChange,
    ::testing::Values(
        ShapeCase{"MakeStep1Layer", "machine_drop_area", 3.0f, kFourThree, kTall, "bowl", "machine_drop_area"},
        ShapeCase{"MakeStep1Layer", "machine_drop_area", 3.0f, kTall, kFourThree, "bowl", "machine_drop_area"},
        ShapeCase{"MakeStep2Layer", "listview", 4.0f, kFourThree, kTall, nullptr, "box"},
        ShapeCase{"MakeStep2Layer", "listview", 4.0f, kTall, kFourThree, nullptr, "box"},
        ShapeCase{"MakeStep3Layer", "cup", 3.0f, kFourThree, kTall, "box", "cup"},
        ShapeCase{"MakeStep3Layer", "cup", 3.0f, kTall, kFourThree, "box", "cup"},
        ShapeCase{"MakeStep4Layer", "limit", 3.0f, kFourThree, kTall, "water", "limit"},
        ShapeCase{"MakeStep4Layer", "limit", 3.0f, kTall, kFourThree, "coffee_powder", "limit"},
        ShapeCase{"MakeStep5Layer", "listview", 4.0f, kFourThree, kTall, nullptr, "cup"},
        ShapeCase{"MakeStep5Layer", "listview", 4.0f, kTall, kFourThree, nullptr, "cup"},
        ShapeCase{"MakeStep5Layer", "cup_garland", 4.0f, kFourThree, kTall, "cup_garland", "cup_coffee_limit",
                  chooseAGarland},
        ShapeCase{"MakeStep5Layer", "cup_garland", 4.0f, kTall, kFourThree, "cup_garland", "cup_coffee_limit",
                  chooseAGarland},
        ShapeCase{"EatLayer", "plate", 3.0f, kTall, kFourThree},
        ShapeCase{"GalleryLayer", "photo_mat", 0.1f, kTall, kFourThree},
        ShapeCase{"ParentsCornerLayer", "corner_scroll", 0.1f, {1280, 720}, kFourThree}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        auto frame = [](engine::Size size) {
            return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        };
        const std::string subject = info.param.dragged ? std::string("_") + info.param.dragged : "";
        return std::string(info.param.screen) + subject + "_" + frame(info.param.from) + "_to_" + frame(info.param.to);
    });

// A screen under a pushed one (eating under the gallery) when the frame changes shape.
class ShapeChangeUnderAPushedScreen : public FrameShapeChange {};

TEST_P(ShapeChangeUnderAPushedScreen, TheScreenComingBackStandsAsOnAScreenEnteredAtTheNewSize)
{
    enterAndMeasure();
    BaseStepLayer* under = shown;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* over = engine::Scene::create();
    over->addChild(SceneChanger::createScreen("GalleryLayer"));
    director->pushScene(over);
    frames(2);
    ASSERT_EQ(director->getRunningScene(), over);
    director->getView()->setFrameSize(GetParam().to);
    AppDelegate().applicationFrameSizeChanged();
    frames(2);
    director->popScene();
    frames(1);
    ASSERT_EQ(director->getRunningScene(), scene);
    const Places after = measure(under);
    const float backgroundScale = under->studioLayer->getNodeByName("bg")->getScale();

    const Places fresh = enterAndMeasure();
    EXPECT_NEAR(after.placed.getMinX(), fresh.placed.getMinX(), 0.5f);
    EXPECT_NEAR(after.placed.getMinY(), fresh.placed.getMinY(), 0.5f);
    EXPECT_NEAR(after.placed.size.width, fresh.placed.size.width, 0.5f);
    EXPECT_NEAR(backgroundScale, shown->studioLayer->getNodeByName("bg")->getScale(), 0.001f);
}

// Eating's plate is where its layout puts it; step 2's list is where the screen's code puts it.
INSTANTIATE_TEST_SUITE_P(Screens, ShapeChangeUnderAPushedScreen,
                         ::testing::Values(ShapeCase{"EatLayer", "plate", 3.0f, kTall, kFourThree},
                                           ShapeCase{"MakeStep2Layer", "listview", 4.0f, kFourThree, kTall}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.screen);
                         });

} // namespace
