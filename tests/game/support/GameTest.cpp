/*
 * Builds the stage for game tests and plays the part of the device: SetUp points settings,
 * resources and audio at test versions, then starts a scene on a view of the wanted frame size.
 * Time moves only through frames(), and the touch helpers call it between events so that the game
 * can react as it would to a real finger. TearDown takes the stage down and deletes the private
 * folder.
 */
#include "tests/game/support/GameTest.h"

#include "Classes/common/scene/CMVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <unistd.h>

void GameTest::SetUp()
{
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    scratch =
        std::filesystem::temp_directory_path() / ("velluto-game-test-" + std::to_string(getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that broke off may have left a folder of this name, and its old settings must not be
    // read.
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
    // Drained after the reset, so autoreleased objects of this test do not live on into the next
    // one.
    engine::AutoreleasePool::instance().drain();
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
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
    // Rounded, not cut off: 0.6 s is 36 frames even if the float product falls just below 36.
    frames(int(std::lround(duration * 60.0f)));
}

std::string gameFixture(const std::string& name)
{
    return std::string(VELLUTO_FIXTURES_DIR) + "/game/" + name;
}

engine::Vec2 centreOf(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    // The conversion goes through the node's own transform and its parents', so scaled or moved
    // nodes give the right point too.
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

std::string pictureOf(engine::Node* node)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? engine::TextureCache::getInstance()->getKeyForTexture(sprite->getTexture()) : std::string();
}

void touch(engine::TouchPhase phase, engine::Vec2 point)
{
    engine::Director::getInstance()->getEventDispatcher().dispatchTouch(phase, 1, point);
}

void tapNode(engine::Node* node)
{
    // The point is taken once, so a node that moves during the frame is still released at its old
    // place.
    const engine::Vec2 point = centreOf(node);
    touch(engine::TouchPhase::Began, point);
    GameTest::frames(1);
    touch(engine::TouchPhase::Ended, point);
}

void pull(engine::Vec2 from, engine::Vec2 to, int steps)
{
    touch(engine::TouchPhase::Began, from);
    // Counting from 1 avoids repeating `from` and ends exactly on `to`: 4 steps from x = 0 to 100
    // touch 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) {
        GameTest::frames(1);
        touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
    }
}

void drop(engine::Vec2 at)
{
    // This frame lets the game act on the last move before the finger lifts.
    GameTest::frames(1);
    touch(engine::TouchPhase::Ended, at);
}

void drag(engine::Vec2 from, engine::Vec2 to, int steps)
{
    pull(from, to, steps);
    drop(to);
}

void pressBackKey()
{
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::Back, false);
}
