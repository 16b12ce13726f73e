#pragma once

#include "engine/runtime/Launcher.h"

namespace engine {

// The browser's launcher: a web page or a page of the game's own files in a new tab that cannot reach
// back into the game, a mail as the system's share sheet with the picture (a download where the
// browser cannot share files). A page shows no folders: a folder request is refused.
class WebLauncher final : public Launcher {
public:
    bool open(const Request& request) override;
};

} // namespace engine
