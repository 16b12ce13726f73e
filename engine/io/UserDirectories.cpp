#include "UserDirectories.h"

#include <cstdlib>
#include <pwd.h>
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

std::filesystem::path userFolder(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    std::filesystem::path base;
    if (value && *value && std::filesystem::path(value).is_absolute())
        base = value;
    else
        base = homeDirectory() / fallbackUnderHome;
    return base / kApplicationFolder;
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

} // namespace engine
