#include "engine/io/UserDirectories.h"

#include "engine/io/FileUtils.h"

#include <cstdlib>
#include <pwd.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kApplicationFolder = "velluto";

std::filesystem::path homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    // No home at all (a bare service account): keep the files next to the process.
    return std::filesystem::current_path();
}

std::filesystem::path baseFolder(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    if (value && *value && std::filesystem::path(value).is_absolute())
        return value;
    return homeDirectory() / fallbackUnderHome;
}

std::filesystem::path userFolder(const char* variable, const char* fallbackUnderHome)
{
    return baseFolder(variable, fallbackUnderHome) / kApplicationFolder;
}

// The user-dirs file is a few short lines; anything larger is not one.
constexpr size_t kMaxUserDirsFileBytes = 64 * 1024;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The folder one line of the user-dirs file gives for `key`: `KEY="$HOME/Pictures"` or `KEY="/abs/path"`,
// in double quotes, where a backslash takes the next character as it is (as the shell that may source
// the file reads it). Empty when the line is about another key or holds anything else.
std::filesystem::path folderFromLine(const std::string& line, const std::string& key)
{
    size_t at = 0;
    auto skipBlanks = [&] {
        while (at < line.size() && isBlank(line[at]))
            ++at;
    };
    skipBlanks();
    if (line.compare(at, key.size(), key) != 0)
        return {};
    at += key.size();
    skipBlanks();
    if (at >= line.size() || line[at++] != '=')
        return {};
    skipBlanks();
    if (at >= line.size() || line[at++] != '"')
        return {};
    const bool underHome =
        line.compare(at, 5, "$HOME") == 0 && (at + 5 < line.size()) && (line[at + 5] == '/' || line[at + 5] == '"');
    if (underHome)
        at += 5;
    else if (at >= line.size() || line[at] != '/')
        return {};
    std::string value;
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
        value += line[at];
    }
    if (at >= line.size())
        return {}; // no closing quote
    return underHome ? std::filesystem::path(homeDirectory().string() + value) : std::filesystem::path(value);
}

// The pictures folder the user-dirs file names (the last line for it wins, as when the shell sources
// the file). Read only when it is a regular file of a sensible size: a FIFO or a device in its place
// must not hold up the start.
std::filesystem::path picturesFromUserDirsFile()
{
    std::string text;
    const std::filesystem::path file = baseFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs";
    if (FileUtils::readRegularFile(file.string(), kMaxUserDirsFileBytes, text) != 0)
        return {};
    std::filesystem::path found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (std::filesystem::path folder = folderFromLine(line, "XDG_PICTURES_DIR"); !folder.empty())
            found = folder;
    }
    return found;
}

} // namespace

std::filesystem::path UserDirectories::data()
{
    return userFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path UserDirectories::config()
{
    return userFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path UserDirectories::pictures()
{
    if (const char* value = std::getenv("XDG_PICTURES_DIR"); value && std::filesystem::path(value).is_absolute())
        return value;
    std::filesystem::path fromFile = picturesFromUserDirsFile();
    return fromFile.empty() ? homeDirectory() / "Pictures" : fromFile;
}

} // namespace engine
