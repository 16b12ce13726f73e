/*
 * Changes the game's singletons and static variables during one runtime, ends it, and checks that
 * a second runtime starts with none of those changes. Most starting values are read before either
 * runtime is created and compared inside the second, so the test does not repeat those defaults.
 */
#include "Classes/FoodData.h"
#include "Classes/common/RuntimePermission/RuntimePermissionManager.h"
#include "Classes/common/base/KeyBackEvent.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/systemfunction/AdvertisingBridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/RecordingLauncher.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>

// What one run of the game changes in the framework's single objects and process-wide variables
// is gone in the next runtime: a test never sees what an earlier one left.
TEST(FreshRuntime, TheGamesProcessWideStateStartsAgain)
{
    const std::string mailTitle = AblumLayer::mailTitle;
    const int cup = FoodData::getCupIndex();
    const float soundVolume = SoundPlayer::getInstance()->getSoundV();
    {
        // The inner block destroys this runtime before the next is constructed, so the two never
        // overlap.
        engine::Runtime run;
        AdvertisingBridge::getInstance()->setCompletionStep([] {});
        RuntimePermissionManager::getInstance()->setResultHandler([](int, bool) { FAIL() << "an old handler ran"; });
        AblumLayer::mailTitle = "an earlier run's title";
        // Offset from the value read above, so it differs from the starting index whatever that
        // is.
        FoodData::setCupIndex(cup + 2);
        BaseStepLayer::insertBtnClick("btn_earlier", [](engine::ui::Widget*) {});
        BaseStepLayer::keyBack = [] { return true; };
        KeyBackEvent::onBackFalag = true;
        SoundPlayer::getInstance()->setSoundV(0.0f);
        engine::AudioEngine::getInstance()->setMusicVolume(0.0f);
        engine::Launcher::getInstance()->open(engine::Launcher::Request::webPage("https://example.org/"));
    }
    engine::Runtime next;
    EXPECT_FALSE(AdvertisingBridge::getInstance()->hasCompletionStep());
    // No assertion is needed here, because a surviving handler would itself fail the test when
    // called.
    RuntimePermissionManager::getInstance()->onPermissionGrantedResult(1, true);
    EXPECT_EQ(AblumLayer::mailTitle, mailTitle);
    EXPECT_EQ(FoodData::getCupIndex(), cup);
    EXPECT_EQ(BaseStepLayer::clickBtns.count("btn_earlier"), 0u);
    EXPECT_FALSE(BaseStepLayer::keyBack);
    EXPECT_FALSE(KeyBackEvent::onBackFalag);
    EXPECT_EQ(SoundPlayer::getInstance()->getSoundV(), soundVolume);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getMusicVolume(), 1.0f);
    // The cast to a reference throws if the launcher is of another type, so a wrong type cannot
    // pass as an empty list.
    EXPECT_TRUE(dynamic_cast<engine::RecordingLauncher&>(next.launcher()).getRequests().empty());
}
