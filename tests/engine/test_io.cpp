/*
 * Checks file lookup, reading and writing, the settings file and the user's folders against real
 * files in a temporary folder. Each test gets a new folder from the fixture, fills it with put(),
 * points the shared FileUtils or Settings object at it and compares both the answers and what is
 * left on disk. Setting the settings path again makes the file be read anew, which is how the
 * tests tell a saved value from one held in memory. As those objects outlive a test, TearDown
 * resets them before it deletes the folder.
 */
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/io/UserDirectories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; string
    // literals do.
    ScopedEnv(const char* name, const std::string& value) : _name(name)
    {
        // Copied into a string before the variable is changed, because what getenv points to may
        // not survive setenv.
        if (const char* old = std::getenv(name))
            _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        // An unset variable is unset again rather than left empty. Objects for the same variable
        // may be nested: they are destroyed in reverse order, so the outer one restores last.
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class IoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        // The process id keeps runs side by side apart, and the counter keeps apart the tests of
        // one process.
        dir = fs::temp_directory_path() / ("velluto-io-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // A run that was killed may have left the folder of a process with the same id.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The folder goes last, after the shared objects have stopped pointing into it.
    void TearDown() override
    {
        files->setSearchPaths({});
        files->setResourceRoot("");
        files->setWritablePath("");
        Settings::getInstance()->setFilePath("");
        fs::remove_all(dir);
    }
    // Makes the parent folders and replaces a file already there. The stream is a temporary,
    // closed at the end of its statement, so the file is complete on return.
    void put(const fs::path& relative, const std::string& text)
    {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
    // The order of a directory listing is unspecified, so the tests compare this only with lists
    // of a single name.
    std::vector<std::string> namesIn(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // A file that cannot be opened reads as an empty string.
    static std::string read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The broken settings files kept beside settings.json.
    std::vector<fs::path> brokenFiles(std::optional<fs::path> folder = std::nullopt) const
    {
        std::vector<fs::path> found;
        // Without a folder the test's own is searched. The match is on the start of the name, so a
        // copy the user named that way is found too.
        for (const auto& entry : fs::directory_iterator(folder.value_or(dir)))
            if (entry.path().filename().string().starts_with("settings.json.broken"))
                found.push_back(entry.path());
        return found;
    }
    // A multiset, since the listing has no fixed order and two copies with the same content must
    // count as two.
    std::multiset<std::string> brokenContents() const
    {
        std::multiset<std::string> contents;
        for (const fs::path& file : brokenFiles())
            contents.insert(read(file));
        return contents;
    }

    FileUtils* files = FileUtils::getInstance();
    fs::path dir;
};

} // namespace

// --- finding files --------------------------------------------------------------------------

TEST_F(IoTest, SearchPathsAreTriedInOrderThenTheRoot)
{
    put("res/first/a.png", "a1");
    put("res/second/a.png", "a2");
    put("res/second/b.png", "b2");
    put("res/b.png", "b-root");
    put("res/c.png", "c-root");
    put("elsewhere/e.png", "e");
    fs::create_directories(dir / "res/first/d.png"); // a folder is not a file
    files->setResourceRoot((dir / "res").string());
    // Three forms of path: with a closing slash, without one, and absolute, which must not be put
    // under the root. So b.png, absent from the first, is found in the second before the root's
    // copy is reached.
    files->setSearchPaths({"first/", "second", (dir / "elsewhere").string()});

    struct Case {
        const char* name;
        std::string found; // relative to the test folder, empty when none
    };
    for (const Case& c :
         {Case{"a.png", "res/first/a.png"}, Case{"b.png", "res/second/b.png"}, Case{"c.png", "res/c.png"},
          Case{"e.png", "elsewhere/e.png"}, Case{"d.png", ""}, Case{"missing.png", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.name);
        // An empty name in the table stands for no match and is compared with an empty result;
        // joining it to the folder would give the folder itself.
        EXPECT_EQ(files->fullPathForFilename(c.name), c.found.empty() ? "" : (dir / c.found).string());
        EXPECT_EQ(files->isFileExist(c.name), !c.found.empty());
    }

    const std::string absolute = (dir / "res/c.png").string();
    EXPECT_EQ(files->fullPathForFilename(absolute), absolute) << "absolute names are not looked up";
    // An absolute name gets through only if the file exists.
    EXPECT_EQ(files->fullPathForFilename((dir / "res/none.png").string()), "");

    files->setSearchPaths({"second"});
    EXPECT_EQ(files->fullPathForFilename("a.png"), (dir / "res/second/a.png").string()) << "the list is replaced";
    // Put in front, the new path wins: a.png is in both folders and now comes from first.
    files->addSearchPath("first", /*front=*/true);
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(files->fullPathForFilename("a.png"), (dir / "res/first/a.png").string());
}

TEST_F(IoTest, ReadsWholeFilesAndFolders)
{
    // The length is given because the data holds a zero byte: without it the string would end
    // after four bytes instead of seven.
    const std::string binary("\x89PNG\0\r\n", 7);
    put("res/ios/pic.png", binary);
    put("res/empty.txt", "");
    files->setResourceRoot((dir / "res").string());
    files->setSearchPaths({"ios/"});

    EXPECT_EQ(files->getStringFromFile("pic.png"), binary);
    EXPECT_EQ(files->getDataFromFile("pic.png"), std::vector<uint8_t>(binary.begin(), binary.end()));
    EXPECT_EQ(files->getStringFromFile("missing.png"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.png").empty());
    // A missing file and an empty one both read as an empty string; only this call tells them
    // apart.
    EXPECT_TRUE(files->isFileExist("empty.txt"));
    EXPECT_EQ(files->getStringFromFile("empty.txt"), "");

    EXPECT_TRUE(files->isDirectoryExist("ios"));
    EXPECT_TRUE(files->isDirectoryExist(dir.string()));
    EXPECT_FALSE(files->isDirectoryExist("pic.png"));
    EXPECT_FALSE(files->isDirectoryExist("none"));
}

// A host bringing the rest of the tree later: the calls that wait run in order once it has come,
// the wait is shown once however many wait, and a whole tree runs a call at once.
TEST_F(IoTest, CallsWaitingForTheRestOfTheTreeRunWhenItArrives)
{
    std::vector<std::string> seen;
    files->whenResourcesArrived([&] { seen.push_back("at once"); });
    // From here on calls are held back. This callback must run once for the two calls that follow,
    // not once for each.
    files->setResourcesArriving([&] { seen.push_back("wait shown"); });
    files->whenResourcesArrived([&] { seen.push_back("first"); });
    files->whenResourcesArrived([&] { seen.push_back("second"); });
    EXPECT_TRUE(files->areResourcesArriving());
    EXPECT_EQ(seen, (std::vector<std::string>{"at once", "wait shown"}));
    files->resourcesArrived();
    // The arrival has ended the wait, so this call runs at once, behind the two that were held.
    files->whenResourcesArrived([&] { seen.push_back("after"); });
    EXPECT_FALSE(files->areResourcesArriving());
    EXPECT_EQ(seen, (std::vector<std::string>{"at once", "wait shown", "first", "second", "after"}));
}

// --- writing files --------------------------------------------------------------------------

TEST_F(IoTest, WritesReplaceTheFileWholeAndLeaveNoTemporaryFile)
{
    const std::string path = (dir / "out.txt").string();
    ASSERT_TRUE(files->writeStringToFile("old content", path));
    // Shorter than the old text, 5 bytes against 11, so a tail left over from it would show. The
    // zero byte checks that data is not cut like a C string.
    ASSERT_TRUE(files->writeDataToFile({'n', 'e', 'w', 0, 1}, path));
    EXPECT_EQ(files->getDataFromFile(path), (std::vector<uint8_t>{'n', 'e', 'w', 0, 1}));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"out.txt"});
}

TEST_F(IoTest, AFailedWriteIsReportedAndLeavesNothingBehind)
{
    // Made before both cases, so the folder's listing is the same one name after either failure.
    fs::create_directories(dir / "taken");
    struct Case {
        const char* name;
        fs::path path;
    };
    for (const Case& c :
         {Case{"missing folder", dir / "no/such/folder/out.txt"}, Case{"a folder in the way", dir / "taken"}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(files->writeStringToFile("text", c.path.string()));
        // The log must name the path that failed, not merely say that a write did.
        EXPECT_TRUE(log.contains(c.path.string()));
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"taken"});
    }
}

TEST_F(IoTest, CreatesFoldersRecursivelyNeverWritableByOthers)
{
    const fs::path nested = dir / "a/b/c";
    // With the mask at 0 nothing is filtered out, so the permissions seen are those the call
    // itself asks for. The old mask is restored before the first assertion, which could otherwise
    // leave the test with the mask still open for later ones.
    mode_t oldMask = umask(0);
    bool created = files->createDirectory(nested.string());
    umask(oldMask);
    ASSERT_TRUE(created);
    // Checks each new level, as the parents could be made with other permissions than the last
    // folder.
    for (const fs::path& folder : {dir / "a", dir / "a/b", nested}) {
        SCOPED_TRACE(folder.string());
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::others_write, fs::perms::none);
        EXPECT_NE(fs::status(folder).permissions() & fs::perms::owner_write, fs::perms::none);
    }
    EXPECT_TRUE(files->createDirectory(nested.string() + "/")) << "an existing folder is fine";

    // A plain file stands where a parent folder is needed, so the folder cannot be made and the
    // log must say where.
    put("file", "x");
    LogCapture log;
    EXPECT_FALSE(files->createDirectory((dir / "file/sub").string()));
    EXPECT_TRUE(log.contains("file"));
}

TEST_F(IoTest, RemovesFilesOnly)
{
    put("gone.txt", "x");
    fs::create_directories(dir / "folder");
    EXPECT_TRUE(files->removeFile((dir / "gone.txt").string()));
    EXPECT_FALSE(files->removeFile((dir / "gone.txt").string()));
    // Refused even though the folder is empty and could be deleted.
    EXPECT_FALSE(files->removeFile((dir / "folder").string()));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(IoTest, TheWritablePathIsAPerUserFolder)
{
    {
        ScopedEnv data("XDG_DATA_HOME", (dir / "data").string());
        EXPECT_EQ(files->getWritablePath(), (dir / "data/velluto").string() + "/");
        // Asking for the path has also created the folder.
        EXPECT_TRUE(fs::is_directory(dir / "data/velluto"));
    }
    {
        ScopedEnv home("HOME", (dir / "home").string());
        // A relative value is passed over and the default below the home folder is used, although
        // the variable is set.
        ScopedEnv relative("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(files->getWritablePath(), (dir / "home/.local/share/velluto").string() + "/");
    }
    files->setWritablePath((dir / "chosen").string());
    // A chosen path gets its closing slash as well, so callers can append a file name directly.
    EXPECT_EQ(files->getWritablePath(), (dir / "chosen").string() + "/");
}

// --- settings -------------------------------------------------------------------------------

TEST_F(IoTest, SettingsRoundTripThroughTheFile)
{
    Settings* settings = Settings::getInstance();
    const std::string path = (dir / "config/settings.json").string();
    settings->setFilePath(path);
    settings->setBoolForKey("bool", true);
    settings->setIntegerForKey("int", -42);
    settings->setFloatForKey("game_music", 0.8f);
    settings->setDoubleForKey("double", 0.1);
    settings->setStringForKey("string", "caf\xc3\xa9");
    // The setters have written the file without a flush, made its folder first and left no
    // temporary file beside it.
    EXPECT_EQ(namesIn(dir / "config"), std::vector<std::string>{"settings.json"});

    settings->setFilePath(path); // read back from the file
    EXPECT_TRUE(settings->getBoolForKey("bool"));
    EXPECT_EQ(settings->getIntegerForKey("int"), -42);
    // The default differs from the stored value, so a lost key would show. The exact comparison
    // requires the float to survive the trip through text unchanged.
    EXPECT_EQ(settings->getFloatForKey("game_music", 1.0f), 0.8f);
    EXPECT_EQ(settings->getDoubleForKey("double"), 0.1);
    EXPECT_EQ(settings->getStringForKey("string"), "caf\xc3\xa9");

    settings->deleteValueForKey("bool");
    // Read from the file again: the deletion must have been saved, not just made in memory.
    settings->setFilePath(path);
    EXPECT_FALSE(settings->hasKey("bool"));
    EXPECT_TRUE(settings->hasKey("int"));
}

TEST_F(IoTest, SettingsFallBackToTheirDefaults)
{
    Settings* settings = Settings::getInstance();
    settings->setFilePath((dir / "settings.json").string());
    EXPECT_EQ(settings->getFloatForKey("game_sound", 1.0f), 1.0f);
    EXPECT_EQ(settings->getFloatForKey("game_music", 0.8f), 0.8f);
    EXPECT_EQ(settings->getStringForKey("missing", "fallback"), "fallback");
    EXPECT_FALSE(fs::exists(dir / "settings.json")) << "reading writes nothing";

    // Text is not parsed as a number and a number is not taken for a truth value; an integer read
    // as a double is the one conversion checked here.
    settings->setStringForKey("text", "7");
    settings->setIntegerForKey("number", 7);
    EXPECT_EQ(settings->getIntegerForKey("text", -1), -1) << "another type reads as the default";
    EXPECT_FALSE(settings->getBoolForKey("number", false));
    EXPECT_EQ(settings->getDoubleForKey("number"), 7.0) << "an integer is a number";
}

TEST_F(IoTest, ACorruptSettingsFileIsLoggedReadsAsEmptyAndTheNewestFewAreKept)
{
    Settings* settings = Settings::getInstance();
    const std::string path = (dir / "settings.json").string();
    // Broken in different ways: cut short, a list where an object is expected, nothing at all, a
    // misspelt word, and a valid object with text after it.
    const std::vector<std::string> contents = {"{\"game_sound\": 0.5", "[1, 2]", "", "nul", "{\"a\": 1} x"};
    // Shares the start of the name with the kept copies but lacks the dash after "broken", so it
    // must be neither counted nor deleted.
    put("settings.json.broken.mine", "mine");
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        put("settings.json", content);
        LogCapture log;
        settings->setFilePath(path);
        // Nothing is salvaged from a broken file: the first one holds 0.5 for this key, yet the
        // default comes back.
        EXPECT_EQ(settings->getFloatForKey("game_sound", 1.0f), 1.0f);
        EXPECT_TRUE(log.contains(path));
        EXPECT_EQ(read(dir / "settings.json"), "{}\n") << "replaced by the defaults";
        EXPECT_EQ(brokenContents().count(content), 1u) << "kept under a name of its own";
        EXPECT_TRUE(log.contains("kept as " + path + ".broken-"));
    }
    // Only the newest three stay; a copy of the user's own is not one of them.
    EXPECT_EQ(brokenContents(), (std::multiset<std::string>{"mine", contents[2], contents[3], contents[4]}));

    settings->setFloatForKey("game_sound", 0.25f);
    settings->setFilePath(path);
    EXPECT_EQ(settings->getFloatForKey("game_sound", 1.0f), 0.25f) << "the next change writes a valid file";
}

// The settings are flat: a deep file is broken (the writer recurses, and indents each level), and
// so is one larger than any settings file.
TEST_F(IoTest, SettingsNestedDeepOrTooLargeAreBroken)
{
    // The object is the first level and the brackets are the rest: nested(3) gives {"a": [[]]}.
    auto nested = [](int levels) {
        return "{\"a\": " + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    struct Case {
        const char* name;
        std::string content;
        bool broken;
    };
    // Eight and nine levels stand on either side of the limit; the deepest case would exhaust the
    // stack of a reader or writer that recursed without one.
    for (const Case& c : {Case{"100,000 levels", nested(100000), true}, Case{"9 levels", nested(9), true},
                          Case{"8 levels", nested(8), false},
                          Case{"over 1 MB", "{\"a\": \"" + std::string(1024 * 1024, 'x') + "\"}", true}}) {
        SCOPED_TRACE(c.name);
        // Clears away the copy kept by the case before, so that the count below is this case's
        // own.
        fs::remove_all(dir);
        fs::create_directories(dir);
        put("settings.json", c.content);
        Settings* settings = Settings::getInstance();
        LogCapture log;
        settings->setFilePath((dir / "settings.json").string());
        // The key is there only if the file was accepted; a broken one reads as empty.
        EXPECT_EQ(settings->hasKey("a"), !c.broken);
        // Changing a value forces a write, which sends the accepted eight levels through the
        // writer too.
        settings->setBoolForKey("game_sound", false);
        EXPECT_EQ(brokenFiles().size(), c.broken ? 1u : 0u);
        EXPECT_LT(fs::file_size(dir / "settings.json"), 1024u) << "written back without growing";
    }
}

TEST_F(IoTest, ALinkedSettingsFileIsWrittenThrough)
{
    fs::create_directories(dir / "dotfiles");
    fs::create_directories(dir / "config");
    Settings* settings = Settings::getInstance();
    struct Case {
        const char* name;
        std::string content; // of the target; none when it does not exist yet
        bool broken;
    };
    for (const Case& c : {Case{"a target", "{\"game_music\": 0.5}", false}, Case{"no target yet", "", false},
                          Case{"a broken target", "{", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "dotfiles/settings.json");
        // Removes the link itself, not what it points to. On the first round there is nothing to
        // remove, which is no error.
        fs::remove(dir / "config/settings.json");
        for (const fs::path& file : brokenFiles(dir / "dotfiles"))
            fs::remove(file);
        if (!c.content.empty())
            put("dotfiles/settings.json", c.content);
        // A relative target is resolved from the folder of the link, so it leads from config to
        // dotfiles. In the second case it points to a file that does not exist yet.
        fs::create_symlink("../dotfiles/settings.json", dir / "config/settings.json");
        LogCapture log;
        settings->setFilePath((dir / "config/settings.json").string());
        settings->setBoolForKey("game_sound", false);
        // Renaming a new file over the link's path would have replaced the link with a plain file.
        EXPECT_TRUE(fs::is_symlink(dir / "config/settings.json"));
        EXPECT_EQ(namesIn(dir / "config"), std::vector<std::string>{"settings.json"});
        // Opens the target by its own path, so the change is proved to be there and not beside the
        // link.
        settings->setFilePath((dir / "dotfiles/settings.json").string());
        EXPECT_FALSE(settings->getBoolForKey("game_sound", true)) << "the target has the change";
        // Only the first case has a stored 0.5 to keep; with no target or a broken one the default
        // 0.8 is read.
        EXPECT_EQ(settings->getFloatForKey("game_music", 0.8f), c.content.empty() || c.broken ? 0.8f : 0.5f);
        EXPECT_EQ(brokenFiles(dir / "dotfiles").size(), c.broken ? 1u : 0u) << "kept beside the target";
    }
}

// Not ours to replace: whatever is there stays, the values are the defaults, changes stay in memory.
TEST_F(IoTest, AnUnreadableSettingsFileIsLeftAsItIs)
{
    Settings* settings = Settings::getInstance();
    const fs::path path = dir / "settings.json";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Three ways of being unreadable. Opening a FIFO for reading normally waits for a writer, so a
    // reader that did not check the file's type could hang here.
    const std::vector<Case> cases = {
        {"no read permission",
         [&] {
             put("settings.json", "{\"grown_up_gate\": false}");
             fs::permissions(path, fs::perms::none);
         }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directories(path / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        // The type is tested first, so the stream is not opened on the FIFO, where it would wait.
        // If the file without permissions opens all the same, the case proves nothing and is
        // passed over.
        if (fs::is_regular_file(path) && std::ifstream(path).is_open())
            continue; // permissions do not hold for root
        // Taken before the settings touch the path, to compare type and permissions afterwards.
        const fs::file_status before = fs::symlink_status(path);
        LogCapture log;
        settings->setFilePath(path.string());
        EXPECT_TRUE(settings->getBoolForKey("grown_up_gate", true));
        EXPECT_TRUE(log.contains(path.string()));
        // The change is accepted in memory although it cannot be saved; flush() below has to
        // report that.
        settings->setBoolForKey("grown_up_gate", false);
        EXPECT_FALSE(settings->getBoolForKey("grown_up_gate", true)) << "kept for the session";
        EXPECT_FALSE(settings->flush());
        EXPECT_EQ(fs::symlink_status(path).type(), before.type());
        EXPECT_EQ(fs::symlink_status(path).permissions(), before.permissions());
        EXPECT_TRUE(brokenFiles().empty());
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"}) << "nothing written beside it";
    }
}

TEST_F(IoTest, FilesAreNeverWritableByOthersWhateverTheMask)
{
    // With no mask the files get exactly the permissions the code asks for. It is put back before
    // the assertions, one of which may end the test early.
    const mode_t oldMask = umask(0);
    Settings* settings = Settings::getInstance();
    settings->setFilePath((dir / "settings.json").string());
    settings->setBoolForKey("grown_up_gate", true);
    const bool written = files->writeStringToFile("x", (dir / "shared.txt").string());
    umask(oldMask);
    ASSERT_TRUE(written);
    // The settings are for the owner alone, while an ordinary file may be read by others but
    // written only by its owner.
    EXPECT_EQ(fs::status(dir / "settings.json").permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(dir / "shared.txt").permissions(), fs::perms(0644));
}

TEST_F(IoTest, ThePicturesFolderFollowsTheUsersDirectories)
{
    ScopedEnv home("HOME", (dir / "home").string());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    ScopedEnv pictures("XDG_PICTURES_DIR", "");
    EXPECT_EQ(UserDirectories::pictures(), dir / "home/Pictures");
    fs::create_directories(dir / "config");
    put("config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                 "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The line for the desktop is skipped, and $HOME is replaced by the home folder set above.
    EXPECT_EQ(UserDirectories::pictures(), dir / "home/Bilder");
    put("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/photos\"\n");
    EXPECT_EQ(UserDirectories::pictures(), "/srv/photos");
    // A folder named in the environment goes before the file, which still names another one.
    ScopedEnv given("XDG_PICTURES_DIR", (dir / "given").string());
    EXPECT_EQ(UserDirectories::pictures(), dir / "given");
}

TEST_F(IoTest, TheUserDirsFileIsReadAsASmallRegularFileWithItsQuoting)
{
    ScopedEnv home("HOME", (dir / "home").string());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    ScopedEnv pictures("XDG_PICTURES_DIR", "");
    fs::create_directories(dir / "config");
    const fs::path file = dir / "config/user-dirs.dirs";
    struct Case {
        const char* name;
        std::function<void()> make;
        fs::path found;
    };
    const std::vector<Case> cases = {
        {"escapes", [&] { put("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" \\$1 \\\\ok\"\n"); },
         dir / "home/My \"Best\" $1 \\ok"},
        {"the last line wins",
         [&] { put("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/old\"\nXDG_PICTURES_DIR=\"/srv/new\"\n"); },
         "/srv/new"},
        {"no closing quote", [&] { put("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/open\n"); },
         dir / "home/Pictures"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, dir / "home/Pictures"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, dir / "home/Pictures"},
        {"larger than 64 KB",
         [&] { put("config/user-dirs.dirs", std::string(64 * 1024, '#') + "\nXDG_PICTURES_DIR=\"/srv/big\"\n"); },
         dir / "home/Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A link is removed as a link, so the device behind it is untouched; a missing file on the
        // first round is no error.
        fs::remove(file);
        c.make();
        EXPECT_EQ(UserDirectories::pictures(), c.found);
    }
}

TEST_F(IoTest, SettingsLiveInTheUsersConfigFolder)
{
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    Settings* settings = Settings::getInstance();
    settings->setFilePath("");
    EXPECT_EQ(settings->getFilePath(), (dir / "config/velluto/settings.json").string());
    settings->setIntegerForKey("launches", 1);
    // The first change creates the missing folders on the way as well as the file.
    EXPECT_TRUE(fs::is_regular_file(dir / "config/velluto/settings.json"));
}
