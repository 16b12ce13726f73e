#include "Classes/common/base/MyDialog.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/scene/DialogCoach.h"
#include "Classes/common/scene/HintCoach.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/HoldFeedback.h"
#include "Classes/common/scene/HoldGauge.h"
#include "Classes/common/scene/MakeStepNodes.h"
#include "Classes/common/systemfunction/GrownUpGateDialog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timing/Action.h"
#include "tests/game/support/FixtureScreen.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

using engine::TouchPhase;
using engine::Vec2;

namespace {

// A screen waiting for a cake to be dragged onto a plate, with the framework's own coach.
class HintCoachTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        screen = engine::createAutoreleased<FixtureScreen>();
        scene->addChild(screen);
        cake = addPicture({150, 300});
        plate = addPicture({450, 700});
        drag = MakeStepNodes::addDropDrag(screen, cake, plate);
        screen->hintCoach.waitFor(Hints::drag(*screen, cake, drag));
    }

    engine::Sprite* addPicture(Vec2 at)
    {
        engine::Sprite* picture = engine::Sprite::create("png/ui/btn_reset.png");
        picture->setPosition(at);
        screen->addChild(picture, 5);
        return picture;
    }

    bool handPlays() const { return screen->finger->getNumberOfRunningActions() > 0; }

    static bool cueSince(uint64_t mark)
    {
        const auto& calls = engine::AudioEngine::getInstance()->getCalls();
        return std::any_of(calls.begin(), calls.end(), [mark](const engine::AudioCall& call) {
            return call.sequence >= mark && call.kind == engine::AudioCall::Kind::PlayEffect &&
                   call.file == HintCoach::kCueSound;
        });
    }

    // A tap on the empty table: it stops the hint, and the count starts when the finger lifts.
    void tapTable()
    {
        touch(TouchPhase::Began, {320, 120});
        frames(1);
        touch(TouchPhase::Ended, {320, 120});
    }

    FixtureScreen* screen = nullptr;
    engine::Sprite* cake = nullptr;
    engine::Sprite* plate = nullptr;
    TouchMoveComponent* drag = nullptr;
};

TEST_F(HintCoachTest, AStoppedHintComesBackAfterFiveIdleSecondsAndGrowsAfterTen)
{
    tapTable();
    EXPECT_FALSE(handPlays());
    EXPECT_FALSE(screen->finger->isVisible());
    const uint64_t mark = engine::AudioEngine::getInstance()->mark();
    seconds(4.9f);
    EXPECT_FALSE(handPlays());
    seconds(0.2f);
    EXPECT_TRUE(handPlays());
    EXPECT_FALSE(screen->hintCoach.isGrown());
    EXPECT_FALSE(cueSince(mark));

    seconds(4.9f);
    EXPECT_TRUE(screen->hintCoach.isGrown());
    EXPECT_TRUE(cueSince(mark));
    EXPECT_NE(cake->getActionByTag(HintCoach::kWiggleTag), nullptr);
    const TargetGlow& glow = screen->hintCoach.glowOfGrownHint();
    ASSERT_TRUE(glow.isShown());
    // The light sits on the plate's drop area.
    const engine::Rect area = Hints::dropArea(drag);
    const Vec2 light = glow.sprite()->getParent()->convertToWorldSpace(glow.sprite()->getPosition());
    EXPECT_NEAR(light.x, area.getMidX(), 0.5f);
    EXPECT_NEAR(light.y, area.getMidY(), 0.5f);

    // A touch makes it plain at once; the cake stands as it stood.
    touch(TouchPhase::Began, {320, 120});
    EXPECT_FALSE(screen->hintCoach.isGrown());
    EXPECT_FALSE(glow.isShown());
    EXPECT_EQ(cake->getActionByTag(HintCoach::kWiggleTag), nullptr);
    EXPECT_FLOAT_EQ(cake->getRotation(), 0.0f);
    touch(TouchPhase::Ended, {320, 120});
}

TEST_F(HintCoachTest, AnUntouchedFirstPromptKeepsItsOwnTiming)
{
    // The glide shows at 0 and 3.5 s and rests from 4.3 s to 7.0 s: nothing restarts it at 5 s.
    seconds(5.2f);
    EXPECT_FALSE(screen->finger->isVisible());
    seconds(2.0f);
    EXPECT_TRUE(screen->finger->isVisible());
}

TEST_F(HintCoachTest, AMissedDropStartsTheCountAgainWhenTheCakeIsBack)
{
    seconds(3.0f);
    const Vec2 start = cake->getPosition();
    pull(start, start + Vec2(60, 0), 10);
    seconds(3.0f); // a finger held down holds the count
    EXPECT_FALSE(handPlays());
    drop(start + Vec2(60, 0));
    seconds(0.25f); // sprung back: the cancel restarts the count
    EXPECT_EQ(cake->getPosition(), start);
    seconds(4.7f);
    EXPECT_FALSE(handPlays());
    seconds(0.4f);
    EXPECT_TRUE(handPlays());
}

TEST_F(HintCoachTest, ProgressStartsTheCountAgainAndAChainWaitsForNothing)
{
    tapTable();
    seconds(4.0f);
    screen->hintCoach.restartCount();
    seconds(4.0f);
    EXPECT_FALSE(handPlays());
    seconds(1.1f);
    EXPECT_TRUE(handPlays());

    tapTable();
    screen->hintCoach.waitForNothing();
    seconds(12.0f);
    EXPECT_FALSE(handPlays());
    EXPECT_FALSE(screen->hintCoach.isGrown());
}

TEST_F(HintCoachTest, TheDropAreaGlowsWhileTheCakeIsNearIt)
{
    const engine::Rect area = Hints::dropArea(drag);
    const Vec2 start = cake->getPosition();
    const TargetGlow& near = screen->hintCoach.glowOfNearTarget();
    // Far (over 150 points from the area), near (120 to its left), then released beside it.
    pull(start, {area.getMinX() - 300.0f, area.getMidY()}, 10);
    EXPECT_FALSE(near.isShown());
    for (int i = 1; i <= 5; ++i) {
        frames(1);
        touch(TouchPhase::Moved, {area.getMinX() - 300.0f + 36.0f * float(i), area.getMidY()});
    }
    EXPECT_TRUE(near.isShown());
    drop({area.getMinX() - 120.0f, area.getMidY()});
    seconds(0.3f);
    EXPECT_FALSE(near.isShown());
}

TEST_F(HintCoachTest, ATapOnAHoldIsAnsweredWithTheCueTheRingAndTheHoldHint)
{
    float progress = 0.0f;
    HoldFeedback feedback(*screen);
    feedback.attach(plate, [&progress] { return progress; });
    screen->hintCoach.waitFor(Hints::hold(*screen, plate), false);
    ASSERT_NE(feedback.gauge(), nullptr);

    // A held press: the ring shows beside the plate and follows the progress.
    touch(TouchPhase::Began, centreOf(plate));
    feedback.pressed();
    progress = 0.5f;
    seconds(1.0f);
    EXPECT_TRUE(feedback.gauge()->isVisible());
    EXPECT_EQ(feedback.gauge()->litDots(), HoldGauge::kDots / 2);
    const uint64_t mark = engine::AudioEngine::getInstance()->mark();
    touch(TouchPhase::Ended, centreOf(plate));
    feedback.released();
    EXPECT_FALSE(cueSince(mark));
    EXPECT_FALSE(handPlays());

    // A tap: the cue, and the hand shows at once how to hold, its ring filling beside it.
    touch(TouchPhase::Began, centreOf(plate));
    feedback.pressed();
    frames(3);
    touch(TouchPhase::Ended, centreOf(plate));
    feedback.released();
    EXPECT_TRUE(cueSince(mark));
    EXPECT_TRUE(handPlays());
    HoldGauge* handRing = Hints::handGauge(*screen);
    ASSERT_NE(handRing, nullptr);
    const float restScale = screen->finger->getScale();
    seconds(1.5f);
    EXPECT_LT(screen->finger->getScale(), restScale); // pressed
    EXPECT_GT(handRing->litDots(), 0);
    const Vec2 pressedAt = screen->finger->getPosition();
    seconds(0.6f);
    EXPECT_EQ(screen->finger->getPosition(), pressedAt); // and staying
    const Vec2 world = screen->finger->getParent()->convertToWorldSpace(pressedAt);
    EXPECT_TRUE(Hints::worldBox(plate).containsPoint(world));
}

// A dialog over the screen: when the child has waited there, the dialog's own hand taps the answer that
// takes it back to its game, and the hint grows as on a screen; meanwhile the screen's hint waits, and
// it comes back once the dialog has gone.
TEST_F(HintCoachTest, ADialogCoachesTowardsTheAnswerThatGoesBackWhileTheScreensHintWaits)
{
    struct DialogCase {
        std::function<MyDialog*()> open;
        std::string goesOn;
    };
    const DialogCase cases[] = {
        {[] { return MyDialog::create("Are you sure you want to start over?", MyDialog::twoBtnPath); }, "btn_no"},
        {[] { return MyDialog::create("Saved!", MyDialog::oneBtnPath); }, "btn_ok"},
        {[] {
             return GrownUpGateDialog::create({7, 2, 9});
         },
         "btn_close"},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.goesOn);
        // Held so it can still be read once it has answered and left.
        engine::RefPtr<MyDialog> dialog(c.open());
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog.get(), MyDialog::kZOrder);
        // Coached from when it has come in and can be answered.
        DialogCoach* coach = nullptr;
        for (int frame = 0; frame < 180 && !coach; ++frame) {
            frames(1);
            coach = dynamic_cast<DialogCoach*>(dialog->getChildByName(DialogCoach::kName));
        }
        ASSERT_NE(coach, nullptr);
        EXPECT_FALSE(dialog->getIsChange());
        engine::Node* hand = coach->getChildByName("finger");
        ASSERT_NE(hand, nullptr);
        engine::Node* button = dialog->getNodeByName(c.goesOn);
        EXPECT_EQ(DialogCoach::buttonToGoOn(*dialog), button);

        seconds(4.9f);
        EXPECT_FALSE(hand->isVisible());
        EXPECT_FALSE(handPlays());
        seconds(0.2f);
        ASSERT_TRUE(hand->isVisible());
        EXPECT_TRUE(Hints::worldBox(button).containsPoint(hand->getParent()->convertToWorldSpace(hand->getPosition())));
        EXPECT_FALSE(screen->finger->isVisible());
        seconds(5.0f);
        EXPECT_TRUE(coach->coach().isGrown());
        EXPECT_FALSE(handPlays());

        tapNode(button);
        seconds(1.0f);
        ASSERT_EQ(dialog->getParent(), nullptr) << "answered and gone";
        seconds(5.1f);
        EXPECT_TRUE(handPlays()) << "the screen's own hint is back";
        tapTable();
    }
}

} // namespace
