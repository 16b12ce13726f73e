#include "engine/platform/common/Application.h"
#include "engine/platform/template/TemplateHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LaunchCountingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return true;
    }
    int launches = 0;
};

// The template of a new platform's host builds and links against today's Host; with no surface of its
// own it launches nothing, runs no frame and says which hook to write.
TEST(PlatformTemplate, StartsNothingWithoutASurfaceAndNamesTheHookToWrite)
{
    LaunchCountingApplication application;
    engine::TemplateHost host(application, {64, 64});
    EXPECT_FALSE(host.start());
    EXPECT_NE(host.getStartError().find("TemplateHost::createSurface"), std::string::npos) << host.getStartError();
    host.onTouch(engine::FingerPhase::Down, 0, {10, 10});
    host.step();
    EXPECT_FALSE(host.canStep());
    EXPECT_EQ(host.getFramesRun(), 0u);
    EXPECT_EQ(application.launches, 0);
}

} // namespace
