#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

TEST(HeadlessHostTest, TimeLimitRunsAtLeastOneFrameForAnyPositiveTime)
{
    CountingApplication application;
    HeadlessHost host(application, {64, 64});
    ASSERT_TRUE(host.start());
    for (auto [seconds, frames] : {std::pair{0.001, 1u}, std::pair{0.5, 30u}}) {
        host.setTimeLimit(seconds);
        // Stepped by hand, so a limit read as "none" fails instead of running for ever.
        for (int step = 0; step < 100 && host.canStep(); ++step)
            host.step();
        EXPECT_EQ(host.getFramesRun(), frames) << seconds;
    }
}

TEST(HeadlessHostTest, UndrawnFramesStillRunTheGameAndACaptureDrawsItsFrame)
{
    class OneSprite : public Application {
    public:
        bool applicationDidFinishLaunching() override
        {
            const std::vector<uint8_t> white(16 * 16 * 4, 255);
            sprite = Sprite::createWithTexture(Texture2D::createWithRGBA(white.data(), 16, 16));
            sprite->setPosition(32, 32);
            sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
            Scene* scene = Scene::create();
            scene->addChild(sprite);
            Director::getInstance()->runWithScene(scene);
            return true;
        }
        Sprite* sprite = nullptr;
    } application;
    HeadlessHost host(application, {64, 64});
    ASSERT_TRUE(host.start());
    Renderer& renderer = Director::getInstance()->getRenderer();
    host.setDrawing(false);
    for (int step = 0; step < 30; ++step)
        host.step();
    EXPECT_EQ(renderer.getLastFrameCost().drawCalls, 0u);
    EXPECT_NEAR(application.sprite->getRotation(), 45.0f, 2.0f);
    const std::string shot = testing::TempDir() + "undrawn-host-shot.png";
    std::string error;
    ASSERT_TRUE(host.captureFrame(shot, error)) << error;
    EXPECT_GT(renderer.getLastFrameCost().drawCalls, 0u);
    std::remove(shot.c_str());
    host.setDrawing(true);
    host.step();
    EXPECT_GT(renderer.getLastFrameCost().drawCalls, 0u);
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Resident memory of this process in KiB, from /proc.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// A few hundred turning sprites: every frame uploads new vertices for the driver to execute.
class SpinningSpritesApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        const std::vector<uint8_t> white(16 * 16 * 4, 255);
        Texture2D* texture = Texture2D::createWithRGBA(white.data(), 16, 16);
        Scene* scene = Scene::create();
        for (int index = 0; index < 400; ++index) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(float(index % 20) * 36.0f, float(index / 20) * 64.0f);
            sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
            scene->addChild(sprite);
        }
        Director::getInstance()->runWithScene(scene);
        return true;
    }
};

} // namespace

TEST(HeadlessHostTest, MemoryStaysFlatOverALongRun)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's quarantine keeps freed memory resident";
    SpinningSpritesApplication application;
    HeadlessHost host(application, {720, 1280});
    ASSERT_TRUE(host.start());
    host.setTimeLimit(2.0);
    host.run();
    const long warm = residentKilobytes();
    // 20 more seconds: without the driver executing the queued frames this grows by about 45 MB.
    host.setTimeLimit(22.0);
    host.run();
    const long after = residentKilobytes();
    ASSERT_GT(warm, 0);
    EXPECT_LT(after - warm, 16 * 1024) << "resident " << warm << " KiB after 2 s, " << after << " KiB after 22 s";
}
