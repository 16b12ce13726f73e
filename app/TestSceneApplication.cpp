/*
 * Starts the engine on one registered test scene: it asks for the GL surface, fixes the design
 * size and a 60 Hz frame interval, then runs the scene its entry creates. Going to the background
 * stops the animation, and coming back restarts it.
 */
#include "app/TestSceneApplication.h"

#include "app/TestSceneRegistry.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"

namespace {
// The game's design resolution, so test scenes see the same world points.
constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 960.0f;
} // namespace

void TestSceneApplication::initGLContextAttrs()
{
    setGLContextAttrs(
        {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisamplingCount = 0});
}

bool TestSceneApplication::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    // Without a view the design size is simply skipped and the launch goes on.
    if (engine::View* view = director->getView())
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    // A null scene fails the launch before the director is given anything to run.
    engine::Scene* scene = _entry.create();
    if (!scene)
        return false;
    director->runWithScene(scene);
    return true;
}

void TestSceneApplication::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
}

void TestSceneApplication::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
}
