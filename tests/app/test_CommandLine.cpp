/*
 * Feeds argument lists straight to CommandLine::parse, with no program name in front, and checks
 * either the LaunchOptions it filled in or that it returned false. Where several bad lists are
 * tried in a loop, the error text must also name the option under test. Each parse gets a fresh
 * LaunchOptions, so values left by one list cannot affect the next.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CommandLineTest, ChoiceTakesAnyOfTheFourOnceEach)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--choice", "garland=5,cup=-1,glitter=0"}, options, error)) << error;
    EXPECT_EQ(options.choice.glitter, 0);
    EXPECT_EQ(options.choice.garland, 5);
    EXPECT_EQ(options.choice.cup, -1);
    EXPECT_FALSE(options.choice.extras.has_value());

    // Refused are an empty list, a missing or non-numeric value, an empty item after a comma, a
    // repeated key, an unknown key and numbers out of range. The last number does not fit a signed
    // 64-bit integer, so overflow has to end in a refusal too.
    for (const char* bad : {"", "glitter", "glitter=", "glitter=x", "glitter=2,", "glitter=2,,cup=1",
                            "glitter=1,glitter=2", "sugar=1", "extras=-2", "cup=100", "cup=99999999999999999999"}) {
        SCOPED_TRACE(bad);
        LaunchOptions refused;
        EXPECT_FALSE(CommandLine::parse({"--choice", bad}, refused, error));
        EXPECT_NE(error.find("--choice"), std::string::npos) << error;
    }
}

TEST(CommandLineTest, StartNamesAScreenAndExcludesATestScene)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--start", "HomeLayer"}, options, error)) << error;
    EXPECT_EQ(options.startScreen, "HomeLayer");
    LaunchOptions both;
    EXPECT_FALSE(CommandLine::parse({"--start", "HomeLayer", "--scene", "engine-test"}, both, error));
    LaunchOptions empty;
    EXPECT_FALSE(CommandLine::parse({"--start", ""}, empty, error));
}

TEST(CommandLineTest, MonkeyTakesASeedPlaysSixtySecondsByDefaultAndNoScript)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--monkey", "7"}, options, error)) << error;
    EXPECT_EQ(options.monkey, 7u);
    // No --seconds was given, so the 60 comes from --monkey itself; the next parse shows that an
    // explicit length replaces it.
    EXPECT_DOUBLE_EQ(options.seconds, 60.0);
    LaunchOptions longer;
    ASSERT_TRUE(CommandLine::parse({"--monkey", "7", "--seconds", "600"}, longer, error)) << error;
    EXPECT_DOUBLE_EQ(longer.seconds, 600.0);
    // The first two lists have a value that is no unsigned number; the other two have a good seed
    // but add an option that brings its own script.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--monkey", "x"}, {"--monkey", "-1"}, {"--monkey", "1", "--demo"}, {"--monkey", "1", "--script", "a"}}) {
        LaunchOptions refused;
        EXPECT_FALSE(CommandLine::parse(bad, refused, error)) << bad[1];
        EXPECT_NE(error.find("--monkey"), std::string::npos) << error;
    }
}

TEST(CommandLineTest, ChildTakesASeedIsBoundedByDefaultAndPlaysNoScriptNorMonkey)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--child", "3", "--frame", "1080x1920"}, options, error)) << error;
    EXPECT_EQ(options.child, 3u);
    EXPECT_FALSE(options.monkey);
    EXPECT_DOUBLE_EQ(options.seconds, 900.0);
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--child", "x"},
                                                                              {"--child", "1", "--demo"},
                                                                              {"--child", "1", "--script", "a"},
                                                                              {"--child", "1", "--monkey", "2"}}) {
        LaunchOptions refused;
        EXPECT_FALSE(CommandLine::parse(bad, refused, error)) << bad.back();
        EXPECT_NE(error.find("--child"), std::string::npos) << error;
    }
}

TEST(CommandLineTest, StorageIsMadeAbsoluteSoNoProgramReadsItAsAnOption)
{
    const std::filesystem::path here = std::filesystem::current_path();
    struct Case {
        std::vector<std::string> arguments;
        std::filesystem::path storage;
    };
    // The value may follow as its own argument or after an equals sign, and a leading dash does
    // not turn it into an option. Relative paths are joined to the working directory and tidied,
    // so pics/../album becomes album under it, while an absolute path stays as it is.
    for (const Case& c : {Case{{"--storage", "-x"}, here / "-x"}, Case{{"--storage=pics/../album"}, here / "album"},
                          Case{{"--storage", "/srv/album"}, "/srv/album"}}) {
        SCOPED_TRACE(c.arguments.back());
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(CommandLine::parse(c.arguments, options, error)) << error;
        EXPECT_EQ(options.storageDirectory, c.storage.string());
    }
}
