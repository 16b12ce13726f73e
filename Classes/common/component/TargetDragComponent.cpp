/*
 * Moves a dragged owner and finds the target area it is over. A subclass calls raiseAndRecordStart
 * before a movement, then one of followFinger, moveInLimit or moveInRect, which place the owner
 * and dispatch move events. Targets are tested in world coordinates while positions are set in the
 * parent's space, so getCheckPointInPoints and toParentSpace lead from one to the other. The saved
 * z-order and start position outlast the single movement, and restoreZOrder and createReturnMove
 * use them to bring the owner back.
 */
#include "Classes/common/component/TargetDragComponent.h"

#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/PolygonHelp.h"
#include "Classes/common/component/TouchSounds.h"
#include "engine/action/ActionEase.h"
#include "engine/action/MoveActions.h"
#include "engine/event/Touch.h"

#include <algorithm>

namespace {

constexpr float kReturnElasticPeriod = 0.3f;
// Closer to its start than this, a spring back does not show (a cell only swiped sideways in its row).
constexpr float kVisibleReturnDistance = 1.0f;

} // namespace

engine::Vec2 TargetDragComponent::getCheckPointInPoints(const engine::Vec2& position) const
{
    const engine::Node* owner = getOwner();
    const engine::Size& size = owner->getContentSize();
    const engine::Vec2 checkPoint{size.width * _checkPoint.x, size.height * _checkPoint.y};
    // Shifts the present world position by the planned step, so a place can be tested without
    // moving the owner: from (200, 100) to (230, 100) the check point goes 30 to the right. This
    // holds while the parent is neither scaled nor rotated.
    return owner->convertToWorldSpace(checkPoint) + (position - owner->getPosition());
}

bool TargetDragComponent::isCotain(engine::Touch* touch)
{
    return isPointInNode(getOwner(), touch->getLocation());
}

void TargetDragComponent::setTargets(const std::vector<VeskPolygon*>& targets)
{
    // Null entries may stay in the list; the searches pass over them, and the other targets keep
    // their indices.
    _targets.assign(targets.begin(), targets.end());
}

void TargetDragComponent::setTarget(VeskPolygon* target)
{
    _targets.clear();
    _targets.emplace_back(target);
}

void TargetDragComponent::removeTargets(size_t index)
{
    if (index < _targets.size())
        _targets.erase(_targets.begin() + std::ptrdiff_t(index));
}

void TargetDragComponent::removeTargets(VeskPolygon* target)
{
    // Removes the first match only; a polygon listed twice stays in once.
    if (auto found = std::find(_targets.begin(), _targets.end(), target); found != _targets.end())
        _targets.erase(found);
}

void TargetDragComponent::removeAllTargets()
{
    _targets.clear();
}

int TargetDragComponent::getTargetIndex(const engine::Vec2& worldPoint) const
{
    for (size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i] && _targets[i]->containsPoint(worldPoint))
            return int(i);
    return -1;
}

bool TargetDragComponent::checkInlimit() const
{
    return dropIndex() >= 0;
}

void TargetDragComponent::raiseAndRecordStart()
{
    engine::Node* owner = getOwner();
    // Saved once per raise: at the second movement the owner already stands at 500, and saving
    // that would lose its real order.
    if (_brintTop && !_savedZOrder) {
        _savedZOrder = owner->getLocalZOrder();
        owner->setLocalZOrder(kDraggedZOrder);
    }
    // Has to run before the owner is moved, since its current position is taken as the start.
    if (!_startPosition)
        _startPosition = owner->getPosition();
}

void TargetDragComponent::followFinger(engine::Touch* touch, const engine::Vec2& movement)
{
    engine::Node* owner = getOwner();
    // Raises the owner again if its z-order was changed during the drag; the changed value is not
    // saved.
    if (_brintTop && owner->getLocalZOrder() != kDraggedZOrder)
        owner->setLocalZOrder(kDraggedZOrder);
    owner->setPosition(owner->getPosition() + movement);
    dispatcherEventWithData(ComponentTouchMove, touch->getDelta());
}

void TargetDragComponent::moveInLimit(engine::Touch* touch)
{
    const engine::Vec2 proposed = toParentSpace(touch->getLocation());
    if (limitIndex(touch, proposed) >= 0) {
        getOwner()->setPosition(proposed);
        dispatcherEventWithData(ComponentTouchMove, touch->getDelta());
    }
    // Sent whether or not the owner moved, so listeners can follow the finger outside the targets
    // too.
    dispatcherEventWithData(ComponentTouchMoveALL, touch->getDelta());
}

int TargetDragComponent::limitIndex(engine::Touch* touch, const engine::Vec2& proposed) const
{
    if (!_checkPolygon)
        return getTargetIndex(getCheckPointInPoints(proposed));
    const engine::Node* owner = getOwner();
    // The finger's distance from the owner's centre. Adding it puts the outline where a
    // centre-anchored owner would stand after the jump: with a 100 by 40 owner and the finger at
    // (70, 20), each point shifts by (20, 0).
    const engine::Vec2 offset =
        owner->convertToNodeSpace(touch->getLocation()) - engine::Vec2(owner->getContentSize()) * 0.5f;
    // A copy, because the shift must not change the polygon's own points.
    std::vector<engine::Vec2> outline = _checkPolygon->getPoints();
    for (engine::Vec2& point : outline)
        point += offset;
    outline = PolygonHelp::convertoWordPoints(owner, outline);
    // One target has to hold all the points; an outline spread over two does not count.
    for (size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i] && PolygonHelp::isPolygonInPolygon(outline, _targets[i]->getPoints()))
            return int(i);
    return -1;
}

void TargetDragComponent::moveInRect(engine::Touch* touch)
{
    const engine::Vec2 proposed = toParentSpace(touch->getLocation());
    const int index = getTargetIndex(getCheckPointInPoints(proposed));
    // The owner moves even when no target is found; listeners then get -1.
    getOwner()->setPosition(proposed);
    dispatcherEventWithData(ComponentTouchMoveInRect, index);
}

void TargetDragComponent::restoreZOrder()
{
    // Nothing is saved when a touch is cancelled before its first movement.
    if (!_savedZOrder)
        return;
    getOwner()->setLocalZOrder(*_savedZOrder);
    // Lets the next drag save the order afresh.
    _savedZOrder.reset();
}

engine::FiniteTimeAction* TargetDragComponent::createReturnMove() const
{
    // Without a recorded start this would lead to (0, 0), so callers check hasStartPosition first.
    return engine::EaseElasticOut::create(engine::MoveTo::create(kReturnSeconds, getOrnagnalPos()),
                                          kReturnElasticPeriod);
}

engine::Vec2 TargetDragComponent::toParentSpace(const engine::Vec2& worldPoint) const
{
    const engine::Node* parent = getOwner()->getParent();
    return parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
}

void TargetDragComponent::playAnswer(const char* sound)
{
    SoundPlayer::getInstance()->playEffect(sound);
}

void TargetDragComponent::playSpringBack() const
{
    // Measures where the owner stands now, so it has to be called before the return move runs: 30
    // away plays the sound, 0.5 away stays silent.
    if (getOwner()->getPosition().distance(getOrnagnalPos()) > kVisibleReturnDistance)
        playAnswer(TouchSounds::springBack);
}
