/*
 * Turns the names given to widgets into things that can be drawn: a picture name into a sprite
 * frame, a font name into a label.
 */
#include "engine/ui/UITypes.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine::ui {

SpriteFrame* loadPicture(const std::string& name, TextureResType type)
{
    if (name.empty())
        return nullptr;
    if (type == TextureResType::SpriteFrame) {
        SpriteFrame* frame = NodeServices::current().spriteFrames().getSpriteFrameByName(name);
        if (!frame)
            log("widget picture %s: no sprite frame of that name", name.c_str());
        return frame;
    }
    // The cache logs a missing or unreadable file with its path.
    Texture2D* texture = NodeServices::current().textures().addImage(name);
    // The frame covers the whole texture, from its origin to its full content size.
    return texture ? SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())) : nullptr;
}

Label* createTextLabel(const std::string& text, const std::string& fontFile, float fontSize)
{
    // Asking for the default font by name skips this first try, so a default font that fails is
    // not tried twice or logged as its own replacement.
    if (!fontFile.empty() && fontFile != kDefaultFontFile) {
        if (Label* label = Label::createWithTTF(text, fontFile, fontSize))
            return label;
        log("text font %s cannot be opened; using %s", fontFile.c_str(), kDefaultFontFile);
    }
    return Label::createWithTTF(text, kDefaultFontFile, fontSize);
}

} // namespace engine::ui
