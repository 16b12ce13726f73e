/*
 * Fills in a Platform with a surface of the given size and a RecordingLauncher; no audio opener is
 * set here.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/runtime/RecordingLauncher.h"

#include <memory>

namespace engine {

Platform headlessPlatform(const Size& frameSize)
{
    Platform platform;
    platform.surface = {frameSize, "headless"};
    platform.launcher = std::make_shared<RecordingLauncher>();
    return platform;
}

} // namespace engine
