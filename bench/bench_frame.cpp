// One frame step (actions, scheduler, drawing walk, deferred releases) of a 10,000-node scene
// with 5,000 running actions.

#include "engine/action/CompositeActions.h"
#include "engine/action/RotateActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 100;
constexpr int kNodesPerGroup = 99;

// 100 groups of 99 children: 10,000 nodes below the scene. Every other child and every other group spins:
// 4,950 + 50 = 5,000 running actions.
void buildScene(int& running)
{
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    running = 0;
    for (int group = 0; group < kGroups; ++group) {
        engine::Node* parent = engine::Node::create();
        // Ten groups to a row: group 37 is in column 7 of row 3, at (448, 288).
        parent->setPosition(float(group % 10) * 64.0f, float(group / 10) * 96.0f);
        scene->addChild(parent);
        if (group % 2 == 0) {
            parent->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 45.0f)));
            ++running;
        }
        for (int index = 0; index < kNodesPerGroup; ++index) {
            engine::Node* node = engine::Node::create();
            node->setContentSize({8, 8});
            node->setPosition(float(index % 9) * 7.0f, float(index / 9) * 8.0f);
            parent->addChild(node, index % 3);
            // Numbers the children across all groups. As 99 is odd, the parity shifts from group
            // to group: an even group spins 50 of its children, an odd one 49, which makes 50 x 50
            // + 50 x 49 = 4,950.
            if ((group * kNodesPerGroup + index) % 2 == 0) {
                node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
                ++running;
            }
        }
    }
    director->runWithScene(scene);
}

// The scene is built before the timed loop, so its cost stays out of the figures.
void frameStep(benchmark::State& state)
{
    int running = 0;
    buildScene(running);
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state)
        director->mainLoop(1.0f / 60.0f);
    // The + 1 is the group node itself: 100 x 100 = 10,000, with the scene not counted.
    state.counters["nodes"] = double(kGroups * (kNodesPerGroup + 1));
    state.counters["running_actions"] = double(running);
    // A rate counter is divided by the measured time, so 600 frames in 2 s show as 300.
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    director->reset();
}

} // namespace

BENCHMARK(frameStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
