/*
 * Builds frames that pair a retained texture with a rectangle of it. The file factories load
 * through the texture cache and give null on failure; both end in createWithTexture, whose init
 * rejects a null texture. The rectangle is stored as given, without a check against the texture's
 * size.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/NodeServices.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file)
{
    Texture2D* texture = NodeServices::current().textures().addImage(file);
    // Checked here because the texture's size is read next.
    if (!texture)
        return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect)
{
    Texture2D* texture = NodeServices::current().textures().addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createAutoreleased<SpriteFrame>(texture, rect);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect)
{
    if (!texture)
        return false;
    _texture = texture;
    _rect = rect;
    return true;
}

} // namespace engine
