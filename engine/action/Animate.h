#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;

// Shows the frames of an animation on a sprite over the animation's duration times its loops.
// On a target that is not a sprite it only waits.
class Animate : public ActionInterval {
public:
    // Null for a null animation.
    [[nodiscard]] static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animate* clone() const override { return create(_animation.get()); }
    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<Animation> _animation;
    // When each frame starts, as a share of one pass.
    std::vector<float> _frameStarts;
    Sprite* _sprite = nullptr;
    RefPtr<SpriteFrame> _originalFrame;
    int _shownFrame = -1;
};

} // namespace engine
