// One check for every screen of the game's catalogue (ScreenCatalogue): made as the road makes it,
// entered, its entrance run for two seconds, and every node name the screen looked up on its layout
// layers (StudioLayer::getNodeByName) found there. A misspelt name would otherwise only make the
// product skip that node quietly.
//
// A screen added to the catalogue is checked here with nothing more: the resource tree, a 720 x 1280
// frame with the design resolution, silent audio and a fresh process-wide state come from GameTest.
// Lookups made later (after a drag, a press) are not covered here; the screen's e2e scripts cover
// those roads.

#include "Classes/ScreenCatalogue.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/SceneChanger.h"
#include "Classes/common/scene/StudioLayer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Stand-ins that show the check works before the game's own screens are in.
const char* const kFixtureLayout = VELLUTO_FIXTURES_DIR "/game/framework.csb";

// Looks up nodes the fixture layout has, in init and on entering.
class SmokeFixtureScreen : public BaseStepLayer {
    DYN_DECLARE_CLASS(SmokeFixtureScreen)

public:
    bool init() override
    {
        if (!BaseStepLayer::init())
            return false;
        studioLayer = StudioLayer::create(kFixtureLayout);
        if (!studioLayer)
            return false;
        addChild(studioLayer);
        (void)studioLayer->getNodeByName("btn_loud");
        return true;
    }
    void onEnterTransitionDidFinish() override
    {
        BaseStepLayer::onEnterTransitionDidFinish();
        (void)studioLayer->getNodeByName("speaker");
    }
};
DYN_IMPLEMENT_CLASS(SmokeFixtureScreen)

// The same with one name misspelt, looked up a second after entering.
class MisspeltFixtureScreen : public SmokeFixtureScreen {
    DYN_DECLARE_CLASS(MisspeltFixtureScreen)

public:
    void onEnterTransitionDidFinish() override
    {
        SmokeFixtureScreen::onEnterTransitionDidFinish();
        scheduleOnce([this](float) { (void)studioLayer->getNodeByName("btn_laud"); }, 1.0f, "misspelt");
    }
};
DYN_IMPLEMENT_CLASS(MisspeltFixtureScreen)

class ScreenSmoke : public GameTest {
protected:
    // What is wrong with the screen `make` gives (null: it could not be made); empty when nothing is.
    std::vector<std::string> problemsOf(const std::string& className, const std::function<BaseStepLayer*()>& make)
    {
        std::vector<std::string> problems;
        StudioLayer::missingNodeListener = [&](const std::string& layout, const std::string& name) {
            // Once per name: a lookup made every frame would fill the report.
            std::string problem = "no node \"" + name + "\" in " + layout;
            if (std::find(problems.begin(), problems.end(), problem) == problems.end())
                problems.push_back(std::move(problem));
        };
        BaseStepLayer* screen = make();
        if (!screen)
            return {"no screen \"" + className + "\" could be made"};
        engine::Scene* screenScene = engine::Scene::create();
        screenScene->addChild(screen);
        engine::Director::getInstance()->replaceScene(screenScene);
        seconds(2.0f);
        return problems;
    }

    // A screen made from the class registry: the stand-ins above.
    std::vector<std::string> problemsOfRegistered(const std::string& className)
    {
        return problemsOf(className, [&] { return SceneChanger::createScreen(className); });
    }
};

class EveryScreen : public ScreenSmoke, public ::testing::WithParamInterface<std::string> {};

std::vector<std::string> catalogueNames()
{
    std::vector<std::string> names;
    for (const ScreenEntry& entry : ScreenCatalogue::entries())
        names.push_back(entry.name);
    return names;
}

} // namespace

TEST_P(EveryScreen, EntersAndFindsEveryNodeItLooksUp)
{
    const ScreenEntry* entry = ScreenCatalogue::find(GetParam());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(problemsOf(entry->name, entry->create), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScreen, ::testing::ValuesIn(catalogueNames()),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

TEST_F(ScreenSmoke, TheCheckPassesAScreenThatFindsItsNodes)
{
    EXPECT_EQ(problemsOfRegistered("SmokeFixtureScreen"), std::vector<std::string>{});
}

TEST_F(ScreenSmoke, AMisspeltNameOrAnUnknownScreenIsReported)
{
    EXPECT_EQ(problemsOfRegistered("MisspeltFixtureScreen"),
              std::vector<std::string>{"no node \"btn_laud\" in " + std::string(kFixtureLayout)});
    EXPECT_EQ(problemsOfRegistered("NoSuchScreen"),
              std::vector<std::string>{"no screen \"NoSuchScreen\" could be made"});
}
