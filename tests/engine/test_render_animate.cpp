/*
 * Checks frame animation and named frame lookup without drawing anything: a sprite's texture
 * rectangle alone tells which frame it shows. Each test cuts frames from a small strip texture,
 * hands them to a sprite through an animation or the shared frame cache, then reads the cell back.
 * The animation tests call startWithTarget, then step, then stop, since what the sprite shows
 * after stop is part of what they check.
 */
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include "tests/engine/support/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Animate;
using engine::Animation;
using engine::Rect;
using engine::RefPtr;
using engine::Sprite;
using engine::SpriteFrame;

namespace {

// A strip of four 8x8 cells; frame i shows cell i, so the rectangle's x tells the frame.
struct Strip {
    // Null pixel data is enough here, because the tests compare rectangles and never look at
    // colours.
    RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithRGBA(nullptr, 32, 8);
    SpriteFrame* cell(int i) const
    {
        return SpriteFrame::createWithTexture(texture.get(), Rect(float(i) * 8, 0, 8, 8));
    }
};

int shownCell(const Sprite& sprite)
{
    // Undoes the x computed in Strip::cell: a rectangle starting at x = 16 gives cell 2.
    return int(sprite.getTextureRect().getMinX() / 8);
}

class AnimateTest : public rendertest::PoolTest {};
class SpriteFrameCacheTest : public rendertest::PoolTest {};

} // namespace

TEST_F(AnimateTest, ShowsEachFrameForItsDelayUnitsOverEveryLoop)
{
    Strip strip;
    RefPtr<Animation> animation = Animation::create();
    animation->addSpriteFrame(strip.cell(1));
    animation->addSpriteFrame(strip.cell(2));
    animation->addSpriteFrame(strip.cell(3), 2.0f); // twice as long
    animation->setDelayPerUnit(0.5f);
    animation->setLoops(2);
    // The delays are 1 + 1 + 2 units of 0.5 s, so one loop lasts 2 s and the two loops of the
    // action 4 s.
    EXPECT_FLOAT_EQ(animation->getDuration(), 2.0f);

    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(strip.cell(0));
    RefPtr<Animate> animate = Animate::create(animation.get());
    EXPECT_FLOAT_EQ(animate->getDuration(), 4.0f);
    animate->startWithTarget(sprite.get());
    // Seconds -> the cell shown then.
    const std::vector<std::pair<float, int>> timeline = {{0.1f, 1}, {0.6f, 2}, {1.1f, 3}, {1.9f, 3},
                                                         {2.1f, 1}, {3.5f, 3}, {4.0f, 3}};
    const float dt = 1.0f / 60.0f;
    int steps = 0;
    for (auto [seconds, cell] : timeline) {
        // Time is the step count times dt, so rounding does not build up; the small tolerance
        // keeps the step that lands on a listed time, such as step 240 at 4.0 s.
        while (float(steps + 1) * dt <= seconds + 1e-4f) {
            ASSERT_FALSE(animate->isDone()) << "at " << float(steps) * dt << " s";
            animate->step(dt);
            ++steps;
        }
        EXPECT_EQ(shownCell(*sprite), cell) << "at " << seconds << " s";
    }
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_EQ(shownCell(*sprite), 3); // keeps the last frame
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked)
{
    Strip strip;
    RefPtr<Animation> animation = Animation::createWithSpriteFrames({strip.cell(1), strip.cell(2)}, 0.25f);
    animation->setRestoreOriginalFrame(true);
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(strip.cell(0));
    RefPtr<Animate> animate = Animate::create(animation.get());
    animate->startWithTarget(sprite.get());
    // 0.3 s is past the first frame's 0.25 s but short of the full 0.5 s, so stop() has to restore
    // cell 0 in mid-animation.
    animate->step(0.3f);
    EXPECT_EQ(shownCell(*sprite), 2);
    animate->stop();
    EXPECT_EQ(shownCell(*sprite), 0);
    // A copy plays the same frames on another sprite.
    RefPtr<Sprite> other = Sprite::createWithSpriteFrame(strip.cell(0));
    RefPtr<Animate> copy = animate->clone();
    copy->startWithTarget(other.get());
    copy->step(0.1f);
    EXPECT_EQ(shownCell(*other), 1);
}

TEST_F(SpriteFrameCacheTest, FramesByNameFeedSprites)
{
    Strip strip;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFrame(strip.cell(2), "cell_2");
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("cell_2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(shownCell(*sprite), 2);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(8, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->getSpriteFrameByName("cell_2")));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame"), nullptr);
    // An unknown name must leave the sprite's current frame in place.
    sprite->setSpriteFrame("no_such_frame");
    EXPECT_EQ(shownCell(*sprite), 2);
    // The cache is reached through getInstance(), so emptying it also keeps "cell_2" from reaching
    // later tests.
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("cell_2"), nullptr);
}
