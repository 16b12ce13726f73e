#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target along a path given as offsets from where it stood when the action started.
// Relative paths ("By") stack: each update moves the node by how much the offset changed since the
// previous update, so several by-actions on one node, and moves made from outside, add up.
// Absolute paths ("To") place the node at start + offset and exactly on their end point at t = 1.
class PositionAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Offset from the start position at progress t; zero at t = 0.
    virtual Vec2 offsetAt(float t) const = 0;
    // Absolute actions turn their points into offsets from the start position here.
    virtual void prepare(const Vec2& /*start*/) {}
    void makeAbsolute(const Vec2& endPosition);

private:
    Vec2 _startPosition;
    Vec2 _previousPosition;
    Vec2 _endPosition;
    bool _absolute = false;
};

class MoveBy : public PositionAction {
public:
    [[nodiscard]] static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override { return create(_duration, _delta); }
    MoveBy* reverse() const { return create(_duration, -_delta); }

protected:
    Vec2 offsetAt(float t) const override { return _delta * t; }

    Vec2 _delta;
};

class MoveTo : public MoveBy {
public:
    [[nodiscard]] static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override { return create(_duration, _end); }
    // A move to a point has no opposite.
    MoveBy* reverse() const = delete;

protected:
    void prepare(const Vec2& start) override { _delta = _end - start; }

private:
    Vec2 _end;
};

// Hops `jumps` times with the given height while travelling by `delta`.
class JumpBy : public PositionAction {
public:
    [[nodiscard]] static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override { return create(_duration, _delta, _height, _jumps); }
    JumpBy* reverse() const { return create(_duration, -_delta, _height, _jumps); }

protected:
    Vec2 offsetAt(float t) const override;

    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 1;
};

class JumpTo : public JumpBy {
public:
    [[nodiscard]] static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override { return create(_duration, _end, _height, _jumps); }
    JumpBy* reverse() const = delete;

protected:
    void prepare(const Vec2& start) override { _delta = _end - start; }

private:
    Vec2 _end;
};

// A cubic Bezier curve from the start position through two control points to the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// The control and end points are offsets from the start position.
class BezierBy : public PositionAction {
public:
    [[nodiscard]] static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override { return create(_duration, _config); }
    // The same curve travelled backwards, ending where it started.
    BezierBy* reverse() const;

protected:
    Vec2 offsetAt(float t) const override;

    BezierConfig _config;
};

// The control and end points are positions in the parent's space.
class BezierTo : public BezierBy {
public:
    [[nodiscard]] static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override { return create(_duration, _absoluteConfig); }
    BezierBy* reverse() const = delete;

protected:
    void prepare(const Vec2& start) override;

private:
    BezierConfig _absoluteConfig;
};

} // namespace engine
