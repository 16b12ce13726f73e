#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

// A soft pulsing warm light over a rectangle of the screen: where a dragged thing goes, or what to press.
// It draws a picture of its own, so a drop area whose node is hidden still shows.
class TargetGlow {
public:
    static constexpr const char* kPicture = "png/hint/glow.png";
    static constexpr const char* kNodeName = "hint_glow";

    TargetGlow() = default;
    ~TargetGlow();
    TargetGlow(const TargetGlow&) = delete;
    TargetGlow& operator=(const TargetGlow&) = delete;

    // Lays the light into `parent` at `zOrder` over `worldArea`, pulsing; shown again it moves there.
    void show(engine::Node* parent, int zOrder, const engine::Rect& worldArea);
    void hide();
    bool isShown() const;
    engine::Sprite* sprite() const { return glow.get(); }

private:
    engine::RefPtr<engine::Sprite> glow;
};
