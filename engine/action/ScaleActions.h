#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Scales to the given factors, ending exactly on them.
class ScaleTo : public ActionInterval {
public:
    [[nodiscard]] static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    [[nodiscard]] static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override { return create(_duration, _endScaleX, _endScaleY); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _endScaleX = 1.0f;
    float _endScaleY = 1.0f;
};

// Multiplies the scale the node has when the action starts by the given factors.
class ScaleBy : public ScaleTo {
public:
    [[nodiscard]] static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    [[nodiscard]] static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    ScaleBy* clone() const override { return create(_duration, _factorX, _factorY); }
    // Undoes the scaling; a zero factor has no inverse and is kept.
    ScaleBy* reverse() const;
    void startWithTarget(Node* target) override;

private:
    float _factorX = 1.0f;
    float _factorY = 1.0f;
};

} // namespace engine
