#pragma once

#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A container widget: an optional background colour (solid, or a gradient from the start colour
// at the top to the end colour at the bottom) and background picture (stretched over the whole
// layout), and optional clipping of everything it draws to its content rectangle (through the
// renderer's stencil clip; touches outside a clipping layout don't reach the widgets inside it).
// Its anchor is its bottom-left corner. Not touch enabled at first.
class Layout : public Widget {
public:
    enum class BackGroundColorType { None, Solid, Gradient };

    [[nodiscard]] static Layout* create();
    bool init() override;
    std::string getDescription() const override { return "Layout"; }

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(Color3B color) { _color = color; }
    void setBackGroundColor(Color3B start, Color3B end);
    Color3B getBackGroundColor() const { return _color; }
    Color3B getBackGroundEndColor() const { return _endColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { _colorOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _colorOpacity; }
    // An empty name removes the picture; one that cannot be loaded is logged and shows nothing.
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::Local);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    bool clipsChildren() const override { return _clippingEnabled; }
    void onSizeChanged() override;
    // What is drawn inside the clip: the node and its children.
    virtual void visitInsideClip(Renderer& renderer, const AffineTransform& parentToWorld);

private:
    void drawBackGroundColor(Renderer& renderer, const AffineTransform& nodeToWorld);

    bool _clippingEnabled = false;
    BackGroundColorType _colorType = BackGroundColorType::None;
    Color3B _color = Color3B::white();
    Color3B _endColor = Color3B::white();
    uint8_t _colorOpacity = 255;
    RefPtr<NineSliceSprite> _backGroundImage;
};

} // namespace engine::ui
