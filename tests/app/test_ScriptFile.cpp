/*
 * Checks loading a script from disk: a good file yields its commands, and a path that cannot serve
 * as a script yields false plus a message with the reason. The fixture gives each test a temporary
 * folder to write its files in and deletes it afterwards.
 */
#include "app/ScriptFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("velluto-script-file-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path write(const std::string& name, const std::string& text)
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed back.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }

    fs::path folder;
};

TEST_F(ScriptFileTest, ARegularFileWithCommandsLoads)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptFile::load(write("ok.script", "# a test\nwait 1\necho done\n").string(), commands, error))
        << error;
    EXPECT_EQ(commands.size(), 2u);
}

// Each of these would otherwise run nothing and pass, or read without end.
TEST_F(ScriptFileTest, WhatIsNoScriptIsRefusedWithItsReason)
{
    // One byte over the limit. A file of newlines holds no command either, so the expected message
    // also shows that the size is what gets reported.
    const std::string tooLarge(ScriptFile::kMaxBytes + 1, '\n');
    struct Case {
        std::string path;
        const char* mentions;
    };
    const Case cases[] = {
        {folder.string(), "it is a folder"},
        {"/dev/zero", "it is not a regular file"},
        {(folder / "missing.script").string(), "No such file"},
        {write("large.script", tooLarge).string(), "larger than 1 MiB"},
        {write("empty.script", "").string(), "holds no command"},
        {write("comments.script", "# only\n\n   # notes\n").string(), "holds no command"},
        {write("bad.script", "wait 1\nwait 1e9\n").string(), "bad.script:2: '1e9' is out of range"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ScriptFile::load(c.path, commands, error)) << c.path;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.path << " -> " << error;
    }
}

} // namespace
