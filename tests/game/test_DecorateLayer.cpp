/*
 * Plays the decorating screen: a category button opens its list, and a clicked item sends a copy
 * flying to the cup or the plate. On landing the copy disappears, the picture on the table changes
 * and the choice stands in FoodData. Tests call touchEnd and clickItemEvent directly and then let
 * time pass, since the list and the landing are ready only after their animations. FoodData is
 * static, so choices are read from there and not from the screen.
 */
#include "Classes/DecorateLayer.h"
#include "Classes/FoodData.h"
#include "Classes/common/base/StudioLayer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "tests/game/support/GameTest.h"

#include <string>

namespace {

class DecorateLayerTest : public GameTest {
protected:
    // The screen with its board arrived.
    DecorateLayer* enter()
    {
        DecorateLayer* screen = DecorateLayer::create();
        scene->addChild(screen);
        seconds(3.5f);
        return screen;
    }
    static engine::Node* node(DecorateLayer* screen, const std::string& name)
    {
        return screen->studioLayer->getNodeByName(name);
    }
    // A copy in flight is known only by its z-order of 200 among the children of bg. Null means
    // that none is flying, which is how the tests see that a landing is over.
    static engine::Node* flyingCopy(DecorateLayer* screen)
    {
        for (engine::Node* child : node(screen, "bg")->getChildren())
            if (child->getLocalZOrder() == 200)
                return child;
        return nullptr;
    }
    // Taken from the content size in the node's own space, so the result does not depend on its
    // anchor point.
    static engine::Vec2 worldCentre(engine::Node* n)
    {
        const engine::Size size = n->getContentSize();
        return n->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }
    static void expectNear(engine::Vec2 actual, engine::Vec2 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
    }
    // The cache key of the sprite's texture, or an empty string if the node is no sprite. Callers
    // match the end or a part of it, so leading directories do not matter.
    static std::string pictureOf(engine::Node* n)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        return sprite ? engine::TextureCache::getInstance()->getKeyForTexture(sprite->getTexture()) : "";
    }
};

// The flights on each frame the layout must serve.
class DecorateLayerFrameTest : public DecorateLayerTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The constructor runs before SetUp, so the frame is already chosen when the fixture is set
    // up.
    DecorateLayerFrameTest() { frameSize = GetParam(); }
};

} // namespace

TEST_P(DecorateLayerFrameTest, ChoicesFlyFromTheirListItemAndLandWhereTheyAreAimed)
{
    DecorateLayer* screen = enter();
    screen->touchEnd(dynamic_cast<engine::ui::Widget*>(node(screen, "cup")));
    seconds(0.6f);
    engine::ui::ListView* list = screen->categoryList;
    screen->clickItemEvent(list, 1);
    engine::Node* copy = flyingCopy(screen);
    ASSERT_NE(copy, nullptr);
    expectNear(copy->convertToWorldSpace({copy->getContentSize().width * 0.5f, copy->getContentSize().height * 0.5f}),
               worldCentre(list->getItem(1)));
    // After 0.6 s the copy has reached its aim but still exists; 0.2 s later it must be gone. A
    // longer wait here would leave nothing to measure.
    seconds(0.6f); // flown, still landing
    expectNear(copy->getParent()->convertToWorldSpace(copy->getPosition()), worldCentre(node(screen, "cup_coffe")));
    seconds(0.2f);
    EXPECT_EQ(flyingCopy(screen), nullptr);
    EXPECT_TRUE(pictureOf(screen->cupFront).ends_with("png/6/cup/cup1.png"));
    EXPECT_EQ(FoodData::getCupIndex(), 1);

    // Side item 4 stands 80 above the hidden plate, side item 2 sits 50 above the shown one.
    screen->touchEnd(dynamic_cast<engine::ui::Widget*>(node(screen, "extras")));
    seconds(0.6f);
    // Item 4 comes first and leaves the plate hidden, then item 2 replaces it and shows the plate,
    // so the switch between the two kinds is covered and the index read at the end is 2.
    for (const auto& [index, rise, plate] : {std::tuple{4, 80.0f, false}, std::tuple{2, 50.0f, true}}) {
        screen->clickItemEvent(list, index);
        engine::Node* flying = flyingCopy(screen);
        ASSERT_NE(flying, nullptr);
        seconds(0.6f);
        // The rise is added in the space of the plate's parent, before the conversion, so it
        // scales with the layout on each frame size. World space is needed because the copy hangs
        // under bg and may have another parent than the plate.
        const engine::Vec2 aimed =
            screen->plate->getParent()->convertToWorldSpace(screen->plate->getPosition() + engine::Vec2{0, rise});
        expectNear(flying->getParent()->convertToWorldSpace(flying->getPosition()), aimed);
        seconds(0.2f);
        EXPECT_EQ(screen->plate->isVisible(), plate);
        // The lasting sprite has to stand where the copy ended, or the extra would jump at the
        // moment of landing.
        expectNear(screen->extraSprite->getParent()->convertToWorldSpace(screen->extraSprite->getPosition()), aimed);
    }
    EXPECT_EQ(FoodData::getExtrasIndex(), 2);
}

TEST_F(DecorateLayerTest, TheMarkFollowsTheOpenCategoryAndAResetClearsBothChoices)
{
    DecorateLayer* screen = enter();
    auto press = [screen](const char* name) {
        screen->touchEnd(dynamic_cast<engine::ui::Widget*>(node(screen, name)));
        seconds(0.6f);
    };
    press("cup");
    EXPECT_NE(node(screen, "cup")->getChildByTag(DecorateLayer::kMarkTag), nullptr);
    EXPECT_EQ(screen->categoryList->getItem(0)->getChildren()[0]->getName(), "cup0");
    press("extras");
    EXPECT_EQ(node(screen, "cup")->getChildByTag(DecorateLayer::kMarkTag), nullptr);
    EXPECT_NE(node(screen, "extras")->getChildByTag(DecorateLayer::kMarkTag), nullptr);
    // Item 17 carries the name of the extras, so the list was filled anew for the second category
    // and not merely shown again.
    EXPECT_EQ(screen->categoryList->getItem(17)->getChildren()[0]->getName(), "extras17");
    // An extra and then a cup are really chosen, so that the -1 values after the reset come from
    // the reset and not from a fresh start.
    screen->clickItemEvent(screen->categoryList, 5);
    seconds(1.0f);
    press("cup");
    screen->clickItemEvent(screen->categoryList, 7);
    seconds(1.0f);

    press("btn_reset");
    engine::Node* yes = nullptr;
    // The question is a StudioLayer placed directly in the scene, so its button cannot be found
    // through the screen's own layout.
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<StudioLayer*>(child))
            yes = layer->getNodeByName("btn_yes");
    ASSERT_NE(yes, nullptr);
    tapNode(yes);
    seconds(0.6f);
    EXPECT_EQ(FoodData::getCupIndex(), -1);
    EXPECT_EQ(FoodData::getExtrasIndex(), -1);
    // The glitter is not among the choices the reset drops: its index must read 1 here, not -1.
    EXPECT_EQ(FoodData::getGlitterIndex(), 1);
    EXPECT_TRUE(pictureOf(screen->cupFront).ends_with("png/6/cup0.png"));
    EXPECT_FALSE(screen->plate->isVisible());
    EXPECT_EQ(screen->extraSprite, nullptr);
    EXPECT_FALSE(node(screen, "icon_board")->isVisible());
    EXPECT_EQ(node(screen, "cup")->getChildByTag(DecorateLayer::kMarkTag), nullptr);
    EXPECT_TRUE(screen->openCategory.empty());
}

// The sharper background only where the frame is 2048 pixels or more, as on the making steps; there it
// stands in for the plain one, which is neither uploaded nor drawn under it.
TEST_P(DecorateLayerFrameTest, TheSharperBackgroundIsLoadedOnlyForLargeFrames)
{
    engine::Node* background = node(enter(), "bg_picture");
    const bool large = frameSize.height >= 2048;
    // True on both sides or false on both: the plain picture is there exactly when the frame is
    // not large. Its name is no part of "decorate_bg_h.png", so the search cannot mistake one for
    // the other.
    EXPECT_EQ(pictureOf(background).find("decorate_bg.png") != std::string::npos, !large);
    engine::Node* sharper = background->getChildByName("bg_picture_h");
    ASSERT_EQ(sharper != nullptr, large);
    if (sharper) {
        EXPECT_NE(pictureOf(sharper).find("decorate_bg_h.png"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, DecorateLayerFrameTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{1080, 1920}, engine::Size{1536, 2048}),
                         [](const ::testing::TestParamInfo<engine::Size>& frame) {
                             // Test names may not contain dots, and std::to_string of a float
                             // gives "720.000000"; the cast to int makes the name "720x1280".
                             return std::to_string(int(frame.param.width)) + "x" +
                                    std::to_string(int(frame.param.height));
                         });
