// One check for every screen of the game's catalogue (ScreenCatalogue): made as the road makes it,
// entered and its entrance run for two seconds. Every screen binds the layout nodes it uses in init
// (LayoutNodes::bind), so making it checks every name and kind it needs; a name its layout lacks fails
// init, which the check reports with the binding's problems.
//
// A screen added to the catalogue is checked here with nothing more: the resource tree, a 720 x 1280
// frame with the design resolution, silent audio and a fresh process-wide state come from GameTest.

#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/SceneChanger.h"
#include "Classes/common/scene/ScreenCatalogue.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kFixtureLayout = VELLUTO_FIXTURES_DIR "/game/framework.csb";

// A stand-in screen that binds the fixture layout's nodes: `names` as plain nodes and `listName`, when
// given, as a list view.
class SmokeFixtureScreen : public BaseStepLayer {
public:
    static SmokeFixtureScreen* create(std::vector<std::string> names, std::string listName = {})
    {
        return engine::createConfigured<SmokeFixtureScreen>([&](SmokeFixtureScreen& screen) {
            screen.names = std::move(names);
            screen.listName = std::move(listName);
        });
    }

    bool init() override
    {
        if (!BaseStepLayer::init())
            return false;
        studioLayer = StudioLayer::create(kFixtureLayout);
        if (!studioLayer)
            return false;
        addChild(studioLayer);
        std::vector<engine::Node*> bound(names.size());
        std::vector<LayoutNodes::Slot> slots;
        for (size_t index = 0; index < names.size(); ++index)
            slots.emplace_back(names[index], bound[index]);
        if (!listName.empty())
            slots.emplace_back(listName, list);
        return LayoutNodes::bind(studioLayer, slots);
    }

private:
    std::vector<std::string> names;
    std::string listName;
    engine::ui::ListView* list = nullptr;
};

class ScreenSmoke : public GameTest {
protected:
    // What is wrong with the screen `make` gives; empty when nothing is.
    std::vector<std::string> problemsOf(const std::string& className, const std::function<BaseStepLayer*()>& make)
    {
        std::vector<std::string> problems;
        LayoutNodes::problemListener = [&](const std::string& problem) { problems.push_back(problem); };
        BaseStepLayer* screen = make();
        if (!screen) {
            problems.push_back("no screen \"" + className + "\" could be made");
            return problems;
        }
        engine::Scene* screenScene = engine::Scene::create();
        screenScene->addChild(screen);
        engine::Director::getInstance()->replaceScene(screenScene);
        seconds(2.0f);
        return problems;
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

TEST_P(EveryScreen, IsMadeWithEveryNodeItBindsAndEnters)
{
    const ScreenEntry* entry = ScreenCatalogue::find(GetParam());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(problemsOf(entry->name, entry->create), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScreen, ::testing::ValuesIn(catalogueNames()),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

TEST_F(ScreenSmoke, ReportsEveryMissingNameAndEveryNodeOfAnotherKind)
{
    const std::string unmade = "no screen \"fixture\" could be made";
    struct Case {
        std::vector<std::string> names;
        std::string listName;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {{"btn_loud", "speaker"}, "", {}},
        // Every miss is reported, not only the first.
        {{"btn_laud", "speaker", "speeker"},
         "",
         {"no node \"btn_laud\" in " + kFixtureLayout, "no node \"speeker\" in " + kFixtureLayout, unmade}},
        {{"btn_loud"},
         "speaker",
         {"\"speaker\" in " + kFixtureLayout + " is not the kind of node the screen needs", unmade}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(problemsOf("fixture", [&] { return SmokeFixtureScreen::create(row.names, row.listName); }),
                  row.problems)
            << row.names.front();
}

TEST_F(ScreenSmoke, AnUnknownScreenIsReported)
{
    EXPECT_EQ(problemsOf("NoSuchScreen", [] { return SceneChanger::createScreen("NoSuchScreen"); }),
              std::vector<std::string>{"no screen \"NoSuchScreen\" could be made"});
}
