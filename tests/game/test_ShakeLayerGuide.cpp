// The screen docs/screens.md walks through, compiled and played: the guide's code is the code of
// tests/game/guide/, its catalogue and road rows are the rows added here.

#include "Classes/FoodData.h"
#include "Classes/GlitterPictures.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/Road.h"
#include "Classes/common/scene/ScreenCatalogue.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/game/guide/ShakeLayer.h"
#include "tests/game/support/GameTest.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// As the guide shows them, a row of Classes/ScreenCatalogue.cpp and one of Classes/common/scene/Road.cpp.
const char* const kCatalogueRowText = R"(ScreenEntry::registered<ShakeLayer>("Shake"),)";
// These texts repeat the two rows added in SetUp, and nothing but care keeps them alike: a change
// to a row has to be made in the guide, in this text and in SetUp. The search is for the exact
// text, spaces included.
const char* const kRoadRowText = R"({"ShakeLayer", "btn_next", "MakeStep4Layer", T::crossFade(1.0f), M::Replace, ""},)";

// Gives an empty string for a file that cannot be opened.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The body of the guide's code block whose first line is "// FILE".
std::string guideBlock(const std::string& guide, const std::string& file)
{
    // The path line belongs to the opening, so the result starts on the line after it and runs to
    // the next fence, its last newline included. That is why the files themselves do not carry the
    // path line. A block that is not found gives an empty string, which then differs from the
    // file's text.
    const std::string opening = "```cpp\n// " + file + "\n";
    const size_t start = guide.find(opening);
    if (start == std::string::npos)
        return {};
    const size_t body = start + opening.size();
    return guide.substr(body, guide.find("```", body) - body);
}

class ShakeGuide : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Has to be in place before a ShakeLayer is made, as making the screen loads its layout.
        engine::FileUtils::getInstance()->addSearchPath(VELLUTO_FIXTURES_DIR "/game/guide/");
        using T = RoadTransition;
        using M = RoadMove;
        ScreenCatalogue::add(ScreenEntry::registered<ShakeLayer>("Shake"));
        // Leads to a screen of the game's own catalogue, so ShakeLayer is the one entry the
        // fixture has to add.
        Road::add({"ShakeLayer", "btn_next", "MakeStep4Layer", T::crossFade(1.0f), M::Replace, ""});
    }
    void TearDown() override
    {
        // Row and entry outlive the test unless they are removed, and other tests walk the whole
        // road and catalogue.
        Road::remove("ShakeLayer", "btn_next");
        ScreenCatalogue::remove("ShakeLayer");
        GameTest::TearDown();
    }

    static std::string runningScreen()
    {
        // Gives the first child the catalogue knows; during a transition the running scene is the
        // transition, so ask after it is over.
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (std::string name = ScreenCatalogue::nameOf(child); !name.empty())
                return name;
        return {};
    }
};

} // namespace

TEST_F(ShakeGuide, TheGuideShowsTheseFilesAndRows)
{
    const std::string guide = readFile(VELLUTO_SOURCE_DIR "/docs/screens.md");
    // Compares whole files character for character, so even a changed blank line in the code has
    // to be carried into the guide.
    for (const char* file : {"tests/game/guide/ShakeLayer.h", "tests/game/guide/ShakeLayer.cpp"})
        EXPECT_EQ(guideBlock(guide, file), readFile(std::string(VELLUTO_SOURCE_DIR "/") + file)) << file;
    EXPECT_NE(guide.find(kCatalogueRowText), std::string::npos);
    EXPECT_NE(guide.find(kRoadRowText), std::string::npos);
}

TEST_F(ShakeGuide, TheShakerPoursTheChosenGlitterAndNextGoesOnToStepFour)
{
    // Chosen before the screen is made; the cup's glitter picture is checked against the same
    // index 2 below.
    FoodData::setGlitterIndex(2);
    // Starts before the screen is made, so that names missed while binding are caught by the
    // checks at the end.
    engine::LogCapture log;
    auto* shake = dynamic_cast<ShakeLayer*>(ScreenCatalogue::find("ShakeLayer")->create());
    ASSERT_NE(shake, nullptr);
    engine::Scene* shown = engine::Scene::create();
    shown->addChild(shake);
    engine::Director::getInstance()->replaceScene(shown);
    frames(2);
    StudioLayer* layout = shake->studioLayer;
    engine::Node* shaker = layout->getNodeByName("shaker");
    engine::Node* cup = layout->getNodeByName("cup");
    engine::Node* next = layout->getNodeByName("btn_next");
    EXPECT_TRUE(pictureOf(layout->getNodeByName("cup_glitter")).ends_with(GlitterPictures::cup(2)));
    EXPECT_EQ(shake->finger, layout->getNodeByName("finger"));
    EXPECT_FALSE(next->isVisible());

    // A miss springs back and pours nothing; a drop on the cup pours, and "next" shows when it is over.
    const engine::Vec2 start = shaker->getPosition();
    drag(centreOf(shaker), {600, 1200}, 8);
    // Gives the shaker time to spring back; its position is compared exactly with the start.
    seconds(0.5f);
    EXPECT_EQ(shaker->getPosition(), start);
    drag(centreOf(shaker), centreOf(cup), 8);
    // Still hidden right after the drop: the button has to wait for the pouring to end, which the
    // 1.1 s below allow for.
    EXPECT_FALSE(next->isVisible());
    seconds(1.1f);
    ASSERT_TRUE(next->isVisible());

    tapNode(next);
    // Outlasts the row's 1.0 s cross-fade, after which the running scene holds the next screen.
    seconds(1.1f);
    EXPECT_EQ(runningScreen(), "MakeStep4Layer");
    EXPECT_FALSE(log.contains("LayoutNodes:")) << "a name the layout lacks";
    EXPECT_FALSE(log.contains("Road:")) << "the road refused";
}
