#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Image;
class Sprite;

// Draws node trees into an off-screen RGBA picture (with a stencil for clips) of a fixed
// size in pixels; world points map 1:1 to its pixels. Between begin() and end() every draw
// through the director's renderer lands in the picture. The node shows the picture through its
// sprite, which is upside down (the picture's first row is its bottom), as callers expect and
// flip.
class RenderTexture : public Node {
public:
    // Null (logged) for a size below one pixel.
    [[nodiscard]] static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    // Kept visible beside the overload below.
    using Node::init;
    bool init(int width, int height);

    void begin();
    // begin() after clearing the picture to the colour (components 0 to 1).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Draws `node` as it sits in the world (with its ancestors' transforms) into the picture,
    // `scale` pixels to a world point (a picture sharper than the points); call between begin()
    // and end().
    void render(Node* node, float scale = 1.0f);
    // Clears the picture to the colour outside begin() / end().
    void clear(float r, float g, float b, float a);

    // The picture read back, rows in display order, straight alpha. Autoreleased like every
    // factory result: retain it to keep it.
    Image* newImage();
    // PNG or JPEG by extension, at `path` as given; false (logged) on failure.
    bool saveToFile(const std::string& path, bool withAlpha = true);

    Sprite* getSprite() const { return _sprite; }
    RenderTarget* getRenderTarget() const { return _target.get(); }
    int getPixelsWide() const { return _target->width(); }
    int getPixelsHigh() const { return _target->height(); }

private:
    RefPtr<RenderTarget> _target;
    Sprite* _sprite = nullptr; // a child
};

} // namespace engine
