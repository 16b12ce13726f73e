#pragma once

#include "engine/base/Geometry.h"

// The design resolution: the 640 x 960 design area grown along one axis to the frame's aspect
// ratio, so nothing is cropped, with the design area centred inside.
class CMVisibleRect {
public:
    // Needs the engine's view (its frame size); sets the engine's design resolution.
    static void setupVisibleRect(float designWidth, float designHeight);

    static engine::Size getDesignSize() { return designSize; }
    static engine::Size getRealDesignSize() { return realDesignSize; }
    static float getRealDesignScale() { return realDesignScale; }
    // Where the design area's bottom-left corner sits inside the real design area.
    static engine::Vec2 getDesignOffset() { return designOffset; }

private:
    static engine::Size designSize;
    static engine::Size realDesignSize;
    static float realDesignScale;
    static engine::Vec2 designOffset;
};
