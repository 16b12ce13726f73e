/*
 * Gives unclaimed touches a sound and a small bounce. The listener passes the touch point to a
 * search of the layout, which finds the topmost picture and climbs from it to the object that
 * holds it. That whole object is then animated, so a cup made of several pictures moves as one.
 */
#include "Classes/common/scene/TapAnswer.h"

#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/TouchSounds.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kSquashSeconds = 0.08f;
constexpr float kReboundSeconds = 0.12f;
constexpr float kSquashWide = 1.08f;
constexpr float kSquashLow = 0.9f;

bool isPicture(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    // Rejects this node alone: the search still goes through its children, so an empty container
    // can hold a picture that is hit.
    if (size.width <= 0.0f || size.height <= 0.0f || node->getDisplayedOpacity() == 0 || node->getName() == "finger")
        return false;
    return dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::ui::Widget*>(node);
}

bool contains(const engine::Node* node, const engine::Vec2& worldPoint)
{
    // Testing in the node's own space takes its scale and rotation into account. Points on the
    // edge count as inside.
    const engine::Vec2 local = node->convertToNodeSpace(worldPoint);
    const engine::Size size = node->getContentSize();
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

// The last visible picture drawn under the point, walking in drawing order: the children below the
// node, the node, then the children above it.
void findTopmost(engine::Node* node, const engine::Vec2& worldPoint, engine::Node*& found)
{
    // A hidden node hides its whole subtree, so none of its children are searched.
    if (!node->isVisible())
        return;
    const std::vector<engine::Node*>& children = node->getSortedChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child)
        findTopmost(*child, worldPoint, found);
    // Later hits overwrite earlier ones, so the picture drawn last is what remains in `found`.
    if (isPicture(node) && contains(node, worldPoint))
        found = node;
    for (; child != children.end(); ++child)
        findTopmost(*child, worldPoint, found);
}

} // namespace

void TapAnswer::listenOn(BaseStepLayer* screen)
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Together with the false returned below, this leaves the touch free for other listeners.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [screen](engine::Touch* touch, engine::EventTouch*) {
        if (!touch->isClaimed())
            if (engine::Node* object = objectAt(screen->studioLayer, touch->getLocation()))
                answer(object);
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, screen);
}

engine::Node* TapAnswer::objectAt(StudioLayer* layout, const engine::Vec2& worldPoint)
{
    if (!layout || !layout->isVisible())
        return nullptr;
    // Goes from the last root to the first and stops at the first one with a hit.
    for (auto root = layout->getChildren().rbegin(); root != layout->getChildren().rend(); ++root) {
        if (!(*root)->isVisible())
            continue;
        engine::Node* found = nullptr;
        for (engine::Node* child : (*root)->getSortedChildren())
            findTopmost(child, worldPoint, found);
        if (!found)
            continue;
        // The search began at children of this root, so the climb is sure to reach one of them.
        while (found->getParent() != *root)
            found = found->getParent();
        return found;
    }
    return nullptr;
}

void TapAnswer::answer(engine::Node* object)
{
    SoundPlayer::getInstance()->playEffect(TouchSounds::tap);
    // A second tap during the 0.2 s bounce only sounds. Another ScaleBy started midway would take
    // a half-squashed size as its base.
    if (object->getName() == "bg" || object->getNumberOfRunningActions() > 0)
        return;
    // The second scaling undoes the first, as 1.08 times 1 / 1.08 is 1, so the object returns to
    // its own scale whatever that was.
    object->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleBy::create(kSquashSeconds, kSquashWide, kSquashLow), 2.0f),
        engine::EaseOut::create(engine::ScaleBy::create(kReboundSeconds, 1.0f / kSquashWide, 1.0f / kSquashLow),
                                2.0f)));
}
