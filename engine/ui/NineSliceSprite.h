#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine::ui {

// A picture drawn over the node's whole content size. Plain, it is stretched; with nine-slice on, it
// is cut by its cap insets into three by three parts: the corners keep their size, the edges stretch
// along their edge and the middle both ways (corners shrink evenly when the size is smaller than
// they are). Buttons, image views and scroll bars draw with it.
class NineSliceSprite : public Node {
public:
    [[nodiscard]] static NineSliceSprite* create();
    bool init() override;

    // Null shows nothing. The content size is left as it is.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // The frame's size in points, or zero without a frame.
    Size getPictureSize() const;

    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }
    // The middle part, in pixels of the picture from its top-left corner. An empty rectangle (the
    // default) means the middle third of the picture on both axes.
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Draws the rectangle `textureRect` of `texture` (pixels from the top-left) nine-sliced by
    // `capInsets` (relative to the rectangle; empty: the middle third) over a `size` at the origin.
    static void drawSlices(Renderer& renderer, Texture2D* texture, const Rect& textureRect, const Rect& capInsets,
                           const Size& size, const AffineTransform& nodeToWorld, Color4B color);

private:
    RefPtr<SpriteFrame> _frame;
    bool _scale9Enabled = false;
    Rect _capInsets;
};

} // namespace engine::ui
