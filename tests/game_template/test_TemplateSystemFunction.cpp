#include "Classes/common/systemfunction/GrownUpGate.h"
#include "Classes/common/systemfunction/SystemFunction.h"
#include "engine/base/Log.h"
#include "engine/io/Settings.h"
#include "engine/runtime/RecordingLauncher.h"

#include <gtest/gtest.h>

#include <string>

// The game linked with the template's half in place of a platform's: each hook answers as a platform
// without the feature would and says so, and pages still leave through the launcher.
TEST(TemplateSystemFunction, EachPlatformHookAnswersAsAPlatformWithoutTheFeature)
{
    engine::LogCapture log;
    SystemFunction bridge;
    EXPECT_FALSE(SystemFunction::canOpenFolders());
    EXPECT_FALSE(bridge.openFolder("/photos"));
    EXPECT_TRUE(log.contains("write openFolder for this platform"));
    EXPECT_NE(SystemFunction::keptPhotosPlace("/photos").find("/photos"), std::string::npos);
    EXPECT_STRNE(SystemFunction::savedPhotoMessage(), "");
    bridge.refreshDCIM("/photos/1.jpg");
    EXPECT_TRUE(log.contains("SystemFunction::refreshDCIM: /photos/1.jpg"));

    engine::Settings::getInstance()->setBoolForKey(GrownUpGate::kEnabledKey, false);
    bridge.openUrl("https://example.org/");
    auto& launcher = dynamic_cast<engine::RecordingLauncher&>(*engine::Launcher::getInstance());
    EXPECT_EQ(launcher.getRequests(),
              std::vector<engine::Launcher::Request>{engine::Launcher::Request::webPage("https://example.org/")});
}
