/*
 * Sends touches, keys and named events through the dispatcher and checks which listeners hear them
 * and in what order. Most tests build nodes under the fixture's scene, bind listeners that append
 * "name:phase" to one shared list, send phases, and compare the list with the expected one.
 * Listeners bound to a node are asked from the topmost drawn node down, and a claim made at Began
 * decides who gets the rest of that touch. Touches are told apart by id, so a test that begins a
 * second touch while the first is still open passes a new id.
 */
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/timing/Scheduler.h"
#include "tests/engine/support/StageTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// The recording callbacks capture this fixture, so none of them may run after it is destroyed.
class EventDispatcherTest : public StageTest {
protected:
    static EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // The parent's reference keeps the node alive, so the returned pointer is good until the node
    // is removed and its last reference goes.
    static Node* addNode(Node* parent, int z = 0)
    {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // A touch listener that records "name:phase" for each phase it gets.
    EventListenerTouchOneByOne* makeTouchListener(const std::string& name, bool claims = true, bool swallows = false)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // Name and claims are captured by value because the callback outlives this call. The
        // returned bool is the claim: after false, the listener gets no later phase of that touch.
        listener->onTouchBegan = [this, name, claims](Touch*, EventTouch*) {
            calls.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, EventTouch*) { calls.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, EventTouch*) { calls.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, EventTouch*) { calls.push_back(name + ":cancelled"); };
        return listener;
    }

    // Ties the listener to the node, whose place in the scene graph sets its turn and whose
    // running state decides whether it hears anything. The listener is returned so that a test can
    // still replace its callbacks or flags after it is registered.
    EventListenerTouchOneByOne* listenOn(Node* node, const std::string& name, bool claims = true, bool swallows = false)
    {
        EventListenerTouchOneByOne* listener = makeTouchListener(name, claims, swallows);
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Runs one frame, which drains the deferred releases: from then on the scene graph and the
    // dispatcher hold the only references, so a removal frees at once.
    static void nextFrame() { Director::getInstance()->mainLoop(1.0f / 60); }

    // The nodes get no size and the recording callbacks ignore the point, so the default origin
    // reaches the listeners as well as any other position would.
    static void touch(TouchPhase phase, Vec2 point = {}, int id = 0) { dispatcher().dispatchTouch(phase, id, point); }
    static void tap()
    {
        touch(TouchPhase::Began);
        touch(TouchPhase::Ended);
    }
    // Began, one move, ended.
    static void drag()
    {
        touch(TouchPhase::Began);
        touch(TouchPhase::Moved);
        touch(TouchPhase::Ended);
    }

    // Filled in the order the callbacks run. Tests clear it between steps so that each comparison
    // covers one step.
    Calls calls;
};

TEST_F(EventDispatcherTest, AsksTopmostDrawnNodeFirstByZOrderThenArrival)
{
    // Drawing order: below, scene, a1, a, a2, c, b (children under z 0 before their parent).
    Node* a = addNode(scene, 0);
    Node* b = addNode(scene, 1);
    Node* c = addNode(scene, 0);
    Node* below = addNode(scene, -1);
    Node* a1 = addNode(a, -1);
    Node* a2 = addNode(a, 0);
    // The listeners are registered in an order unlike both the drawing order and the expected one,
    // so a dispatcher that merely kept registration order would fail.
    for (auto [node, name] : {std::pair<Node*, const char*>{a, "a"},
                              {b, "b"},
                              {c, "c"},
                              {below, "below"},
                              {a1, "a1"},
                              {a2, "a2"},
                              {scene, "scene"}})
        listenOn(node, name, false);
    // Listeners on the same node keep their registration order, so this one follows "c" even
    // though the nodes themselves are walked from last drawn to first.
    listenOn(c, "c-second", false);
    // Visibility does not matter.
    c->setVisible(false);

    touch(TouchPhase::Began);
    EXPECT_EQ(calls, (Calls{"b:began", "c:began", "c-second:began", "a2:began", "a:began", "a1:began", "scene:began",
                            "below:began"}));

    // Reordering gives a new arrival: a now comes after c. The order is taken afresh per touch.
    calls.clear();
    // The call counts although z stays 0: a moves behind c in arrival, and its children a1 and a2
    // move with it as one block.
    a->setLocalZOrder(0);
    touch(TouchPhase::Began, {}, 1);
    EXPECT_EQ(calls, (Calls{"b:began", "a2:began", "a:began", "a1:began", "c:began", "c-second:began", "scene:began",
                            "below:began"}));
}

TEST_F(EventDispatcherTest, OnlyListenersOfRunningNodesReceive)
{
    Node* onStage = addNode(scene);
    // No parent holds this node, so the test runs no frame, which would drain its deferred
    // release.
    Node* neverAdded = Node::create();
    Node* detached = addNode(scene);
    Node* paused = addNode(scene);
    listenOn(onStage, "onStage", false);
    EventListenerTouchOneByOne* neverAddedListener = listenOn(neverAdded, "neverAdded", false);
    EventListenerTouchOneByOne* detachedListener = listenOn(detached, "detached", false);
    listenOn(paused, "paused", false);

    // Keeps the node alive between leaving the scene and being added again. The matching release
    // comes after addChild, when the scene holds its own reference.
    detached->retain();
    // Without cleanup the listener is paused but stays registered, which is what lets it come back
    // later without being added again.
    detached->removeFromParentAndCleanup(false);
    paused->pause();
    EXPECT_TRUE(neverAddedListener->isPaused());
    EXPECT_TRUE(detachedListener->isPaused());
    EXPECT_TRUE(detachedListener->isRegistered());
    touch(TouchPhase::Began);
    EXPECT_EQ(calls, (Calls{"onStage:began"}));

    // Back on the stage, the detached node's listener is resumed by onEnter.
    calls.clear();
    // With z 5 the node now lies above onStage, so its listener is asked first.
    scene->addChild(detached, 5);
    detached->release();
    touch(TouchPhase::Began, {}, 1);
    EXPECT_EQ(calls, (Calls{"detached:began", "onStage:began"}));
}

TEST_F(EventDispatcherTest, ScenesNotRunningDoNotReceive)
{
    listenOn(scene, "first", false);
    Scene* pushed = Scene::create();
    listenOn(pushed, "pushed", false);
    Director::getInstance()->pushScene(pushed);
    // The frame carries out the push. The first scene is then no longer the running one, so its
    // listener stays silent although it was not removed.
    nextFrame();

    touch(TouchPhase::Began);
    EXPECT_EQ(calls, (Calls{"pushed:began"}));
}

struct ClaimCase {
    const char* name;
    bool topClaims;
    bool topSwallows;
    Calls expected;
};

class ClaimTest : public EventDispatcherTest, public ::testing::WithParamInterface<ClaimCase> {};

// Top is asked first, then bottom, then the scene. Bottom claims without swallowing and "none"
// refuses, so the top listener's two flags are all that varies between the cases.
TEST_P(ClaimTest, LaterPhasesReachOnlyClaimersUntilOneSwallows)
{
    const ClaimCase& c = GetParam();
    Node* bottomNode = addNode(scene, 0);
    Node* topNode = addNode(scene, 1);
    listenOn(topNode, "top", c.topClaims, c.topSwallows);
    listenOn(bottomNode, "bottom", true, false);
    listenOn(scene, "none", false, false);

    drag();
    EXPECT_EQ(calls, c.expected);
}

// Swallowing needs a claim: in NotClaimed the top listener has the swallow flag set but returns
// false, and the touch goes on to bottom. In ClaimedAndSwallowed bottom is not even asked at
// Began, so it has no claim and gets no later phase either.
INSTANTIATE_TEST_SUITE_P(
    Claims, ClaimTest,
    ::testing::Values(ClaimCase{"NotClaimed",
                                false,
                                true,
                                {"top:began", "bottom:began", "none:began", "bottom:moved", "bottom:ended"}},
                      ClaimCase{"ClaimedNotSwallowed",
                                true,
                                false,
                                {"top:began", "bottom:began", "none:began", "top:moved", "bottom:moved", "top:ended",
                                 "bottom:ended"}},
                      ClaimCase{"ClaimedAndSwallowed", true, true, {"top:began", "top:moved", "top:ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A listener low in the order tells a touch nobody answered from one answered above without swallowing.
// A listener that only watches (claims to follow the touch) does not count.
TEST_F(EventDispatcherTest, ATouchKnowsWhetherAListenerAskedBeforeClaimedIt)
{
    struct Case {
        bool topClaims;
        bool topWatches;
        bool claimed;
    };
    // The values are claims, watches and the answer expected from isClaimed. The last case differs
    // from the second in the watching flag alone, and that turns the answer back to false.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.topClaims << c.topWatches);
        // The nodes of earlier rounds stay in the scene, so their listeners must go. This also
        // drops the low listener, whose callback refers to the previous round's seen.
        dispatcher().removeAllEventListeners();
        listenOn(addNode(scene, 1), "top", c.topClaims, false)->setWatching(c.topWatches);
        std::vector<bool> seen;
        auto* low = makeTouchListener("low", false);
        // Replaces the recording callback. The claim is read while the touch is still being
        // offered, after top has given its answer.
        low->onTouchBegan = [&seen](Touch* touch, EventTouch*) {
            seen.push_back(touch->isClaimed());
            return false;
        };
        dispatcher().addEventListenerWithSceneGraphPriority(low, scene);
        tap();
        // Comparing whole vectors also checks that the low listener was asked exactly once.
        EXPECT_EQ(seen, std::vector<bool>{c.claimed});
    }
}

TEST_F(EventDispatcherTest, SwallowingTurnedOnMidTouchKeepsTheRestFromListenersBelow)
{
    EventListenerTouchOneByOne* top = listenOn(addNode(scene, 1), "top");
    listenOn(addNode(scene, 0), "bottom");
    // The swallow flag takes effect for the phase being handled: set during the first move, it
    // already keeps that move from bottom. Bottom had claimed the touch, yet it gets neither the
    // moves nor the end, and no cancel in their place.
    top->onTouchMoved = [&](Touch*, EventTouch*) {
        calls.push_back("top:moved");
        top->setSwallowTouches(true);
    };

    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    EXPECT_EQ(calls, (Calls{"top:began", "bottom:began", "top:moved", "top:moved", "top:ended"}));

    // Turned off again, the next touch reaches both.
    calls.clear();
    top->setSwallowTouches(false);
    tap();
    EXPECT_EQ(calls, (Calls{"top:began", "bottom:began", "top:ended", "bottom:ended"}));
}

TEST_F(EventDispatcherTest, TouchKnowsStartPreviousAndCurrentLocation)
{
    std::vector<std::vector<Vec2>> seen; // location, previous, start, delta
    auto* listener = EventListenerTouchOneByOne::create();
    // Serves all three phases. Began needs its own wrapper because that callback must return the
    // claim.
    auto record = [&](Touch* t, EventTouch* event) {
        EXPECT_EQ(event->getTouch(), t);
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()});
    };
    listener->onTouchBegan = [&](Touch* t, EventTouch* e) {
        record(t, e);
        return true;
    };
    listener->onTouchMoved = record;
    listener->onTouchEnded = record;
    dispatcher().addEventListenerWithSceneGraphPriority(listener, scene);

    touch(TouchPhase::Began, {10, 20}, 7);
    touch(TouchPhase::Moved, {15, 18}, 7);
    touch(TouchPhase::Moved, {99, 99}, 8); // another finger this listener never claimed
    touch(TouchPhase::Ended, {16, 30}, 7);
    // Three entries, since finger 8 adds none. Its move must not disturb finger 7 either: the last
    // entry still has {15, 18} as the previous location.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::vector<Vec2>{{10, 20}, {10, 20}, {10, 20}, {0, 0}}));
    // The delta is location minus previous location: {15, 18} - {10, 20} = {5, -2}. The start
    // stays at {10, 20} through the whole touch.
    EXPECT_EQ(seen[1], (std::vector<Vec2>{{15, 18}, {10, 20}, {10, 20}, {5, -2}}));
    EXPECT_EQ(seen[2], (std::vector<Vec2>{{16, 30}, {15, 18}, {10, 20}, {1, 12}}));
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringDispatchGetNothingMoreAndAddedOnesWaitForTheNext)
{
    Node* topNode = addNode(scene, 3);
    Node* removedNode = addNode(scene, 2);
    Node* destroyedNode = addNode(scene, 1);
    EventListenerTouchOneByOne* top = listenOn(topNode, "top", false);
    EventListenerTouchOneByOne* removed = listenOn(removedNode, "removed", false);
    listenOn(destroyedNode, "destroyed", false);
    listenOn(scene, "scene", false);
    bool first = true;
    // The changes are made during the first touch alone, because exchange sets first to false as
    // it reads it. The second touch then shows the order they left behind.
    top->onTouchBegan = [&](Touch*, EventTouch*) {
        calls.push_back("top:began");
        if (std::exchange(first, false)) {
            // The dispatcher holds the last references of both, and this dispatch still lists them.
            dispatcher().removeEventListener(removed);
            destroyedNode->removeFromParent();
            // At z 9 this listener would come before top, but the running dispatch does not pick
            // it up. It leads the list from the next touch on.
            listenOn(addNode(scene, 9), "added", false);
        }
        return false;
    };
    // Drains the deferred releases so that the removals inside the callback really free the
    // objects while the dispatch is under way.
    nextFrame();

    touch(TouchPhase::Began);
    EXPECT_EQ(calls, (Calls{"top:began", "scene:began"}));
    calls.clear();
    touch(TouchPhase::Began, {}, 1);
    EXPECT_EQ(calls, (Calls{"added:began", "top:began", "scene:began"}));
}

TEST_F(EventDispatcherTest, ClaimerRemovedMidTouchGetsNoMorePhases)
{
    Node* topNode = addNode(scene, 1);
    EventListenerTouchOneByOne* top = listenOn(topNode, "top");
    listenOn(scene, "scene");
    // The node goes away while its own listener is being called, so the removal is the last thing
    // the callback does. Top gets no cancel, while the scene's listener, which also claimed, still
    // receives this move and the end.
    top->onTouchMoved = [&](Touch*, EventTouch*) {
        calls.push_back("top:moved");
        topNode->removeFromParent();
    };
    nextFrame();

    drag();
    EXPECT_EQ(calls, (Calls{"top:began", "scene:began", "top:moved", "scene:moved", "scene:ended"}));
}

// While disabled, top swallows nothing, so the first tap reaches the scene. In the second touch
// top claims and swallows at Began. The move sent while it is off is lost to both, as the scene
// has no claim, but top's claim survives and the end arrives once it is on again.
TEST_F(EventDispatcherTest, DisabledListenerIsSkippedAlsoInATouchItClaimed)
{
    EventListenerTouchOneByOne* top = listenOn(addNode(scene, 1), "top", true, true);
    listenOn(scene, "scene");
    top->setEnabled(false);
    tap();
    EXPECT_EQ(calls, (Calls{"scene:began", "scene:ended"}));

    calls.clear();
    top->setEnabled(true);
    touch(TouchPhase::Began);
    top->setEnabled(false);
    touch(TouchPhase::Moved);
    top->setEnabled(true);
    touch(TouchPhase::Ended);
    EXPECT_EQ(calls, (Calls{"top:began", "top:ended"}));
}

// Negative priorities run before the listeners bound to nodes and positive ones after them, each
// group in ascending order. Equal priorities keep registration order, as p3 and p3-second show.
TEST_F(EventDispatcherTest, FixedPrioritiesBelowZeroComeFirstAndAboveZeroLast)
{
    listenOn(scene, "scene", false);
    auto addFixed = [&](const std::string& name, int priority) {
        dispatcher().addEventListenerWithFixedPriority(makeTouchListener(name, false), priority);
    };
    addFixed("p10", 10);
    addFixed("p-1", -1);
    addFixed("p3", 3);
    addFixed("p-5", -5);
    addFixed("p3-second", 3);

    touch(TouchPhase::Began);
    EXPECT_EQ(calls, (Calls{"p-5:began", "p-1:began", "scene:began", "p3:began", "p3-second:began", "p10:began"}));
}

TEST_F(EventDispatcherTest, RefusesPriorityZeroAndASecondRegistration)
{
    LogCapture log;
    EventListenerTouchOneByOne* zero = makeTouchListener("zero");
    // Zero is refused because it falls between the two fixed groups, where the listeners bound to
    // nodes have their turn.
    dispatcher().addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());

    EventListenerTouchOneByOne* twice = listenOn(scene, "twice", false);
    // The refused second call must leave the first registration as it was: still bound to the
    // scene and heard once per touch, not twice.
    dispatcher().addEventListenerWithFixedPriority(twice, 1);
    EXPECT_EQ(twice->getSceneGraphNode(), scene);
    touch(TouchPhase::Began);
    EXPECT_EQ(calls, (Calls{"twice:began"}));
    // One logged line for each of the two refusals.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(EventDispatcherTest, GlobalSwitchDropsInputAndCancelsTouchesInProgress)
{
    listenOn(scene, "scene");
    Calls custom;
    dispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("ping", [&](EventCustom*) { custom.push_back("ping"); }), scene);

    touch(TouchPhase::Began);
    dispatcher().setEnabled(false);
    // The touch was cut: it ends as a cancel, and its later phases are dropped.
    EXPECT_EQ(calls, (Calls{"scene:began", "scene:cancelled"}));
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    tap();
    dispatcher().dispatchCustomEvent("ping");
    dispatcher().setEnabled(true);
    // Switching back on does not revive the touch. Its claim ended with the cancel, so this end
    // has nobody to go to.
    touch(TouchPhase::Ended);
    EXPECT_EQ(calls, (Calls{"scene:began", "scene:cancelled"}));
    EXPECT_TRUE(custom.empty());

    calls.clear();
    tap();
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (Calls{"scene:began", "scene:ended"}));
    EXPECT_EQ(custom, (Calls{"ping"}));
}

TEST_F(EventDispatcherTest, SwitchedOffFromACallbackCancelsWhenTheDispatchIsOver)
{
    EventListenerTouchOneByOne* top = listenOn(addNode(scene, 1), "top");
    listenOn(scene, "bottom");
    // Switching off inside a callback does not cut the phase short: bottom still gets this move.
    // The cancels follow once the dispatch is over, in the same order, and the Ended that drag
    // sends afterwards is dropped.
    top->onTouchMoved = [&](Touch*, EventTouch*) {
        calls.push_back("top:moved");
        dispatcher().setEnabled(false);
    };

    drag();
    EXPECT_EQ(calls,
              (Calls{"top:began", "bottom:began", "top:moved", "bottom:moved", "top:cancelled", "bottom:cancelled"}));
}

TEST_F(EventDispatcherTest, ATransitionCancelsTheTouchOfTheOutgoingScene)
{
    listenOn(scene, "outgoing");
    Scene* incoming = Scene::create();
    listenOn(incoming, "incoming");
    touch(TouchPhase::Began);

    Director* director = Director::getInstance();
    director->replaceScene(TransitionScene::create(0.5f, incoming));
    // The switch happens in this frame. The transition turns the dispatcher off, which cancels the
    // open touch, so the Ended and the tap that follow reach neither scene.
    nextFrame();
    EXPECT_FALSE(dispatcher().isEnabled());
    touch(TouchPhase::Ended);
    tap();
    // 40 frames of 1/60 s make about 0.67 s, enough to outlast the 0.5 s transition.
    for (int frame = 0; frame < 40; ++frame)
        nextFrame();
    ASSERT_EQ(director->getRunningScene(), incoming);
    // The incoming scene hears this tap and none before it, which also shows that the dispatcher
    // was switched on again.
    tap();
    EXPECT_EQ(calls, (Calls{"outgoing:began", "outgoing:cancelled", "incoming:began", "incoming:ended"}));
}

TEST_F(EventDispatcherTest, PausesAndRemovesTheListenersOfANodeAndItsChildren)
{
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    EventListenerTouchOneByOne* parentListener = listenOn(parent, "parent", false);
    EventListenerTouchOneByOne* childListener = listenOn(child, "child", false);

    // The flag extends the call to the children. Resuming with false afterwards wakes the parent
    // alone, so the child stays paused and is missing from the second touch.
    dispatcher().pauseEventListenersForTarget(parent, true);
    touch(TouchPhase::Began);
    EXPECT_TRUE(calls.empty());
    dispatcher().resumeEventListenersForTarget(parent, false);
    touch(TouchPhase::Began, {}, 1);
    EXPECT_EQ(calls, (Calls{"parent:began"}));

    dispatcher().removeEventListenersForTarget(parent, true);
    EXPECT_FALSE(parentListener->isRegistered());
    EXPECT_FALSE(childListener->isRegistered());
}

TEST_F(EventDispatcherTest, BackKeyArrivesOnReleaseWithCodeSix)
{
    // The strings below contain the number itself, so the test stops here if the enum value
    // changes.
    ASSERT_EQ(static_cast<int>(KeyCode::Back), 6);
    Calls keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode code, EventKeyboard* event) {
        EXPECT_TRUE(event->isPressed());
        keys.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    listener->onKeyReleased = [&](KeyCode code, EventKeyboard* event) {
        EXPECT_FALSE(event->isPressed());
        keys.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    dispatcher().addEventListenerWithFixedPriority(listener, 1);

    dispatcher().dispatchKey(KeyCode::Back, true);
    // Checked between the two calls, so that a release reported too early, along with the press,
    // would be caught.
    EXPECT_EQ(keys, (Calls{"pressed 6"}));
    dispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(keys, (Calls{"pressed 6", "released 6"}));
}

TEST_F(EventDispatcherTest, CustomEventCarriesItsDataToListenersOfThatNameTopmostFirst)
{
    // Travels as an untyped pointer. Listeners cast it back to int*, so whatever is sent under
    // this name must be an int that lives until the dispatch returns.
    int payload = 42;
    Calls seen;
    Node* top = addNode(scene, 1);
    auto listen = [&](Node* node, const std::string& eventName, const std::string& who, bool stops) {
        dispatcher().addEventListenerWithSceneGraphPriority(
            EventListenerCustom::create(eventName,
                                        [&seen, who, stops, node](EventCustom* event) {
                                            // The current target is the node of the listener being
                                            // called, so it differs from one listener to the next
                                            // within a single event.
                                            EXPECT_EQ(event->getCurrentTarget(), node);
                                            seen.push_back(who + ":" + event->getEventName() + ":" +
                                                           std::to_string(*static_cast<int*>(event->getUserData())));
                                            if (stops)
                                                event->stopPropagation();
                                        }),
            node);
    };
    listen(scene, "onBack", "scene", false);
    listen(top, "onBack", "top", false);
    listen(top, "other", "other", false);

    dispatcher().dispatchCustomEvent("onBack", &payload);
    EXPECT_EQ(seen, (Calls{"top:onBack:42", "scene:onBack:42"}));

    // A listener that stops the event keeps it from those after it.
    seen.clear();
    // At z 2 it lies above top, so it is asked first and neither top nor the scene sees the event.
    Node* stopper = addNode(scene, 2);
    listen(stopper, "onBack", "stopper", true);
    dispatcher().dispatchCustomEvent("onBack", &payload);
    EXPECT_EQ(seen, (Calls{"stopper:onBack:42"}));

    seen.clear();
    // Removes the three onBack listeners by name, the stopper among them. The one for "other" sits
    // on the same node as top's and must survive.
    dispatcher().removeCustomEventListeners("onBack");
    dispatcher().dispatchCustomEvent("onBack", &payload);
    dispatcher().dispatchCustomEvent("other", &payload);
    EXPECT_EQ(seen, (Calls{"other:other:42"}));
}

TEST_F(EventDispatcherTest, CloneIsAnUnregisteredCopyWithTheSameCallbacks)
{
    EventListenerTouchOneByOne* original = listenOn(addNode(scene, 1), "copy", true, true);
    EventListenerTouchOneByOne* copy = original->clone();
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    // With the original gone, the "copy" entries can come from the clone alone. The copied
    // callbacks still write to this fixture's list under the old name.
    dispatcher().removeEventListener(original);
    // Priority -1 puts the clone ahead of the scene's listener. That "below" hears nothing shows
    // the copied swallow flag at work.
    dispatcher().addEventListenerWithFixedPriority(copy, -1);
    listenOn(scene, "below");
    tap();
    EXPECT_EQ(calls, (Calls{"copy:began", "copy:ended"}));
}

} // namespace
