/*
 * Checks that a Runtime owns a full set of services and that the newest one alive is what
 * current() and the getInstance() shims answer with. Runtimes are made in nested blocks, so
 * leaving a block destroys one and makes the one before it current again. Other tests check that
 * nothing leaks from one runtime into the next and that a node stays with the runtime it was made
 * in. The last test reads the engine's sources as text to keep getInstance() calls out of them.
 */
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Launcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeState.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/timing/ActionManager.h"
#include "engine/timing/Scheduler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::string gameTitle = "first";
// Ties the global to the life of runtimes: a value changed under one is back at "first" under the
// next. It has to stand after gameTitle, since globals in one file are initialised in order.
const RuntimeState gameTitleState(gameTitle);

// Writes a line to the log when destroyed, which makes the moment and the number of destructions
// visible. It keeps a reference, so the log must outlive it.
struct Counted {
    explicit Counted(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~Counted() { log.push_back(name + " destroyed"); }
    std::vector<std::string>& log;
    std::string name;
};

TEST(Runtime, TheNewestIsCurrentAndTheShimsServeIt)
{
    // A runtime is already current before this test makes its own, and it must be current again
    // once the inner one is gone.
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
        EXPECT_EQ(Launcher::getInstance(), &inner.launcher());
        EXPECT_NE(&inner.director(), &outer.director());
    }
    EXPECT_EQ(&Runtime::current(), &outer);
}

TEST(Runtime, StartsFreshAndTakesItsScenesAndObjectsAlong)
{
    // Declared outside the block because the Counted object writes to it while the first runtime
    // is being destroyed.
    std::vector<std::string> log;
    {
        Runtime first;
        first.files().addSearchPath("somewhere/");
        // The address of the log serves as the timer's target, and the second scheduler is asked
        // about the same target and key below.
        first.scheduler().schedule([](float) {}, &log, "tick", 0, Scheduler::kRepeatForever, 0, false);
        first.director().runWithScene(Scene::create());
        // single makes one object per type on the first request and keeps it. The later request
        // for Counted gets the older object and its factory is not run, so the log must end with
        // exactly one line.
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
    // A 1 here would mean that the first runtime's int had survived it.
    EXPECT_EQ(second.single<int>([] { return new int(2); }), 2);
    EXPECT_EQ(gameTitle, "first");
}

// A node runs its actions and callbacks in the runtime it was made in, whichever is current later.
TEST(Runtime, ANodeKeepsTheRuntimeItWasMadeIn)
{
    Runtime made;
    // Made while `made` is current and before `later` exists. Being declared after `made`, this
    // reference is also dropped before that runtime is destroyed.
    RefPtr<Node> node(Node::create());
    {
        Runtime later;
        // `later` is current now, so an action or timer that looked up the current runtime would
        // land there and fail the counts below.
        node->runAction(DelayTime::create(1.0f));
        node->scheduleOnce([](float) {}, 1.0f, "soon");
        // The cast makes both sides pointers to the NodeServices part of the runtime, so the same
        // addresses are compared.
        EXPECT_EQ(&node->getServices(), static_cast<NodeServices*>(&made));
        EXPECT_EQ(made.actionManager().getNumberOfRunningActionsInTarget(node.get()), 1u);
        EXPECT_TRUE(made.scheduler().isScheduled("soon", node.get()));
        EXPECT_EQ(later.actionManager().getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(later.scheduler().isScheduled("soon", node.get()));
    }
}

// The engine reaches its services through what it was handed; getInstance() is the game's. Only the
// shims define one, and a declaration or definition of one is not a call.
TEST(Runtime, TheEngineCallsNoGetInstance)
{
    const std::regex call(R"(\bgetInstance\(\))");
    // The first form is an indented static declaration ending in a semicolon; the second is a
    // definition's head, starting in column one and ending right after the parentheses. "Director*
    // Director::getInstance()" passes, while an indented "Director::getInstance()->mainLoop(dt);"
    // is reported.
    const std::regex declarationOrDefinition(R"(^\s*static\s.*getInstance\(\);|^\S.*::getInstance\(\)$)");
    const std::filesystem::path engine = std::filesystem::path(VELLUTO_SOURCE_DIR) / "engine";
    std::vector<std::string> calls;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
            entry.path().filename() == "RuntimeShims.cpp")
            continue;
        std::ifstream file(entry.path());
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            // Text after // is cut off, so a comment may mention getInstance(). Without one, find
            // gives npos and the whole line is kept.
            const std::string code = line.substr(0, line.find("//"));
            if (std::regex_search(code, call) && !std::regex_search(code, declarationOrDefinition))
                calls.push_back(std::filesystem::relative(entry.path(), engine).string() + ":" +
                                std::to_string(number));
        }
    }
    // Comparing the list itself, rather than its size, makes a failure print each offending path
    // and line number.
    EXPECT_EQ(calls, std::vector<std::string>{});
}

} // namespace
