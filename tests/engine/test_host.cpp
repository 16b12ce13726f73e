#include "Application.h"
#include "AudioEngine.h"
#include "Director.h"
#include "FileUtils.h"
#include "HeadlessHost.h"
#include "Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CountingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

    int backgrounds = 0;
    int foregrounds = 0;
};

} // namespace

TEST(HeadlessHostTest, BackgroundAndForegroundReachTheApplicationOncePerChangeAndHoldTheMusic)
{
    FileUtils::getInstance()->setResourceRoot(VELLUTO_FIXTURES_DIR "/audio");
    CountingApplication application;
    HeadlessHost host(application, {720, 1280});
    ASSERT_TRUE(host.start());
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->playMusic("tone.mp3", true));

    host.enterForeground(); // not in the background: nothing to do
    host.enterBackground();
    host.enterBackground();
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_FALSE(audio->isMusicPlaying());

    host.enterForeground();
    EXPECT_EQ(application.foregrounds, 1);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
}
