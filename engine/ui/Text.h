#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/TextSource.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A text drawn from a TrueType font (an empty font name, or one that cannot be opened, gives the
// default font). Without a text area its size is the text's; with one the text wraps and aligns
// inside that area. The label is centred on the widget. Not touch enabled at first.
class Text : public Widget, public TextSource {
public:
    [[nodiscard]] static Text* create();
    [[nodiscard]] static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize);
    std::string getDescription() const override { return "Text"; }

    void setString(const std::string& text);
    // What the label shows (also when it was changed through the label itself).
    std::string getString() const;
    std::string getTextString() const override { return getString(); }

    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const;
    void setTextColor(const Color4B& color);
    Color4B getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    // Fixed dimensions for the text; zero returns to the text's own size.
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const;

    // The label inside; null only when no font at all could be opened.
    Label* getVirtualRenderer() const { return _label.get(); }

protected:
    void onSizeChanged() override;

private:
    void fitToLabel();

    RefPtr<Label> _label;
    // Kept for when there is no label.
    std::string _text;
};

} // namespace engine::ui
