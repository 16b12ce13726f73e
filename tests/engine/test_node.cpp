/*
 * Checks the scene node from its geometry to its lifetime: coordinate conversion, child order,
 * inherited opacity and colour, stage hooks, components and reference counts. Small helper classes
 * write hooks into a shared list or count steps, updates and destructions, and the tests compare
 * those records with the expected order. Nodes become active only through stage(), which adds a
 * running scene, and time passes only through frames(). A frame also lets go of autoreleased
 * objects, so whatever a test uses after one must be held by a parent, an owner or a RefPtr.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timing/Action.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each pass runs actions, schedules and component updates once and then drops the references the
// autorelease pool holds.
void frames(int count)
{
    for (int i = 0; i < count; ++i)
        Director::getInstance()->mainLoop(kFrame);
}

// Counts its destructions, so a test can see when the last reference went.
class Probe : public Node {
public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    ~Probe() override { ++destroyed; }
    // Shared by all probes, including derived classes, and kept from test to test, so a test sets
    // it to 0 before it counts.
    static inline int destroyed = 0;
};

// Records the lifecycle hooks of named nodes into one shared list.
class Tracked : public Node {
public:
    // The list is borrowed and must outlive the node. The factory sets it before the caller can
    // put the node in a tree, so record never meets the initial null.
    static Tracked* create(const std::string& name, std::vector<std::string>* hooks)
    {
        Tracked* node = createAutoreleased<Tracked>();
        node->setName(name);
        node->_hooks = hooks;
        return node;
    }
    // The base call comes first because it passes the event on to the children. That is why a
    // child's entry stands before its parent's in the expected lists; the other hooks work the
    // same way.
    void onEnter() override { Node::onEnter(), record("enter"); }
    void onEnterTransitionDidFinish() override { Node::onEnterTransitionDidFinish(), record("finish"); }
    void onExitTransitionDidStart() override { Node::onExitTransitionDidStart(), record("leave"); }
    void onExit() override { Node::onExit(), record("exit"); }

private:
    void record(const char* hook) { _hooks->push_back(getName() + "." + hook); }
    std::vector<std::string>* _hooks = nullptr;
};

// An endless action that counts its steps.
class Ticks : public Action {
public:
    static Ticks* create()
    {
        auto* action = new Ticks();
        // The pool now holds the only reference. Unless runAction or a RefPtr takes another, the
        // action is gone after the next frame.
        action->autorelease();
        return action;
    }
    // Never finishes by itself, so a step count that stands still means the action was paused or
    // removed.
    bool isDone() const override { return false; }
    void step(float) override { ++steps; }
    int steps = 0;
};

// The counterpart of Tracked for components, which also counts updates and destructions. Its list
// is borrowed in the same way, and is set before addComponent triggers the first hook.
class Recorder : public Component {
public:
    static Recorder* create(const std::string& name, std::vector<std::string>* hooks)
    {
        Recorder* component = createAutoreleased<Recorder>();
        component->setName(name);
        component->_hooks = hooks;
        return component;
    }
    ~Recorder() override { ++destroyed; }
    void onAdd() override { record("add"); }
    void onRemove() override { record("remove"); }
    void onEnter() override { record("enter"); }
    void onExit() override { record("exit"); }
    void update(float) override { ++updates; }
    int updates = 0;
    static inline int destroyed = 0;

private:
    void record(const char* hook) { _hooks->push_back(getName() + "." + hook); }
    std::vector<std::string>* _hooks = nullptr;
};

class NodeTest : public ::testing::Test {
protected:
    // A running scene for nodes that must be on the stage.
    Scene* stage()
    {
        // The scene is made on the first call and reused after that, so one test can take a node
        // off and put it back on the same stage. Tests that never call this run without a scene.
        if (!Director::getInstance()->getRunningScene())
            Director::getInstance()->runWithScene(Scene::create());
        return Director::getInstance()->getRunningScene();
    }
    void TearDown() override { Director::getInstance()->reset(); }

    std::vector<std::string> hooks;
};

// Rotation goes through sine and cosine in floating point, so exact equality would fail on tiny
// remainders.
void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

// --- transforms -----------------------------------------------------------------------------

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldSpace)
{
    // arrange sets up a node of 40 by 20 under a plain parent. The two points then describe the
    // same spot, in the node's own space and in the world.
    struct Case {
        const char* name;
        std::function<void(Node* parent, Node* node)> arrange;
        Vec2 nodePoint;
        Vec2 worldPoint;
    };
    // Some of the sums: rotated by 90, (10, 0) turns to (0, -10), and from (100, 50) that is (100,
    // 40). In the nested scale, (1, 1) plus (10, 10) is (11, 11), doubled (22, 22), and from (100,
    // 100) it is (122, 122). In the nested rotation the node's offset (10, 0) turns to (0, -10),
    // giving (100, 90).
    const std::vector<Case> cases = {
        {"position", [](Node*, Node* n) { n->setPosition(100, 50); }, {0, 0}, {100, 50}},
        {"anchor at the centre",
         [](Node*, Node* n) {
             // The anchor sits at (20, 10) in the node and lands on the position, so the node's
             // origin is at (80, 40).
             n->setPosition(100, 50), n->setAnchorPoint({0.5f, 0.5f});
         },
         {0, 0},
         {80, 40}},
        {"ignore anchor for position",
         [](Node*, Node* n) {
             n->setPosition(100, 50), n->setAnchorPoint({0.5f, 0.5f});
             // Now the origin itself lands on the position, whatever the anchor.
             n->setIgnoreAnchorPointForPosition(true);
         },
         {0, 0},
         {100, 50}},
        {"scale about the anchor",
         [](Node*, Node* n) {
             // The anchor stays at (100, 50) while its distance to the origin doubles to (40, 20),
             // which puts the origin at (60, 30).
             n->setPosition(100, 50), n->setAnchorPoint({0.5f, 0.5f}), n->setScale(2);
         },
         {0, 0},
         {60, 30}},
        {"scale x and y apart", [](Node*, Node* n) { n->setScale(2, 3); }, {1, 1}, {2, 3}},
        {"rotation is clockwise: +x turns to -y",
         [](Node*, Node* n) { n->setPosition(100, 50), n->setRotation(90); },
         {10, 0},
         {100, 40}},
        {"rotation is clockwise: +y turns to +x",
         [](Node*, Node* n) { n->setPosition(100, 50), n->setRotation(90); },
         {0, 10},
         {110, 50}},
        {"nested scale",
         [](Node* p, Node* n) { p->setPosition(100, 100), p->setScale(2), n->setPosition(10, 10); },
         {1, 1},
         {122, 122}},
        {"nested rotation",
         [](Node* p, Node* n) { p->setPosition(100, 100), p->setRotation(90), n->setPosition(10, 0); },
         {0, 0},
         {100, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create();
        Node* node = Node::create();
        node->setContentSize({40, 20});
        parent->addChild(node);
        c.arrange(parent.get(), node);
        expectNear(node->convertToWorldSpace(c.nodePoint), c.worldPoint);
        // The way back is checked with the same pair, so the two conversions have to be each
        // other's inverse.
        expectNear(node->convertToNodeSpace(c.worldPoint), c.nodePoint);
    }
}

TEST_F(NodeTest, AnchorRelativeConversionsMeasureFromTheAnchor)
{
    RefPtr<Node> node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 50);
    expectNear(node->convertToWorldSpaceAR({0, 0}), {100, 50});
    // The offset from the anchor at (100, 50). Measured from the node's origin it would be (30,
    // 15).
    expectNear(node->convertToNodeSpaceAR({110, 55}), {10, 5});
}

TEST_F(NodeTest, BoundingBoxIsInTheParentSpace)
{
    RefPtr<Node> node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 50);
    EXPECT_EQ(node->getBoundingBox(), Rect(80, 40, 40, 20));
    // A quarter turn about the anchor swaps the sides: 20 wide and 40 high around (100, 50), so
    // the lower left corner moves to (90, 30).
    node->setRotation(90);
    Rect turned = node->getBoundingBox();
    expectNear(turned.origin, {90, 30});
    EXPECT_NEAR(turned.size.width, 20, 1e-3f);
    EXPECT_NEAR(turned.size.height, 40, 1e-3f);
}

// --- hierarchy ------------------------------------------------------------------------------

TEST_F(NodeTest, ChildrenSortByZOrderThenArrival)
{
    RefPtr<Node> parent = Node::create();
    auto add = [&](const char* name, int z) {
        Node* child = Node::create();
        parent->addChild(child, z, name);
        return child;
    };
    Node* a = add("a", 0);
    add("b", -1);
    add("c", 0);
    add("d", 1);
    add("e", -1);
    auto order = [&] {
        std::string names;
        for (Node* child : parent->getSortedChildren())
            names += child->getName();
        return names;
    };
    // Below zero come b and e as they arrived, then a and c at 0, then d at 1.
    EXPECT_EQ(order(), "beacd");
    // Reordering counts as a new arrival among equals.
    parent->reorderChild(a, 1);
    EXPECT_EQ(order(), "becda");
    a->setLocalZOrder(-1);
    // The same string as at first, for another reason: a is now the latest arrival at -1, behind b
    // and e, and no longer the first at 0.
    EXPECT_EQ(order(), "beacd");
    EXPECT_EQ(parent->getChildren().front(), a) << "the plain child list keeps the order of adding";
}

TEST_F(NodeTest, ARefusedChildIsLoggedAndLeavesTheTreeAlone)
{
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    first->setName("first");
    Node* child = Node::create();
    child->setName("child");
    first->addChild(child);

    LogCapture log;
    // Three refusals, each with one log line: a child that has a parent already, a null, and the
    // node itself.
    second->addChild(child);
    second->addChild(nullptr);
    second->addChild(second.get());
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("\"child\" already has a parent"));
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(NodeTest, DrawsChildrenBelowZeroBeforeItselfAndTheRestAfter)
{
    // Writes its name when drawn, so the string ends up as the drawing order.
    struct Drawn : Node {
        std::string* trail = nullptr;
        void draw(Renderer&, const AffineTransform&) override { *trail += getName(); }
    };
    std::string trail;
    auto make = [&](const char* name) {
        auto* node = createAutoreleased<Drawn>();
        node->setName(name);
        node->trail = &trail;
        return node;
    };
    RefPtr<Node> parent = make("P");
    parent->addChild(make("a"), 1);
    parent->addChild(make("b"), -2);
    parent->addChild(make("c"), 0);
    // The hidden node has a visible child: neither may show up in the trail, since visiting stops
    // at an invisible node.
    Node* hidden = make("h");
    hidden->addChild(make("x"));
    hidden->setVisible(false);
    parent->addChild(hidden, -1);
    // The visit is started by hand, with no scene. b at -2 comes before the parent, then c at 0
    // and a at 1, so a child at exactly 0 is drawn on top of its parent.
    parent->visit(Director::getInstance()->getRenderer(), AffineTransform::identity());
    EXPECT_EQ(trail, "bPca");
}

TEST_F(NodeTest, FindsByNameDepthFirst)
{
    RefPtr<Node> root = Node::create();
    Node* first = Node::create();
    Node* deep = Node::create();
    Node* second = Node::create();
    first->setName("first");
    deep->setName("target");
    second->setName("target");
    first->addChild(deep);
    root->addChild(first);
    root->addChild(second);

    // The first child's subtree is searched to the bottom before the next sibling, so the deeper
    // node wins over the one directly under the root.
    EXPECT_EQ(root->findDescendantByName("target"), deep);
    EXPECT_EQ(root->getChildByName("target"), second) << "direct children only";
    EXPECT_EQ(root->findDescendantByName("missing"), nullptr);
    EXPECT_EQ(deep->getScene(), nullptr);
}

// --- appearance -----------------------------------------------------------------------------

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenTold)
{
    struct Case {
        const char* name;
        bool cascade;
        // Decides whether the flags are set before or after the parent's values. Set afterwards,
        // switching them on must itself bring the children up to date.
        bool enableAfterSetting;
        uint8_t childOpacity;
        Color3B childColor;
    };
    const std::vector<Case> cases = {
        {"a plain node keeps its own", false, false, 255, {255, 255, 255}},
        {"a cascading node passes its own down", true, false, 128, {255, 0, 0}},
        {"turning cascade on later updates the children", true, true, 128, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create();
        Node* child = Node::create();
        Node* grandchild = Node::create();
        // The tree is complete before any value is set, so changes have to travel down to nodes
        // that are already there.
        child->addChild(grandchild);
        parent->addChild(child);
        if (!c.enableAfterSetting) {
            parent->setCascadeOpacityEnabled(c.cascade);
            parent->setCascadeColorEnabled(c.cascade);
        }
        parent->setOpacity(128);
        parent->setColor({255, 0, 0});
        if (c.enableAfterSetting) {
            parent->setCascadeOpacityEnabled(c.cascade);
            parent->setCascadeColorEnabled(c.cascade);
        }
        EXPECT_EQ(child->getDisplayedOpacity(), c.childOpacity);
        EXPECT_EQ(child->getDisplayedColor(), c.childColor);
        EXPECT_EQ(child->getOpacity(), 255) << "the child's own value is untouched";
        EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child itself does not cascade";
    }
}

TEST_F(NodeTest, CascadeMultipliesAndReachesChildrenAddedLater)
{
    RefPtr<Node> parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    Node* child = Node::create();
    child->setOpacity(128);
    child->setColor({128, 128, 128});
    // The parent's values are set already, so adding the child has to work out what it shows.
    parent->addChild(child);
    // 128 * 128 / 255 is about 64.25, which gives 64. In the colour, red is 128 * 255 / 255 = 128,
    // while green and blue are multiplied by 0.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 0}));
    // The parent's reference goes, but no frame has passed since the child was made, so the pool
    // still keeps it alive for the check below.
    child->removeFromParent();
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "nothing cascades into a node without a parent";
}

// --- lifecycle ------------------------------------------------------------------------------

TEST_F(NodeTest, ChildrenEnterAndExitWithTheirParent)
{
    Node* parent = Tracked::create("P", &hooks);
    Node* child = Tracked::create("C", &hooks);
    // A separate list for the callbacks on the child. It is not cleared halfway, so it ends up
    // holding the full round from enter to exit.
    std::vector<std::string> callbacks;
    child->setOnEnterCallback([&] { callbacks.push_back("enter"); });
    child->setOnEnterTransitionDidFinishCallback([&] { callbacks.push_back("finish"); });
    child->setOnExitTransitionDidStartCallback([&] { callbacks.push_back("leave"); });
    child->setOnExitCallback([&] { callbacks.push_back("exit"); });
    parent->addChild(child);
    EXPECT_TRUE(hooks.empty()) << "nothing enters off the stage";

    stage()->addChild(parent);
    // The whole subtree enters before any node in it gets the finish hook, and within each stage
    // the child comes first. Leaving follows the same pattern.
    EXPECT_EQ(hooks, (std::vector<std::string>{"C.enter", "P.enter", "C.finish", "P.finish"}));
    EXPECT_TRUE(parent->isRunning() && child->isRunning());

    hooks.clear();
    parent->removeFromParent();
    EXPECT_EQ(hooks, (std::vector<std::string>{"C.leave", "P.leave", "C.exit", "P.exit"}));
    EXPECT_FALSE(parent->isRunning() || child->isRunning());
    EXPECT_EQ(callbacks, (std::vector<std::string>{"enter", "finish", "leave", "exit"}));
}

TEST_F(NodeTest, AChildAddedDuringTheEnteringTransitionFinishesWithItsParent)
{
    Node* parent = Tracked::create("P", &hooks);
    // Adding to a running scene both enters and finishes, so the hooks are called by hand below to
    // bring the parent back to the state in between.
    stage()->addChild(parent);
    // As while a scene transition runs: entered, not yet finished.
    parent->onExitTransitionDidStart();
    parent->onExit();
    parent->onEnter();
    hooks.clear();
    parent->addChild(Tracked::create("C", &hooks));
    // The child catches up only with what its parent has been through: it enters, but is not
    // finished yet.
    EXPECT_EQ(hooks, (std::vector<std::string>{"C.enter"}));
    parent->onEnterTransitionDidFinish();
    EXPECT_EQ(hooks, (std::vector<std::string>{"C.enter", "C.finish", "P.finish"}));
}

TEST_F(NodeTest, AChildRemovedWhileItsSceneLeavesGetsNoSecondLeaveHook)
{
    Node* parent = Tracked::create("P", &hooks);
    Node* child = Tracked::create("C", &hooks);
    parent->addChild(child);
    stage()->addChild(parent);
    hooks.clear();
    // The first half of an exit, as when a scene starts to leave. It reaches the child too.
    parent->onExitTransitionDidStart();
    child->removeFromParent();
    // Removal adds only the exit for the child. The leave hook already came with the parent's and
    // must not come twice.
    EXPECT_EQ(hooks, (std::vector<std::string>{"C.leave", "P.leave", "C.exit"}));
}

TEST_F(NodeTest, ANodeOffTheStageHasItsActionsAndSchedulesPaused)
{
    RefPtr<Node> node = Node::create();
    Ticks* ticks = Ticks::create();
    // Accepted off the stage, but held back until the node enters. The node side keeps the action
    // alive through the frames below, where the pool lets go of it.
    node->runAction(ticks);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick");
    frames(3);
    EXPECT_EQ(ticks->steps, 0);
    EXPECT_EQ(calls, 0);

    stage()->addChild(node.get());
    frames(3);
    EXPECT_EQ(ticks->steps, 3);
    EXPECT_EQ(calls, 3);

    // Removed without cleanup: paused, and both go on when it is back.
    node->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(calls, 3);
    stage()->addChild(node.get());
    frames(1);
    // One more than before: the two frames spent off the stage are not made up for.
    EXPECT_EQ(ticks->steps, 4);
    EXPECT_EQ(calls, 4);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedulesForGood)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    stage()->addChild(parent);
    // Held by the test because cleanup drops the action, and its step count is still read
    // afterwards.
    RefPtr<Ticks> ticks = Ticks::create();
    child->runAction(ticks.get());
    child->schedule([](float) {}, "tick");
    // The parent's autoreleased reference ends with the frames below, so this one keeps the tree
    // alive independently of the scene.
    RefPtr<Node> keep = parent;

    // Cleanup is the default here and goes down the tree: the action and the schedule belong to
    // the child, not to the removed node.
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    stage()->addChild(parent);
    frames(2);
    // No frame ran before the removal, so 0 means that coming back on the stage did not revive the
    // action.
    EXPECT_EQ(ticks->steps, 0);
}

// --- components -----------------------------------------------------------------------------

TEST_F(NodeTest, ComponentsFollowTheirOwner)
{
    RefPtr<Node> node = Node::create();
    Recorder* first = Recorder::create("first", &hooks);
    EXPECT_TRUE(node->addComponent(first));
    EXPECT_EQ(first->getOwner(), node.get());
    // A name already taken is refused, and so is adding the same component again. The list of
    // hooks below shows that a refused component gets no add hook.
    EXPECT_FALSE(node->addComponent(Recorder::create("first", &hooks))) << "one component per name";
    EXPECT_FALSE(node->addComponent(first));
    // Held by the test because it is still inspected after the node has given it up.
    RefPtr<Recorder> second = Recorder::create("second", &hooks);
    EXPECT_TRUE(node->addComponent(second.get()));
    EXPECT_EQ(node->getComponent("second"), second.get());
    EXPECT_EQ(hooks, (std::vector<std::string>{"first.add", "second.add"}));

    hooks.clear();
    stage()->addChild(node.get());
    frames(2);
    EXPECT_EQ(first->updates, 2);
    second->setEnabled(false);
    frames(1);
    EXPECT_EQ(first->updates, 3);
    // It had two updates before it was disabled, and the third frame passes it by.
    EXPECT_EQ(second->updates, 2) << "a disabled component is not updated";

    node->removeFromParentAndCleanup(false);
    frames(1);
    EXPECT_EQ(first->updates, 3) << "not updated off the stage";
    EXPECT_TRUE(node->removeComponent("second"));
    EXPECT_EQ(second->getOwner(), nullptr);
    EXPECT_FALSE(node->removeComponent("second"));
    // Enter and exit both run in the order of adding. The last entry comes from the explicit
    // removal, which happens off the stage and so brings no further exit.
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"first.enter", "second.enter", "first.exit", "second.exit", "second.remove"}));
}

TEST_F(NodeTest, ComponentsUpdateAgainAfterTheirOwnerIsMovedWithCleanup)
{
    Node* node = Node::create();
    Recorder* component = Recorder::create("c", &hooks);
    node->addComponent(component);
    RefPtr<Node> keep = node;
    stage()->addChild(node);
    // Removal with cleanup also ends the updates of the node's components. Entering again must
    // start them anew, or the count below would stay at 0.
    node->removeFromParent();
    stage()->addChild(node);
    frames(1);
    EXPECT_EQ(component->updates, 1);
}

TEST_F(NodeTest, ANodeOwnsItsComponents)
{
    Recorder::destroyed = 0;
    {
        RefPtr<Node> node = Node::create();
        node->addComponent(Recorder::create("a", &hooks));
        node->addComponent(Recorder::create("b", &hooks));
        // Empties the pool, so the node is left as the only holder of both components.
        frames(1);
        EXPECT_EQ(Recorder::destroyed, 0);
    }
    EXPECT_EQ(Recorder::destroyed, 2);
    // Destroying the node removes its components in the reverse order of adding, and each still
    // gets its remove hook.
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.add", "b.add", "b.remove", "a.remove"}));
}

// --- ownership ------------------------------------------------------------------------------

TEST_F(NodeTest, DeferredReleaseFreesAtTheEndOfTheFrame)
{
    Probe::destroyed = 0;
    Probe* loose = Probe::create();
    Probe* held = Probe::create();
    EXPECT_TRUE(AutoreleasePool::instance().contains(loose));
    stage()->addChild(held);
    // One reference is the pool's, the other the parent's.
    EXPECT_EQ(held->getReferenceCount(), 2u);
    frames(1);
    EXPECT_EQ(Probe::destroyed, 1) << "the loose node went with the frame";
    EXPECT_EQ(held->getReferenceCount(), 1u) << "the parent's reference alone";

    // After the frame only the parent held it, so this frees the node and the pointer must not be
    // used any more.
    held->removeFromParent();
    EXPECT_EQ(Probe::destroyed, 2) << "the last reference frees at once";
}

// Init reads a field its factory sets first; a "refuse" keeps itself somewhere before failing.
class Configured : public Probe {
public:
    bool init() override
    {
        if (!Node::init())
            return false;
        // Copied during init, so the test can tell that the field was filled in before init ran
        // and not after it.
        seen = field;
        // Takes a second reference during construction. The failing factory must therefore release
        // its own and not delete the object outright.
        if (field == "refuse")
            keeper = this;
        return field != "refuse";
    }
    std::string field;
    std::string seen;
    // Static, so a node kept here lives until reset; the test does that itself, to count the
    // destruction.
    static inline RefPtr<Node> keeper;
};

TEST_F(NodeTest, FactoriesConfigureBeforeInitAndReleaseWhatFailed)
{
    Probe::destroyed = 0;
    auto make = [](const std::string& value) {
        return createConfigured<Configured>([&value](Configured& object) { object.field = value; });
    };
    // Stays in the pool to the end of the test, as no frame runs, so it does not add to the
    // destruction counts below.
    Configured* made = make("bg");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seen, "bg");
    EXPECT_TRUE(AutoreleasePool::instance().contains(made));

    // A failed init gives null and drops only the creator's reference: what init handed out stays valid.
    EXPECT_EQ(make("refuse"), nullptr);
    ASSERT_TRUE(Configured::keeper);
    // Only the keeper's reference is left, which also shows that the failed object did not stay in
    // the pool.
    EXPECT_EQ(Configured::keeper->getReferenceCount(), 1u);
    Configured::keeper.reset();
    EXPECT_EQ(Probe::destroyed, 1);

    // Adopting takes over a fresh object's own reference: one holder, freed with it.
    RefPtr<Probe> adopted = RefPtr<Probe>::adopt(new Probe());
    EXPECT_EQ(adopted->getReferenceCount(), 1u);
    adopted.reset();
    EXPECT_EQ(Probe::destroyed, 2);
}

TEST_F(NodeTest, ATreeIsFreedWithItsRoot)
{
    Probe::destroyed = 0;
    {
        RefPtr<Node> root = Probe::create();
        for (int i = 0; i < 3; ++i) {
            Node* child = Probe::create();
            child->addChild(Probe::create());
            root->addChild(child);
        }
        // Takes away the pool's references, so from here each node is held by its parent alone and
        // the root by the RefPtr.
        frames(1);
        EXPECT_EQ(Probe::destroyed, 0);
    }
    // The root, three children and one grandchild under each: 1 + 3 + 3.
    EXPECT_EQ(Probe::destroyed, 7);
}
