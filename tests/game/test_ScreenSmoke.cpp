// One check for every screen of the game: made by its class name, entered as the game enters it, its
// entrance run for two seconds, and every node name the screen looked up on its layout layers
// (StudioLayer::getNodeByName) found there. A misspelt name would otherwise only make the product
// skip that node quietly.
//
// Adding a screen: one row in kScreens below, the registered class name in quotes:
//
//     {"MakeStep1Layer"},
//
// The screen needs nothing else from the test: the resource tree, a 720 x 1280 frame with the design
// resolution, silent audio and a fresh process-wide state come from GameTest. Lookups made later
// (after a drag, a press) are not covered here; the screen's e2e scripts cover those roads.

#include "BaseStepLayer.h"
#include "Director.h"
#include "Scene.h"
#include "SceneChanger.h"
#include "StudioLayer.h"
#include "support/GameTest.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ScreenRow {
    const char* className;
};

// Test names and failures show the class, not the row's bytes.
void PrintTo(const ScreenRow& row, std::ostream* out)
{
    *out << row.className;
}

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

// One row per line, so adding a screen touches one line.
// clang-format off
const ScreenRow kScreens[] = {
    {"SmokeFixtureScreen"},
    {"MakeStep1Layer"},
    {"MakeStep2Layer"},
    {"MakeStep3Layer"},
    {"MakeStep4Layer"},
    {"MakeStep5Layer"},
    {"DecorateLayer"},
    {"AblumLayer"},
    {"UILayer"},
};
// clang-format on

class ScreenSmoke : public GameTest {
protected:
    // What is wrong with the screen; empty when nothing is.
    std::vector<std::string> problemsOf(const std::string& className)
    {
        std::vector<std::string> problems;
        StudioLayer::missingNodeListener = [&](const std::string& layout, const std::string& name) {
            // Once per name: a lookup made every frame would fill the report.
            std::string problem = "no node \"" + name + "\" in " + layout;
            if (std::find(problems.begin(), problems.end(), problem) == problems.end())
                problems.push_back(std::move(problem));
        };
        BaseStepLayer* screen = SceneChanger::createScreen(className);
        if (!screen)
            return {"no screen \"" + className + "\" could be made"};
        engine::Scene* screenScene = engine::Scene::create();
        screenScene->addChild(screen);
        engine::Director::getInstance()->replaceScene(screenScene);
        seconds(2.0f);
        return problems;
    }
};

class EveryScreen : public ScreenSmoke, public ::testing::WithParamInterface<ScreenRow> {};

} // namespace

TEST_P(EveryScreen, EntersAndFindsEveryNodeItLooksUp)
{
    EXPECT_EQ(problemsOf(GetParam().className), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenRow>& row) { return row.param.className; });

TEST_F(ScreenSmoke, AMisspeltNameOrAnUnknownScreenIsReported)
{
    EXPECT_EQ(problemsOf("MisspeltFixtureScreen"),
              std::vector<std::string>{"no node \"btn_laud\" in " + std::string(kFixtureLayout)});
    EXPECT_EQ(problemsOf("NoSuchScreen"), std::vector<std::string>{"no screen \"NoSuchScreen\" could be made"});
}
