#include "engine/platform/web/WebPlatform.h"

#include "engine/platform/web/WebAudioBackend.h"
#include "engine/platform/web/WebLauncher.h"
#include "engine/platform/web/WebPage.h"

#include <memory>

namespace engine {
namespace {

// Where the page puts things in the browser's in-memory file system.
const char* const kResourceDirectory = "/resources";
const char* const kSettingsFile = "/settings/settings.json";

} // namespace

Platform webPlatform(const Size& frameSize, const std::string& canvas)
{
    // The settings are put back from the browser's storage before the runtime reads them.
    WebPage::keepInBrowserStorage(kSettingsFile);
    Platform platform;
    platform.surface = {frameSize, canvas};
    platform.audio = WebAudioBackend::open;
    platform.resourceRoot = kResourceDirectory;
    platform.settingsFile = kSettingsFile;
    platform.launcher = std::make_shared<WebLauncher>();
    return platform;
}

} // namespace engine
