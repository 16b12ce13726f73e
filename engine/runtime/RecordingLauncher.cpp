/*
 * Stores each request and reports success, so the game carries on as if it had opened.
 */
#include "engine/runtime/RecordingLauncher.h"

#include "engine/base/Log.h"

namespace engine {

bool RecordingLauncher::open(const Request& request)
{
    _requests.push_back(request);
    log("Launcher: recorded, not opened: %s", request.describe().c_str());
    return true;
}

} // namespace engine
