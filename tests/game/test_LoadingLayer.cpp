#include "Classes/HomeLayer.h"
#include "Classes/LoadingLayer.h"
#include "Classes/UILayer.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/systemfunction/GrownUpGate.h"
#include "Classes/common/systemfunction/SystemFunction.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/runtime/RecordingLauncher.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>

namespace {

// Says when it is gone.
class WatchedLoadingLayer : public LoadingLayer {
public:
    ~WatchedLoadingLayer() override { *destroyed = true; }
    bool* destroyed = nullptr;
};

class LoadingLayerTest : public GameTest {
protected:
    static void run(engine::Node* screen)
    {
        engine::Scene* next = engine::Scene::create();
        next->addChild(screen);
        engine::Director::getInstance()->replaceScene(next);
        frames(1);
    }

    static std::vector<MyDialog*> openDialogs()
    {
        std::vector<MyDialog*> dialogs;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<MyDialog*>(child))
                dialogs.push_back(dialog);
        return dialogs;
    }
};

} // namespace

TEST_F(LoadingLayerTest, HandsOverToHomeAtEightSecondsAfterItStartsRunning)
{
    engine::RefPtr<LoadingLayer> loading = LoadingLayer::create();
    // Made a while before it runs: the count starts when it runs.
    seconds(2.0f);
    run(loading.get());
    seconds(7.9f);
    EXPECT_TRUE(BaseStepLayer::clickBtns.empty());
    seconds(0.2f + 1.3f);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<HomeLayer*>(running->getChildren()[0]), nullptr);
    EXPECT_EQ(BaseStepLayer::clickBtns.count("btn_home"), 1u);
    EXPECT_EQ(BaseStepLayer::clickBtns.count("btn_more"), 1u);
}

// In the browser the rest of the files may still be coming at 8 s: the opening plays on, the page is
// asked to show the wait, and home comes when they are there.
TEST_F(LoadingLayerTest, HandsOverOnlyOnceTheRestOfTheFilesHasArrived)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    int waitsShown = 0;
    files->setResourcesArriving([&] { ++waitsShown; });
    run(LoadingLayer::create());
    seconds(8.0f + 3.0f);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const bool stillLoading = dynamic_cast<LoadingLayer*>(running->getChildren()[0]) != nullptr;
    files->resourcesArrived();
    seconds(0.1f + 1.3f);
    running = engine::Director::getInstance()->getRunningScene();
    EXPECT_TRUE(stillLoading);
    EXPECT_EQ(waitsShown, 1);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<HomeLayer*>(running->getChildren()[0]), nullptr);
    EXPECT_EQ(BaseStepLayer::clickBtns.count("btn_home"), 1u);
}

// Each food group lands with one boing, from its last piece, and only that piece goes on bobbing.
TEST_F(LoadingLayerTest, OnlyTheLastPieceOfAFoodGroupLandsWithASoundAndBobs)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const uint64_t mark = audio->mark();
    LoadingLayer* loading = LoadingLayer::create();
    run(loading);
    // All three groups have landed (the last at about 6 s) and the hand-over is still to come.
    seconds(7.5f);
    const std::vector<std::string> started = audio->startedSince(mark);
    EXPECT_EQ(std::count(started.begin(), started.end(), "sound/general/loading_3.mp3"), 3);
    for (const char* group : {"donut", "BBQ", "cupcake"})
        for (int piece = 0; piece < 3; ++piece) {
            engine::Node* food = loading->studioLayer->getNodeByName(group + std::to_string(piece));
            ASSERT_NE(food, nullptr);
            EXPECT_TRUE(food->isVisible());
            EXPECT_EQ(food->getNumberOfRunningActions(), piece == 2 ? 1u : 0u) << group << piece;
        }
}

// The handlers are installed by the loading screen, which is destroyed at its hand-over: they must
// hold nothing of it.
TEST_F(LoadingLayerTest, ItsHandlersServeAScreenLongAfterTheLoadingScreenIsGone)
{
    bool destroyed = false;
    auto* loading = engine::createAutoreleased<WatchedLoadingLayer>();
    loading->destroyed = &destroyed;
    run(loading);
    seconds(8.0f + 1.3f);
    run(UILayer::create());
    seconds(1.0f);
    ASSERT_TRUE(destroyed);

    auto* launcher = dynamic_cast<engine::RecordingLauncher*>(engine::Launcher::getInstance());
    ASSERT_TRUE(launcher);
    // The grown-up question has tests of its own.
    engine::Settings::getInstance()->setBoolForKey(GrownUpGate::kEnabledKey, false);
    BaseStepLayer::clickBtns.at("btn_more")(nullptr);
    ASSERT_EQ(launcher->getRequests().size(), 1u);
    EXPECT_EQ(launcher->getRequests()[0],
              engine::Launcher::Request::file(SystemFunction::shippedPagePath(SystemFunction::kMoreGamesPage)));

    BaseStepLayer::clickBtns.at("btn_home")(nullptr);
    frames(1);
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(openDialogs()[0]->content, LoadingLayer::kStartOverQuestion);
    EXPECT_TRUE(BaseStepLayer::keyBack());
    EXPECT_EQ(openDialogs().size(), 2u);
}
