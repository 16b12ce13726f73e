#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;

// A textured rectangle: a rectangle of a texture (in pixels from its top-left corner) drawn
// with the node's colour and opacity. Its content size is the rectangle's size.
class Sprite : public Node {
public:
    // Without a texture; draws nothing until it gets one.
    [[nodiscard]] static Sprite* create();
    // The whole picture, through the texture cache; null (logged) when it cannot be loaded.
    [[nodiscard]] static Sprite* create(const std::string& file);
    [[nodiscard]] static Sprite* create(const std::string& file, const Rect& rect);
    // Null for a null texture.
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite frame cache; null when no frame has that name.
    [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect& rect);
    bool init(Texture2D* texture, const Rect& rect);
    bool init(SpriteFrame* frame);

    // The whole picture of `file`; false (logged, the sprite unchanged) when it cannot be loaded.
    bool setTexture(const std::string& file);
    // Keeps the texture rectangle, or takes the whole texture when the sprite had none.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // Also sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    void setSpriteFrame(SpriteFrame* frame);
    // Through the sprite frame cache; an unknown name leaves the sprite unchanged.
    void setSpriteFrame(const std::string& name);
    // A frame of the current texture and rectangle (autoreleased).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blend = BlendFunc::kPremultiplied;
};

} // namespace engine
