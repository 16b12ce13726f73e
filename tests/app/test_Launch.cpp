/*
 * Checks how Launch turns LaunchOptions into an application, a script and a seeded random
 * generator. The calls go in the order a launch needs: makeApplication first, and loadScript once
 * that has succeeded. The seeding test compares numbers drawn from the engine's shared generator,
 * which keeps its state between Launch objects.
 */
#include "app/Launch.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

LaunchOptions optionsFor(const std::string& scene, const std::string& start, bool demo)
{
    LaunchOptions options;
    options.sceneName = scene;
    options.startScreen = start;
    options.demo = demo;
    return options;
}

} // namespace

// Both programs pick the application and its script through this, so the browser's gets the same
// errors and the same built-in demos as the desktop's.
TEST(Launch, PicksTheApplicationAndTheScriptItPlays)
{
    // One launch to try: an empty error means makeApplication must succeed, otherwise it holds the
    // start of the message expected.
    struct Case {
        LaunchOptions options;
        std::string error; // empty: it launches
        bool scripted;
    };
    const Case cases[] = {
        {optionsFor("", "", false), "", false},
        {optionsFor("", "", true), "", true},
        {optionsFor("engine-test", "", true), "", true},
        {optionsFor("", "NoSuchLayer", false), "--start: there is no screen of the game named 'NoSuchLayer'", false},
        {optionsFor("no-such-scene", "", false), "there is no built-in test scene named 'no-such-scene'", false},
    };
    for (const Case& c : cases) {
        Launch launch(c.options);
        std::string error;
        const bool made = launch.makeApplication(error);
        EXPECT_EQ(made, c.error.empty()) << error;
        if (!made) {
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test and the message may go on after the expected text.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
            continue;
        }
        ASSERT_TRUE(launch.loadScript(error)) << error;
        EXPECT_EQ(launch.isScripted(), c.scripted) << c.options.sceneName;
        EXPECT_EQ(launch.getCommands().empty(), !c.options.demo) << "the demo is built in";
        EXPECT_TRUE(launch.describeStartError().empty());
    }
}

TEST(Launch, TheSeedGivenOrTheMonkeysRepeatsTheRun)
{
    auto drawsAfterSeeding = [](LaunchOptions options) {
        // The temporary Launch is gone before the draws, so the seed has to live in the generator.
        // The braces fix the order of the two draws from left to right.
        Launch(std::move(options)).seedRandomGenerators();
        return std::vector<int>{engine::Random::nextInt(0, 999), engine::Random::nextInt(0, 999)};
    };
    // The expected pair uses up the first two numbers of seed 42, so a launch that failed to seed
    // would go on with later numbers instead of repeating them.
    engine::Random::seed(42);
    const std::vector<int> expected{engine::Random::nextInt(0, 999), engine::Random::nextInt(0, 999)};
    LaunchOptions seeded;
    seeded.seed = 42;
    LaunchOptions monkey;
    monkey.monkey = 42;
    EXPECT_EQ(drawsAfterSeeding(seeded), expected);
    EXPECT_EQ(drawsAfterSeeding(monkey), expected);
}
