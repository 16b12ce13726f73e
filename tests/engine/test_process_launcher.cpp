/*
 * Checks how requests to open pages, files, folders and mail turn into program runs: first the
 * argument lists alone, then real processes. A started program runs on its own, so the tests learn
 * what it did from a file it leaves in a scratch folder.
 */
#include "engine/platform/sdl/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Launcher;
using engine::ProcessLauncher;

namespace {

// Looks every 10 ms, up to 500 times, so a program that never writes costs about 5 s. The last
// look also catches a file that arrived during the final sleep.
bool waitForFile(const fs::path& path)
{
    for (int wait = 0; wait < 500 && !fs::exists(path); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path);
}

// Emptied first, so a file left by an earlier run can't pass for a new result.
fs::path scratchFolder(const std::string& name)
{
    const fs::path folder = fs::path(testing::TempDir()) / ("process-launcher-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

} // namespace

TEST(ProcessLauncher, EachRequestIsOneProgramWithItsFieldsAsSeparateArguments)
{
    using Arguments = std::vector<std::string>;
    const ProcessLauncher desktop;
    const struct {
        Launcher::Request request;
        Arguments command;
    } cases[] = {
        {Launcher::Request::webPage("https://example.org/p?a=1;b"), {"xdg-open", "https://example.org/p?a=1;b"}},
        {Launcher::Request::file("/usr/share/velluto/pages/privacy.html"),
         {"xdg-open", "/usr/share/velluto/pages/privacy.html"}},
        {Launcher::Request::folder("/home/a b/Pictures/Velluto"), {"xdg-open", "/home/a b/Pictures/Velluto"}},
        {Launcher::Request::mail("Velluto", "it's $(sparkly)", "/tmp/share 1.png"),
         {"xdg-email", "--subject", "Velluto", "--body", "it's $(sparkly)", "--attach", "/tmp/share 1.png"}},
    };
    // Only builds the commands and starts nothing. Spaces, `;` and `$(...)` must each stay inside
    // their one argument.
    for (const auto& c : cases)
        EXPECT_EQ(desktop.commandFor(c.request), c.command) << c.request.describe();
}

TEST(ProcessLauncher, StartsTheProgramWithTheTargetAsGivenAndRefusesWhatCannotRun)
{
    const fs::path scratch = scratchFolder("runs");
    // A shell would split this name at the space and the semicolon; the marker appears only if
    // `touch` gets it whole.
    const fs::path marker = scratch / "a b;c";
    ProcessLauncher touching("touch");
    EXPECT_TRUE(touching.open(Launcher::Request::file(marker.string())));
    EXPECT_TRUE(waitForFile(marker));
    EXPECT_FALSE(touching.open(Launcher::Request::file("")));
    EXPECT_FALSE(ProcessLauncher("velluto-no-such-program").open(Launcher::Request::webPage("https://example.org/")));
    fs::remove_all(scratch);
}

TEST(ProcessLauncher, StartedProgramsInheritNoneOfTheGamesFiles)
{
    const fs::path scratch = scratchFolder("files");
    // Opened as a library might open the music it plays: without close-on-exec.
    const int open = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(open, 0);
    const fs::path opener = scratch / "opener";
    // The script looks for the descriptor's number among its own open files. It writes under
    // another name and then renames, so the wait never sees a half-written answer.
    std::ofstream(opener) << "#!/bin/sh\nif [ -e /proc/$$/fd/" << open
                          << " ]; then echo inherited; else echo closed; fi > \"$1.part\" && mv \"$1.part\" \"$1\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const fs::path answer = scratch / "answer";
    // The descriptor must still be open at this point, or the script would report it closed
    // whatever the launcher did.
    EXPECT_TRUE(ProcessLauncher(opener.string()).open(Launcher::Request::folder(answer.string())));
    ::close(open);
    ASSERT_TRUE(waitForFile(answer));
    std::ifstream told(answer);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(told), {}), "closed\n");
    fs::remove_all(scratch);
}
