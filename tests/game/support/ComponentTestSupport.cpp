/*
 * Drives components on a running scene without a window: boxes stand in as nodes, touches go
 * straight to the Director's dispatcher, and time passes only when a test steps it. Recorded
 * events collect in one list in the order they are sent, so a test can compare whole sequences.
 */
#include "tests/game/support/ComponentTestSupport.h"

#include "engine/base/AutoreleasePool.h"

#include <cmath>

void ComponentTest::SetUp()
{
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
}

void ComponentTest::TearDown()
{
    engine::Director::getInstance()->reset();
}

engine::Node* ComponentTest::addBox(engine::Vec2 centre, engine::Size size, engine::Node* parent, int z)
{
    engine::Node* box = engine::LayerColor::create({200, 120, 80, 255}, size.width, size.height);
    // The position counts as the box's centre only with the anchor in use and set to the middle.
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(centre);
    (parent ? parent : scene)->addChild(box, z);
    return box;
}

void ComponentTest::record(VeskComponent* component)
{
    // Each listener keeps its own copy of the name but points to this fixture, so the component
    // must not send events after the fixture is gone.
    for (const std::string& name : kAllEventNames)
        component->addListners(name, [this, name](VeskComponent*, OperateListner*) { events.push_back(name); });
}

void ComponentTest::touch(engine::TouchPhase phase, engine::Vec2 point)
{
    engine::Director::getInstance()->getEventDispatcher().dispatchTouch(phase, 0, point);
}

void ComponentTest::touchBy(engine::Vec2 from, const std::vector<engine::Vec2>& moves)
{
    // Moves are offsets that add up: from (10, 10), the moves (5, 0) and (0, 5) touch (15, 10) and
    // (15, 15), where the finger lifts. No frame runs in between.
    touch(engine::TouchPhase::Began, from);
    for (const engine::Vec2& move : moves) {
        from += move;
        touch(engine::TouchPhase::Moved, from);
    }
    touch(engine::TouchPhase::Ended, from);
}

void ComponentTest::step(float seconds)
{
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.1 s is 6 frames,
    // not 5.
    const int frames = int(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i)
        engine::Director::getInstance()->mainLoop(kFrame);
}
