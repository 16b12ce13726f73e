#pragma once

#include "engine/runtime/Launcher.h"

#include <vector>

namespace engine {

// Opens nothing: records and logs each request ("Launcher: recorded, not opened: file /path").
// The launcher of a runtime no platform made (the tests') and of the headless host, so scripts and
// tests see what the game would have opened.
class RecordingLauncher final : public Launcher {
public:
    bool open(const Request& request) override;

    const std::vector<Request>& getRequests() const { return _requests; }
    void clearRequests() { _requests.clear(); }

private:
    std::vector<Request> _requests;
};

} // namespace engine
