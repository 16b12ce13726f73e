#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts helper programs of the desktop (a browser, the mail composer) with an argument vector,
// never through a shell, so no argument can change what runs. Every request is recorded and
// logged; launching itself is off until a host turns it on, so headless runs and tests only record.
// Started programs are not waited for by the caller. Main thread only.
class ProcessLauncher {
public:
    struct Request {
        std::vector<std::string> arguments;
        // A process was started for it.
        bool launched = false;
    };

    static ProcessLauncher* getInstance();

    void setLaunchingEnabled(bool enabled) { _launchingEnabled = enabled; }
    bool isLaunchingEnabled() const { return _launchingEnabled; }

    // arguments[0] is looked up on PATH. True when the request was recorded and, with launching on,
    // the program started; false (logged) for an empty vector or a program that could not start.
    bool launch(const std::vector<std::string>& arguments);

    const std::vector<Request>& getRequests() const { return _requests; }
    void clearRequests() { _requests.clear(); }

private:
    ProcessLauncher() = default;
    bool spawn(const std::vector<std::string>& arguments);

    bool _launchingEnabled = false;
    std::vector<Request> _requests;
};

} // namespace engine
