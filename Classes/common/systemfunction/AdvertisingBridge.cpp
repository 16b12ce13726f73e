// The desktop shows no adverts: every interlude ends at once.
#include "Classes/common/systemfunction/AdvertisingBridge.h"

#include "engine/runtime/Runtime.h"

#include "engine/base/Log.h"

#include <utility>

AdvertisingBridge* AdvertisingBridge::getInstance()
{
    return &engine::Runtime::current().single<AdvertisingBridge>([] { return new AdvertisingBridge(); });
}

void AdvertisingBridge::setCompletionStep(std::function<void()> step)
{
    completionStep = std::move(step);
}

void AdvertisingBridge::clearCompletionStep()
{
    completionStep = nullptr;
}

bool AdvertisingBridge::isFullScreenAdShowing() const
{
    return false;
}

void AdvertisingBridge::showInterlude(engine::Scene*)
{
    runCompletionStep();
}

void AdvertisingBridge::showBanner()
{
    engine::log("AdvertisingBridge::showBanner: no adverts on the desktop");
}

void AdvertisingBridge::release()
{
    completionStep = nullptr;
}

void AdvertisingBridge::runCompletionStep()
{
    // A copy: the step usually clears the bridge's completion step while it runs.
    std::function<void()> step = completionStep;
    if (step)
        step();
}
