#include "engine/platform/template/TemplatePlatform.h"

#include "engine/platform/template/TemplateLauncher.h"

#include <memory>

namespace engine {

Platform templatePlatform(const Size& frameSize)
{
    Platform platform;
    // The surface the host makes: the device frame, and the platform's name for the surface (a
    // window's title, a canvas' selector) if it has one.
    platform.surface = {frameSize, "template"};
    // The platform's sound device: a function that opens its AudioBackend (one music stream, a pool
    // of effect players) or gives null with the reason; none plays silently.
    platform.audio = nullptr;
    // Where the resource tree is (a phone reads it from its app's assets) and the settings file (in
    // the app's own storage); empty keeps the desktop's defaults.
    platform.resourceRoot = "";
    platform.settingsFile = "";
    platform.launcher = std::make_shared<TemplateLauncher>();
    return platform;
}

} // namespace engine
