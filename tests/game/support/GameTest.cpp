#include "GameTest.h"

#include "AudioEngine.h"
#include "AutoreleasePool.h"
#include "CMVisibleRect.h"
#include "Director.h"
#include "EventDispatcher.h"
#include "FileUtils.h"
#include "Node.h"
#include "Scene.h"
#include "Settings.h"
#include "View.h"

#include <cmath>
#include <unistd.h>

void GameTest::SetUp()
{
    scratch =
        std::filesystem::temp_directory_path() / ("velluto-game-test-" + std::to_string(getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    engine::Settings::getInstance()->setFilePath((scratch / "settings.json").string());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(VELLUTO_RESOURCE_DIR);
    files->setSearchPaths({"studio/", "ios/"});
    engine::AudioEngine::getInstance()->useSilentBackend();

    engine::Director* director = engine::Director::getInstance();
    director->setView(engine::View::create("test", frameSize));
    CMVisibleRect::setupVisibleRect(640, 960);
    scene = engine::Scene::create();
    director->runWithScene(scene);
}

void GameTest::TearDown()
{
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::instance().drain();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

void GameTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

void GameTest::seconds(float duration)
{
    frames(int(std::lround(duration * 60.0f)));
}

std::string gameFixture(const std::string& name)
{
    return std::string(VELLUTO_FIXTURES_DIR) + "/game/" + name;
}

void tapNode(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 point = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    events.dispatchTouch(engine::TouchPhase::Began, 1, point);
    GameTest::frames(1);
    events.dispatchTouch(engine::TouchPhase::Ended, 1, point);
}

void pressBackKey()
{
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::Back, false);
}
