/*
 * Lets ChildPlayer play small screens built in code, then checks the touches it made and the
 * report it returned. SetUp installs a view, a scene with a FixtureLayer and a listener that
 * records touches; a test adds hands, arrows or buttons, calls play and reads the record through
 * gestures(). Times come from FakeHost's step count, so they are game time and do not depend on
 * how fast the test runs. Tests that need several runs call TearDown, clear the touches and call
 * SetUp again.
 */
#include "Classes/common/scene/ActionHelper.h"
#include "app/ChildPlayer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/app/support/FakeHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <vector>

namespace {

using engine::Vec2;

// Screens the road knows by their class names: eating, and step 1 where the road ends.
namespace screens {
class EatLayer : public engine::Layer {
public:
    static EatLayer* create() { return engine::createAutoreleased<EatLayer>(); }
};
class MakeStep1Layer : public engine::Layer {
public:
    static MakeStep1Layer* create() { return engine::createAutoreleased<MakeStep1Layer>(); }
};
// The screen each test starts on. Its class name appears in expected report texts, so renaming it
// breaks those tests.
class FixtureLayer : public engine::Layer {
public:
    static FixtureLayer* create() { return engine::createAutoreleased<FixtureLayer>(); }
};
} // namespace screens

struct TouchRecord {
    engine::TouchPhase phase;
    Vec2 point;
    // The host's step count when the touch arrived. Only differences matter, as the count runs on
    // from one play to the next.
    int frame;
};

// One gesture: a touch from its beginning to its end.
struct Gesture {
    // Must not be empty, as start, end and seconds read the front and back; gestures() opens each
    // one with its Began touch.
    std::vector<TouchRecord> touches;
    Vec2 start() const { return touches.front().point; }
    Vec2 end() const { return touches.back().point; }
    // Beginning in frame 10 and ending in frame 40 makes 30 steps; a single touch lasts 0 seconds.
    double seconds() const { return (touches.back().frame - touches.front().frame) * engine::Host::kFrameStep; }
    // The signed angle swept round `centre`, counter-clockwise positive, in degrees.
    double sweptRound(const Vec2& centre) const
    {
        double swept = 0.0;
        for (size_t index = 1; index < touches.size(); ++index) {
            const Vec2 a = touches[index - 1].point - centre;
            const Vec2 b = touches[index].point - centre;
            // atan2 of cross and dot is the signed turn between two neighbouring touches, at most
            // half a circle, so the sum can pass 360. Going from (1, 0) to (0, 1) round the origin
            // has cross 1 and dot 0 and adds 90. A jump of more than half a turn would count the
            // short way round.
            swept += std::atan2(a.cross(b), a.dot(b)) * 180.0 / std::numbers::pi;
        }
        return swept;
    }
};

// The hand is first seen a frame into its glide: 1/48 of these fixtures' 730-point, 0.8 s path.
constexpr float kFirstGlideFrame = 16.0f;

float distance(const Vec2& a, const Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A 720x1280 screen the child plays for a while; every touch it makes is recorded.
class ChildPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director* director = engine::Director::getInstance();
        director->setView(engine::View::create("host", {720, 1280}));
        scene = engine::Scene::create();
        screen = screens::FixtureLayer::create();
        scene->addChild(screen);
        director->runWithScene(scene);
        recorder = engine::EventListenerTouchOneByOne::create();
        // Makes a handler for one phase. The inner lambda copies the phase, but reads the frame
        // count when the touch happens.
        auto record = [this](engine::TouchPhase phase) {
            return [this, phase](engine::Touch* touch, engine::EventTouch*) {
                touches.push_back({phase, touch->getLocation(), host.frames});
            };
        };
        // `record` is captured by copy because the listener calls this after SetUp has returned.
        // Returning true claims the touch; otherwise its moves and end would not reach the
        // recorder.
        recorder->onTouchBegan = [this, record](engine::Touch* touch, engine::EventTouch* event) {
            record(engine::TouchPhase::Began)(touch, event);
            return true;
        };
        recorder->onTouchMoved = record(engine::TouchPhase::Moved);
        recorder->onTouchEnded = record(engine::TouchPhase::Ended);
        recorder->onTouchCancelled = record(engine::TouchPhase::Cancelled);
        // Before the scene's own listeners, which may swallow the touch.
        director->getEventDispatcher().addEventListenerWithFixedPriority(recorder, -1);
    }
    void TearDown() override
    {
        // The recorder's lambdas point into this fixture, so it is taken out before the director
        // is reset. Since gtest also calls TearDown at the end, a test that calls it must call
        // SetUp afterwards.
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(recorder);
        engine::Director::getInstance()->reset();
    }

    // The screen's prompt hand at `place`.
    engine::Node* addHand(const Vec2& place)
    {
        engine::Node* hand = engine::Sprite::create();
        hand->setContentSize({80, 100});
        hand->setName("finger");
        hand->setPosition(place);
        screen->addChild(hand);
        return hand;
    }

    engine::ui::Button* addButton(const Vec2& place)
    {
        engine::ui::Button* button = engine::ui::Button::create();
        // An explicit size gives the button a rectangle to touch without loading a picture.
        button->setContentSize({120, 120});
        button->setPosition(place);
        screen->addChild(button);
        return button;
    }

    ChildReport play(double seconds, uint32_t seed = 1)
    {
        // Counted from the frames already played, so a second play gets its full time. The
        // division is cut to whole steps, and the player may return sooner than the limit.
        host.frameLimit = host.frames + int(seconds / engine::Host::kFrameStep);
        return ChildPlayer(host, seed, out).run();
    }

    std::vector<Gesture> gestures() const
    {
        std::vector<Gesture> found;
        for (const TouchRecord& touch : touches) {
            // Each Began opens a new gesture and later touches join the newest one. Anything
            // before the first Began is dropped, and a gesture cut short by the frame limit stays
            // in the list without its end.
            if (touch.phase == engine::TouchPhase::Began)
                found.emplace_back();
            if (!found.empty())
                found.back().touches.push_back(touch);
        }
        return found;
    }

    engine::LogCapture quietLog;
    FakeHost host;
    // What the player writes while it runs, shown when an assertion fails.
    std::ostringstream out;
    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;
    engine::EventListenerTouchOneByOne* recorder = nullptr;
    std::vector<TouchRecord> touches;
};

TEST_F(ChildPlayerTest, DragsFromWhereTheHandsGlideStartsToWhereItEnds)
{
    const Vec2 from{150, 300};
    const Vec2 to{500, 900};
    ActionHelper::runMoveHideAction(addHand(from), from, to, 0.8f);
    play(3.0);
    const std::vector<Gesture> seen = gestures();
    // An ASSERT, because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(seen.empty()) << out.str();
    const Gesture& drag = seen.front();
    // The start may be off by one frame of the hand's glide besides the aim noise; the end gets
    // only one extra point.
    EXPECT_LE(distance(drag.start(), from), ChildPlayer::kAimNoise + kFirstGlideFrame);
    EXPECT_LE(distance(drag.end(), to), ChildPlayer::kAimNoise + 1);
    EXPECT_EQ(drag.touches.back().phase, engine::TouchPhase::Ended);
    // Pulled along the way, not dropped at once.
    EXPECT_GT(drag.touches.size(), 20u);
    EXPECT_GT(drag.seconds(), 0.5);
}

TEST_F(ChildPlayerTest, TapsTheLowestPointOfABobbingHand)
{
    // Both the hand's starting place and the expected tap, so the test relies on a prompt that
    // bobs upwards from where it starts.
    const Vec2 spot{360, 640};
    addHand(spot)->runAction(ActionHelper::createUpDownPrompt());
    play(2.5);
    const std::vector<Gesture> seen = gestures();
    ASSERT_FALSE(seen.empty()) << out.str();
    EXPECT_LE(distance(seen.front().start(), spot), ChildPlayer::kAimNoise + 1);
    // Under 0.3 s counts as a tap here, against the more than 0.5 s asked of the drag above.
    EXPECT_LT(seen.front().seconds(), 0.3);
}

TEST_F(ChildPlayerTest, HoldsWhereTheHandPressesAndStays)
{
    const Vec2 spot{400, 500};
    engine::Node* hand = addHand({200, 200});
    // One cycle takes 3.7 s: 0.5 gliding, 0.2 shrinking as the press, 2.0 staying, 1.0 hidden.
    // Scale and place are put back in zero time while the hand is hidden; without that, the second
    // cycle would have no glide and no press to show.
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Show::create(), engine::MoveTo::create(0.5f, spot), engine::ScaleTo::create(0.2f, 0.85f),
        engine::DelayTime::create(2.0f), engine::Hide::create(), engine::ScaleTo::create(0.0f, 1.0f),
        engine::MoveTo::create(0.0f, {200, 200}), engine::DelayTime::create(1.0f))));
    play(12.0);
    const std::vector<Gesture> seen = gestures();
    ASSERT_FALSE(seen.empty()) << out.str();
    EXPECT_LE(distance(seen.front().start(), spot), ChildPlayer::kAimNoise + 1);
    // Longer than the 2 s the hand stays down, and than a whole 3.7 s cycle, so the hold must not
    // end when the hand hides.
    EXPECT_GE(seen.front().seconds(), 5.0);
    EXPECT_LE(distance(seen.front().end(), seen.front().start()), 0.5f);
}

TEST_F(ChildPlayerTest, CirclesATurningArrowTheWayItTurns)
{
    struct Case {
        const char* what;
        // Turned in each 0.5 s RotateBy, so 30 makes 60 degrees a second. Positive turns
        // clockwise.
        float degreesPerStep;
        float scaleX;
        bool clockwise;
    };
    const Case cases[] = {
        {"clockwise", 30.0f, 1.0f, true},
        {"anticlockwise", -30.0f, 1.0f, false},
        // Step 1's arrow is mirrored; it still turns the way its rotation goes.
        {"mirrored, clockwise", 30.0f, -1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already run SetUp once, so each case first clears that screen away. The
        // touches are emptied separately because TearDown keeps them.
        TearDown();
        touches.clear();
        SetUp();
        const Vec2 centre{360, 700};
        engine::Node* arrow = engine::Sprite::create();
        // The check on the starting point below follows from this width: 0.35 * 160 = 56 points
        // from the centre, plus the aim noise and 1.
        arrow->setContentSize({160, 160});
        arrow->setName("xuanzhuan");
        arrow->setPosition(centre);
        arrow->setScaleX(c.scaleX);
        arrow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, c.degreesPerStep)));
        screen->addChild(arrow);
        play(5.0);
        const std::vector<Gesture> seen = gestures();
        ASSERT_FALSE(seen.empty()) << out.str();
        const double swept = seen.front().sweptRound(centre);
        // Asks for more than one full turn within the first gesture, in either direction.
        EXPECT_GT(std::fabs(swept), 360.0) << swept;
        // sweptRound counts counter-clockwise as positive, so a clockwise circle must come out
        // negative.
        EXPECT_EQ(swept < 0.0, c.clockwise) << swept;
        // The finger goes on the arrow's ring, not far off it.
        EXPECT_LE(distance(seen.front().start(), centre), 0.35f * 160 + ChildPlayer::kAimNoise + 1);
    }
}

TEST_F(ChildPlayerTest, TapsAPulsingButtonButNotOneThatOnlyGrewIn)
{
    const Vec2 pulsing{200, 200};
    const Vec2 grown{550, 1000};
    addButton(pulsing)->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.8f, 1.1f), engine::ScaleTo::create(0.8f, 0.9f))));
    engine::ui::Button* still = addButton(grown);
    // Grows once from nothing. EaseBackOut overshoots the full size before settling, so the scale
    // rises and falls a little, much like the start of a pulse.
    still->setScale(0.0f);
    still->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.7f, 1.0f)));
    play(6.0);
    const std::vector<Gesture> seen = gestures();
    ASSERT_FALSE(seen.empty()) << out.str();
    // Checks each gesture and not just the first, so that one late tap on the grown button, about
    // 873 points away, fails the test.
    for (const Gesture& tap : seen) {
        EXPECT_LE(distance(tap.start(), pulsing), ChildPlayer::kAimNoise + 1);
        EXPECT_LT(tap.seconds(), 0.3);
    }
}

TEST_F(ChildPlayerTest, FollowsTheHandBeforeAPulsingButton)
{
    const Vec2 from{150, 300};
    const Vec2 to{500, 900};
    ActionHelper::runMoveHideAction(addHand(from), from, to, 0.8f);
    // About 492 points from where the hand starts, so a tap here cannot pass for the start of a
    // drag.
    addButton({600, 100})
        ->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 0.9f))));
    play(12.0);
    const std::vector<Gesture> seen = gestures();
    // Two or more, so that the hand is shown to win again after the first drag is done.
    ASSERT_GE(seen.size(), 2u) << out.str();
    for (const Gesture& drag : seen)
        EXPECT_LE(distance(drag.start(), from), ChildPlayer::kAimNoise + kFirstGlideFrame);
}

TEST_F(ChildPlayerTest, TheSameSeedPlaysTheSameGestures)
{
    auto run = [this](uint32_t seed) {
        TearDown();
        touches.clear();
        SetUp();
        const Vec2 from{150, 300};
        ActionHelper::runMoveHideAction(addHand(from), from, {500, 900}, 0.8f);
        play(8.0, seed);
        // Only the points are kept: the host's frame count runs on between runs, so the recorded
        // frames would differ even for equal play.
        std::vector<Vec2> points;
        for (const TouchRecord& touch : touches)
            points.push_back(touch.point);
        return points;
    };
    const std::vector<Vec2> first = run(5);
    // Two runs without touches would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(5), first);
    // Shows that the seed really reaches the gestures; a player that ignored it would pass the
    // check above.
    EXPECT_NE(run(6), first);
}

TEST_F(ChildPlayerTest, ReportsTheRoadDoneWhenStepOneComesAgainAfterEating)
{
    // Replaces the running scene after a delay. The layer pointer is captured by value, as the
    // inner callback fires during play, after this lambda has returned.
    auto showScreen = [](engine::Layer* layer, float after) {
        engine::Director::getInstance()->getRunningScene()->scheduleOnce(
            [layer](float) {
                engine::Scene* next = engine::Scene::create();
                next->addChild(layer);
                engine::Director::getInstance()->replaceScene(next);
            },
            after, "next screen");
    };
    engine::Layer* eating = screens::EatLayer::create();
    engine::Layer* stepOne = screens::MakeStep1Layer::create();
    // Both layers exist now but join a scene only later, so they are retained to outlive the
    // autorelease; the two releases after play balance this.
    eating->retain();
    stepOne->retain();
    showScreen(eating, 1.0f);
    // This callback and those inside it capture locals by reference, which works because they run
    // inside play, while the test body is still active.
    eating->setOnEnterCallback([&] {
        // Eating waits 6 s with nothing to see, then its button pulses.
        eating->scheduleOnce(
            [&](float) {
                engine::ui::Button* button = engine::ui::Button::create();
                button->setContentSize({120, 120});
                button->setPosition({360, 200});
                eating->addChild(button);
                button->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 0.9f))));
                button->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                    // Widget reports Ended only for a release inside the button, so step 1 appears
                    // only if the player really hits it.
                    if (type == engine::ui::Widget::TouchEventType::Ended) {
                        engine::Scene* next = engine::Scene::create();
                        next->addChild(stepOne);
                        engine::Director::getInstance()->replaceScene(next);
                    }
                });
            },
            6.0f, "button");
    });
    const ChildReport report = play(60.0);
    eating->release();
    stepOne->release();
    EXPECT_TRUE(report.completed) << report.problem << "\n" << out.str();
    // Stops the test here on a wrong count, since the checks below index the first three entries.
    ASSERT_EQ(report.screens.size(), 3u) << out.str();
    EXPECT_EQ(report.screens[0].screen, "FixtureLayer");
    EXPECT_EQ(report.screens[1].screen, "EatLayer");
    EXPECT_EQ(report.screens[2].screen, "MakeStep1Layer");
    // The wait ends when the button first moves, though it takes a while to be told from a grow-in.
    EXPECT_NEAR(report.screens[1].longestWait, 6.0, 0.1);
    // The screen lasts longer than its 6 s wait, because the button must still be recognised and
    // tapped.
    EXPECT_GT(report.screens[1].seconds, 6.0);
    // Compares addresses: longestWait() has to point at the entry in this report's own list, not
    // at a copy.
    EXPECT_EQ(report.longestWait(), &report.screens[1]);
}

TEST_F(ChildPlayerTest, GivesUpOnAScreenThatShowsNoHint)
{
    // Twice the 30 s named in the expected message, so the play ends because the player gives up
    // and not at the frame limit.
    const ChildReport report = play(60.0);
    EXPECT_FALSE(report.completed);
    // Compared letter by letter, so the wording, the class name and the single decimal are all
    // part of the contract.
    EXPECT_EQ(report.problem, "stuck on FixtureLayer: no hint for 30.0 s");
    EXPECT_EQ(report.gestures, 0);
    EXPECT_NEAR(report.seconds(), ChildPlayer::kGiveUpSeconds, 0.1);
    EXPECT_NEAR(report.screens.front().longestWait, ChildPlayer::kGiveUpSeconds, 0.1);
}

} // namespace

TEST_F(ChildPlayerTest, AScreenThatPlaysIsWatchedNotWaitedFor)
{
    // 6 s of a pour with no hint, 3 s of stillness, then a pulsing button.
    engine::Node* pour = engine::Sprite::create();
    pour->setContentSize({100, 100});
    pour->setPosition({200, 600});
    screen->addChild(pour);
    // Movement that is not a hint: it keeps the screen busy from 0 to 6 s, then everything stands
    // still.
    pour->runAction(engine::MoveBy::create(6.0f, {300, 0}));
    screen->scheduleOnce(
        [this](float) {
            addButton({360, 200})
                ->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 0.9f))));
        },
        9.0f, "button");
    // Leaves 3 s after the button appears at 9 s for its pulse to be noticed.
    const ChildReport report = play(12.0);
    ASSERT_EQ(report.screens.size(), 1u);
    // Waiting counts only the stillness, 9 - 6 = 3 s, while the hintless time runs from the start
    // to the button, 9 s.
    EXPECT_NEAR(report.screens.front().longestWait, 3.0, 0.1);
    EXPECT_NEAR(report.screens.front().longestHintless, 9.0, 0.1);
}
