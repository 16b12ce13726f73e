// The browser's side of the system-function bridge: a page has no folders to show, and a picture put
// in the album is offered as a download (the player's downloads are where pictures of the web are
// kept). Pages open in new tabs and mail is the share sheet through the runtime's launcher
// (engine/platform/web/WebLauncher).
#include "Classes/common/systemfunction/SystemFunction.h"

#include "engine/base/Log.h"
#include "engine/platform/web/WebPage.h"

#include <filesystem>

bool SystemFunction::canOpenFolders()
{
    return false;
}

bool SystemFunction::openFolder(const std::string& path)
{
    engine::log("SystemFunction::openFolder: a page cannot show folders (%s)", path.c_str());
    return false;
}

std::string SystemFunction::keptPhotosPlace(const std::string&)
{
    return "Each photo the child keeps is downloaded by the browser: you find it with your other downloads. "
           "Nothing is kept on a server.";
}

const char* SystemFunction::savedPhotoMessage()
{
    return "Image was saved to your downloads!";
}

void SystemFunction::refreshDCIM(const std::string& path)
{
    engine::log("SystemFunction::refreshDCIM: %s offered as a download", path.c_str());
    engine::WebPage::offerDownload(path, std::filesystem::path(path).filename().string());
}
