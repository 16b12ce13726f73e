// The browser's side of the system-function bridge: pages open in a new tab that cannot reach back
// into the game (a shipped page from the game's own files), a picture put in the album is offered as
// a download, e-mail is the system's share sheet with the picture (a download where the browser
// cannot share files). A page has no folders to show. Pages and shares leave the game, so a grown-up
// answers the gate's question first, as on the desktop.
#include "Classes/common/systemfunction/SystemFunction.h"

#include "Classes/common/systemfunction/GrownUpGate.h"
#include "engine/base/Log.h"
#include "engine/platform/web/WebPage.h"

#include <filesystem>

void SystemFunction::openWebPage(const std::string& address)
{
    GrownUpGate::ask([address] {
        engine::log("SystemFunction::openUrl: %s in a new tab", address.c_str());
        engine::WebPage::openInNewTab(address);
    });
}

void SystemFunction::openShippedPage(const std::string& path)
{
    GrownUpGate::ask([path] {
        engine::log("SystemFunction::openPage: %s in a new tab", path.c_str());
        engine::WebPage::openFileInNewTab(path);
    });
}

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
    // A page has no gallery: the player's downloads are where pictures of the web are kept.
    engine::log("SystemFunction::refreshDCIM: %s offered as a download", path.c_str());
    engine::WebPage::offerDownload(path, std::filesystem::path(path).filename().string());
}

void SystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                         const std::string& picturePath)
{
    GrownUpGate::ask([subject, body, picturePath] {
        engine::log("SystemFunction::sendEmailAndFilePic: %s", picturePath.c_str());
        engine::WebPage::sharePicture(picturePath, subject, body);
    });
}
