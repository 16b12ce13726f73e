/*
 * Moves a node by adding a path offset to a start position. Starting an action records that
 * position and calls prepare; each update then asks the subclass for offsetAt(t). The "To" types
 * keep their absolute points and derive fresh offsets in prepare, so they share the formulas of
 * the "By" types. An action must therefore be started before it is updated.
 */
#include "engine/action/MoveActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

// --- PositionAction ---------------------------------------------------------------------------

void PositionAction::makeAbsolute(const Vec2& endPosition)
{
    _absolute = true;
    _endPosition = endPosition;
}

void PositionAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    // Equal to the start, so the first update sees no outside movement.
    _previousPosition = _startPosition;
    // Comes after the start position is read, and runs on every start, so a restarted action
    // measures its path from the new position.
    prepare(_startPosition);
}

void PositionAction::update(float t)
{
    if (!_target)
        return;
    if (_absolute) {
        // The end point is written directly because start + (end - start) can be off by float
        // rounding.
        _target->setPosition(t == 1.0f ? _endPosition : _startPosition + offsetAt(t));
        return;
    }
    // Whatever moved the node since our last update (other actions, the game) shifts our path.
    _startPosition += _target->getPosition() - _previousPosition;
    // With start x 0 and previous x 10, a node found at 15 moves the start to 5; an offset of 20
    // then places it at 25.
    _previousPosition = _startPosition + offsetAt(t);
    _target->setPosition(_previousPosition);
}

// --- Move -------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return initWithDuration(duration);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    // The base class's copy is private, so this one serves prepare and clone.
    _end = position;
    makeAbsolute(position);
    return initWithDuration(duration);
}

// --- Jump -------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps)
{
    _delta = delta;
    _height = height;
    // With no jumps the hop stays 0 and the path is a straight line.
    _jumps = std::max(0, jumps);
    return initWithDuration(duration);
}

Vec2 JumpBy::offsetAt(float t) const
{
    // Each hop is a parabola over its share of the time, 0 at both ends and `height` at the top.
    float hop = std::fmod(t * float(_jumps), 1.0f);
    // fmod keeps the sign of t, which an easing may push below 0: t = -0.1 with 2 jumps gives
    // -0.2, wrapped to 0.8.
    if (hop < 0.0f)
        hop += 1.0f;
    // hop * (1 - hop) peaks at 0.25, hence the 4. Two jumps at t = 0.25 give hop 0.5 and the full
    // height.
    float lift = _height * 4.0f * hop * (1.0f - hop);
    return {_delta.x * t, _delta.y * t + lift};
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps)
{
    _end = position;
    makeAbsolute(position);
    // The delta passed here is a placeholder that prepare replaces at each start.
    return JumpBy::init(duration, Vec2{}, height, jumps);
}

// --- Bezier -----------------------------------------------------------------------------------

namespace {

float cubicBezier(float a, float b, float c, float d, float t)
{
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    _config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::reverse() const
{
    // Seen from the end point, the curve starts at -end and passes the control points in turn.
    const Vec2 end = _config.endPosition;
    // For x values 2, 8 and end 10, the reversed curve gets -2, -8 and end -10.
    return create(_duration, BezierConfig{_config.controlPoint2 - end, _config.controlPoint1 - end, -end});
}

Vec2 BezierBy::offsetAt(float t) const
{
    return {cubicBezier(0.0f, _config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t),
            cubicBezier(0.0f, _config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t)};
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    // Kept apart from _config, which prepare overwrites at each start; clone needs the original
    // points.
    _absoluteConfig = config;
    makeAbsolute(config.endPosition);
    return BezierBy::init(duration, config);
}

void BezierTo::prepare(const Vec2& start)
{
    _config = {_absoluteConfig.controlPoint1 - start, _absoluteConfig.controlPoint2 - start,
               _absoluteConfig.endPosition - start};
}

} // namespace engine
