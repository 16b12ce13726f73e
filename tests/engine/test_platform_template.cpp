#include "engine/base/Log.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/template/TemplateHost.h"
#include "engine/platform/template/TemplateLauncher.h"
#include "engine/platform/template/TemplatePlatform.h"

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
    engine::TemplateHost host(application, engine::templatePlatform({64, 64}));
    EXPECT_FALSE(host.start());
    EXPECT_NE(host.getStartError().find("TemplateHost::createSurface"), std::string::npos) << host.getStartError();
    host.onTouch(engine::FingerPhase::Down, 0, {10, 10});
    host.step();
    EXPECT_FALSE(host.canStep());
    EXPECT_EQ(host.getFramesRun(), 0u);
    EXPECT_EQ(application.launches, 0);
}

// Its launcher opens nothing and says which function to write.
TEST(PlatformTemplate, LauncherOpensNothingAndNamesTheFunctionToWrite)
{
    engine::LogCapture log;
    engine::TemplateLauncher launcher;
    EXPECT_FALSE(launcher.open(engine::Launcher::Request::webPage("https://example.org/")));
    EXPECT_TRUE(log.contains("write TemplateLauncher::open")) << (log.lines().empty() ? "" : log.lines().back());
}

} // namespace
