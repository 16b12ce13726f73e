#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextAlignment.h"
#include "engine/scene/TextSource.h"

#include <memory>
#include <string>

namespace engine {

class FontFace;
class Texture2D;

// A text drawn from a TrueType font. The text is laid out and rendered into one texture whenever
// it, the font or the box changes, and drawn as one quad. With fixed dimensions the text wraps at
// spaces inside the width, is aligned inside the box and is cut off outside it; without them the
// label is as large as its text. The texture has the frame's pixel density, so text stays sharp.
class Label : public Node, public TextSource {
public:
    // `fontFile` is found through the file search paths; a font that cannot be opened is logged
    // and gives null. `fontSize` is the pixel height of the font in points.
    [[nodiscard]] static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                              const Size& dimensions = {},
                                              TextHAlignment horizontal = TextHAlignment::Left,
                                              TextVAlignment vertical = TextVAlignment::Top);
    // Kept visible beside the overload below.
    using Node::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlignment horizontal, TextVAlignment vertical);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    std::string getTextString() const override { return _text; }

    // False (logged, font unchanged) when the file cannot be opened.
    bool setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

    // Zero on an axis: as large as the text on that axis.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _horizontal; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vertical; }

    // Multiplies the node colour and opacity.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    Texture2D* getTexture() const { return _texture.get(); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    // Pixels per point of the texture.
    float renderScale() const;
    void render();

    std::string _text;
    std::string _fontFile;
    std::shared_ptr<FontFace> _face;
    float _fontSize = 0.0f;
    Size _dimensions;
    TextHAlignment _horizontal = TextHAlignment::Left;
    TextVAlignment _vertical = TextVAlignment::Top;
    Color4B _textColor{255, 255, 255, 255};
    RefPtr<Texture2D> _texture;
    float _textureScale = 1.0f;
};

} // namespace engine
