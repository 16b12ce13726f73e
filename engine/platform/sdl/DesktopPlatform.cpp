/*
 * Fills in a Platform for a desktop window; the mixer's open function is handed over uncalled, so
 * no sound device is opened here.
 */
#include "engine/platform/sdl/DesktopPlatform.h"

#include "engine/platform/sdl/MixerAudioBackend.h"
#include "engine/platform/sdl/ProcessLauncher.h"

#include <memory>

namespace engine {

Platform desktopPlatform(const Size& frameSize, const std::string& title)
{
    Platform platform;
    platform.surface = {frameSize, title};
    platform.audio = MixerAudioBackend::open;
    platform.launcher = std::make_shared<ProcessLauncher>();
    return platform;
}

} // namespace engine
