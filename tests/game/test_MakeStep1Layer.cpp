/*
 * Plays the first making step by touch, from dropping the bowl to turning the crank, and checks
 * sounds, particles and touch areas. enterGrinding must come before the crank helpers, because it
 * fills the pointers they use. Sounds are judged from the audio engine's call log: a test takes a
 * mark, acts, and looks at the calls from that mark on.
 */
#include "Classes/MakeStep1Layer.h"
#include "Classes/common/base/StudioLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

const char* const kGrindSound = "sound/dough_mix.mp3";

class MakeStep1LayerTest : public GameTest {
protected:
    MakeStep1LayerTest() : GameTest({640, 960}) {}

    // Enters the step and plays it up to the grinding: the bowl dropped on the crank, the beans poured.
    void enterGrinding()
    {
        screen = MakeStep1Layer::create();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        seconds(2.5f);
        engine::Node* bowl = node("bowl");
        const engine::Vec2 from = centreOf(bowl);
        const engine::Vec2 to = centreOf(node("machine_rotate"));
        events().dispatchTouch(engine::TouchPhase::Began, 1, from);
        // Twenty movements, one a frame, each a further twentieth of the way: step 5 is a quarter
        // along. The finger thus passes over the ground between instead of jumping to the crank.
        for (int step = 1; step <= 20; ++step) {
            frames(1);
            events().dispatchTouch(engine::TouchPhase::Moved, 1, from + (to - from) * (float(step) / 20.0f));
        }
        frames(1);
        events().dispatchTouch(engine::TouchPhase::Ended, 1, to);
        seconds(9.0f);
        crank = node("machine_rotate");
        // The particles serve as the sign that pouring has finished and the crank can be turned.
        grindParticles = crank->getChildByName("grind_particles");
        ASSERT_NE(grindParticles, nullptr) << "the crank is not ready to turn";
    }

    engine::Node* node(const std::string& name) const { return screen->studioLayer->getNodeByName(name); }
    static engine::EventDispatcher& events() { return engine::Director::getInstance()->getEventDispatcher(); }
    static engine::Vec2 centreOf(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }

    // A finger on the crank 20 points above its pivot, circling it clockwise 6 degrees a move.
    engine::Vec2 onCrank(int move) const
    {
        const engine::Vec2 pivot = crank->convertToWorldSpace(crank->getAnchorPointInPoints());
        const float radians = float(move) * 6.0f * std::numbers::pi_v<float> / 180.0f;
        // Sine goes to x and cosine to y, so move 0 is straight above the pivot and the angle
        // grows clockwise: move 15 is 90 degrees, 20 points to the right.
        return pivot + engine::Vec2{std::sin(radians), std::cos(radians)} * 20.0f;
    }
    void touchCrank()
    {
        // Each touch starts again from the top of the circle.
        moves = 0;
        events().dispatchTouch(engine::TouchPhase::Began, 1, onCrank(0));
    }
    void moveOnCrank()
    {
        frames(1);
        // Counts up before use, so the first movement already lies 6 degrees from where the finger
        // went down.
        events().dispatchTouch(engine::TouchPhase::Moved, 1, onCrank(++moves));
    }
    void liftFromCrank()
    {
        frames(1);
        // Lifts at the last position, so that the release adds no turn of its own.
        events().dispatchTouch(engine::TouchPhase::Ended, 1, onCrank(moves));
    }

    // How often the grinding loop was started since `mark`.
    static int grindStartsSince(uint64_t mark)
    {
        int starts = 0;
        // Sequence numbers from the mark onwards count; the log also holds the calls made before
        // it.
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getCalls())
            if (call.sequence >= mark && call.kind == engine::AudioCall::Kind::PlayEffect && call.file == kGrindSound)
                ++starts;
        return starts;
    }
    static bool stoppedAllSince(uint64_t mark)
    {
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getCalls())
            if (call.sequence >= mark && call.kind == engine::AudioCall::Kind::StopAllEffects)
                return true;
        return false;
    }

    // The scene owns the screen, and the two nodes below belong to the screen's tree. None of
    // these pointers may be used once the screen has been removed.
    MakeStep1Layer* screen = nullptr;
    engine::Node* crank = nullptr;
    engine::Node* grindParticles = nullptr;
    int moves = 0;
};

} // namespace

// The grinding effects start once per touch, with its first turning step (its second movement),
// and a new touch first stops what the previous one started.
TEST_F(MakeStep1LayerTest, EachTouchStartsTheGrindingWithItsFirstTurningStep)
{
    enterGrinding();
    engine::Node* heap = node("machine_bean");
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();

    uint64_t mark = audio->mark();
    touchCrank();
    moveOnCrank(); // only records where the finger is
    EXPECT_EQ(grindStartsSince(mark), 0);
    EXPECT_FALSE(grindParticles->isVisible());
    // Five turning movements, yet one start is expected: the loop is started once and not again
    // with each step.
    for (int step = 0; step < 5; ++step)
        moveOnCrank();
    EXPECT_EQ(grindStartsSince(mark), 1);
    EXPECT_TRUE(grindParticles->isVisible());
    EXPECT_GT(heap->getNumberOfRunningActions(), 0u);
    liftFromCrank();
    EXPECT_FALSE(grindParticles->isVisible());
    // Lifting must halt the heap's actions as well as hide the particles.
    EXPECT_EQ(heap->getNumberOfRunningActions(), 0u);

    mark = audio->mark();
    touchCrank();
    // Checked before any movement, so it is the touch itself that stops the earlier effects.
    EXPECT_TRUE(stoppedAllSince(mark));
    moveOnCrank();
    EXPECT_EQ(grindStartsSince(mark), 0);
    moveOnCrank();
    moveOnCrank();
    EXPECT_EQ(grindStartsSince(mark), 1);
    EXPECT_TRUE(grindParticles->isVisible());
    liftFromCrank();
}

// The grinding loop belongs to the screen: leaving in the middle of a turn silences it.
TEST_F(MakeStep1LayerTest, LeavingWhileGrindingStopsTheGrindingLoop)
{
    enterGrinding();
    touchCrank();
    moveOnCrank();
    moveOnCrank();
    int loopId = -1;
    // Keeps the id of the latest start, the loop now playing; -1 stays if none was started.
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getCalls())
        if (call.kind == engine::AudioCall::Kind::PlayEffect && call.file == kGrindSound)
            loopId = call.effectId;
    ASSERT_NE(loopId, -1);

    // Taken just before the removal, so a stop made earlier cannot satisfy the check.
    const uint64_t mark = engine::AudioEngine::getInstance()->mark();
    scene->removeChild(screen);
    screen = nullptr;
    bool stopped = false;
    // The stop must name this very loop; stopping some other effect does not count.
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getCalls())
        stopped = stopped || (call.sequence >= mark && call.kind == engine::AudioCall::Kind::StopEffect &&
                              call.effectId == loopId);
    EXPECT_TRUE(stopped);
    // Touch 1 is still down, so it is ended here, after the screen it began on has left the scene.
    events().dispatchTouch(engine::TouchPhase::Ended, 1, {0, 0});
}

// The bowl is taken where the picture invites it, over the hopper or the crank, and nowhere else on the
// grinder. Points in the grinder picture's own space.
TEST_F(MakeStep1LayerTest, TheBowlIsTakenOverTheHopperAndTheCrank)
{
    struct Drop {
        const char* where;
        engine::Vec2 point;
        bool taken;
    };
    const Drop drops[] = {
        {"the hopper's middle", {160, 340}, true}, {"the hopper's left rim", {40, 420}, true},
        {"the crank's knob", {320, 410}, true},    {"just above the hopper", {160, 520}, true},
        {"the grinder's body", {160, 200}, false}, {"the drawer", {160, 109}, false},
    };
    // Each drop gets a new screen, since a bowl that was taken would not be back at its start for
    // the next.
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.where);
        screen = MakeStep1Layer::create();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        seconds(2.5f);
        engine::Node* bowl = node("bowl");
        const engine::Vec2 start = bowl->getPosition();
        drag(centreOf(bowl), node("machine")->convertToWorldSpace(drop.point), 20);
        seconds(1.2f);
        // Being taken is read from the bowl's tilt: within half a degree of 45 after 1.2 s. A
        // refused bowl must also be back exactly where it started.
        EXPECT_EQ(std::abs(bowl->getRotation() - 45.0f) < 0.5f, drop.taken);
        if (!drop.taken) {
            EXPECT_EQ(bowl->getPosition(), start);
        }
        scene->removeChild(screen);
        screen = nullptr;
    }
}

// A finger on the turning arrow's ring, where the hint shows the turn, takes the crank.
TEST_F(MakeStep1LayerTest, AFingerOnTheTurningArrowTakesTheCrank)
{
    enterGrinding();
    engine::Node* arrow = node("xuanzhuan");
    const engine::Vec2 middle = centreOf(arrow);
    // The radius is 0.35 of the arrow's drawn width, so an arrow drawn 200 points wide would be
    // touched 70 points from its middle.
    const float ring = arrow->getContentSize().width * arrow->getScale() * 0.35f;
    for (const engine::Vec2 side : {engine::Vec2(0, ring), engine::Vec2(0, -ring), engine::Vec2(ring, 0)}) {
        SCOPED_TRACE(testing::Message() << "at " << side.x << "," << side.y << " from the arrow's middle");
        // Shown again for each point, because the touch before has hidden it; its vanishing is the
        // sign that the crank was taken.
        arrow->setVisible(true);
        events().dispatchTouch(engine::TouchPhase::Began, 1, middle + side);
        EXPECT_FALSE(arrow->isVisible());
        frames(1);
        events().dispatchTouch(engine::TouchPhase::Ended, 1, middle + side);
        frames(1);
    }
}
