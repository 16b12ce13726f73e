#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/Easing.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action with its progress reshaped by an easing curve. Lasts as long as the action.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> _inner;
};

// An easing without parameters: EaseBackOut::create(action).
template <float (*Curve)(float)> class CurveEase final : public ActionEase {
public:
    [[nodiscard]] static CurveEase* create(ActionInterval* action) { return createAutoreleased<CurveEase>(action); }
    bool init(ActionInterval* action) { return initWithAction(action); }
    CurveEase* clone() const override { return create(_inner->clone()); }

protected:
    float ease(float t) const override { return Curve(t); }
};

// An easing with one parameter (period, rate): EaseElasticOut::create(action, 0.5f). The default is
// given in tenths: not every compiler takes a float as a template argument yet.
template <float (*Curve)(float, float), int DefaultTenths> class ParameterEase final : public ActionEase {
    static constexpr float DefaultParameter = float(DefaultTenths) / 10.0f;

public:
    [[nodiscard]] static ParameterEase* create(ActionInterval* action, float parameter = DefaultParameter)
    {
        return createAutoreleased<ParameterEase>(action, parameter);
    }
    bool init(ActionInterval* action, float parameter)
    {
        _parameter = parameter;
        return initWithAction(action);
    }
    ParameterEase* clone() const override { return create(_inner->clone(), _parameter); }
    float getParameter() const { return _parameter; }

protected:
    float ease(float t) const override { return Curve(t, _parameter); }

private:
    float _parameter = DefaultParameter;
};

using EaseQuadraticIn = CurveEase<easing::quadraticIn>;
using EaseQuadraticOut = CurveEase<easing::quadraticOut>;
using EaseSineInOut = CurveEase<easing::sineInOut>;
using EaseExponentialOut = CurveEase<easing::exponentialOut>;
using EaseBackOut = CurveEase<easing::backOut>;
using EaseBackInOut = CurveEase<easing::backInOut>;
using EaseBounceOut = CurveEase<easing::bounceOut>;
// Parameter: the period of the oscillation.
using EaseElasticIn = ParameterEase<easing::elasticIn, 3>;
using EaseElasticOut = ParameterEase<easing::elasticOut, 3>;
// Parameter: the rate (the power of the curve).
using EaseIn = ParameterEase<easing::easeIn, 20>;
using EaseOut = ParameterEase<easing::easeOut, 20>;

} // namespace engine
