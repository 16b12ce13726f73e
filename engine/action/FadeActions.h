#pragma once

#include "engine/action/ActionInterval.h"

#include <cstdint>

namespace engine {

// Fades the node's own opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
public:
    [[nodiscard]] static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override { return create(_duration, _endOpacity); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startOpacity = 255.0f;
    uint8_t _endOpacity = 255;
};

// To full opacity from wherever the node is.
class FadeIn : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override { return create(_duration); }
};

// To transparent from wherever the node is.
class FadeOut : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override { return create(_duration); }
};

} // namespace engine
