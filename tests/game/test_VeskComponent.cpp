/*
 * Checks how a component keeps records by name and runs their callbacks on dispatch, including
 * when a callback changes the component that is calling it. In many tests the callbacks append
 * tags to the fixture's events list, so one comparison shows which ran, how often and in what
 * order. A dispatch does not empty that list, so a test either clears it or counts the earlier
 * entries in. Later tests put a TouchNodeComponent on a node and feed it touches and frames, to
 * see when it is live, what outlasts detaching, how a sub-component follows its parent and which
 * audio calls the sound hooks make.
 */
#include "Classes/common/component/TouchNodeComponent.h"
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/game/support/ComponentTestSupport.h"

using engine::TouchPhase;

namespace {

// Gives a test a bare VeskComponent on a 50 x 50 box at (100, 100). googletest builds a new
// fixture for each test, so no records carry over from one to the next.
class VeskComponentTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        node = addBox({100, 100}, {50, 50});
        component = attach<VeskComponent>(node);
    }
    // Registers a callback under `key` that notes `tag`.
    void note(const std::string& key, const std::string& tag)
    {
        // The tag is captured by value: callers pass a literal, and the temporary string made from
        // it is gone before the callback runs.
        component->addListners(key, [this, tag](VeskComponent*, OperateListner*) { events.push_back(tag); });
    }

    engine::Node* node = nullptr;
    VeskComponent* component = nullptr;
};

} // namespace

TEST_F(VeskComponentTest, IsNamedAfterItsRegisteredClassAndCanBeMadeByName)
{
    EXPECT_EQ(component->getName(), "VeskComponent");
    for (const char* name : {"VeskComponent", "TouchComponent", "TouchNodeComponent", "TouchMoveComponent",
                             "TouchRotateComponent", "TouchLineComonent"}) {
        // The name must match the registered spelling letter for letter, "TouchLineComonent"
        // included. The cast also fails if the class made is not a VeskComponent.
        auto* made = dynamic_cast<VeskComponent*>(DynObject::createDynObject(name));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->getName(), name);
    }
}

TEST_F(VeskComponentTest, RecordsOfOneKeyRunInRegistrationOrderAndRemovalByKeyTakesTheFirst)
{
    note("tap", "first");
    note("tap", "second");
    note("other", "other");
    component->dispatcherEvent("tap");
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));

    events.clear();
    // With false only the first "tap" record goes, so "second" still answers; the call with true
    // further down clears what is left under the key.
    component->removeListner("tap", false);
    component->dispatcherEvent("tap");
    EXPECT_EQ(events, (std::vector<std::string>{"second"}));

    // Names compare exactly; an unknown name does nothing.
    events.clear();
    component->dispatcherEvent("Tap");
    component->removeListner("tap", true);
    component->dispatcherEvent("tap");
    EXPECT_TRUE(events.empty());
}

TEST_F(VeskComponentTest, RemovingARecordByIdentity)
{
    auto* record = OperateListner::create("tap", [this](VeskComponent*, OperateListner*) { events.push_back("x"); });
    // The same record is added twice and is then listed twice: removing it once with false still
    // leaves one call for the next dispatch.
    component->addListners(record);
    component->addListners(record);
    component->removeListner(record, false);
    component->dispatcherEvent("tap");
    EXPECT_EQ(events.size(), 1u);
    component->removeListner(record, true);
    component->dispatcherEvent("tap");
    // The list was not cleared, so a size still at 1 means that this second dispatch called
    // nothing.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(VeskComponentTest, ACallbackThatDisablesItsComponentLetsTheCurrentDispatchFinish)
{
    component->addListners("tap", [this](VeskComponent* c, OperateListner*) {
        events.push_back("first");
        c->setEnabled(false);
    });
    note("tap", "second");
    component->dispatcherEvent("tap");
    // The first dispatch runs both records although the first one disables the component midway.
    // This second one finds it disabled and adds nothing.
    component->dispatcherEvent("tap");
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

// Changes made by a callback count from the next dispatch on: the removed record still runs in the
// current one, and the added one does not.
TEST_F(VeskComponentTest, ARecordRemovedDuringADispatchIsStillCalledByIt)
{
    auto* later = OperateListner::create("tap", [this](VeskComponent*, OperateListner*) { events.push_back("later"); });
    component->addListners("tap", [this, later](VeskComponent* c, OperateListner*) {
        events.push_back("first");
        c->removeListner(later, true);
        c->addListners("tap", [this](VeskComponent*, OperateListner*) { events.push_back("added"); });
    });
    component->addListners(later);
    component->dispatcherEvent("tap");
    EXPECT_EQ(events, (std::vector<std::string>{"first", "later"}));
    events.clear();
    component->dispatcherEvent("tap");
    // The first callback adds another "added" record on this dispatch too, but that one has to
    // wait as well, so the tag appears once and not twice.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "added"}));
}

// A record keeps the data of the last dispatch that carried some. The first drop finds none and
// falls back to -100, the second stores 3, and the third brings nothing and still reads 3.
TEST_F(VeskComponentTest, DataStaysAcrossAnEventWithoutData)
{
    std::vector<int> seen;
    component->addListners(
        "drop", [&seen](VeskComponent*, OperateListner* record) { seen.push_back(record->data.valueOr(-100)); });
    component->dispatcherEvent("drop");
    component->dispatcherEventWithData("drop", 3);
    component->dispatcherEvent("drop");
    EXPECT_EQ(seen, (std::vector<int>{-100, 3, 3}));
}

TEST_F(VeskComponentTest, OffTheStageTheComponentIsPausedAndSilent)
{
    engine::Node* offStage = engine::Node::create();
    offStage->setContentSize({50, 50});
    // No parent holds the node yet, so the test keeps its own reference while frames run, and
    // gives it up once the scene has taken the node.
    offStage->retain();
    auto* touchComponent = attach<TouchNodeComponent>(offStage);
    record(touchComponent);
    int ticks = 0;
    // Scheduled while off the stage and never again: the ticks counted after addChild show that
    // the timer was kept and only waited.
    touchComponent->schedule([&ticks](float) { ++ticks; }, "tick", 0.0f);

    step(0.1f);
    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Ended, {10, 10});
    EXPECT_FALSE(touchComponent->isRunning());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(events.empty());

    scene->addChild(offStage);
    offStage->release();
    step(0.1f);
    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Ended, {10, 10});
    EXPECT_TRUE(touchComponent->isRunning());
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan, ComponentTouchEnd}));
}

TEST_F(VeskComponentTest, AfterDetachingAndAttachingAgainNoRecordsRemainButInputStillArrives)
{
    engine::Node* box = addBox({300, 300}, {50, 50});
    auto* touchComponent = attach<TouchNodeComponent>(box);
    // Keeps the component alive between removeComponent and addComponent, when no node holds it.
    touchComponent->retain();
    record(touchComponent);
    box->removeComponent(touchComponent);
    EXPECT_EQ(box->getChildrenCount(), 0u);
    box->addComponent(touchComponent);
    touchComponent->release();

    touch(TouchPhase::Began, {300, 300});
    touch(TouchPhase::Ended, {300, 300});
    // The silence alone could also mean that touches no longer arrive. Recording again and
    // repeating the same touch tells the two apart: only the records were lost.
    EXPECT_TRUE(events.empty());
    record(touchComponent);
    touch(TouchPhase::Began, {300, 300});
    touch(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan, ComponentTouchEnd}));
}

// Run under the sanitizers: the component's last holder lets go inside its own touch handler.
TEST_F(VeskComponentTest, ACallbackThatDetachesItsComponentSurvivesTheDispatch)
{
    engine::Node* box = addBox({300, 300}, {50, 50});
    auto* touchComponent = attach<TouchNodeComponent>(box);
    step(kFrame); // the deferred release: the node is now the component's only holder
    touchComponent->addListners(ComponentTouchMove, [this, box](VeskComponent* c, OperateListner*) {
        events.push_back("detaching");
        box->removeComponent(c);
    });
    touchComponent->addListners(ComponentTouchMove,
                                [this](VeskComponent*, OperateListner*) { events.push_back("after"); });
    touch(TouchPhase::Began, {300, 300});
    touch(TouchPhase::Moved, {301, 300});
    EXPECT_EQ(box->getComponent("TouchNodeComponent"), nullptr);
    // The component is off the node by now, so this move and the lift must add nothing to the two
    // tags of the first move.
    touch(TouchPhase::Moved, {302, 300});
    touch(TouchPhase::Ended, {302, 300});
    step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"detaching", "after"}));
}

// A sub-component is reachable through its parent and through the node, shares the parent's
// disabling, and leaves or joins a node together with it.
TEST_F(VeskComponentTest, SubComponentsFollowTheComponent)
{
    auto* sub = static_cast<VeskComponent*>(TouchNodeComponent::createObject());
    component->addComponent(sub);
    component->addComponent(static_cast<TouchNodeComponent*>(TouchNodeComponent::createObject())); // same name: ignored
    // Still the first object, which shows that the second one of the same name did not replace it.
    EXPECT_EQ(component->getComponent("TouchNodeComponent"), sub);
    EXPECT_EQ(node->getComponent("TouchNodeComponent"), sub);

    component->setEnabled(false);
    EXPECT_FALSE(sub->isEnabled());
    // The reference carries the component from one node to the other; without it, removal could
    // drop its last holder.
    component->retain();
    node->removeComponent(component);
    EXPECT_EQ(sub->getOwner(), nullptr);
    engine::Node* other = addBox({400, 400}, {10, 10});
    other->addComponent(component);
    component->release();
    EXPECT_EQ(sub->getOwner(), other);
}

TEST_F(VeskComponentTest, SoundHooksPlayTheOwnersAudioNode)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->useSilentBackend();
    engine::Node* box = addBox({300, 300}, {50, 50});
    engine::Node* audioNode = engine::Node::create();
    audioNode->setName("Audio");
    audioNode->addComponent(engine::AudioComponent::create(VELLUTO_FIXTURES_DIR "/audio/tone.mp3", true));
    box->addChild(audioNode);
    auto* withSound = attach<TouchNodeComponent>(box);

    // Lists the kinds of call made from a mark onwards, in order. Preloads are left out because
    // they are not what the hooks are asked to do.
    auto effectCalls = [audio](uint64_t since) {
        std::vector<engine::AudioCall::Kind> kinds;
        for (const engine::AudioCall& call : audio->getCalls())
            if (call.sequence >= since && call.kind != engine::AudioCall::Kind::PreloadEffect)
                kinds.push_back(call.kind);
        return kinds;
    };
    using Kind = engine::AudioCall::Kind;
    const uint64_t mark = audio->mark();
    withSound->playSound();
    withSound->playSound(); // a loop already playing is not started again
    withSound->pauseSound();
    withSound->playSound(); // resumes the paused loop
    withSound->stopSound();
    EXPECT_EQ(effectCalls(mark),
              (std::vector<Kind>{Kind::PlayEffect, Kind::PauseEffect, Kind::ResumeEffect, Kind::StopEffect}));
    // Detaching stops a playing loop; attached again, the loop can be started anew.
    withSound->playSound();
    withSound->retain();
    box->removeComponent(withSound);
    box->addComponent(withSound);
    withSound->release();
    // Marked after the component is back on the box, so the stop caused by detaching stays out of
    // the list and only the new start is compared.
    const uint64_t reattached = audio->mark();
    withSound->playSound();
    EXPECT_EQ(effectCalls(reattached), (std::vector<Kind>{Kind::PlayEffect}));
    // Without an audio node the hooks are silent.
    const uint64_t later = audio->mark();
    // The fixture's own box has no "Audio" child, so these calls have nothing to play.
    component->playSound();
    component->stopSound();
    EXPECT_TRUE(effectCalls(later).empty());
}
