#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

// A rectangle of a texture, in pixels from the texture's top-left corner.
class SpriteFrame : public Ref {
public:
    // Null (logged) when the picture file cannot be loaded.
    [[nodiscard]] static SpriteFrame* create(const std::string& file);
    [[nodiscard]] static SpriteFrame* create(const std::string& file, const Rect& rect);
    // Null for a null texture.
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    bool init(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
};

} // namespace engine
