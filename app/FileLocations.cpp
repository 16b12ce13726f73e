/*
 * Works out where the program's resources and the user's files are on this machine. The path of
 * the running executable leads to a resource tree installed beside it; when there is none, paths
 * fixed at build time are used. The help text is built from the same lookups, so it shows the
 * places really in use.
 */
#include "app/FileLocations.h"

#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"

#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string programPath()
{
    // Taking an error_code keeps a failed read from throwing. The empty result then counts as not
    // installed.
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

} // namespace

std::string FileLocations::installedResourcesBeside(const std::string& program)
{
    if (program.empty())
        return {};
    // The layout of `cmake --install`: <prefix>/bin/velluto and <prefix>/share/velluto.
    const fs::path tree = (fs::path(program).parent_path() / VELLUTO_RESOURCE_DIR_FROM_BIN).lexically_normal();
    std::error_code error;
    // Looks for the "ios" folder inside, so a directory that merely has the right name is not
    // taken for the resource tree.
    return fs::is_directory(tree / "ios", error) ? tree.string() : std::string();
}

std::string FileLocations::resourceDirectory()
{
    if (std::string installed = installedResourcesBeside(programPath()); !installed.empty())
        return installed;
    std::error_code error;
    if (fs::is_directory(VELLUTO_BUILD_RESOURCE_DIR, error))
        return VELLUTO_BUILD_RESOURCE_DIR;
    // The last resort is returned without checking that it exists.
    return VELLUTO_INSTALLED_RESOURCE_DIR;
}

std::string FileLocations::storageDirectory()
{
    return engine::FileUtils::getInstance()->getUserPicturesPath();
}

std::string FileLocations::describe()
{
    std::ostringstream text;
    text << "files:\n"
         << "  resources         " << resourceDirectory() << "\n"
         << "  settings          " << engine::Settings::getInstance()->getFilePath() << "\n"
         << "                    ($XDG_CONFIG_HOME/velluto/, else ~/.config/velluto/; written whole or not at\n"
         << "                    all; a broken one is kept as settings.json.broken-TIME and the defaults\n"
         << "                    used; an unreadable one is left alone and the defaults used)\n"
         << "  album and shares  " << storageDirectory() << "\n"
         << "                    (the pictures folder: $XDG_PICTURES_DIR, else its line in user-dirs.dirs,\n"
         << "                    else ~/Pictures; --storage DIR puts them elsewhere)\n";
    return text.str();
}
