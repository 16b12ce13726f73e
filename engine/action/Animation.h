#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// A sequence of sprite frames for Animate: each frame shows for its delay units times the delay
// per unit; the whole sequence plays `loops` times.
class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1.0f;
    };

    [[nodiscard]] static Animation* create();
    // Null frames are skipped.
    [[nodiscard]] static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                                           unsigned loops = 1);
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    // The whole picture of `file`; false (logged) when it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);
    const std::vector<Frame>& getFrames() const { return _frames; }

    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // 0 counts as 1.
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // Whether the sprite gets its frame from before the animation back when it ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    float getTotalDelayUnits() const;
    // One pass through the frames, in seconds.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }

private:
    std::vector<Frame> _frames;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
