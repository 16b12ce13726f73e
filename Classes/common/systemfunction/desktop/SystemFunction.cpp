// The desktop side of the system-function bridge: folders open in the file manager, the album folder
// needs no announcement. The album and its folder stay on the device, so no grown-up is asked.
#include "Classes/common/systemfunction/SystemFunction.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/runtime/Launcher.h"

bool SystemFunction::canOpenFolders()
{
    return true;
}

bool SystemFunction::openFolder(const std::string& path)
{
    // Before the first photo there is no folder yet; an empty one shows where they will be.
    if (path.empty() || path.front() != '/' || !engine::FileUtils::getInstance()->createDirectory(path)) {
        engine::log("SystemFunction::openFolder: cannot show %s", path.c_str());
        return false;
    }
    return engine::Launcher::getInstance()->open(engine::Launcher::Request::folder(path));
}

std::string SystemFunction::keptPhotosPlace(const std::string& folder)
{
    return "The photos the child keeps are saved on this computer, in the folder " + folder + ".";
}

const char* SystemFunction::savedPhotoMessage()
{
    return "Image was saved to your Pictures folder!";
}

void SystemFunction::refreshDCIM(const std::string& path)
{
    // Desktop file managers and galleries watch their folders; a new file needs no announcement.
    engine::log("SystemFunction::refreshDCIM: %s", path.c_str());
}
