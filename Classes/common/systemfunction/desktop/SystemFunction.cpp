// The desktop side of the system-function bridge: pages open in the user's browser, the album folder
// needs no announcement, e-mail goes to the user's mail composer. Pages and mail leave the game, so a
// grown-up answers the gate's question first; the album stays on the device and needs none.
#include "Classes/common/systemfunction/SystemFunction.h"

#include "Classes/common/systemfunction/desktop/GrownUpGate.h"
#include "engine/base/Log.h"
#include "engine/platform/ProcessLauncher.h"

void SystemFunction::openWebPage(const std::string& address)
{
    GrownUpGate::ask([address] { engine::ProcessLauncher::getInstance()->launch({"xdg-open", address}); });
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
