#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns to an angle (degrees, clockwise) the shorter way round and ends exactly on that angle:
// from 350 to 10 it turns +20 and the node's rotation reads 10 at the end.
class RotateTo : public ActionInterval {
public:
    [[nodiscard]] static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override { return create(_duration, _endAngle); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _startAngle = 0.0f;
    float _turn = 0.0f;
    float _endAngle = 0.0f;
};

// Turns by an angle (degrees, clockwise). Several at once, and outside turns, add up.
class RotateBy : public ActionInterval {
public:
    [[nodiscard]] static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override { return create(_duration, _turn); }
    RotateBy* reverse() const { return create(_duration, -_turn); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _startAngle = 0.0f;
    float _previousAngle = 0.0f;
    float _turn = 0.0f;
};

} // namespace engine
