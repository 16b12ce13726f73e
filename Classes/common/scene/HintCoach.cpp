#include "Classes/common/scene/HintCoach.h"

#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/component/TargetDragComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/Hints.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace {

// Above every other child of the screen, so its touch listener is asked before theirs; it swallows nothing.
constexpr int kWatcherZOrder = 100000;
// Under the prompt hand when the glow shares its parent; else just over the layout layer.
constexpr int kGlowOverLayoutZOrder = 2;
constexpr float kWiggleDegrees = 8.0f;
constexpr float kWiggleStep = 0.07f;
constexpr float kWiggleRest = 2.0f;
const char* const kTickKey = "hint_coach";
const engine::Vec2 kFingertipAnchor{0.5f, 0.95f};

} // namespace

HintCoach::HintCoach(BaseStepLayer& screen)
    : HintCoach(Stage{screen, screen.finger, [&screen] { screen.stopPrompt(); }})
{
}

HintCoach::HintCoach(Stage stage) : stage(std::move(stage)) {}

HintCoach::~HintCoach()
{
    stopWiggle();
}

void HintCoach::install()
{
    if (watcher)
        return;
    engine::Node* node = engine::Node::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (!node || !listener)
        return;
    watcher = node;
    node->setName("hint_coach");
    stage.node.addChild(node, kWatcherZOrder);
    listener->setSwallowTouches(false);
    // It follows touches without answering them: the screen's tap answer still hears them.
    listener->setWatching(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::EventTouch*) {
        touchBegan();
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::EventTouch*) { touchEnded(); };
    listener->onTouchCancelled = [this](engine::Touch*, engine::EventTouch*) { touchEnded(); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    node->schedule([this](float elapsed) { tick(elapsed); }, kTickKey);
}

void HintCoach::waitFor(Hint next, bool showNow)
{
    plain();
    hint = std::move(next);
    idle = 0.0f;
    nextGrowAt = kGrowSeconds;
    replayed = false;
    if (stage.hand && !fingerScale) {
        fingerScale = stage.hand->getScale();
        // The hand's position is where it points: its fingertip, at the top middle of the picture.
        if (stage.hand->getAnchorPoint().y < kFingertipAnchor.y)
            stage.hand->setAnchorPoint(kFingertipAnchor);
        // The fallback hand of a screen whose layout has none is the screen's "finger" too.
        if (stage.hand->getName().empty())
            stage.hand->setName("finger");
    }
    if (showNow)
        play();
}

void HintCoach::waitForNothing()
{
    plain();
    hint.reset();
    idle = 0.0f;
}

void HintCoach::restartCount()
{
    plain();
    idle = 0.0f;
    nextGrowAt = kGrowSeconds;
    replayed = false;
}

void HintCoach::showNow()
{
    restartCount();
    play();
}

// A hold hint stopped mid-press would leave the hand shrunk for the next hint.
void HintCoach::play()
{
    if (!hint || !hint->show)
        return;
    if (stage.hand && fingerScale)
        stage.hand->setScale(*fingerScale);
    hint->show();
}

void HintCoach::tick(float elapsed)
{
    if (!hint || touchesDown > 0)
        return;
    if (dialogAbove()) {
        if (hintShowing() || grown)
            stage.stopPrompt();
        restartCount();
        return;
    }
    idle += elapsed;
    if (idle >= nextGrowAt) {
        nextGrowAt += kGrowSeconds;
        grow();
    } else if (idle >= kIdleSeconds && !replayed) {
        replayed = true;
        if (!hintShowing())
            play();
    }
}

void HintCoach::touchBegan()
{
    ++touchesDown;
    if (!hint)
        return;
    plain();
    stage.stopPrompt();
}

void HintCoach::touchEnded()
{
    if (touchesDown > 0)
        --touchesDown;
    if (touchesDown == 0)
        restartCount();
}

bool HintCoach::dialogAbove() const
{
    const engine::Scene* scene = stage.node.getScene();
    if (!scene)
        return false;
    for (engine::Node* child : scene->getChildren()) {
        if (!dynamic_cast<MyDialog*>(child))
            continue;
        // The coach of a dialog plays on the dialog itself.
        bool ownDialog = false;
        for (const engine::Node* above = &stage.node; above && !ownDialog; above = above->getParent())
            ownDialog = above == child;
        if (!ownDialog)
            return true;
    }
    return false;
}

bool HintCoach::hintShowing() const
{
    if (hint && hint->showing)
        return hint->showing();
    return stage.hand && stage.hand->getNumberOfRunningActions() > 0;
}

void HintCoach::grow()
{
    grown = true;
    if (!hintShowing())
        play();
    if (engine::Node* object = hint->object ? hint->object() : nullptr)
        wiggle(object);
    if (hint->target)
        showGlow(glow, hint->target());
    SoundPlayer::getInstance()->playEffect(kCueSound);
}

void HintCoach::showGlow(TargetGlow& light, const engine::Rect& area)
{
    engine::Node* fingerSpace = stage.hand ? stage.hand->getParent() : nullptr;
    if (fingerSpace)
        light.show(fingerSpace, stage.hand->getLocalZOrder() - 1, area);
    else
        light.show(&stage.node, kGlowOverLayoutZOrder, area);
}

void HintCoach::glowWhenNear(TargetDragComponent* drag)
{
    if (!drag)
        return;
    onTouchMove(drag, [this, drag] {
        const engine::Node* owner = drag->getOwner();
        const engine::Rect area = Hints::dropArea(drag);
        if (!owner || area.size.width <= 0.0f || area.size.height <= 0.0f)
            return;
        const engine::Vec2 point = drag->getCheckPointInPoints(owner->getPosition());
        const float dx = std::max({area.getMinX() - point.x, 0.0f, point.x - area.getMaxX()});
        const float dy = std::max({area.getMinY() - point.y, 0.0f, point.y - area.getMaxY()});
        if (dx * dx + dy * dy <= kNearDistance * kNearDistance)
            showGlow(nearGlow, area);
        else
            nearGlow.hide();
    });
    onDrop(drag, [this] { nearGlow.hide(); });
    onCancel(drag, [this] { nearGlow.hide(); });
}

void HintCoach::plain()
{
    grown = false;
    glow.hide();
    stopWiggle();
}

// A turn to each side and back, then a rest, again and again: the rotation adds up to nothing, and the
// one the object had comes back when the wiggle stops, so a drag that starts mid-wiggle finds it as it was.
void HintCoach::wiggle(engine::Node* object)
{
    if (wiggling == object && object->getActionByTag(kWiggleTag))
        return;
    stopWiggle();
    wiggling = object;
    wiggleRotation = object->getRotation();
    engine::Action* shake = engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateBy::create(kWiggleStep, kWiggleDegrees),
        engine::RotateBy::create(2 * kWiggleStep, -2 * kWiggleDegrees),
        engine::RotateBy::create(2 * kWiggleStep, 2 * kWiggleDegrees),
        engine::RotateBy::create(kWiggleStep, -kWiggleDegrees), engine::DelayTime::create(kWiggleRest)));
    shake->setTag(kWiggleTag);
    object->runAction(shake);
}

void HintCoach::stopWiggle()
{
    if (!wiggling)
        return;
    wiggling->stopActionByTag(kWiggleTag);
    wiggling->setRotation(wiggleRotation);
    wiggling = nullptr;
}
