// The desktop side of the system-function bridge: pages open in the user's browser, folders in the
// file manager, the album folder needs no announcement, e-mail goes to the user's mail composer. Pages
// and mail leave the game, so a grown-up answers the gate's question first; the album and its folder
// stay on the device and need none.
#include "Classes/common/systemfunction/SystemFunction.h"

#include "Classes/common/systemfunction/GrownUpGate.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/sdl/ProcessLauncher.h"

void SystemFunction::openWebPage(const std::string& address)
{
    GrownUpGate::ask([address] { engine::ProcessLauncher::getInstance()->launch({"xdg-open", address}); });
}

void SystemFunction::openShippedPage(const std::string& path)
{
    // The browser can follow links out of a page, so it is a way out of the game like any other.
    GrownUpGate::ask([path] { engine::ProcessLauncher::getInstance()->launch({"xdg-open", path}); });
}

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
    return engine::ProcessLauncher::getInstance()->launch({"xdg-open", path});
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

void SystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                         const std::string& picturePath)
{
    GrownUpGate::ask([subject, body, picturePath] {
        engine::ProcessLauncher::getInstance()->launch(
            {"xdg-email", "--subject", subject, "--body", body, "--attach", picturePath});
    });
}
