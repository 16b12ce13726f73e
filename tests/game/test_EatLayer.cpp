#include "Classes/DecorateLayer.h"
#include "Classes/EatLayer.h"
#include "Classes/FoodData.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/eat/EatSprite.h"
#include "Classes/common/eat/ShadeSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/DrawingGameTest.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class EatLayerTest : public DrawingGameTest {
protected:
    explicit EatLayerTest(engine::Size frame = {720, 1280}) : DrawingGameTest(frame) {}
    // The eating screen for the choices, past its entrance (buttons, then the drink flying in).
    EatLayer* enter(int cup, int extras)
    {
        FoodData::setCupIndex(cup);
        FoodData::setExtrasIndex(extras);
        EatLayer* eat = EatLayer::create();
        scene->addChild(eat);
        seconds(2.5f);
        return eat;
    }
    static engine::Node* node(BaseStepLayer* screen, const std::string& name)
    {
        return screen->studioLayer->getNodeByName(name);
    }
    static std::string pictureOf(engine::Node* node)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite ? engine::TextureCache::getInstance()->getKeyForTexture(sprite->getTexture()) : "";
    }
    // Whether the drink (coffee, topping and twinkles) covers each point of its own node's space, in an
    // off-screen drawing of the drink alone.
    static std::vector<bool> drinkDrawnAt(EatLayer* eat, const std::vector<engine::Vec2>& points)
    {
        Kelm::ShadeSprite* drink = eat->getDrinkSprite();
        const engine::Size world = engine::Director::getInstance()->getWinSize();
        engine::RenderTexture* target = engine::RenderTexture::create(int(world.width) + 1, int(world.height) + 1);
        target->beginWithClear(0, 0, 0, 0);
        target->render(drink);
        target->end();
        engine::Image* image = target->newImage();
        std::vector<bool> drawn;
        for (const engine::Vec2 point : points) {
            const engine::Vec2 at = drink->convertToWorldSpace(point);
            const int x = int(at.x), y = image->height() - 1 - int(at.y);
            EXPECT_TRUE(x >= 0 && y >= 0 && x < image->width() && y < image->height()) << at.x << ", " << at.y;
            drawn.push_back(image->data()[(size_t(y) * size_t(image->width()) + size_t(x)) * 4 + 3] > 10);
        }
        return drawn;
    }
    static void drinkItAll(EatLayer* eat)
    {
        eat->getDrinkSprite()->resumAction();
        seconds(6.1f);
    }
};

} // namespace

TEST_F(EatLayerTest, TheExtraSitsOnThePlateOrStandsWithoutItAndTheCupKeepsTheLayoutsFrontWithoutAChoice)
{
    struct Case {
        int cup, extras;
        bool plate;
        float rise;
        std::string front;
    };
    for (const Case& c : {Case{-1, 4, false, 80, "png/6/cup0.png"}, Case{5, 2, true, 50, "png/6/cup/cup5.png"},
                          Case{-1, -1, false, 0, "png/6/cup0.png"}}) {
        EatLayer* eat = enter(c.cup, c.extras);
        engine::Node* plate = node(eat, "plate");
        EXPECT_EQ(plate->isVisible(), c.plate) << c.extras;
        EXPECT_TRUE(pictureOf(node(eat, "cup_up")).ends_with(c.front)) << pictureOf(node(eat, "cup_up"));
        // With no extra there is nothing to eat, so this half of the meal is complete from the
        // start.
        EXPECT_EQ(eat->isEaten(), c.extras == -1);
        if (c.extras == -1) {
            EXPECT_EQ(eat->getEatSprite(), nullptr);
        } else {
            ASSERT_NE(eat->getEatSprite(), nullptr);
            engine::Node* extra = nullptr;
            eat->getEatSprite()->enumerateDescendants([&](engine::Node* n) {
                // extra is overwritten at each visited node, so the walk has to end at the match,
                // which returning true asks for; another visit would set it back to null.
                extra = pictureOf(n).find("extras/extras") != std::string::npos ? n : nullptr;
                return extra != nullptr;
            });
            ASSERT_NE(extra, nullptr);
            // The plate's position is the reference even while the plate is hidden, so an extra
            // standing without it still rises from there.
            EXPECT_EQ(extra->getPosition(), plate->getPosition() + engine::Vec2(0, c.rise));
        }
        eat->removeFromParent();
    }
}

TEST_F(EatLayerTest, TheMealEndsOnceBothAreDoneInEitherOrderAndAShareOfExactly085DoesNotCount)
{
    // Drinking alone does not end a meal with an extra; then an eaten share just above 0.85 does.
    EatLayer* eat = enter(-1, 2);
    drinkItAll(eat);
    EXPECT_TRUE(eat->isDrunk());
    EXPECT_FALSE(node(eat, "btn_next")->isVisible());
    eat->getEatSprite()->reportCallback(0.85f);
    EXPECT_FALSE(eat->isEaten());
    eat->getEatSprite()->reportCallback(0.851f);
    EXPECT_TRUE(eat->isEaten());
    EXPECT_TRUE(node(eat, "btn_next")->isVisible());
    EXPECT_TRUE(node(eat, "eat_again")->isVisible());
    EXPECT_FALSE(eat->getEatSprite()->getEnable());
    // What the bites left fades away instead of floating over the plate.
    EXPECT_TRUE(eat->getEatSprite()->isVisible());
    seconds(0.5f);
    EXPECT_FALSE(eat->getEatSprite()->isVisible());
    eat->removeFromParent();

    // Eaten first: the meal waits for the drink.
    eat = enter(-1, 2);
    eat->getEatSprite()->reportCallback(0.9f);
    EXPECT_FALSE(node(eat, "btn_next")->isVisible());
    drinkItAll(eat);
    EXPECT_TRUE(node(eat, "btn_next")->isVisible());
    eat->removeFromParent();

    // No extra: the drink alone ends it.
    eat = enter(-1, -1);
    drinkItAll(eat);
    EXPECT_TRUE(node(eat, "btn_next")->isVisible());
}

TEST_F(EatLayerTest, WhenTheAlbumCannotBeOpenedTouchComesBack)
{
    EatLayer* eat = enter(-1, -1);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The search paths belong to the whole process, so they are kept here and put back right after
    // the failed attempt.
    const std::vector<std::string> paths = files->getSearchPaths();
    files->setSearchPaths({"ios/"}); // the album's layout is out of reach
    eat->saveAbumle();
    files->setSearchPaths(paths);
    // Opening the album has to undo its preparations when it fails: a dispatcher left disabled or
    // a hidden uiLayer would leave the player stuck.
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher().isEnabled());
    EXPECT_TRUE(node(eat, "uiLayer")->isVisible());
}

// A 4:3 tablet shows 720 x 960 points on 1536 x 2048 pixels.
class EatLayerTabletTest : public EatLayerTest {
protected:
    EatLayerTabletTest() : EatLayerTest({1536, 2048}) {}
};

TEST_F(EatLayerTabletTest, TheAlbumPhotoHasTheFramesPixelsAndShowsTheWholeScreen)
{
    EatLayer* eat = enter(-1, -1);
    eat->saveAbumle();
    AblumLayer* album = nullptr;
    for (engine::Node* child : eat->getChildren())
        album = album ? album : dynamic_cast<AblumLayer*>(child);
    ASSERT_NE(album, nullptr);
    const engine::Image* photo = album->getPhoto();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 1536);
    EXPECT_EQ(photo->height(), 2048);
    // The background reaches every corner: the screen was drawn at the photo's scale, not in its corner.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{1533, 2}, std::pair{2, 2045}, std::pair{1533, 2045}})
        EXPECT_EQ(photo->data()[(size_t(y) * 1536 + size_t(x)) * 4 + 3], 255) << x << ", " << y;
}

TEST_F(EatLayerTest, NextLeavesEveryScreenOfTheStackOnceAndNothingOfThemKeepsRunning)
{
    FoodData::setExtrasIndex(2);
    // The references keep both screens alive after the stack has dropped them; without these, the
    // checks at the end would read destroyed objects.
    engine::RefPtr<DecorateLayer> decorate = DecorateLayer::create();
    scene->addChild(decorate.get());
    seconds(3.5f);
    tapNode(node(decorate.get(), "btn_next"));
    seconds(1.0f);
    // The tap pushed a new scene, so the running one is no longer the scene the fixture made.
    engine::Scene* eatScene = engine::Director::getInstance()->getRunningScene();
    ASSERT_EQ(eatScene->getChildrenCount(), 1u);
    engine::RefPtr<EatLayer> eat(dynamic_cast<EatLayer*>(eatScene->getChildren()[0]));
    ASSERT_TRUE(eat);
    seconds(2.5f);

    // Decoration left when it was pushed over; from here each screen may exit once and enter never.
    int decorationHooks = 0, eatEnters = 0, eatExits = 0;
    decorate->setOnEnterCallback([&] { ++decorationHooks; });
    decorate->setOnExitCallback([&] { ++decorationHooks; });
    eat->setOnEnterCallback([&] { ++eatEnters; });
    eat->setOnExitCallback([&] { ++eatExits; });
    eat->touchEnd(dynamic_cast<engine::ui::Widget*>(node(eat.get(), "btn_next")));
    seconds(1.5f);
    // Popping only the eating scene would bring decoration back for a moment and run its enter and
    // exit hooks, so zero shows that it was passed over.
    EXPECT_EQ(decorationHooks, 0);
    EXPECT_EQ(eatEnters, 0);
    EXPECT_EQ(eatExits, 1);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    for (BaseStepLayer* gone : {static_cast<BaseStepLayer*>(decorate.get()), static_cast<BaseStepLayer*>(eat.get())}) {
        EXPECT_FALSE(gone->isRunning());
        EXPECT_EQ(gone->getReferenceCount(), 1u); // only this test holds it
        EXPECT_EQ(gone->getNumberOfRunningActions(), 0u);
    }
    int measurements = 0;
    // Replaces the screen's own callback with a counter. Four more seconds without a call show
    // that no leftover timer still measures the eaten share.
    eat->getEatSprite()->reportCallback = [&measurements](float) { ++measurements; };
    seconds(4.0f);
    EXPECT_EQ(measurements, 0);
}

// A layout without the cup's front makes no eating screen at all (the nodes are bound in init and the
// smoke test covers missing names), so the drinking is checked with the front in place.
TEST_F(EatLayerTest, ATouchOnTheCupDrinksAndALiftPauses)
{
    FoodData::setExtrasIndex(-1);
    EatLayer* eat = EatLayer::create();
    scene->addChild(eat);
    seconds(2.5f);
    engine::Node* cup = node(eat, "cup_temp_limit");
    tapNode(cup); // sends the hint away
    seconds(0.1f);
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 at = cup->convertToWorldSpace({200, 180});
    events.dispatchTouch(engine::TouchPhase::Began, 1, at);
    seconds(0.5f);
    EXPECT_TRUE(eat->getDrinkSprite()->isRunning());
    events.dispatchTouch(engine::TouchPhase::Ended, 1, at);
    seconds(0.1f);
    EXPECT_FALSE(eat->getDrinkSprite()->isRunning());
}

TEST_F(EatLayerTest, TheToppingShowsWholeAboveTheRimThenSinksIntoTheBowlAndAnEmptyGlassShowsNothing)
{
    // In the drink's space the coffee's canvas spans y 80 to 440, its liquid y 250 to 425 under the rim at 420; the
    // garland (a cream with a heart on top) fills the 80 above the coffee's canvas.
    FoodData::setGarlandIndex(2);
    EatLayer* eat = enter(-1, -1);
    // creamAt90Down lies exactly 90 below creamAboveRim, the distance covered in the first stage,
    // so the same bit of cream is expected there.
    const engine::Vec2 heart{201, 494}, creamAboveRim{201, 470}, creamAt90Down{201, 380}, coffee{201, 340},
        besideTheGlass{30, 470}, bowlBottom{201, 260};
    EXPECT_EQ(drinkDrawnAt(eat, {heart, creamAboveRim, coffee, besideTheGlass}),
              (std::vector<bool>{true, true, true, false}));

    struct Stage {
        float seconds;           // of drinking, at 30 a second
        std::vector<bool> drawn; // heart, creamAboveRim, creamAt90Down, bowlBottom
    };
    // The stages add up, because the drink carries on from where it was paused. After 3.0 s it is
    // 90 down and nothing shows at the two upper points. After 5.8 s it is 174 down, with the
    // surface at 251, and of the four points only bowlBottom at 260 is still covered. After 6.3 s
    // the 175 of liquid are used up and the glass is empty.
    for (const Stage& stage : {Stage{3.0f, {false, false, true, true}}, Stage{2.8f, {false, false, false, true}},
                               Stage{0.5f, {false, false, false, false}}}) {
        eat->getDrinkSprite()->resumAction();
        seconds(stage.seconds);
        // Paused before drawing, so that the picture belongs to exactly the time named in the
        // stage.
        eat->getDrinkSprite()->pasuAction();
        EXPECT_EQ(drinkDrawnAt(eat, {heart, creamAboveRim, creamAt90Down, bowlBottom}), stage.drawn) << stage.seconds;
    }
    EXPECT_TRUE(eat->isDrunk());
}
