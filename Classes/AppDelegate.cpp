/*
 * Brings the game up and carries it through its pauses. The launch seeds the random generator,
 * makes sure there is a view, sets the design area and the search paths, and only then builds and
 * runs the first scene. The background and foreground calls form a pair that stops and restarts
 * animation and music together. A new frame size renews the visible rectangle before the running
 * scene is fitted again.
 */
#include "Classes/AppDelegate.h"

#include "Classes/LoadingLayer.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/CMVisibleRect.h"
#include "Classes/common/systemfunction/SystemFunction.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <ctime>

void AppDelegate::initGLContextAttrs()
{
    setGLContextAttrs(
        {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisamplingCount = 0});
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // Without a seed std::rand would give the same sequence on every launch.
    std::srand(unsigned(std::time(nullptr)));
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView())
        director->setView(engine::View::create(kViewName, {kDefaultFrameWidth, kDefaultFrameHeight}));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    CMVisibleRect::setupVisibleRect(kDesignWidth, kDesignHeight);
    SystemFunction().prefetchMoreGames();
    // Set before the first scene is built, so that its layouts and pictures can be found through
    // these folders.
    engine::FileUtils::getInstance()->setSearchPaths({kLayoutSearchPath, kResourceSearchPath});
    AblumLayer::mailTitle = kShareTitle;
    AblumLayer::mailcontent = kShareText;
    if (engine::Scene* scene = createFirstScene())
        director->runWithScene(scene);
    return true;
}

engine::Scene* AppDelegate::createFirstScene()
{
    engine::Scene* scene = engine::Scene::create();
    // A loading layer that cannot be made does not stop the launch: the scene is returned without
    // it.
    if (scene)
        if (LoadingLayer* loading = LoadingLayer::create())
            scene->addChild(loading);
    return scene;
}

void AppDelegate::applicationFrameSizeChanged()
{
    CMVisibleRect::setupVisibleRect(kDesignWidth, kDesignHeight);
    // The scene on show; a scene under a pushed one is laid out again when it comes back.
    BaseStepLayer::fitToVisibleArea(engine::Director::getInstance()->getRunningScene());
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    SoundPlayer::getInstance()->pauseBackGroundMusic();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    SoundPlayer::getInstance()->resumeBackGroundMusic();
}
