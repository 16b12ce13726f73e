#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace engine {

class Launcher;

// The pieces a platform hands its host, from which the host builds the runtime the game runs in.
// Each platform folder has a function that fills one (headlessPlatform, desktopPlatform,
// webPlatform, templatePlatform); a program may change any piece before handing it over.
struct Platform {
    // What the host draws the frame on.
    struct Surface {
        // The device frame the game is laid out for, in pixels.
        Size frameSize;
        // The platform's name for it: the window's title, the page's canvas (a CSS selector).
        std::string name;
    } surface;
    // The sound device, opened when the host starts; none plays silently (every call is still recorded).
    AudioEngine::DeviceOpener audio;
    // The file system: the resource root files are found under (empty: the current folder).
    std::string resourceRoot;
    // The settings store's file (empty: settings.json in the user's config folder).
    std::string settingsFile;
    // Opens pages, files, folders and mail for the game; none records the requests instead.
    std::shared_ptr<Launcher> launcher;
};

} // namespace engine
