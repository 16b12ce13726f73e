/*
 * Shows a ring for a held press and links it to the screen's hint coach. The owner calls attach
 * first, then reports the press through pressed, released and finished; until a ring exists those
 * three do nothing. Between the calls, a callback scheduled on the ring times the press and copies
 * the progress into the ring. The ring is a child of the screen, so the screen must outlive this
 * object.
 */
#include "Classes/common/scene/HoldFeedback.h"

#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/HintCoach.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/HoldGauge.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"

#include <algorithm>

namespace {

constexpr float kRingRadius = 40.0f;
// Over the layout layer, under the overlay's corner buttons.
constexpr int kRingZOrder = 2;
constexpr float kGap = 12.0f;
constexpr float kLingerSeconds = 1.0f;
constexpr float kFadeSeconds = 0.3f;
constexpr int kFadeTag = 0x67617567;
const char* const kFollowKey = "hold_feedback";

} // namespace

HoldFeedback::HoldFeedback(BaseStepLayer& screen) : screen(screen) {}

HoldFeedback::~HoldFeedback()
{
    // The ring's scheduled callback uses this object, so the ring must not stay in the screen
    // after it.
    if (ring)
        ring->removeFromParent();
}

void HoldFeedback::attach(engine::Node* heldSpot, std::function<float()> readProgress)
{
    // A later attach only changes the spot and the progress source; the ring and its schedule are
    // kept.
    spot = heldSpot;
    progress = std::move(readProgress);
    if (ring)
        return;
    HoldGauge* gauge = HoldGauge::create(kRingRadius);
    if (!gauge)
        return;
    ring = gauge;
    ring->setName(kGaugeName);
    ring->setVisible(false);
    screen.addChild(ring.get(), kRingZOrder);
    ring->schedule([this](float elapsed) { follow(elapsed); }, kFollowKey);
}

// Right of the spot where it fits, else on the side with more room; kept inside the visible area.
void HoldFeedback::placeBesideSpot()
{
    if (!ring || !spot)
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Rect box = Hints::worldBox(spot);
    const float reach = kRingRadius + kGap;
    const float roomRight = origin.x + visible.width - box.getMaxX();
    const float roomLeft = box.getMinX() - origin.x;
    const bool rightFits = roomRight >= 2.0f * reach;
    // The ring needs 104 points of room, twice the reach of 40 + 12. In a visible width of 640
    // from 0, a spot from 500 to 600 leaves 40 on the right and 500 on the left, so the ring's
    // centre goes to 448.
    float x = rightFits || roomRight >= roomLeft ? box.getMaxX() + reach : box.getMinX() - reach;
    x = std::clamp(x, origin.x + reach, origin.x + visible.width - reach);
    const float y = std::clamp(box.getMidY(), origin.y + reach, origin.y + visible.height - reach);
    ring->setPosition(screen.convertToNodeSpace({x, y}));
}

void HoldFeedback::pressed()
{
    if (!ring)
        return;
    down = true;
    heldSeconds = 0.0f;
    placeBesideSpot();
    // A fade left from the last press would hide the ring during this one, and may already have
    // lowered its opacity.
    ring->stopActionByTag(kFadeTag);
    ring->setOpacity(255);
    ring->setScale(1.0f);
    ring->setVisible(true);
    ring->setFill(progress ? progress() : 0.0f);
}

void HoldFeedback::released()
{
    // After finished the press no longer counts as down, so lifting the finger then brings no pop
    // and no hint.
    if (!ring || !down)
        return;
    down = false;
    // A press of 0.2 seconds counts as a tap and gets the answer; one of 0.35 or more just fades.
    if (heldSeconds < kTapSeconds) {
        ring->setScale(1.0f);
        ring->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.12f, 1.25f), engine::ScaleTo::create(0.12f, 1.0f)));
        SoundPlayer::getInstance()->playEffect(HintCoach::kCueSound);
        screen.hintCoach.showNow();
    }
    fadeAway();
}

void HoldFeedback::finished()
{
    if (!ring)
        return;
    down = false;
    ring->setFill(1.0f);
    fadeAway();
}

void HoldFeedback::fadeAway()
{
    // The tag keeps one fade at a time: a new call starts the full second of linger again, and the
    // ring is hidden 1.3 seconds later.
    ring->stopActionByTag(kFadeTag);
    engine::Action* fade = engine::Sequence::create(engine::DelayTime::create(kLingerSeconds),
                                                    engine::FadeOut::create(kFadeSeconds), engine::Hide::create());
    fade->setTag(kFadeTag);
    ring->runAction(fade);
}

void HoldFeedback::follow(float elapsed)
{
    if (down)
        heldSeconds += elapsed;
    // Once the fade has hidden the ring, progress is no longer read and cannot hold back the hint.
    if (!progress || !ring->isVisible())
        return;
    const float now = progress();
    ring->setFill(now);
    // Still rising after the finger lifted: that is progress too, so no hint comes meanwhile.
    if (now > lastProgress)
        screen.hintCoach.restartCount();
    // Follows falls as well, so after 0.4 drops to 0.2, a rise to 0.25 counts as progress again.
    lastProgress = now;
}
