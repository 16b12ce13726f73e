#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

enum class ResolutionPolicy {
    NoBorder, // fill the frame, keep the aspect, crop what overflows
    ShowAll,  // fit inside the frame, keep the aspect; the frame shows the world around it too
    ExactFit, // stretch to the frame
};

// The device frame in pixels and how the design resolution is mapped onto it.
class View : public Ref {
public:
    [[nodiscard]] static View* create(const std::string& name, const Size& frameSize);
    bool init(const std::string& name, const Size& frameSize);

    const std::string& getName() const { return _name; }
    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // The part of the design area that shows on the frame, and its bottom-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // World (design) points to frame pixels, y up from the bottom of the frame.
    AffineTransform getDesignToFrameTransform() const;
    // Frame pixels (y down from the top, as windows report the mouse) to world points.
    Vec2 convertFramePixelToWorld(const Vec2& pixel) const;

private:
    void updateScale();

    std::string _name;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NoBorder;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

} // namespace engine
