/*
 * Checks the parents' corner: how its texts are split into paragraphs, how its switches follow the
 * sound and gate settings, how its reader opens and closes, and whether everything fits the frame.
 * ParentsCornerTest puts a new corner into the scene for each test and presses buttons by calling
 * touchEnd directly. ParentsCornerFit builds its own corner at several frame sizes and compares
 * rectangles in world space. Expected paragraph counts come from paragraphsOf applied to the same
 * text files the reader shows, so those tests lean on the splitting test at the top.
 */
#include "Classes/ParentsCornerLayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/systemfunction/GrownUpGate.h"
#include "Classes/common/systemfunction/SoundSwitch.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/support/GameTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(ParentsCornerText, ParagraphsArePartedByBlankLinesAndTheirLinesJoined)
{
    using Paragraphs = std::vector<std::string>;
    // Lines holding only spaces or tabs count as blank, and several blank lines in a row part
    // paragraphs just once. Windows line ends leave no trace: in the last case a and b join with
    // one space, and c stands alone after two blank lines.
    const std::vector<std::pair<std::string, Paragraphs>> cases = {
        {"", {}},
        {"\n \n\t\n", {}},
        {"# Title\n\none\ntwo\n", {"# Title", "one two"}},
        {"a\r\nb\r\n\r\n\r\nc", {"a b", "c"}},
    };
    for (const auto& [text, paragraphs] : cases)
        EXPECT_EQ(ParentsCornerLayer::paragraphsOf(text), paragraphs) << text;
}

class ParentsCornerTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the scene used below comes from it.
        GameTest::SetUp();
        corner = static_cast<ParentsCornerLayer*>(ParentsCornerLayer::createObject());
        ASSERT_TRUE(corner);
        scene->addChild(corner);
        frames(2);
    }
    // Gives null for an unknown name or a node that is not a button, which is why the switch test
    // asserts its three buttons before pressing them.
    engine::ui::Button* button(const std::string& name) const
    {
        return dynamic_cast<engine::ui::Button*>(corner->studioLayer->getNodeByName(name));
    }
    void press(const std::string& name) const { corner->touchEnd(button(name)); }

    ParentsCornerLayer* corner = nullptr;
};

TEST_F(ParentsCornerTest, EachSwitchSaysWhatItIsWhicheverWayTheStateChanges)
{
    SoundSwitch* sound = SoundSwitch::getInstance();
    ASSERT_TRUE(button("btn_corner_effects") && button("btn_corner_music") && button("btn_corner_gate"));
    EXPECT_EQ(button("btn_corner_effects")->getTitleText(), "On");
    EXPECT_EQ(button("btn_corner_gate")->getTitleText(), "On");

    // The M key (or the loudspeaker) on this screen.
    sound->toggle();
    EXPECT_EQ(button("btn_corner_effects")->getTitleText(), "Off");
    EXPECT_EQ(button("btn_corner_music")->getTitleText(), "Off");

    // From both off, this brings back the effects alone; the music keeps its own state.
    press("btn_corner_effects");
    EXPECT_TRUE(sound->areEffectsOn());
    EXPECT_FALSE(sound->isMusicOn());
    EXPECT_EQ(button("btn_corner_effects")->getTitleText(), "On");
    EXPECT_EQ(button("btn_corner_music")->getTitleText(), "Off");

    press("btn_corner_gate");
    EXPECT_FALSE(GrownUpGate::isEnabled());
    // The default passed is true, so this holds only if the press really stored false; a missing
    // key would read as true.
    EXPECT_FALSE(engine::Settings::getInstance()->getBoolForKey(GrownUpGate::kEnabledKey, true));
    EXPECT_EQ(button("btn_corner_gate")->getTitleText(), "Off");
    press("btn_corner_gate");
    EXPECT_TRUE(GrownUpGate::isEnabled());
}

TEST_F(ParentsCornerTest, TheReaderShowsEveryParagraphAndTheBackKeyClosesItBeforeLeaving)
{
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(corner->studioLayer->getNodeByName("reader_scroll"));
    ASSERT_TRUE(scroll);
    const std::string credits = engine::FileUtils::getInstance()->getStringFromFile(ParentsCornerLayer::kCreditsText);
    // Makes sure the real text was read. With an empty string the paragraph count below could
    // match as 0 to 0.
    ASSERT_NE(credits.find("The Velluto authors"), std::string::npos);
    ASSERT_NE(credits.find("Quicksand"), std::string::npos);

    corner->openReader("Credits and licences", ParentsCornerLayer::kCreditsText);
    EXPECT_TRUE(corner->isReaderOpen());
    EXPECT_EQ(scroll->getInnerContainer()->getChildrenCount(), ParentsCornerLayer::paragraphsOf(credits).size());
    // Taller than the view, so this text has to be scrolled.
    EXPECT_GT(scroll->getInnerContainerSize().height, scroll->getContentSize().height);
    // The page button belongs to the privacy text: hidden here, shown below.
    EXPECT_FALSE(corner->studioLayer->getNodeByName("btn_reader_page")->isVisible());

    // A second text replaces the first.
    corner->openReader("Privacy", ParentsCornerLayer::kPrivacyText);
    const std::string privacy = engine::FileUtils::getInstance()->getStringFromFile(ParentsCornerLayer::kPrivacyText);
    // Less its first heading, which is the reader's title.
    ASSERT_EQ(ParentsCornerLayer::paragraphsOf(privacy).front(), "# Privacy");
    // The count also proves that the paragraphs of the credits are gone and not merely covered.
    EXPECT_EQ(scroll->getInnerContainer()->getChildrenCount(), ParentsCornerLayer::paragraphsOf(privacy).size() - 1);
    EXPECT_TRUE(corner->studioLayer->getNodeByName("btn_reader_page")->isVisible());

    // The key is used up by closing the reader, so the corner itself stays in the scene.
    pressBackKey();
    EXPECT_FALSE(corner->isReaderOpen());
    EXPECT_EQ(corner->getParent(), scene);

    engine::LogCapture log;
    corner->openReader("Nothing", "text/missing.txt");
    EXPECT_TRUE(log.contains("ParentsCornerLayer: cannot read text/missing.txt"));
    // A text that cannot be read leaves the reader empty instead of still showing the privacy
    // text.
    EXPECT_EQ(scroll->getInnerContainer()->getChildrenCount(), 0u);
}

// The corner at each frame the game is played on: every row of the list shows at once, none passes
// under the title band or the sound switch's corner, and the reader's view ends between two lines.
class ParentsCornerFit : public GameTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The size reaches GameTest through its constructor, before SetUp runs. GetParam may be called
    // this early because the framework sets the parameter before it builds the fixture.
    ParentsCornerFit() : GameTest(GetParam()) {}
};

// Converts two opposite corners, so scaling by the parents is included. The result is right only
// for nodes that are not rotated.
engine::Rect worldRectOf(engine::Node* node)
{
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    const engine::Vec2 high = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {low, {high.x - low.x, high.y - low.y}};
}

TEST_P(ParentsCornerFit, TheListShowsWholeAndTheReaderCutsNoLine)
{
    auto* corner = static_cast<ParentsCornerLayer*>(ParentsCornerLayer::createObject());
    ASSERT_TRUE(corner);
    scene->addChild(corner);
    frames(2);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(corner->studioLayer->getNodeByName("corner_scroll"));
    ASSERT_TRUE(list);
    const engine::Rect view = worldRectOf(list);
    const engine::Rect home = worldRectOf(corner->studioLayer->getNodeByName("btn_corner_home"));
    const engine::Rect soundCorner = SoundSwitch::cornerBox();
    // World y grows upwards: the list's top edge must lie at or below the home button's bottom
    // edge, and its bottom edge at or above the top of the sound corner.
    EXPECT_LE(view.getMaxY(), home.getMinY());
    EXPECT_GE(view.getMinY(), soundCorner.getMaxY());
    for (engine::Node* row : list->getInnerContainer()->getChildren()) {
        const engine::Rect rect = worldRectOf(row);
        // With upright rectangles, two opposite corners inside the view mean that the whole row is
        // inside.
        EXPECT_TRUE(view.containsPoint({rect.getMinX(), rect.getMinY()}) &&
                    view.containsPoint({rect.getMaxX(), rect.getMaxY()}))
            << row->getName() << " is cut by the list's edge";
    }

    corner->openReader("Credits and licences", ParentsCornerLayer::kCreditsText);
    auto* reader = dynamic_cast<engine::ui::ScrollView*>(corner->studioLayer->getNodeByName("reader_scroll"));
    ASSERT_TRUE(reader);
    // The lower edge of the reader's view, where text is cut off before any scrolling.
    const float fold = worldRectOf(reader).getMinY();
    EXPECT_GE(fold, soundCorner.getMaxY());
    for (engine::Node* paragraph : reader->getInnerContainer()->getChildren()) {
        const engine::Rect rect = worldRectOf(paragraph);
        // Only a paragraph that the fold crosses can have a line cut; one that ends within half a
        // unit of it counts as not crossed.
        if (fold <= rect.getMinY() + 0.5f || fold >= rect.getMaxY() - 0.5f)
            continue;
        auto* label = static_cast<engine::Label*>(paragraph);
        // A single line at the paragraph's own font size serves as the measure for its line
        // height.
        engine::Label* oneLine = engine::Label::createWithTTF("Ag", "fonts/Quicksand.ttf", label->getFontSize());
        ASSERT_TRUE(oneLine);
        const float lines = std::round(rect.size.height / oneLine->getContentSize().height);
        // The paragraph's height is shared out evenly among its lines. One 120 high against a
        // measure of 29 gives 4.14, so 4 lines of 30; a fold 60 below its top leaves 2.0 lines
        // above and passes, while 75 gives 2.5 and fails.
        const float linesAbove = (rect.getMaxY() - fold) / (rect.size.height / lines);
        EXPECT_NEAR(linesAbove, std::round(linesAbove), 0.01f) << "the reader's edge cuts a line";
    }
}

// The first two sizes have the same 9:16 shape at different scales; the third is a wider 3:4,
// which leaves less height for its width.
INSTANTIATE_TEST_SUITE_P(Frames, ParentsCornerFit,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{1080, 1920},
                                           engine::Size{1536, 2048}));

} // namespace
