/*
 * Runs actions on a node in a live scene, moves time forward in steps of a chosen length and
 * checks where the node ends up and what is still running. The fixture adds the node to the
 * running scene, and each test sets a start state, starts its actions and then asks for frames.
 * Values in the middle of an action are compared with a small tolerance. End values set by a "to"
 * action are mostly compared exactly, because the last step has to land on the target itself.
 * Unless a test passes its own step, 60 frames make one second.
 */
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timing/ActionManager.h"
#include "tests/engine/support/StageTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ActionTest : public StageTest {
protected:
    // The base set-up comes first because it creates the scene the node is added to.
    void SetUp() override
    {
        StageTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    // Frames until the node has no running action (at most `limit`).
    int framesUntilDone(int limit = 1000)
    {
        // The count is checked after each frame, so even an action without duration reports 1. The
        // result is -1 if something still runs after `limit` frames, which no expected count can
        // match.
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            if (node->getNumberOfRunningActions() == 0)
                return frame;
        }
        return -1;
    }

    Node* node = nullptr;
};

TEST_F(ActionTest, HalfSecondMoveEndsExactlyOnTargetAtFrameThirty)
{
    // None of these decimals is exact in binary, so adding up thirty small moves would hardly hit
    // the target to the last bit. The exact comparison below asks for the target itself.
    const Vec2 target{123.4f, -56.7f};
    node->setPosition(10.1f, 20.3f);
    node->runAction(MoveTo::create(0.5f, target));
    frames(1);
    EXPECT_GT(node->getPositionX(), 10.1f) << "the first step already moves";
    // After 29 of 30 frames the node is still one thirtieth of the way short.
    frames(28);
    EXPECT_NE(node->getPosition(), target);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), target);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsEndOnTheStepThatReachesTheirDuration)
{
    struct Case {
        float step, duration;
        int steps;
    };
    // Sums of float steps land a hair below or above the duration.
    const Case cases[] = {{kFrame, 0.5f, 30}, {0.1f, 0.3f, 3}, {0.1f, 0.7f, 7}, {1.0f / 30, 0.7f, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " s steps, " + std::to_string(c.duration) + " s");
        node->setPosition(0, 0);
        node->runAction(MoveTo::create(c.duration, {8.5f, 0}));
        // One step short of the end: with 0.1 s steps and 0.7 s, six steps bring the node to about
        // 7.29 of 8.5. The next step must both reach the target and finish the action, with no
        // extra step caused by rounding.
        frames(c.steps - 1, c.step);
        EXPECT_LT(node->getPositionX(), 8.5f);
        frames(1, c.step);
        EXPECT_EQ(node->getPositionX(), 8.5f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, DurationsCountInWholeFrames)
{
    struct Case {
        const char* name;
        // A function instead of a ready action, so that each action is made right before it is
        // run, with no frame in between in which the pool could let go of it.
        std::function<FiniteTimeAction*()> make;
        float duration;
        int frames;
    };
    // A sequence adds up its parts, 0.25 + 0.25 + 0.5 = 1 s, while a spawn lasts as long as its
    // longest part. The repeat takes 4 * (0.1 + 0.15) = 1 s. The last three have no duration at
    // all, yet still need one frame to run and be removed.
    const Case cases[] = {
        {"move",
         [] {
             return MoveBy::create(0.5f, {10, 0});
         },
         0.5f, 30},
        {"delay", [] { return DelayTime::create(1.0f); }, 1.0f, 60},
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(0.25f, {1, 0}), DelayTime::create(0.25f), ScaleTo::create(0.5f, 2));
         },
         1.0f, 60},
        {"spawn",
         [] {
             return Spawn::create(MoveBy::create(0.5f, {1, 0}), RotateBy::create(1.0f, 90));
         },
         1.0f, 60},
        {"repeat of a sequence",
         [] {
             return Repeat::create(Sequence::create(MoveBy::create(0.1f, {1, 0}), MoveBy::create(0.15f, {0, 1})), 4);
         },
         1.0f, 60},
        {"eased",
         [] {
             return EaseBackOut::create(MoveTo::create(0.5f, {5, 5}));
         },
         0.5f, 30},
        {"call", [] { return CallFunc::create([] {}); }, 0.0f, 1},
        {"empty sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, 0.0f, 1},
        {"repeat none",
         [] {
             return Repeat::create(MoveBy::create(0.2f, {1, 0}), 0);
         },
         0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiniteTimeAction* action = c.make();
        EXPECT_FLOAT_EQ(action->getDuration(), c.duration);
        node->runAction(action);
        EXPECT_EQ(framesUntilDone(), c.frames);
    }
}

TEST_F(ActionTest, RepeatForeverKeepsExactRoundsAndNeverEnds)
{
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }))));
    // A round is 0.25 s or 15 frames, so four calls fit in 60 frames. The fifth is due on frame
    // 75, which is why 14 more frames add none. Over 600 frames exactly 40 are due; time lost or
    // gained at the end of each round would show up here.
    frames(60);
    EXPECT_EQ(calls, 4);
    frames(14);
    EXPECT_EQ(calls, 4);
    frames(600 - 74);
    EXPECT_EQ(calls, 40) << "no drift over ten seconds";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverRunsEveryRoundALongStepCovers)
{
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    // One step of 2.5 s covers two whole rounds of 90 degrees and half of a third: 180 + 45 = 225.
    frames(1, 2.5f);
    EXPECT_NEAR(node->getRotation(), 225.0f, 1e-3f);
}

TEST_F(ActionTest, ByActionsOnOneNodeAddUp)
{
    node->setPosition(10, 20);
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    node->runAction(MoveBy::create(0.25f, {0, 50}));
    node->runAction(RotateBy::create(0.5f, 90));
    node->runAction(RotateBy::create(0.5f, 45));
    // After 0.25 s the long move is halfway, 10 + 50 = 60, and the short one is complete, 20 + 50
    // = 70. This needs each action to add its own share to the current position; if each wrote its
    // start plus its progress, the last one would wipe out the other.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 70.0f, 1e-3f);
    // A move from outside is kept too.
    node->setPosition(node->getPosition() + Vec2{0, 5});
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 110.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 75.0f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 135.0f, 1e-3f);
}

TEST_F(ActionTest, RotateToTakesTheShorterWayAndEndsOnTheAngle)
{
    struct Case {
        float from, to, halfway;
    };
    // The difference is brought into the half turn on either side of zero. From 350 to 10 is +20,
    // so halfway reads 360; from 0 to 270 is -90, so halfway reads -45. 720 is the same direction
    // as 0, which makes the way to 90 a plain +90, with 765 halfway.
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {-170, 170, -180}, {720, 90, 765}, {90, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1.0f, c.to));
        frames(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3f);
        frames(30);
        // The end is the angle that was asked for, not an equal one: going from 350 by +20 would
        // otherwise leave 370 instead of 10.
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(ActionTest, StopByTagStopsOnlyThatAction)
{
    Action* move = node->runAction(MoveBy::create(1.0f, {60, 0}));
    // The tag can be set after the start because `runAction` hands the action back.
    move->setTag(1);
    node->runAction(RotateBy::create(1.0f, 60))->setTag(2);
    frames(30);
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_NE(node->getActionByTag(2), nullptr);
    frames(30);
    // The stopped move stays where frame 30 left it, at half of 60, while the rotation goes
    // through to its end.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 60.0f, 1e-3f);
}

TEST_F(ActionTest, CallStoppingItsOwnSequenceEndsIt)
{
    int after = 0;
    // All the calls are due in the same step. The first one stops the sequence it belongs to while
    // that sequence is being stepped, so the second call and the move must not run any more.
    auto* sequence = Sequence::create(CallFunc::create([&] { node->stopActionByTag(7); }),
                                      CallFunc::create([&] { ++after; }), MoveBy::create(0.5f, {10, 0}));
    sequence->setTag(7);
    node->runAction(sequence);
    // Longer than the 30 frames of the move, so a sequence that survived would have shown itself.
    frames(40);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // The same from inside a repeated round, with one step covering many rounds.
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                                               // The one-second step below covers about ten rounds
                                                               // of 0.1 s. The stop in the second must break off
                                                               // the remaining ones within that same step.
                                                               if (++rounds == 2)
                                                                   node->stopAllActions();
                                                           }))));
    frames(1, 1.0f);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallAtTheEndOfASequenceRunsOnce)
{
    int single = 0;
    int repeated = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++single; })));
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++repeated; })), 3));
    // The single call belongs to frame 30, where the move ends. The three short rounds need only
    // 18 frames and are over by then.
    frames(29);
    EXPECT_EQ(single, 0);
    frames(1);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(repeated, 3);
    // Another half second shows that neither call comes back after its action has finished.
    frames(30);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(repeated, 3);
}

TEST_F(ActionTest, InstantActionsRunOnceInOrderWhenOneStepSkipsThem)
{
    std::string calls;
    // `c` is copied because it is gone by the time the action runs; `calls` is a reference, since
    // all the calls write to the one string.
    auto call = [&](char c) { return CallFunc::create([&calls, c] { calls += c; }); };
    node->runAction(Sequence::create(call('a'), DelayTime::create(0.1f), call('b'), Hide::create(), call('c'),
                                     DelayTime::create(0.1f), call('d')));
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), call('r')), 5));
    // Ten seconds skip over both actions, of 0.2 s and 0.5 s, in one step. The instant parts have
    // no length but must still take effect in order, which the letters show for the calls and the
    // visibility for the hide. The action started first is stepped first, so "abcd" comes before
    // the five "r".
    frames(1, 10.0f);
    EXPECT_EQ(calls, "abcdrrrrr");
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, InstantInsideAnOvershootingSequenceRunsOnce)
{
    // Elastic-out carries the sequence past the call, back before it and past it again.
    int calls = 0;
    node->runAction(
        EaseElasticOut::create(Sequence::create(MoveBy::create(0.95f, {95, 0}), CallFunc::create([&] { ++calls; }),
                                                MoveBy::create(0.05f, {0, 10})),
                               0.3f));
    // A quarter of the one-second action. By now the eased progress has crossed the call's place
    // at 0.95 forwards and backwards, which puts the node back at about x = 91.2.
    frames(15);
    // Eased progress 0.91: back in the first move, the second one rewound.
    EXPECT_NEAR(node->getPositionX(), 95.0f * easing::elasticOut(0.25f, 0.3f) / 0.95f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
    // 60 frames in all, less the 15 already run.
    EXPECT_EQ(framesUntilDone(), 45);
    // The progress passes 0.95 more than once on its way to the end, but the call must not be
    // repeated on a later pass.
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 95.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-3f);
}

TEST_F(ActionTest, ActionOnANodeNotRunningWaitsUntilItEnters)
{
    // The node has no parent yet, so this reference is what keeps it alive while the frames below
    // drain the pool.
    RefPtr<Node> offStage = Node::create();
    offStage->runAction(MoveBy::create(0.5f, {30, 0}));
    // Enough frames to finish the move if it were running. The action is registered, as the count
    // shows, but its time stands still.
    frames(30);
    EXPECT_EQ(offStage->getPositionX(), 0.0f);
    EXPECT_EQ(offStage->getNumberOfRunningActions(), 1u);
    scene->addChild(offStage.get());
    frames(15);
    EXPECT_NEAR(offStage->getPositionX(), 15.0f, 1e-3f);
    // Taken off the stage without cleanup, it pauses again.
    offStage->removeFromParentAndCleanup(false);
    // Time spent off the stage is not made up later: the node stays at 15, and the 15 frames after
    // its return are the second half of the move.
    frames(30);
    EXPECT_NEAR(offStage->getPositionX(), 15.0f, 1e-3f);
    scene->addChild(offStage.get());
    frames(15);
    EXPECT_EQ(offStage->getPositionX(), 30.0f);
}

TEST_F(ActionTest, EasedMovesEndExactlyOnTarget)
{
    const Vec2 target{77.7f, 33.3f};
    // Each entry wraps the move it is given, so one loop can put the same target through every
    // curve.
    const std::vector<std::pair<const char*, std::function<ActionInterval*(ActionInterval*)>>> eases = {
        {"backInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"backOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"bounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"elasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a, 1.0f); }},
        {"elasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
        {"exponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"sineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"quadraticIn", [](ActionInterval* a) { return EaseQuadraticIn::create(a); }},
        {"quadraticOut", [](ActionInterval* a) { return EaseQuadraticOut::create(a); }},
        {"in", [](ActionInterval* a) { return EaseIn::create(a, 3.0f); }},
        {"out", [](ActionInterval* a) { return EaseOut::create(a, 3.0f); }},
    };
    for (const auto& [name, ease] : eases) {
        SCOPED_TRACE(name);
        node->setPosition(0, 0);
        node->runAction(ease(MoveTo::create(0.5f, target)));
        frames(30);
        // A curve need not give exactly 1 at its end: the usual exponential-out, 1 - 2^(-10t),
        // gives about 0.999 there. The exact comparison makes sure that the node still stops on
        // the target.
        EXPECT_EQ(node->getPosition(), target);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, EasingReshapesProgress)
{
    node->runAction(EaseBackOut::create(MoveTo::create(1.0f, {100, 0})));
    frames(30);
    // The move is linear, so halfway in time its position is 100 times the eased value. A value
    // above 1 carries the node beyond the target, and the progress must not be capped there.
    EXPECT_NEAR(node->getPositionX(), 100.0f * easing::backOut(0.5f), 1e-3f);
    EXPECT_GT(node->getPositionX(), 100.0f) << "back-out overshoots";
}

TEST_F(ActionTest, PathsPassTheirPointsAndEndExactly)
{
    // Jump: at the top of a single hop, `height` above the straight line.
    node->setPosition(0, 0);
    // Halfway along the straight line is (50.25, 10.125), and the top of the hop adds the height
    // of 50 to y.
    node->runAction(JumpTo::create(1.0f, {100.5f, 20.25f}, 50, 1));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50.25f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10.125f + 50.0f, 1e-3f);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100.5f, 20.25f));

    // Cubic Bezier: halfway is (start + 3 c1 + 3 c2 + end) / 8.
    node->setPosition(0, 0);
    node->runAction(BezierTo::create(1.0f, {{40, 160}, {80, 160}, {120.3f, 0.7f}}));
    frames(30);
    // The start at the origin adds nothing, so the point is about (60.04, 120.09).
    EXPECT_NEAR(node->getPositionX(), (3 * 40 + 3 * 80 + 120.3f) / 8, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), (3 * 160 + 3 * 160 + 0.7f) / 8, 1e-3f);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(120.3f, 0.7f));
}

TEST_F(ActionTest, CardinalSplineGoesFromTheNodeThroughEveryPoint)
{
    struct Case {
        const char* name;
        std::function<ActionInterval*()> make;
    };
    // The node starts at (10, 10); each path reaches (110, 60) halfway and (210.5, 10.5) at the end.
    const Case cases[] = {
        {"to",
         [] {
             return CardinalSplineTo::create(1.0f, {{110, 60}, {210.5f, 10.5f}}, 0.0f);
         }},
        {"to, start listed",
         [] {
             return CardinalSplineTo::create(1.0f, {{10, 10}, {110, 60}, {210.5f, 10.5f}}, 0.0f);
         }},
        {"by",
         [] {
             return CardinalSplineBy::create(1.0f, {{100, 50}, {200.5f, 0.5f}}, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(10, 10);
        node->runAction(c.make());
        frames(30);
        EXPECT_NEAR(node->getPositionX(), 110.0f, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3f);
        frames(30);
        EXPECT_NEAR(node->getPositionX(), 210.5f, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), 10.5f, 1e-4f);
    }
    // Tension 1 draws straight lines between the points.
    EXPECT_EQ(cardinalSplinePoint({0, 0}, {0, 0}, {10, 20}, {30, 0}, 1.0f, 0.5f), Vec2(5, 10));
}

TEST_F(ActionTest, ScaleFadeAndVisibility)
{
    node->setScale(2.0f);
    node->setOpacity(0);
    // Scaling by a factor multiplies the current scale: 2 * 1.5 = 3 and 2 * 0.25 = 0.5. Halfway x
    // is 2.5.
    node->runAction(ScaleBy::create(0.5f, 1.5f, 0.25f));
    node->runAction(FadeIn::create(0.5f));
    frames(15);
    EXPECT_NEAR(node->getScaleX(), 2.5f, 1e-4f);
    // Half of 255 is 127.5, which is expected to round up and not to be cut off.
    EXPECT_EQ(node->getOpacity(), 128);
    frames(15);
    EXPECT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getOpacity(), 255);

    // Each timed part takes 15 frames. The hide at the end has no length, so it happens on the
    // same frame on which the fade-out reaches 0.
    node->runAction(Sequence::create(ScaleTo::create(0.25f, 0.7f), FadeTo::create(0.25f, 100), FadeOut::create(0.25f),
                                     Hide::create()));
    frames(15);
    EXPECT_EQ(node->getScaleX(), 0.7f);
    EXPECT_EQ(node->getScaleY(), 0.7f);
    frames(15);
    EXPECT_EQ(node->getOpacity(), 100);
    frames(15);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isVisible());
    // All three are instant and run in one frame: shown, toggled to hidden and toggled back. A
    // toggle that ran twice or not at all would leave the node hidden.
    node->runAction(Sequence::create(Show::create(), ToggleVisibility::create(), ToggleVisibility::create()));
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOffAndStopsTheRest)
{
    frames(1); // the pool lets go of the node: the scene holds its only reference
    int after = 0;
    node->runAction(
        Sequence::create(MoveBy::create(0.1f, {5, 0}), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    // The node must outlive the step that removes it.
    frames(1, 1.0f);
    // The checks go through the scene and the action manager, not through `node`, whose last
    // reference went with its removal. The call after the removal was due in the same step and
    // must not run either.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Director::getInstance()->getActionManager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnHoldsShorterActionsAtTheirEnd)
{
    // The spawn lasts 0.5 s because of the rotation. The move is over after half of that and must
    // stay at 40.4 instead of running on past its target.
    node->runAction(Spawn::create(MoveTo::create(0.25f, {40.4f, 0}), RotateTo::create(0.5f, 90), Show::create()));
    frames(15);
    EXPECT_EQ(node->getPositionX(), 40.4f);
    EXPECT_NEAR(node->getRotation(), 45.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(node->getPositionX(), 40.4f);
    EXPECT_EQ(node->getRotation(), 90.0f);
}

TEST_F(ActionTest, CloneRunsIndependentlyAndReverseUndoes)
{
    Node* other = Node::create();
    scene->addChild(other);
    auto* original = Sequence::create(MoveBy::create(0.25f, {10, 0}), MoveTo::create(0.25f, {0, 20}));
    node->runAction(original);
    // The clone is taken while the original is 10 frames into its 30, and must start from its own
    // beginning, not from there.
    frames(10);
    other->setPosition(100, 100);
    other->runAction(original->clone());
    frames(20);
    // The original is now at frame 30 and done, while the clone is at frame 20. The second part
    // moves to a fixed place, so both nodes end at (0, 20) although they started apart.
    EXPECT_EQ(node->getPosition(), Vec2(0, 20));
    EXPECT_NE(other->getPosition(), Vec2(0, 20));
    frames(10);
    EXPECT_EQ(other->getPosition(), Vec2(0, 20));

    const std::vector<std::pair<const char*, std::function<Sequence*()>>> thereAndBack = {
        {"move",
         [] {
             auto* a = MoveBy::create(0.2f, {30, -7});
             return Sequence::create(a, a->reverse());
         }},
        {"jump",
         [] {
             auto* a = JumpBy::create(0.2f, {30, 5}, 40, 2);
             return Sequence::create(a, a->reverse());
         }},
        {"bezier",
         [] {
             auto* a = BezierBy::create(0.2f, {{0, 50}, {40, 50}, {60, 3}});
             return Sequence::create(a, a->reverse());
         }},
        {"rotate",
         [] {
             auto* a = RotateBy::create(0.2f, 75);
             return Sequence::create(a, a->reverse());
         }},
        {"scale",
         [] {
             // The reverse uses the inverse factors, 1/4 and 2: x goes 1.5, 6, 1.5 and y goes 1.5,
             // 0.75, 1.5.
             auto* a = ScaleBy::create(0.2f, 4, 0.5f);
             return Sequence::create(a, a->reverse());
         }},
    };
    for (const auto& [name, make] : thereAndBack) {
        SCOPED_TRACE(name);
        // Start values away from 0, and a scale other than 1, would expose a reverse that goes
        // back to a fixed state instead of to where the node was.
        node->setPosition(5, 6);
        node->setRotation(10);
        node->setScale(1.5f);
        node->runAction(make());
        // There and back take 0.2 s each, 24 frames in all.
        frames(24);
        EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), 6.0f, 1e-3f);
        EXPECT_NEAR(node->getRotation(), 10.0f, 1e-3f);
        EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
        EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-5f);
    }
}

} // namespace
