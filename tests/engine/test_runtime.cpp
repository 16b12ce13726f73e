#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/timing/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::string gameTitle = "first";
const RuntimeState gameTitleState(gameTitle);

struct Counted {
    explicit Counted(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~Counted() { log.push_back(name + " destroyed"); }
    std::vector<std::string>& log;
    std::string name;
};

TEST(Runtime, TheNewestIsCurrentAndTheShimsServeIt)
{
    Runtime& outer = Runtime::current();
    {
        Runtime inner;
        EXPECT_EQ(&Runtime::current(), &inner);
        EXPECT_EQ(Director::getInstance(), &inner.director());
        EXPECT_EQ(&Director::getInstance()->getScheduler(), &inner.scheduler());
        EXPECT_EQ(FileUtils::getInstance(), &inner.files());
        EXPECT_EQ(Settings::getInstance(), &inner.settings());
        EXPECT_EQ(TextureCache::getInstance(), &inner.textures());
        EXPECT_EQ(SpriteFrameCache::getInstance(), &inner.spriteFrames());
        EXPECT_EQ(AudioEngine::getInstance(), &inner.audio());
        EXPECT_NE(&inner.director(), &outer.director());
    }
    EXPECT_EQ(&Runtime::current(), &outer);
}

TEST(Runtime, StartsFreshAndTakesItsScenesAndObjectsAlong)
{
    std::vector<std::string> log;
    {
        Runtime first;
        first.files().addSearchPath("somewhere/");
        first.scheduler().schedule([](float) {}, &log, "tick", 0, Scheduler::kRepeatForever, 0, false);
        first.director().runWithScene(Scene::create());
        first.single<Counted>([&] { return new Counted(log, "older"); });
        first.single<int>([] { return new int(1); });
        Counted& again = first.single<Counted>([&] { return new Counted(log, "unused"); });
        EXPECT_EQ(again.name, "older");
        gameTitle = "changed";
    }
    EXPECT_EQ(log, std::vector<std::string>{"older destroyed"});

    Runtime second;
    EXPECT_TRUE(second.files().getSearchPaths().empty());
    EXPECT_FALSE(second.scheduler().isScheduled("tick", &log));
    EXPECT_EQ(second.director().getRunningScene(), nullptr);
    EXPECT_EQ(second.single<int>([] { return new int(2); }), 2);
    EXPECT_EQ(gameTitle, "first");
}

} // namespace
