// The window host's clock on a slow machine: a host whose drawing sleeps longer than a frame's time.

#include "engine/director/Director.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/common/FramePacer.h"
#include "engine/platform/common/Host.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// Drawing a frame sleeps: it moves the host's clock on by its cost.
class SleepingRenderer : public NullRenderer {
public:
    SleepingRenderer(double& clock, double cost) : _clock(clock), _cost(cost) {}
    void endFrame() override { _clock += _cost; }

private:
    double& _clock;
    double _cost;
};

class SceneApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
};

// Steps as the window host does, on a clock of its own whose sleeps take no real time.
class SlowHost : public Host {
public:
    SlowHost(Application& application, double drawSeconds)
        : Host(application, headlessPlatform({64, 64})),
          _pacer([this] { return clock; }, [this](double seconds) { clock += seconds; })
    {
        Director::getInstance()->setRenderer(std::make_unique<SleepingRenderer>(clock, drawSeconds));
        launch("slow");
        _pacer.restart();
    }
    ~SlowHost() override { releaseDirector(); }

    void step() override
    {
        const bool draw = _pacer.shouldDraw();
        if (!advanceFrame(draw))
            return;
        framesDrawn += draw ? 1 : 0;
        _pacer.stepDone();
    }
    bool captureFrame(const std::string&, std::string&) override { return false; }
    const FramePacer& pacer() const { return _pacer; }

    double clock = 100.0;
    int framesDrawn = 0;

private:
    FramePacer _pacer;
};

} // namespace

TEST(FramePacerTest, ASlowDrawingCostsFramesNotTheGamesPace)
{
    struct Case {
        double drawSeconds;
        int framesDrawn; // of 600 (ten seconds)
    };
    // A fast machine draws every frame and waits for the rest; a draw of three frames' time shows
    // every third frame; one of 20 ms shows 50 frames a second.
    for (const Case& c : {Case{0.004, 600}, Case{0.05, 200}, Case{0.02, 500}}) {
        SCOPED_TRACE(c.drawSeconds);
        SceneApplication application;
        SlowHost host(application, c.drawSeconds);
        for (int frame = 0; frame < 600; ++frame)
            host.step();
        EXPECT_DOUBLE_EQ(Director::getInstance()->getTotalTime(), host.pacer().gameSeconds());
        EXPECT_NEAR(host.pacer().gameSeconds(), 10.0, 1e-3);
        // The game ends within a frame of the wall clock.
        EXPECT_NEAR(host.pacer().wallSeconds(), 10.0, Host::kFrameStep + c.drawSeconds);
        EXPECT_NEAR(host.framesDrawn, c.framesDrawn, 2);
    }
}

TEST(FramePacerTest, ALongStallIsNotCaughtUpInABurst)
{
    double clock = 0;
    FramePacer pacer([&] { return clock; }, [&](double seconds) { clock += seconds; });
    pacer.stepDone();
    // A stop of two seconds (a debugger): the game goes on from now, drawing its next frame.
    clock += 2.0;
    pacer.stepDone();
    EXPECT_TRUE(pacer.shouldDraw());
    EXPECT_NEAR(pacer.wallSeconds() - pacer.gameSeconds(), 0.0, 1e-9);
    // A lag within the cap is caught up: frames are left undrawn until the game is back in time.
    clock += 0.1;
    int undrawn = 0;
    while (!pacer.shouldDraw()) {
        ++undrawn;
        pacer.stepDone();
    }
    EXPECT_EQ(undrawn, 5);
}
