#pragma once

#include "engine/runtime/Launcher.h"

namespace engine {

// The launcher of a new platform, to copy and fill in beside TemplateHost (docs/porting.md). As it
// stands it opens nothing and says which case to write; each case below says what the platform's own
// component should be given. Whatever it opens gets the request's fields as data (an intent's
// extras, a URL object, an argument vector), never a command line built from them.
class TemplateLauncher final : public Launcher {
public:
    bool open(const Request& request) override;
};

} // namespace engine
