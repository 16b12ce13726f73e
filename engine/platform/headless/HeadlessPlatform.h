#pragma once

#include "engine/runtime/Platform.h"

namespace engine {

// The headless host's pieces, for scripts, tests and benchmarks: an off-screen frame of this size,
// silence (the audio engine's record of every call stays), a launcher that records what the game
// would open and opens nothing (RecordingLauncher), the settings in the user's config folder. The
// program sets the resource root.
Platform headlessPlatform(const Size& frameSize);

} // namespace engine
