#include "Classes/FoodData.h"
#include "Classes/MakeStep5Layer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/ListViewMoveComponent.h"
#include "Classes/common/scene/SceneChanger.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "tests/game/StepChecks.h"
#include "tests/game/support/GameTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kDragSteps = 10;

class MakeStep5LayerTest : public GameTest {
protected:
    MakeStep5Layer* enterStep()
    {
        step = dynamic_cast<MakeStep5Layer*>(SceneChanger::createScreen("MakeStep5Layer"));
        scene->addChild(step);
        return step;
    }
    engine::Node* node(const std::string& name) const { return step->studioLayer->getNodeByName(name); }

    MakeStep5Layer* step = nullptr;
};

} // namespace

TEST_F(MakeStep5LayerTest, TheCoffeeShowsTheStoredGlitterAndThePourEndsReadyForOnePress)
{
    FoodData::setGlitterIndex(6);
    enterStep();
    seconds(3.5f);
    EXPECT_NE(pictureOf(node("cup_coffee")).find("cup_coffee6.png"), std::string::npos);

    drag(centreOf(step->getListView()->getItem(1)), centreOf(node("cup")), kDragSteps);
    seconds(3.8f);
    EXPECT_EQ(FoodData::getGarlandIndex(), 1);
    // The container that comes in is the one drawn for that garland.
    EXPECT_NE(pictureOf(node("cup_garland")).find("garland_container1.png"), std::string::npos);
    drag(centreOf(node("cup_garland")), centreOf(node("cup_coffee_limit")), kDragSteps);
    seconds(5.0f);
    EXPECT_TRUE(node("garland_pour")->isVisible());
    EXPECT_EQ(node("garland_pour")->getColor(), MakeStep5Layer::streamColour(1));
    EXPECT_FALSE(step->areButtonsReady());
    seconds(3.0f);
    ASSERT_TRUE(step->areButtonsReady());
    // The garland poured onto the coffee is the one dropped.
    EXPECT_TRUE(showsPicture(node("cup"), "png/5/cup_garland1.png"));

    // Two presses in one frame: the first one uses the chance up, so the scene changes once.
    engine::LogCapture log;
    engine::Node* next = node("btn_next");
    for (int press = 0; press < 2; ++press) {
        touch(engine::TouchPhase::Began, centreOf(next));
        touch(engine::TouchPhase::Ended, centreOf(next));
    }
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "btn_next"), 1);
    EXPECT_FALSE(step->areButtonsReady());
}

TEST_F(MakeStep5LayerTest, StreamFramesFollowTheGarlandTable)
{
    const std::vector<std::string> cream = {"png/5/garland0.png", "png/5/garland1.png"};
    const std::vector<std::string> sauce = {"png/5/garland2.png", "png/5/garland3.png"};
    for (int garland : {1, 9, 15, 18})
        EXPECT_EQ(MakeStep5Layer::streamFrames(garland), cream) << garland;
    for (int garland : {0, 8, 11, 17})
        EXPECT_EQ(MakeStep5Layer::streamFrames(garland), sauce) << garland;
}

// Each garland pours from the container of its stream's family (a piping bag for the cream frames, a
// squeeze bottle for the sauce ones) in its own colour, as the art's palette draws its container.
TEST_F(MakeStep5LayerTest, EachGarlandPoursFromItsFamilysContainerInItsOwnColour)
{
    std::ifstream file(std::string(VELLUTO_SOURCE_DIR) + "/assets/art/palettes.json");
    ASSERT_TRUE(file);
    const nlohmann::json garlands = nlohmann::json::parse(file).at("garland");
    ASSERT_EQ(garlands.size(), 18u);
    const std::vector<std::string> cream = MakeStep5Layer::streamFrames(1);
    // The outline of each family's container, from the first garland of the family.
    std::map<std::vector<std::string>, std::vector<bool>> outlines;
    for (int garland = 0; garland < 18; ++garland) {
        SCOPED_TRACE(garland);
        const nlohmann::json& palette = garlands[size_t(garland)];
        const bool pipingBag = palette.at("container").get<std::string>().ends_with("piping_bag.svg");
        const std::vector<std::string> frames = MakeStep5Layer::streamFrames(garland);
        EXPECT_EQ(frames == cream, pipingBag);

        const std::string shown = palette.at(pipingBag ? "cream" : "cream2").get<std::string>();
        const engine::Color3B colour = MakeStep5Layer::streamColour(garland);
        EXPECT_EQ(shown, (std::ostringstream() << '#' << std::hex << std::setfill('0') << std::setw(2) << int(colour.r)
                                               << std::setw(2) << int(colour.g) << std::setw(2) << int(colour.b))
                             .str());

        engine::RefPtr<engine::Image> picture = engine::Image::create();
        ASSERT_TRUE(picture->initWithFile(
            engine::FileUtils::getInstance()->fullPathForFilename(MakeStep5Layer::containerPicture(garland))));
        std::vector<bool> outline;
        for (size_t alpha = 3; alpha < picture->dataSize(); alpha += 4)
            outline.push_back(picture->data()[alpha] > 127);
        const auto [family, first] = outlines.emplace(frames, outline);
        EXPECT_TRUE(first || family->second == outline) << "a container unlike its family's";
    }
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_NE(outlines.begin()->second, outlines.rbegin()->second);
}

// A garland dropped while the list is still coming in ends the choice: the list's late steps
// (scrolling back, enabling the cells, the prompt) must not undo that.
TEST_F(MakeStep5LayerTest, AnEarlyDropIsNotUndoneByTheEntrance)
{
    enterStep();
    seconds(1.3f); // the list is scrolling to its right end
    engine::Node* cell = nullptr;
    for (engine::Node* item : step->getListView()->getItems())
        if (const float x = centreOf(item).x; x > 100.0f && x < 540.0f)
            cell = item;
    ASSERT_NE(cell, nullptr);
    drag(centreOf(cell), centreOf(node("cup")), kDragSteps);
    seconds(0.6f);
    // The garland has landed on the cup.
    const engine::Vec2 landed = centreOf(cell);
    const engine::Vec2 limit = centreOf(node("cup_coffee_limit"));
    EXPECT_NEAR(landed.x, limit.x, 2.0f);
    EXPECT_NEAR(landed.y, limit.y, 2.0f);
    seconds(2.0f);
    for (ListViewMoveComponent* component : step->getCellComponents())
        EXPECT_FALSE(component->isEnabled());
    EXPECT_FALSE(step->finger->isVisible());
}

TEST_F(MakeStep5LayerTest, LeavingWhilePouringStopsThePouringSound)
{
    enterStep();
    seconds(3.5f);
    drag(centreOf(step->getListView()->getItem(1)), centreOf(node("cup")), kDragSteps);
    seconds(3.8f);
    drag(centreOf(node("cup_garland")), centreOf(node("cup_coffee_limit")), kDragSteps);
    seconds(2.0f);
    EXPECT_TRUE(leavingStopsLoop(step, "sound/addmilk.mp3"));
}
