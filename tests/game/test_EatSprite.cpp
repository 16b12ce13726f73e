/*
 * Drives the eat sprite with synthetic touches and simulated time, and checks the holes it leaves
 * and the eaten share it reports. The fixture builds a plain opaque square of food, hands it to
 * the sprite and collects the reported shares in a vector. A test then taps, lets time pass and
 * reads either those reports or the pixels of an off-screen drawing. Time matters as much as
 * touch: the first count only sets the baseline, and shares are reported from the next one on.
 */
#include "Classes/common/eat/EatSprite.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/DrawingGameTest.h"

#include <vector>

using engine::TouchPhase;
using engine::Vec2;

namespace {

// A 200 x 200 square of food centred on (300, 400) of the scene.
constexpr Vec2 kFoodCentre{300, 400};

engine::Sprite* solidFood()
{
    std::vector<uint8_t> pixels(200 * 200 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = 230, pixels[i + 1] = 160, pixels[i + 2] = 90, pixels[i + 3] = 255;
    engine::Image* image = engine::Image::create();
    image->initWithRGBA(200, 200, std::move(pixels));
    engine::Sprite* food = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image));
    food->setPosition(kFoodCentre);
    return food;
}

class EatSpriteTest : public DrawingGameTest {
protected:
    void SetUp() override
    {
        DrawingGameTest::SetUp();
        eat = EatSprite::create();
        eat->maskPath = "png/eat.png";
        eat->biteSoundPath = "sound/eat 2.mp3";
        eat->reportCallback = [this](float share) { reports.push_back(share); };
        eat->CloneSprite();
        eat->addSprite(solidFood());
        eat->CloneSprite();
        scene->addChild(eat);
    }

    static void tap(Vec2 from, Vec2 to)
    {
        engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
        events.dispatchTouch(TouchPhase::Began, 1, from);
        frames(1);
        events.dispatchTouch(TouchPhase::Moved, 1, to);
        frames(1);
        events.dispatchTouch(TouchPhase::Ended, 1, to);
        frames(1);
    }

    // Whether the food still covers the scene point, in an off-screen drawing of the eat sprite.
    bool foodAt(Vec2 point)
    {
        engine::RenderTexture* target = engine::RenderTexture::create(640, 1138);
        // Cleared to transparent, so the alpha read back comes from the eat sprite alone.
        target->beginWithClear(0, 0, 0, 0);
        target->render(eat);
        target->end();
        engine::Image* image = target->newImage();
        // Scene y grows upwards while image rows run from the top down, so y is flipped: in an
        // image 1138 rows high, y 400 is read from row 737.
        const int x = int(point.x), y = image->height() - 1 - int(point.y);
        return image->data()[(size_t(y) * size_t(image->width()) + size_t(x)) * 4 + 3] > 10;
    }

    EatSprite* eat = nullptr;
    std::vector<float> reports;
};

} // namespace

TEST_F(EatSpriteTest, TheFirstCountIsTheBaselineAndEachBiteRaisesTheEatenShare)
{
    seconds(2.05f);
    EXPECT_TRUE(reports.empty());
    // The food and its darker copy under it: 200 x 200 points, counted at half scale.
    EXPECT_EQ(eat->getInitialCount(), 100u * 100u);
    seconds(2.0f);
    // Asserted rather than expected, because back() on an empty vector is undefined.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports.back(), 0.0f);

    tap(kFoodCentre, kFoodCentre);
    seconds(2.0f);
    ASSERT_EQ(reports.size(), 2u);
    const float afterOne = reports.back();
    EXPECT_GT(afterOne, 0.05f);
    tap(kFoodCentre + Vec2{60, 60}, kFoodCentre + Vec2{60, 60});
    seconds(2.0f);
    EXPECT_GT(reports.back(), afterOne);
    EXPECT_LT(reports.back(), 1.0f);
    // The lower copy loses a smaller bite, so a dark rim stays round every hole.
    EXPECT_FALSE(foodAt(kFoodCentre));
    EXPECT_TRUE(foodAt(kFoodCentre + Vec2{0, 42}));
}

TEST_F(EatSpriteTest, BitesBeforeTheFirstMeasurementLowerTheBaseline)
{
    tap(kFoodCentre, kFoodCentre);
    seconds(2.05f);
    // One bite takes under a quarter of the 10000 counted for whole food, and the share still
    // starts at 0 because it is measured against what was left.
    EXPECT_LT(eat->getInitialCount(), 100u * 100u);
    EXPECT_GT(eat->getInitialCount(), 75u * 100u);
    seconds(2.0f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports.back(), 0.0f);
}

TEST_F(EatSpriteTest, ATapStartingOffTheFoodDoesNothingOneStartingOnItBitesWhereItEnds)
{
    // The square's right edge is at x 400, so x 450 misses the food; the corner point (240, 340)
    // lies 40 points inside its two nearest edges.
    const Vec2 offFood = kFoodCentre + Vec2{150, 0};
    const Vec2 nearCorner = kFoodCentre + Vec2{-60, -60};
    tap(offFood, kFoodCentre);
    EXPECT_TRUE(foodAt(kFoodCentre));

    tap(kFoodCentre, nearCorner);
    EXPECT_TRUE(foodAt(kFoodCentre));
    EXPECT_FALSE(foodAt(nearCorner));

    // Switched off: no bite and no measurement.
    eat->setEnable(false);
    const Vec2 otherCorner = kFoodCentre + Vec2{60, 60};
    tap(otherCorner, otherCorner);
    EXPECT_TRUE(foodAt(otherCorner));
    seconds(4.1f);
    // Still zero because the earlier taps took only six frames, so the sprite was switched off
    // before its first count was due.
    EXPECT_EQ(eat->getInitialCount(), 0u);
    EXPECT_TRUE(reports.empty());
}
