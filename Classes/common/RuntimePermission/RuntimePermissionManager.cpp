// The desktop grants every permission (unless the settings say to refuse, for tests); the answer
// comes, like a platform's, in a later update on the engine's thread.
#include "Classes/common/RuntimePermission/RuntimePermissionManager.h"

#include "engine/runtime/Runtime.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/Settings.h"
#include "engine/timing/Scheduler.h"

RuntimePermissionManager* RuntimePermissionManager::getInstance()
{
    return &engine::Runtime::current().single<RuntimePermissionManager>([] { return new RuntimePermissionManager(); });
}

void RuntimePermissionManager::requestRuntimePermissions(int requestCode, long permission)
{
    const bool granted = !engine::Settings::getInstance()->getBoolForKey(kRefuseKey, false);
    engine::log("RuntimePermissionManager: request %d for permission %ld, %s", requestCode, permission,
                granted ? "granted" : "refused");
    // One timer per request, so two quick requests both get their answer.
    const std::string key = "RuntimePermissionManager::answer#" + std::to_string(++requestsMade);
    engine::Director::getInstance()->getScheduler().schedule(
        [this, requestCode, granted](float) { onPermissionGrantedResult(requestCode, granted); }, this, key, 0.0f, 0,
        0.0f, false);
}

void RuntimePermissionManager::onPermissionGrantedResult(int requestCode, bool granted)
{
    // A copy: the handler may replace or remove itself.
    ResultHandler handler = resultHandler;
    if (handler)
        handler(requestCode, granted);
}
