/*
 * Turns a string and a font into one texture, then draws that texture as a single tinted quad.
 * init and the setters that affect layout store their values and call render, which rebuilds the
 * texture and the content size at once; draw only reads the result. Text is rasterized in pixels
 * while the node works in points, and the scale read in render links the two. render uses the font
 * face without a check, so init must have opened one first.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FontFace.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::shared_ptr<FontFace> openFont(const FileUtils& files, const std::string& fontFile)
{
    std::string path = files.fullPathForFilename(fontFile);
    // An empty path means that the search found no file; it is logged here, so FontFace::open gets
    // only a full path.
    if (path.empty()) {
        log("cannot open font %s: not found", fontFile.c_str());
        return nullptr;
    }
    return FontFace::open(path);
}

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical)
{
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, horizontal, vertical);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment horizontal, TextVAlignment vertical)
{
    if (!Node::init())
        return false;
    // Opened before the fields are stored, since render below dereferences the face; a label
    // without a font fails here.
    _face = openFont(getServices().files(), fontFile);
    if (!_face)
        return false;
    _fontFile = fontFile;
    _text = text;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _horizontal = horizontal;
    _vertical = vertical;
    setAnchorPoint({0.5f, 0.5f});
    render();
    return true;
}

Label::~Label() = default;

void Label::setString(const std::string& text)
{
    // An unchanged string skips the costly rebuild.
    if (text == _text)
        return;
    _text = text;
    render();
}

bool Label::setFontFile(const std::string& fontFile)
{
    // Opened into a local first, so a failure leaves the old face, name and texture in use.
    std::shared_ptr<FontFace> face = openFont(getServices().files(), fontFile);
    if (!face)
        return false;
    _face = std::move(face);
    _fontFile = fontFile;
    render();
    return true;
}

void Label::setFontSize(float size)
{
    _fontSize = size;
    render();
}

void Label::setDimensions(const Size& dimensions)
{
    _dimensions = dimensions;
    render();
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    _horizontal = alignment;
    render();
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    _vertical = alignment;
    render();
}

float Label::renderScale() const
{
    // Sharp on frames larger than the design; never coarser than one pixel per point.
    return std::clamp(getServices().getFrameScale(), 1.0f, 4.0f);
}

void Label::render()
{
    _textureScale = renderScale();
    TextRasterizer::Box box;
    // Rounded up so that no fraction is cut off: 100.5 points at scale 1.5 make 151 pixels. A
    // negative dimension counts as 0, the value for an axis without a fixed size.
    box.width = int(std::ceil(std::max(0.0f, _dimensions.width) * _textureScale));
    box.height = int(std::ceil(std::max(0.0f, _dimensions.height) * _textureScale));
    box.horizontal = _horizontal;
    box.vertical = _vertical;
    // A 24 point font at scale 1.5 is rasterized at 36 pixels; the floor of 1 covers tiny and
    // negative sizes.
    const int pixelSize = std::max(1, int(std::lround(_fontSize * _textureScale)));
    TextRasterizer::Bitmap bitmap = TextRasterizer::render(_text, *_face, pixelSize, box);
    // An empty bitmap leaves no texture, which draw takes as nothing to paint.
    _texture = bitmap.width > 0 && bitmap.height > 0
                   ? Texture2D::createWithRGBA(bitmap.rgba.data(), bitmap.width, bitmap.height)
                   : nullptr;
    Size size{float(bitmap.width) / _textureScale, float(bitmap.height) / _textureScale};
    // A fixed box keeps its exact size in points.
    if (_dimensions.width > 0)
        size.width = _dimensions.width;
    if (_dimensions.height > 0)
        size.height = _dimensions.height;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_texture || _text.empty())
        return;
    const Color3B tint = getDisplayedColor();
    const float alpha = float(_textColor.a) / 255.0f * float(getDisplayedOpacity()) / 255.0f;
    // Premultiplies for the blend mode below: text 200, tint 255 and alpha 128/255 give 200 *
    // 0.502 = 100.4, stored as 100.
    auto channel = [alpha](uint8_t text, uint8_t node) { return uint8_t(text * node / 255.0f * alpha + 0.5f); };
    const Color4B color{channel(_textColor.r, tint.r), channel(_textColor.g, tint.g), channel(_textColor.b, tint.b),
                        uint8_t(alpha * 255.0f + 0.5f)};
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    // Texture rows run top-down: v = 0 is the top edge.
    const Quad quad{{nodeToWorld.apply({0, 0}), color, {0, 1}},
                    {nodeToWorld.apply({w, 0}), color, {1, 1}},
                    {nodeToWorld.apply({0, h}), color, {0, 0}},
                    {nodeToWorld.apply({w, h}), color, {1, 0}}};
    renderer.drawQuads(_texture.get(), &quad, 1, BlendFunc::kPremultiplied);
}

} // namespace engine
