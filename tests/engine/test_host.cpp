/*
 * Runs small applications in a headless host and checks what the game, the renderer and the
 * process show afterwards. A test makes an application, builds a host on it and calls start(),
 * which launches the application so that it gives the Director a scene; frames are stepped after
 * that. Engine objects are mostly reached through singletons such as the Director's, so they
 * belong to the runtime that is current while the host lives. Pictures are compared by capturing
 * frames to temporary files and reading them back.
 */
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/RecordingLauncher.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/ProcessMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Counts the changes instead of setting a flag, since a flag would look the same after two notices
// as after one.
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

// The host builds the runtime the game runs in from its platform's pieces; it is the current one while
// the host lives, and the one before comes back after.
TEST(HeadlessHostTest, RunsTheGameInARuntimeBuiltFromItsPlatform)
{
    // Kept as a reference so that the address can be compared, once with the host's runtime and
    // once after the host has gone.
    Runtime& before = Runtime::current();
    const std::string settingsFile = testing::TempDir() + "host-platform-settings.json";
    // The pieces are filled in before the host is built, because the runtime is checked for them
    // right after construction, before start().
    Platform platform = headlessPlatform({64, 64});
    platform.resourceRoot = VELLUTO_FIXTURES_DIR "/audio";
    platform.settingsFile = settingsFile;
    auto launcher = std::make_shared<RecordingLauncher>();
    platform.launcher = launcher;
    {
        // The application is declared first, so it is destroyed after the host that runs it. The
        // block ends both before the old runtime is looked at again.
        CountingApplication application;
        HeadlessHost host(application, platform);
        Runtime& built = Runtime::current();
        EXPECT_NE(&built, &before);
        EXPECT_EQ(built.files().getResourceRoot(), platform.resourceRoot);
        EXPECT_EQ(built.settings().getFilePath(), settingsFile);
        // Compares addresses: the runtime must use the very launcher it was given, not another of
        // the same type.
        EXPECT_EQ(&built.launcher(), launcher.get());
        ASSERT_TRUE(host.start());
        EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);
        EXPECT_STREQ(built.audio().getBackendName(), "silent");
        EXPECT_TRUE(built.audio().playMusic("tone.mp3", false)) << "found under the platform's resource root";
    }
    EXPECT_EQ(&Runtime::current(), &before);
    EXPECT_EQ(before.director().getRunningScene(), nullptr);
    std::remove(settingsFile.c_str());
}

TEST(HeadlessHostTest, BackgroundAndForegroundReachTheApplicationOncePerChangeAndHoldTheMusic)
{
    CountingApplication application;
    Platform platform = headlessPlatform({720, 1280});
    platform.resourceRoot = VELLUTO_FIXTURES_DIR "/audio";
    HeadlessHost host(application, platform);
    ASSERT_TRUE(host.start());
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->playMusic("tone.mp3", true));

    host.enterForeground(); // not in the background: nothing to do
    // The second call finds the host already in the background, so the count below must stay at 1.
    host.enterBackground();
    host.enterBackground();
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_FALSE(audio->isMusicPlaying());

    host.enterForeground();
    // A count of 1 also shows that the early call, made before the host had gone to the
    // background, was not passed on.
    EXPECT_EQ(application.foregrounds, 1);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
}

TEST(HeadlessHostTest, TimeLimitRunsAtLeastOneFrameForAnyPositiveTime)
{
    CountingApplication application;
    HeadlessHost host(application, headlessPlatform({64, 64}));
    ASSERT_TRUE(host.start());
    // A thousandth of a second is shorter than a frame and still gives one; half a second at 60
    // frames a second gives 30. Both cases use the same host, and the second expects 30 rather
    // than 31: the limit counts from the start of the run, so only 29 more frames are stepped.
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
    // Keeps a pointer to its sprite, so the test can see the game move while nothing is drawn.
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
    HeadlessHost host(application, headlessPlatform({64, 64}));
    ASSERT_TRUE(host.start());
    Renderer& renderer = Director::getInstance()->getRenderer();
    // Switched off before the first step, so a draw call counted below could only come from an
    // undrawn step.
    host.setDrawing(false);
    for (int step = 0; step < 30; ++step)
        host.step();
    EXPECT_EQ(renderer.getLastFrameCost().drawCalls, 0u);
    // Thirty steps of a sixtieth are half a second, and 90 degrees a second makes that 45. One
    // step turns 1.5 degrees, so the tolerance allows for one step more or less.
    EXPECT_NEAR(application.sprite->getRotation(), 45.0f, 2.0f);
    const std::string shot = testing::TempDir() + "undrawn-host-shot.png";
    std::string error;
    // Drawing is still off here: the capture has to draw by itself, which the draw calls counted
    // next confirm.
    ASSERT_TRUE(host.captureFrame(shot, error)) << error;
    EXPECT_GT(renderer.getLastFrameCost().drawCalls, 0u);
    std::remove(shot.c_str());
    host.setDrawing(true);
    host.step();
    EXPECT_GT(renderer.getLastFrameCost().drawCalls, 0u);
}

namespace {

// A picture file (a block inside a transparent border), a picture made from pixels and a colour layer.
class PicturesApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        std::vector<uint8_t> block(24 * 24 * 4, 0);
        std::vector<uint8_t> ramp(16 * 16 * 4, 255);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // Four bytes a pixel, row by row: x = 6, y = 4 starts at byte (4 * 24 + 6) * 4 =
                // 408.
                uint8_t* pixel = &block[size_t(y * 24 + x) * 4];
                if (x >= 6 && x < 18 && y >= 4 && y < 20)
                    pixel[0] = uint8_t(x * 10), pixel[1] = 180, pixel[2] = uint8_t(y * 10), pixel[3] = 230;
            }
        // The index ends at 255, so it fits the red byte without wrapping; the other channels stay
        // at 255.
        for (int i = 0; i < 16 * 16; ++i)
            ramp[size_t(i) * 4] = uint8_t(i);
        Image file;
        file.initWithRGBA(24, 24, block.data());
        // Written before the sprite below asks for it by name, with the resource root pointed at
        // the same folder.
        file.saveToFile(testing::TempDir() + "context-loss-block.png");
        FileUtils::getInstance()->setResourceRoot(testing::TempDir());

        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(40, 60, 200, 255), 64, 28));
        Sprite* picture = Sprite::create("context-loss-block.png");
        picture->setPosition(20, 40);
        picture->setScale(1.5f);
        scene->addChild(picture);
        Sprite* made = Sprite::createWithTexture(Texture2D::createWithRGBA(ramp.data(), 16, 16));
        made->setPosition(48, 16);
        made->setRotation(20);
        scene->addChild(made);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
};

// Uses EXPECT because a gtest ASSERT cannot return from a function with a result. The picture is
// loaded before its file is removed, and the caller must retain it if it is to outlast the next
// step.
Image* captured(HeadlessHost& host, const std::string& name)
{
    const std::string path = testing::TempDir() + name;
    std::string error;
    EXPECT_TRUE(host.captureFrame(path, error)) << error;
    Image* image = Image::create();
    EXPECT_TRUE(image->initWithFile(path));
    std::remove(path.c_str());
    return image;
}

} // namespace

// Every GL object goes with a lost context; the renderer makes its own again, and the textures upload
// again from their file and their kept pixels, so the next frame is the same picture.
TEST(HeadlessHostTest, AfterALostContextTheNextFrameDrawsTheSamePicture)
{
    PicturesApplication application;
    HeadlessHost host(application, headlessPlatform({64, 64}));
    ASSERT_TRUE(host.start());
    host.step();
    // Kept beyond the frame, whose end drains the autorelease pool.
    RefPtr<Image> before = captured(host, "before-loss.png");
    const uint64_t uploads = Texture2D::getUploads().textures;

    ASSERT_TRUE(host.loseAndRestoreContext());
    host.step();
    RefPtr<Image> after = captured(host, "after-loss.png");
    // At least two, one for the picture from the file and one for the picture from pixels; further
    // uploads are allowed.
    EXPECT_GE(Texture2D::getUploads().textures, uploads + 2);
    // The comparison below reads as many bytes from the second picture as the first one has, so
    // the sizes must match first.
    ASSERT_EQ(before->dataSize(), after->dataSize());
    EXPECT_TRUE(std::equal(before->data(), before->data() + before->dataSize(), after->data()));
    // Not a blank frame twice over: the layer and the pictures are there.
    size_t layer = 0, pictures = 0;
    for (size_t i = 0; i < after->dataSize(); i += 4) {
        const uint8_t* pixel = after->data() + i;
        // Each comparison adds 0 or 1. The layer covers at most 64 * 28 = 1792 pixels, some of
        // them hidden by the pictures.
        layer += pixel[0] == 40 && pixel[1] == 60 && pixel[2] == 200;
        // The bare layer has a green of 60 and is not counted here; the pictures were made with
        // greens of 180 and 255.
        pictures += pixel[1] > 120;
    }
    EXPECT_GT(layer, 500u);
    EXPECT_GT(pictures, 200u);
    std::remove((testing::TempDir() + "context-loss-block.png").c_str());
}

namespace {

using processmemory::heldKilobytes;

// A few hundred turning sprites: every frame uploads new vertices for the driver to execute.
class SpinningSpritesApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        const std::vector<uint8_t> white(16 * 16 * 4, 255);
        // One texture serves the whole crowd, so the sprites add vertices rather than pictures.
        Texture2D* texture = Texture2D::createWithRGBA(white.data(), 16, 16);
        Scene* scene = Scene::create();
        for (int index = 0; index < 400; ++index) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            // Twenty columns 36 apart and twenty rows 64 apart spread over 720 x 1280: index 45 is
            // column 5, row 2, at (180, 128).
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
    SpinningSpritesApplication application;
    HeadlessHost host(application, headlessPlatform({720, 1280}));
    ASSERT_TRUE(host.start());
    // The first two seconds let caches and pools fill, so that their growth is not taken for a
    // leak.
    host.setTimeLimit(2.0);
    host.run();
    const long warm = heldKilobytes();
    // 20 more seconds: without the driver executing the queued frames this grows by 45 MB or more
    // (90 MB of allocations under the sanitizer).
    host.setTimeLimit(22.0);
    host.run();
    const long after = heldKilobytes();
    // A reading of zero would make the difference below meaningless.
    ASSERT_GT(warm, 0);
    // The bound is 16 MiB in KiB: room for ordinary noise, yet well below the growth named above.
    EXPECT_LT(after - warm, 16 * 1024) << "held " << warm << " KiB after 2 s, " << after << " KiB after 22 s";
}
