/*
 * Steps ShadeSprite through its slide frame by frame and checks when it ends and where the source
 * sprite comes to rest. The fixture makes a shade with a distance of 180, counts its end callbacks
 * and leaves it to each test to resume it. Only resumed time may count towards the six seconds,
 * and the end must be announced once.
 */
#include "Classes/common/eat/ShadeSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/GameTest.h"

#include <vector>

using Kelm::ShadeSprite;

namespace {

// Given for both pictures, so source and mask are the same size.
const char* const kCoffee = "png/6/cup_coffee0.png";

class ShadeSpriteTest : public GameTest {
protected:
    ShadeSprite* addShade(Kelm::shde_action_type type = Kelm::SHADE_SINK)
    {
        ShadeSprite* shade = ShadeSprite::create(kCoffee, kCoffee, {0, 0}, {0, 0}, type, 1.0f);
        if (!shade)
            return nullptr;
        shade->setDistance(180);
        shade->endCallback = [this](ShadeSprite*) { ++ends; };
        scene->addChild(shade);
        return shade;
    }
    int ends = 0;
};

} // namespace

TEST_F(ShadeSpriteTest, ThirtyUnitsASecondOver180TakesSixSecondsOfResumedTimeHoweverItIsPaused)
{
    // Resumed and paused stretches in frames; every row resumes 360 frames (6 s) in all.
    const std::vector<std::vector<int>> plans = {{360}, {60, 30, 300}, {1, 100, 119, 5, 240}, {200, 600, 160}};
    // Entries at even positions run and those at odd positions pause: {1, 100, 119, 5, 240}
    // resumes 1 + 119 + 240 = 360 frames.
    for (const auto& plan : plans) {
        ends = 0;
        ShadeSprite* shade = addShade();
        ASSERT_NE(shade, nullptr);
        int resumed = 0;
        for (size_t i = 0; i < plan.size(); ++i) {
            const bool running = i % 2 == 0;
            if (running)
                shade->resumAction();
            else
                shade->pasuAction();
            // Stop just short of the full drink: it must not be over yet.
            const int step = running && resumed + plan[i] == 360 ? plan[i] - 2 : plan[i];
            // For {60, 30, 300} the last stretch becomes 298 frames, which makes 358 resumed; the
            // three frames after the loop pass 360.
            frames(step);
            resumed += running ? step : 0;
        }
        EXPECT_FALSE(shade->isEnded()) << "plan " << plan.size();
        frames(3);
        EXPECT_TRUE(shade->isEnded()) << "plan " << plan.size();
        EXPECT_EQ(ends, 1);
        EXPECT_NEAR(shade->getSrcSprite()->getPositionY(), -180.0f, 0.01f);
        shade->removeFromParent();
    }
}

TEST_F(ShadeSpriteTest, ResumingWhileRunningOrAfterTheEndChangesNothing)
{
    ShadeSprite* shade = addShade();
    shade->resumAction();
    frames(180);
    shade->resumAction(); // must not start the slide again with a fresh duration
    // 180 + 182 = 362 frames, just past the six seconds. A slide started afresh at frame 180 would
    // last until frame 540 and fail the check below.
    frames(182);
    EXPECT_TRUE(shade->isEnded());
    const float bottom = shade->getSrcSprite()->getPositionY();
    shade->resumAction();
    frames(60);
    EXPECT_FLOAT_EQ(shade->getSrcSprite()->getPositionY(), bottom);
    EXPECT_EQ(ends, 1);
}

TEST_F(ShadeSpriteTest, TheRisingKindMovesUpFromItsTopEdgeAndAMissingPictureGivesNothing)
{
    ShadeSprite* shade = addShade(Kelm::SHADE_RISE);
    EXPECT_EQ(shade->getSrcSprite()->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(shade->getContentSize(), shade->getMaskSprite()->getContentSize());
    shade->resumAction();
    // Two frames more than the 360 of the slide, as a margin for its end.
    frames(362);
    EXPECT_NEAR(shade->getSrcSprite()->getPositionY(), 180.0f, 0.01f);
    EXPECT_EQ(ShadeSprite::create("png/6/no_such.png", kCoffee, {0, 0}, {0, 0}, Kelm::SHADE_SINK, 1.0f), nullptr);
}
