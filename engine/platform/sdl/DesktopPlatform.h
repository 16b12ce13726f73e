#pragma once

#include "engine/runtime/Platform.h"

#include <string>

namespace engine {

// The desktop window's pieces: SDL2_mixer's sound device, the launcher that starts xdg-open and
// xdg-email (ProcessLauncher), the settings in the user's config folder, a window titled `title`.
// The program sets the resource root.
Platform desktopPlatform(const Size& frameSize, const std::string& title);

} // namespace engine
