#include "UserDirectories.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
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

// The value of `XDG_PICTURES_DIR="$HOME/Pictures"` in the user-dirs file: "$HOME/..." or an absolute
// path, in double quotes. Empty when the file or the line is missing or holds anything else.
std::filesystem::path picturesFromUserDirsFile()
{
    std::ifstream file(baseFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME/", 0) == 0)
            return homeDirectory() / value.substr(6);
        if (value.rfind("/", 0) == 0)
            return value;
    }
    return {};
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
