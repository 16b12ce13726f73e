#include "Classes/FoodData.h"
#include "Classes/MakeStep1Layer.h"
#include "Classes/MakeStep3Layer.h"
#include "Classes/MakeStep4Layer.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/ListViewMoveComponent.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/TouchRotateComponent.h"
#include "Classes/common/component/TouchSounds.h"
#include "Classes/common/component/VeskRect.h"
#include "Classes/common/scene/TapAnswer.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/game/StepChecks.h"
#include "tests/game/support/GameTest.h"

#include <functional>
#include <string>
#include <vector>

using engine::Vec2;
using Files = std::vector<std::string>;

namespace {

const char* const kGrains = "sound/add sugar.mp3";

class TouchSoundsTest : public GameTest {
protected:
    TouchSoundsTest() : GameTest({640, 960}) {}

    void listen() { mark = audio->mark(); }
    Files heard() const { return audio->startedSince(mark); }

    engine::Node* addBox(Vec2 centre, engine::Node* parent)
    {
        engine::Node* box = engine::LayerColor::create({200, 120, 80, 255}, 100, 100);
        box->setIgnoreAnchorPointForPosition(false);
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(centre);
        parent->addChild(box);
        return box;
    }
    template <class C> C* attach(engine::Node* node)
    {
        auto* component = static_cast<C*>(C::createObject());
        node->addComponent(component);
        return component;
    }

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    uint64_t mark = 0;
};

struct DragCase {
    const char* name;
    std::vector<Vec2> path;
    Files heard;
};

} // namespace

// The target is the square from (400, 400) to (500, 500); the box starts at (200, 200).
TEST_F(TouchSoundsTest, ADragSoundsItsPickUpThenItsLandingOrItsSpringBack)
{
    for (const DragCase& c : {
             DragCase{"a tap before any drag has nowhere to return to", {{200, 200}}, {TouchSounds::pickUp}},
             DragCase{"dropped on the target", {{200, 200}, {450, 450}}, {TouchSounds::pickUp, TouchSounds::drop}},
             DragCase{"missed", {{200, 200}, {300, 250}}, {TouchSounds::pickUp, TouchSounds::springBack}},
         }) {
        SCOPED_TRACE(c.name);
        engine::Node* box = addBox({200, 200}, scene);
        auto* drag = attach<TouchMoveComponent>(box);
        drag->setMoveType(MoveComponentType::MOVE_TO_TARGET);
        drag->setTarget(VeskRect::create({400, 400, 100, 100}));
        listen();
        pull(c.path.front(), c.path.back(), int(c.path.size()) * 10 - 10);
        drop(c.path.back());
        seconds(0.5f);
        EXPECT_EQ(heard(), c.heard);
        box->removeFromParent();
    }
}

// A cell of a list is picked up when it leaves its row, once a touch; a sideways swipe only scrolls the
// list (whose own blip answers it) and its motionless spring back makes no boing.
TEST_F(TouchSoundsTest, AListCellSoundsWhenItLeavesItsRowAndWhenItLandsOrReturns)
{
    for (const DragCase& c : {
             DragCase{"swiped sideways", {{200, 100}, {260, 102}}, {}},
             DragCase{"pulled out onto the target", {{200, 100}, {200, 350}}, {TouchSounds::pickUp, TouchSounds::drop}},
             DragCase{
                 "pulled out and let go", {{200, 100}, {200, 220}}, {TouchSounds::pickUp, TouchSounds::springBack}},
         }) {
        SCOPED_TRACE(c.name);
        engine::Node* row = engine::Node::create();
        scene->addChild(row);
        auto* drag = attach<ListViewMoveComponent>(addBox({200, 100}, row));
        drag->setMoveType(ListViewMoveComponentType::MOVE_TO_TARGET);
        drag->setSwallowTouches(false);
        drag->setIsMove(true);
        drag->setTarget(VeskRect::create({150, 300, 100, 100}));
        listen();
        pull(c.path.front(), c.path.back(), 12);
        drop(c.path.back());
        seconds(0.5f);
        EXPECT_EQ(heard(), c.heard);
        row->removeFromParent();
    }
}

// A crank answers the finger that takes it, after the screen's own answer to the touch (which may stop
// every sound), and only a touch on the crank.
TEST_F(TouchSoundsTest, ACrankAnswersTheFingerThatTakesIt)
{
    auto* crank = attach<TouchRotateComponent>(addBox({200, 200}, scene));
    uint64_t afterStop = 0;
    crank->addListners(ComponentTouchBegan, [this, &afterStop](VeskComponent*, OperateListner*) {
        SoundPlayer::getInstance()->stopAllEffect();
        afterStop = audio->mark();
    });
    tapNode(crank->getOwner());
    EXPECT_EQ(audio->startedSince(afterStop), Files{TouchSounds::tap});

    listen();
    touch(engine::TouchPhase::Began, {400, 400});
    touch(engine::TouchPhase::Ended, {400, 400});
    EXPECT_EQ(heard(), Files{});
}

class ScreenTapTest : public TouchSoundsTest {
protected:
    void SetUp() override
    {
        TouchSoundsTest::SetUp();
        screen = MakeStep1Layer::create();
        scene->addChild(screen);
        seconds(2.5f); // the grinder and the bowl have landed; the bowl may be dragged
    }
    engine::Node* node(const std::string& name) const { return screen->studioLayer->getNodeByName(name); }
    Files tapAt(Vec2 point)
    {
        listen();
        touch(engine::TouchPhase::Began, point);
        frames(1);
        touch(engine::TouchPhase::Ended, point);
        return heard();
    }

    MakeStep1Layer* screen = nullptr;
    // Below the grinder and the bowl: only the table.
    const Vec2 table{320, 40};
};

TEST_F(ScreenTapTest, TheTableAnswersATapWithoutMoving)
{
    engine::Node* bg = node("bg");
    ASSERT_EQ(TapAnswer::objectAt(screen->studioLayer, table), bg);
    const float scale = bg->getScaleX();
    EXPECT_EQ(tapAt(table), Files{TouchSounds::tap});
    EXPECT_EQ(bg->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(bg->getScaleX(), scale);
}

// A tap on a part of the grinder (here its drawer) squashes the whole grinder for a moment.
TEST_F(ScreenTapTest, AnObjectAnswersATapWithASquashAndComesBackToItsSize)
{
    engine::Node* machine = node("machine");
    const Vec2 scale{machine->getScaleX(), machine->getScaleY()};
    EXPECT_EQ(tapAt(centreOf(node("machine_drawer"))), Files{TouchSounds::tap});
    frames(4);
    EXPECT_GT(machine->getScaleX(), scale.x);
    EXPECT_LT(machine->getScaleY(), scale.y);
    seconds(0.3f);
    EXPECT_NEAR(machine->getScaleX(), scale.x, 1e-4f);
    EXPECT_NEAR(machine->getScaleY(), scale.y, 1e-4f);

    // Moving already: the screen's motion keeps its values; the tap still sounds.
    machine->runAction(engine::DelayTime::create(5.0f));
    EXPECT_EQ(tapAt(centreOf(machine)), Files{TouchSounds::tap});
    frames(4);
    EXPECT_EQ(machine->getScaleX(), scale.x);
}

// What something else answers gets no tap on top: a draggable, or a listener above that claims the
// touch without swallowing it (as the bitten food does).
TEST_F(ScreenTapTest, ATouchSomethingElseAnswersGetsNoTap)
{
    EXPECT_EQ(tapAt(centreOf(node("bowl"))), Files{TouchSounds::pickUp});

    engine::Node* cover = engine::Node::create();
    cover->setContentSize({640, 960});
    scene->addChild(cover, 10);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](engine::Touch*, engine::EventTouch*) { return true; };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, cover);
    EXPECT_EQ(tapAt(table), Files{});
}

// --- pours ----------------------------------------------------------------------------------------

namespace {

struct PourCase {
    const char* name;
    const char* ownSound;
    // Makes the screen, adds it to the scene and plays it into its pour.
    std::function<engine::Node*(engine::Scene*)> pour;
};

engine::Node* intoStep1Pour(engine::Scene* scene)
{
    auto* step = MakeStep1Layer::create();
    scene->addChild(step);
    GameTest::seconds(2.5f);
    drag(centreOf(step->studioLayer->getNodeByName("bowl")),
         centreOf(step->studioLayer->getNodeByName("machine_rotate")), 20);
    GameTest::seconds(2.0f);
    return step;
}

engine::Node* intoStep3Pour(engine::Scene* scene)
{
    FoodData::setGlitterIndex(2);
    auto* step = MakeStep3Layer::create();
    scene->addChild(step);
    GameTest::seconds(2.6f);
    step->showAddChicos();
    GameTest::seconds(1.0f);
    return step;
}

engine::Node* intoStep4PowderPour(engine::Scene* scene)
{
    FoodData::setGlitterIndex(1);
    auto* step = MakeStep4Layer::create();
    scene->addChild(step);
    GameTest::seconds(3.0f);
    drag(centreOf(step->studioLayer->getNodeByName("coffee_powder")),
         centreOf(step->studioLayer->getNodeByName("limit")), 20);
    GameTest::seconds(2.0f);
    return step;
}

} // namespace

// Each pour keeps the grains it always had and sounds its own texture over them, until it ends or the
// screen goes.
TEST_F(TouchSoundsTest, EachPourSoundsItsOwnLoopOverTheGrains)
{
    for (const PourCase& c : {PourCase{"beans", "sound/pour_beans.mp3", intoStep1Pour},
                              PourCase{"glitter", "sound/pour_glitter.mp3", intoStep3Pour},
                              PourCase{"coffee powder", "sound/pour_powder.mp3", intoStep4PowderPour}}) {
        SCOPED_TRACE(c.name);
        listen();
        engine::Node* step = c.pour(scene);
        const Files started = heard();
        EXPECT_NE(std::find(started.begin(), started.end(), kGrains), started.end());
        EXPECT_NE(std::find(started.begin(), started.end(), c.ownSound), started.end());
        EXPECT_TRUE(leavingStopsLoop(step, c.ownSound));
    }
}
