#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// Asks the platform for a permission. The answer arrives later, on the engine's thread, at the
// handler installed when it arrives (none: the answer is dropped).
class RuntimePermissionManager {
public:
    using ResultHandler = std::function<void(int requestCode, bool granted)>;

    // Settings key: when true the desktop refuses every request (tests of the refusal path).
    static constexpr const char* kRefuseKey = "permissions_refused";

    static RuntimePermissionManager* getInstance();

    void setResultHandler(ResultHandler handler) { resultHandler = std::move(handler); }
    void removeResultHandler() { resultHandler = nullptr; }

    void requestRuntimePermissions(int requestCode, long permission);
    // The platform's answer; hands it to the installed handler.
    void onPermissionGrantedResult(int requestCode, bool granted);

private:
    RuntimePermissionManager() = default;

    ResultHandler resultHandler;
    uint64_t requestsMade = 0;
};
