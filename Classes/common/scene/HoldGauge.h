#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {
class Sprite;
}

// A ring of dots that light up one after the other, clockwise from the top: how far a press that must be
// held has come. Shown beside the thing to hold, by the hold hint and while the finger is down.
class HoldGauge : public engine::Node {
public:
    static constexpr int kDots = 12;
    static constexpr const char* kDotPicture = "png/hint/gauge_dot.png";

    [[nodiscard]] static HoldGauge* create(float radius);
    using engine::Node::init;
    bool init(float radius);

    // 0 (no dot lit) to 1 (every dot lit); values outside are clamped.
    void setFill(float fill);
    float getFill() const { return fill; }
    int litDots() const;

private:
    std::vector<engine::Sprite*> dots;
    float fill = 0.0f;
};
