/*
 * Drives the director's main loop by a fixed step and records in which frames timers fire. With 60
 * steps to the second, expected times become exact frame numbers: half a second is frame 30. The
 * fixture puts a node on the running stage, and frames() counts and runs the steps, so callbacks
 * see the number of the frame they are called in. The tests cover timing, pausing, changes made
 * from inside callbacks, and the order of actions and timers.
 */
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timing/Scheduler.h"
#include "tests/engine/support/StageTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class SchedulerTest : public StageTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first because it provides the scene the node is added to.
        StageTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Counted up before the loop runs, so the first frame is 1 to the callbacks inside it.
            ++frame;
            Director::getInstance()->mainLoop(kFrame);
        }
    }
    // A callback recording the frame numbers it is called in.
    Node::SchedulerCallback recorder(std::vector<int>& calls)
    {
        // The vector is captured by reference and must live as long as the timer can fire.
        return [this, &calls](float) { calls.push_back(frame); };
    }

    Node* node = nullptr;
    int frame = 0;
};

TEST_F(SchedulerTest, IntervalRepeatAndDelayFallOnFrameBoundaries)
{
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> calls; // frame numbers within the first 120
    };
    // Repeat counts the calls after the first, so 2 gives three calls. A delay takes the place of
    // the first interval: with a delay of 1 and an interval of 0.5 the calls come at frames 60 and
    // 90, not 90 and 120.
    const Case cases[] = {
        {"every frame, twice more", 0.0f, 2, 0.0f, {1, 2, 3}},
        {"every half second", 0.5f, Node::kRepeatForever, 0.0f, {30, 60, 90, 120}},
        {"every 0.1 s, repeated twice", 0.1f, 2, 0.0f, {6, 12, 18}},
        {"after a second, then every half", 0.5f, 1, 1.0f, {60, 90}},
        {"after a quarter, every frame", 0.0f, 2, 0.25f, {15, 16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> calls;
        frame = 0;
        node->schedule(recorder(calls), "timer", c.interval, c.repeat, c.delay);
        frames(120);
        EXPECT_EQ(calls, c.calls);
        // The recorder refers to this pass's vector, so the timer has to go before the vector
        // does.
        node->unschedule("timer");
    }
}

TEST_F(SchedulerTest, OnceRunsOnceAndIsThenGone)
{
    std::vector<int> calls;
    float passed = 0.0f;
    node->scheduleOnce(
        [&](float dt) {
            calls.push_back(frame);
            passed = dt;
        },
        0.25f, "once");
    frames(60);
    EXPECT_EQ(calls, std::vector<int>{15});
    // The callback is given the whole time waited, 15 frames or 0.25 s, not the length of the last
    // frame.
    EXPECT_NEAR(passed, 0.25f, 1e-4f);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbacksGetTheTimeSinceTheirLastCall)
{
    std::vector<float> passed;
    // One repeat gives calls at frames 30 and 60. The second must get 0.5 again, not the total of
    // 1.0.
    node->schedule([&](float dt) { passed.push_back(dt); }, "tick", 0.5f, 1);
    frames(60);
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_NEAR(passed[0], 0.5f, 1e-4f);
    EXPECT_NEAR(passed[1], 0.5f, 1e-4f);
}

TEST_F(SchedulerTest, PausedWhileTheTargetIsOffTheStage)
{
    std::vector<int> calls;
    // The test keeps its own reference because removing the node from its parent drops the
    // parent's.
    RefPtr<Node> offStage = Node::create();
    offStage->schedule(recorder(calls), "tick", 0.0f);
    frames(5);
    EXPECT_TRUE(calls.empty());
    scene->addChild(offStage.get());
    frames(2);
    EXPECT_EQ(calls, (std::vector<int>{6, 7}));
    // Without cleanup the timer is kept but paused: frames 8 to 10 pass without a call, and they
    // are not made up for when the node returns in frame 11.
    offStage->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(offStage->isScheduled("tick"));
    scene->addChild(offStage.get());
    frames(1);
    EXPECT_EQ(calls.back(), 11);
    // Removal with cleanup ends it for good.
    offStage->removeFromParentAndCleanup(true);
    EXPECT_FALSE(offStage->isScheduled("tick"));
    scene->addChild(offStage.get());
    frames(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SchedulerTest, ActionsStepBeforeCallbacksInTheSameFrame)
{
    std::vector<float> seen;
    // 30 points in half a second is one point per frame. If callbacks ran first, the watcher would
    // see 0 and 1 instead of 1 and 2.
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    node->schedule([&](float) { seen.push_back(node->getPositionX()); }, "watch");
    frames(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 1.0f, 1e-4f);
    EXPECT_NEAR(seen[1], 2.0f, 1e-4f);
}

TEST_F(SchedulerTest, ChangesMadeFromCallbacksTakeEffectSafely)
{
    std::vector<int> inner;
    std::vector<int> self;
    node->schedule(
        [&](float) {
            self.push_back(frame);
            // Scheduled during a frame: first runs in the next one.
            if (self.size() == 1)
                node->schedule(recorder(inner), "inner", 0.0f);
            if (self.size() == 3)
                node->unschedule("self");
        },
        "self", 0.0f);
    // The timer removes itself during its third call, so frames 4 and 5 reach only the inner one,
    // which was added in frame 1 and starts in frame 2.
    frames(5);
    EXPECT_EQ(self, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(inner, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsTiming)
{
    std::vector<int> calls;
    node->schedule(recorder(calls), "tick", 0.1f);
    frames(3);
    // The new timing starts from zero at frame 3, so calls come at 33 and 63. Keeping the time
    // already passed would give 30, and a surviving old timer would show up at 6.
    node->schedule(recorder(calls), "tick", 0.5f);
    frames(60);
    EXPECT_EQ(calls, (std::vector<int>{33, 63}));
}

TEST_F(SchedulerTest, TimeScaleSpeedsUpActionsAndCallbacks)
{
    std::vector<int> calls;
    Director::getInstance()->getScheduler().setTimeScale(2.0f);
    // At double speed half a second passes in 15 frames; repeat 0 means a single call.
    node->schedule(recorder(calls), "tick", 0.5f, 0);
    node->runAction(MoveTo::create(1.0f, {10, 0}));
    frames(30);
    EXPECT_EQ(calls, std::vector<int>{15});
    // The one second move is over after 30 frames. The comparison is exact because a finished move
    // must end on its target, not merely near it.
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

} // namespace
