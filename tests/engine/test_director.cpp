/*
 * Checks which hooks the director gives its scenes, and in which frame, when scenes are run,
 * replaced, pushed, popped or led through a transition. Each scene writes its hooks to one list in
 * the fixture; a test requests a change, steps the main loop by a fixed time and compares the list
 * with the expected one. Requests to replace, push or pop take effect in the next frame, so it
 * matters on which side of frames() a check stands. The director is shared by the whole process
 * and has to be reset after a test, and also between the cases of a table.
 */
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionPageTurn.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A fixed step turns durations into frame counts: 0.5 s is 30 frames, 0.8 s is 48, 1.2 s is 72.
constexpr float kFrame = 1.0f / 60.0f;
using Hooks = std::vector<std::string>;

// Records its hooks (and its cleanup and destruction) into a shared list.
class TrackedScene : public Scene {
public:
    // Scenes have to be made here: record() writes through _hooks without a check, and the pointer
    // is null until this sets it. The result is autoreleased, so it lives on only if the director
    // or a transition retains it.
    static TrackedScene* create(const std::string& name, Hooks* hooks)
    {
        TrackedScene* scene = createAutoreleased<TrackedScene>();
        scene->setName(name);
        scene->_hooks = hooks;
        return scene;
    }
    // Writes to the list while the scene is being destroyed, so the list must outlive the scene.
    // The name can still be read, as the base class is destroyed after this body.
    ~TrackedScene() override { record("freed"); }
    // In each of these hooks the base class runs first and the entry is written after it, so an
    // entry means that the base work for that hook is done.
    void onEnter() override { Scene::onEnter(), record("enter"); }
    void onEnterTransitionDidFinish() override { Scene::onEnterTransitionDidFinish(), record("finish"); }
    void onExitTransitionDidStart() override { Scene::onExitTransitionDidStart(), record("leave"); }
    void onExit() override { Scene::onExit(), record("exit"); }
    void cleanup() override { Scene::cleanup(), record("cleanup"); }

private:
    void record(const char* hook) { _hooks->push_back(getName() + "." + hook); }
    Hooks* _hooks = nullptr;
};

// Counts destroyed fades in a static, which runs on through the whole program. The test that uses
// it expects exactly 1, so a second test creating such fades would disturb that number.
struct CountedFade : TransitionFade {
    ~CountedFade() override { ++freed; }
    static inline int freed = 0;
};

// Public: the case tables drive it from outside.
class DirectorTest : public ::testing::Test {
public:
    // Creates the scene the first time a name is asked for and returns the same pointer after
    // that. The map holds no reference: once the director has freed a scene its entry dangles, so
    // don't ask for that name again before TearDown has cleared the map.
    Scene* scene(const std::string& name)
    {
        if (!scenes.count(name))
            scenes[name] = TrackedScene::create(name, &hooks);
        return scenes[name];
    }
    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            director->mainLoop(kFrame);
    }
    // The hooks recorded so far, leaving the list empty; frees go unrecorded.
    Hooks take()
    {
        Hooks taken;
        // The expected lists deal with hooks only, and a free comes whenever the last reference
        // goes. clear() below throws the frees away as well, so a test that counts them has to
        // read `hooks` directly and before calling this.
        for (const std::string& hook : hooks)
            if (hook.find(".freed") == std::string::npos)
                taken.push_back(hook);
        hooks.clear();
        return taken;
    }
    std::string running() const
    {
        Scene* scene = director->getRunningScene();
        if (!scene)
            return "none";
        // A running transition is itself the director's running scene, so it is recognised by its
        // type.
        return dynamic_cast<TransitionScene*>(scene) ? "transition" : scene->getName();
    }
    bool inputOn() const { return director->getEventDispatcher().isEnabled(); }

    // Also called by hand between table cases, so it must leave everything ready for a new
    // runWithScene. The map is cleared because reset lets go of the scenes it points to. Hooks set
    // off by the reset stay in the list until the next take().
    void TearDown() override
    {
        director->reset();
        scenes.clear();
    }

    Director* director = Director::getInstance();
    Hooks hooks;
    // By name; the director alone holds them, so that their frees show.
    std::map<std::string, TrackedScene*> scenes;
};

} // namespace

TEST_F(DirectorTest, TheFirstSceneEntersAtOnce)
{
    director->runWithScene(scene("A"));
    EXPECT_EQ(take(), (Hooks{"A.enter", "A.finish"}));
    EXPECT_EQ(running(), "A");
    EXPECT_EQ(director->getSceneStackSize(), 1u);

    LogCapture log;
    // runWithScene is for the first scene only. With one already running it logs a message and
    // leaves the stack as it is.
    director->runWithScene(scene("B"));
    EXPECT_TRUE(log.contains("runWithScene"));
    EXPECT_EQ(running(), "A");
}

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextFrameWithEachHookOnce)
{
    struct Case {
        const char* name;
        std::function<void(DirectorTest&)> arrange; // its hooks are dropped
        std::function<void(DirectorTest&)> change;
        Hooks hooks; // from the change to the end of the next frame
        const char* running;
        size_t stackSize;
    };
    auto runA = [](DirectorTest& t) { t.director->runWithScene(t.scene("A")); };
    auto runAPushB = [](DirectorTest& t) {
        t.director->runWithScene(t.scene("A"));
        t.director->pushScene(t.scene("B"));
        t.frames();
    };
    const std::vector<Case> cases = {
        {"replace",
         runA,
         [](DirectorTest& t) { t.director->replaceScene(t.scene("B")); },
         {"A.leave", "A.exit", "A.cleanup", "B.enter", "B.finish"},
         "B",
         1},
        {"push: the covered scene exits without cleanup",
         runA,
         [](DirectorTest& t) { t.director->pushScene(t.scene("B")); },
         {"A.leave", "A.exit", "B.enter", "B.finish"},
         "B",
         2},
        {"pop: the covered scene enters again",
         runAPushB,
         [](DirectorTest& t) { t.director->popScene(); },
         {"B.leave", "B.exit", "B.cleanup", "A.enter", "A.finish"},
         "A",
         1},
        {"pop to root, then replace",
         [](DirectorTest& t) {
             t.director->runWithScene(t.scene("A"));
             t.director->pushScene(t.scene("B"));
             t.frames();
             t.director->pushScene(t.scene("C"));
             t.frames();
         },
         [](DirectorTest& t) {
             // Both calls fall in one frame. B and A are covered and have already exited, so they
             // get cleanup alone: B by the pop, A when D takes its place before it could enter
             // again. C is still on screen and leaves in the next frame.
             t.director->popToRootScene();
             t.director->replaceScene(t.scene("D"));
         },
         {"B.cleanup", "A.cleanup", "C.leave", "C.exit", "C.cleanup", "D.enter", "D.finish"},
         "D",
         1},
        {"push then replace in one frame keeps the covered scene",
         runA,
         [](DirectorTest& t) {
             // C replaces B, the top of the stack, and not A. B never entered, so it gets cleanup
             // without an exit, while A stays covered below C: stack size 2 and no A.cleanup.
             t.director->pushScene(t.scene("B"));
             t.director->replaceScene(t.scene("C"));
         },
         {"B.cleanup", "A.leave", "A.exit", "C.enter", "C.finish"},
         "C",
         2},
        {"push then pop in one frame changes nothing",
         runA,
         [](DirectorTest& t) {
             // The top is A again by the time the frame comes, so A neither leaves nor enters.
             // Only B, which was never shown, is cleaned up.
             t.director->pushScene(t.scene("B"));
             t.director->popScene();
         },
         {"B.cleanup"},
         "A",
         1},
        {"replace twice in one frame: only the last enters",
         runA,
         [](DirectorTest& t) {
             // The second call replaces B and not the running A. B is cleaned up at once, and A
             // leaves a single time, for C.
             t.director->replaceScene(t.scene("B"));
             t.director->replaceScene(t.scene("C"));
         },
         {"B.cleanup", "A.leave", "A.exit", "A.cleanup", "C.enter", "C.finish"},
         "C",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        std::string before = running();
        // Drops the hooks of the arrangement, together with those the previous case's reset left
        // behind.
        take();
        c.change(*this);
        EXPECT_EQ(running(), before) << "nothing changes before the next frame";
        frames();
        // The list covers the change and the frame together, so a cleanup given at once by the
        // request shows up ahead of the hooks given in the frame.
        EXPECT_EQ(take(), c.hooks);
        EXPECT_EQ(running(), c.running);
        EXPECT_EQ(director->getSceneStackSize(), c.stackSize);
        // The next case uses the same scene names again and needs an empty stack and new scenes
        // for them.
        TearDown();
    }
}

TEST_F(DirectorTest, TransitionsGiveTheirHooksAtTheStartAndTheEnd)
{
    struct Case {
        const char* name;
        std::function<void(DirectorTest&)> arrange; // its hooks are dropped
        std::function<void(DirectorTest&)> change;
        int frames; // the frame in which the transition ends
        // At the start one scene has begun to leave and the other has entered, so both are active
        // during the transition. The exit of the old one and the finish of the new one wait for
        // `atEnd`.
        Hooks atStart;
        Hooks atEnd;
        const char* running;
        size_t stackSize;
    };
    auto runA = [](DirectorTest& t) { t.director->runWithScene(t.scene("A")); };
    const std::vector<Case> cases = {
        {"replace through a fade",
         runA,
         [](DirectorTest& t) {
             t.director->replaceScene(TransitionFade::create(0.8f, t.scene("B"), {255, 255, 255}));
         },
         48,
         {"A.leave", "B.enter"},
         {"A.exit", "A.cleanup", "B.finish"},
         "B",
         1},
        {"push through a fade: the covered scene is kept",
         runA,
         [](DirectorTest& t) {
             t.director->pushScene(TransitionFade::create(0.8f, t.scene("B"), {47, 150, 180}));
         },
         48,
         {"A.leave", "B.enter"},
         {"A.exit", "B.finish"},
         "B",
         2},
        {"replace through a cross-fade",
         runA,
         [](DirectorTest& t) { t.director->replaceScene(TransitionCrossFade::create(1.0f, t.scene("B"))); },
         60,
         {"A.leave", "B.enter"},
         {"A.exit", "A.cleanup", "B.finish"},
         "B",
         1},
        {"pop to root, then replace through a page turn",
         [](DirectorTest& t) {
             t.director->runWithScene(t.scene("A"));
             t.director->pushScene(t.scene("B"));
             t.frames();
         },
         [](DirectorTest& t) {
             // After the pop A is on top, and the page turn replaces it before it enters, so A
             // gets just its cleanup. The transition leads away from B, the scene that is on
             // screen.
             t.director->popToRootScene();
             t.director->replaceScene(TransitionPageTurn::create(1.2f, t.scene("C"), false));
         },
         72,
         {"A.cleanup", "B.leave", "C.enter"},
         {"B.exit", "B.cleanup", "C.finish"},
         "C",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        take();
        c.change(*this);
        frames();
        EXPECT_EQ(take(), c.atStart);
        EXPECT_EQ(running(), "transition");
        // Input is switched off for as long as the transition runs and has to be on again in the
        // frame that ends it.
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0u) << "the screens are not its children";

        // The frame that started the transition already counts towards its time. For 48 frames
        // that is 1 + 46 here, one short of the end, and the next single frame completes it.
        frames(c.frames - 2);
        EXPECT_EQ(take(), Hooks{}) << "not over one frame early";
        EXPECT_EQ(running(), "transition");
        frames();
        EXPECT_EQ(take(), c.atEnd);
        EXPECT_EQ(running(), c.running);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(director->getSceneStackSize(), c.stackSize);
        frames(3);
        EXPECT_EQ(take(), Hooks{}) << "no hook twice";
        TearDown();
    }
}

TEST_F(DirectorTest, APoppedSceneAfterAPushTransitionReturnsToTheCoveredOne)
{
    director->runWithScene(scene("A"));
    director->pushScene(TransitionFade::create(0.8f, scene("B"), {47, 150, 180}));
    // Runs the fade to its end. From then on the stack holds B itself and not the transition, so
    // the pop gives the plain sequence of hooks.
    frames(48);
    take();
    director->popScene();
    frames();
    EXPECT_EQ(take(), (Hooks{"B.leave", "B.exit", "B.cleanup", "A.enter", "A.finish"}));
    EXPECT_EQ(running(), "A");
}

TEST_F(DirectorTest, TheIncomingSceneFinishesWhileTheTransitionIsStillRunning)
{
    director->runWithScene(scene("A"));
    std::string runningAtFinish;
    // running() is asked at the very moment of the hook. The incoming scene hears that the
    // transition is over before the director puts it in the transition's place, though both happen
    // in frame 30.
    scene("B")->setOnEnterTransitionDidFinishCallback([&] { runningAtFinish = running(); });
    director->replaceScene(TransitionCrossFade::create(0.5f, scene("B")));
    frames(30);
    EXPECT_EQ(runningAtFinish, "transition");
    EXPECT_EQ(running(), "B");
}

TEST_F(DirectorTest, AChangeDuringATransitionCompletesItFirst)
{
    director->runWithScene(scene("A"));
    director->replaceScene(TransitionFade::create(0.8f, scene("B"), {255, 255, 255}));
    frames(10);
    take();
    // Requested 10 frames into a fade of 48. The fade is brought to its end first, so A still gets
    // its exit and cleanup and B its finish; only then does B leave for C in the ordinary way.
    director->replaceScene(scene("C"));
    frames();
    EXPECT_EQ(take(),
              (Hooks{"A.exit", "A.cleanup", "B.finish", "B.leave", "B.exit", "B.cleanup", "C.enter", "C.finish"}));
    EXPECT_EQ(running(), "C");
    EXPECT_TRUE(inputOn());
}

TEST_F(DirectorTest, TransitionsAndTheScenesTheyLeaveAreFreed)
{
    director->runWithScene(scene("A"));
    // Built directly, since TransitionFade::create would make a plain fade without the counter.
    director->replaceScene(createAutoreleased<CountedFade>(0.5f, scene("B"), Color3B{255, 255, 255}));
    frames(30);
    EXPECT_EQ(CountedFade::freed, 1);
    // Counted in the raw list because take() leaves frees out. Exactly one means that nothing
    // still holds A once the fade has ended.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "A.freed"), 1);
    EXPECT_EQ(running(), "B");
}

TEST_F(DirectorTest, TransitionsKeepTheirSettings)
{
    auto* fade = TransitionFade::create(0.8f, scene("A"), {47, 150, 180});
    EXPECT_EQ(fade->getFadeColor(), (Color3B{47, 150, 180}));
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.8f);
    EXPECT_EQ(fade->getInScene(), scene("A"));
    EXPECT_TRUE(TransitionPageTurn::create(1.2f, scene("A"), true)->isBackwards());
    EXPECT_FALSE(TransitionPageTurn::create(1.2f, scene("A"), false)->isBackwards());
    // Without an incoming scene there is no transition: create returns null.
    EXPECT_EQ(TransitionCrossFade::create(1.0f, nullptr), nullptr);

    struct Cover {
        float progress, cover;
    };
    // The cover grows to full at half time and shrinks again at the same rate, so 0.25 and 0.75
    // both give 0.5.
    for (Cover c : {Cover{0, 0}, Cover{0.25f, 0.5f}, Cover{0.5f, 1}, Cover{0.75f, 0.5f}, Cover{1, 0}})
        EXPECT_FLOAT_EQ(TransitionFade::coverAt(c.progress), c.cover) << "at " << c.progress;
}

TEST_F(DirectorTest, EndExitsAndFreesEveryScene)
{
    director->runWithScene(scene("A"));
    director->pushScene(scene("B"));
    frames();
    take();
    // Only a request; the scenes are taken down in the next frame.
    director->end();
    EXPECT_TRUE(director->isEndRequested());
    frames();
    // B is on screen and goes through the full exit. A had already exited when B was pushed over
    // it, so it gets cleanup alone.
    EXPECT_EQ(take(), (Hooks{"B.leave", "B.exit", "B.cleanup", "A.cleanup"}));
    EXPECT_EQ(running(), "none");
    EXPECT_EQ(director->getSceneStackSize(), 0u);
}

TEST_F(DirectorTest, EndDuringATransitionExitsBothScenes)
{
    director->runWithScene(scene("A"));
    director->replaceScene(TransitionPageTurn::create(1.2f, scene("B"), false));
    frames();
    take();
    director->end();
    frames();
    // Unlike a scene change, end() does not complete the transition: B has entered but never gets
    // its finish. Each scene still exits once and is cleaned up once.
    EXPECT_EQ(take(), (Hooks{"A.exit", "A.cleanup", "B.leave", "B.exit", "B.cleanup"}));
    // The transition had switched input off, and being cut short must not leave it that way.
    EXPECT_TRUE(inputOn());
}

TEST_F(DirectorTest, PoppingTheLastSceneEnds)
{
    director->runWithScene(scene("A"));
    // There is no scene below to return to, so the pop turns into a request to end.
    director->popScene();
    EXPECT_TRUE(director->isEndRequested());
}

TEST_F(DirectorTest, FrameLoopSettings)
{
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    director->setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    {
        LogCapture log;
        // An interval of zero is refused with a log line, and the value set before stays in force.
        director->setAnimationInterval(0.0);
        EXPECT_TRUE(log.contains("frame interval"));
    }
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);

    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    director->startAnimation();
    EXPECT_TRUE(director->isAnimating());

    frames(3);
    EXPECT_EQ(director->getTotalFrames(), 3u);
    // The total is summed from float steps, hence the tolerance.
    EXPECT_NEAR(director->getTotalTime(), 3.0 / 60.0, 1e-6);

    // Stopped on purpose, so that the check after the reset shows it starts the animation again as
    // well as restoring the interval and the frame count.
    director->stopAnimation();
    director->reset();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->getTotalFrames(), 0u);
}
