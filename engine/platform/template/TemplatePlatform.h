#pragma once

#include "engine/runtime/Platform.h"

namespace engine {

// The pieces of a new platform, to copy and fill in beside TemplateHost (docs/porting.md): as they
// stand, silence and a launcher that opens nothing (TemplateLauncher).
Platform templatePlatform(const Size& frameSize);

} // namespace engine
