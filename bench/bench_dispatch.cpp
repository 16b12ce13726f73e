// A touch dispatched across 1,000 touch listeners bound to nodes of the running scene.

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kListeners = 1000;

// Every listener is asked: none claims the touch (the began phase walks the whole list).
// With `claimedByLast`, the bottom-most node claims it, so moved and ended reach one listener.
void buildScene(bool claimedByLast, int& began)
{
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    for (int index = 0; index < kListeners; ++index) {
        engine::Node* node = engine::Node::create();
        node->setContentSize({10, 10});
        node->setPosition(float(index % 40) * 15.0f, float(index / 40) * 15.0f);
        scene->addChild(node, index);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        const bool claims = claimedByLast && index == 0;
        listener->onTouchBegan = [&began, claims](engine::Touch*, engine::EventTouch*) {
            ++began;
            return claims;
        };
        listener->onTouchMoved = [](engine::Touch*, engine::EventTouch*) {};
        listener->onTouchEnded = [](engine::Touch*, engine::EventTouch*) {};
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);
}

void touchAcrossListeners(benchmark::State& state)
{
    int began = 0;
    buildScene(state.range(0) != 0, began);
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        dispatcher.dispatchTouch(engine::TouchPhase::Began, 0, {300, 300});
        dispatcher.dispatchTouch(engine::TouchPhase::Moved, 0, {305, 305});
        dispatcher.dispatchTouch(engine::TouchPhase::Ended, 0, {305, 305});
    }
    state.counters["listeners_asked_per_touch"] = double(began) / double(state.iterations());
    engine::Director::getInstance()->reset();
}

} // namespace

// 0: no listener claims the touch; 1: the bottom-most one claims it.
BENCHMARK(touchAcrossListeners)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
