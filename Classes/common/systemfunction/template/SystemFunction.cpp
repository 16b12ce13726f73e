// A new platform's half of the system-function bridge, to copy into a folder named as the platform's
// game folder (cmake/Platforms.cmake) and fill in (docs/porting.md). These are the functions
// SystemFunction.h marks as the platform's; pages and mail need nothing here, they go through the
// platform's launcher (engine/platform/template/TemplateLauncher). As it stands every hook answers
// as a platform without the feature would, and says so in the log; the game still plays. The build
// of no platform takes this folder; a test links the game with it, so it keeps up with the header.
#include "Classes/common/systemfunction/SystemFunction.h"

#include "engine/base/Log.h"

bool SystemFunction::canOpenFolders()
{
    // True where the platform has a file manager to show a folder in; the parents' corner then shows
    // its folder button.
    return false;
}

bool SystemFunction::openFolder(const std::string& path)
{
    // Shows the photos' folder: make it first when there is none yet (FileUtils::createDirectory), then
    // engine::Launcher::getInstance()->open(engine::Launcher::Request::folder(path)). A platform
    // without folders logs and gives false, as here.
    engine::log("SystemFunction::openFolder: cannot show %s: write openFolder for this platform", path.c_str());
    return false;
}

std::string SystemFunction::keptPhotosPlace(const std::string& folder)
{
    // One or two plain sentences for a grown-up in the parents' corner: where the kept photos end up
    // on this device (a folder, the gallery, the downloads), and that nothing leaves it.
    return "The photos the child keeps are saved on this device, in " + folder + ".";
}

const char* SystemFunction::savedPhotoMessage()
{
    // What the child is told once a photo is kept, in the platform's words for the place (a phone's:
    // "Image was saved to your Camera Roll!").
    return "Image was saved!";
}

void SystemFunction::refreshDCIM(const std::string& path)
{
    // Announces the new picture at `path` to the platform's gallery (a media store's insert, a
    // download offered); a platform whose gallery watches the folder only logs, as here.
    engine::log("SystemFunction::refreshDCIM: %s", path.c_str());
}
