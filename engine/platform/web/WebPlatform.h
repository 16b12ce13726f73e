#pragma once

#include "engine/runtime/Platform.h"

#include <string>

namespace engine {

// The browser's pieces: Web Audio, the launcher that opens new tabs and the share sheet
// (WebLauncher), the resources where the page unpacks them ("/resources"), the settings in a file the
// browser's storage keeps between visits ("/settings/settings.json"), the page's canvas `canvas` (a
// CSS selector).
Platform webPlatform(const Size& frameSize, const std::string& canvas);

} // namespace engine
