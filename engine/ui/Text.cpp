/*
 * Forwards text properties to a label that is drawn as one of the widget's renderers, and measures
 * the widget again after changes that can alter the text's extent. Those setters end in
 * fitToLabel, which offers the label's size to Widget::adaptSizeToContent and centres the label.
 * Without a label, only the string is remembered; the other setters change no text property and
 * the getters return fixed fallbacks.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text* Text::create()
{
    return createAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    return createAutoreleased<Text>(text, fontFile, fontSize);
}

bool Text::init()
{
    return init("", "", 20.0f);
}

bool Text::init(const std::string& text, const std::string& fontFile, float fontSize)
{
    if (!Widget::init())
        return false;
    _text = text;
    _label = createTextLabel(text, fontFile, fontSize);
    if (_label)
        addRenderer(_label.get());
    fitToLabel();
    return true;
}

void Text::setString(const std::string& text)
{
    _text = text;
    if (_label)
        _label->setString(text);
    fitToLabel();
}

std::string Text::getString() const
{
    return _label ? _label->getString() : _text;
}

void Text::setFontSize(float size)
{
    if (_label)
        _label->setFontSize(size);
    fitToLabel();
}

float Text::getFontSize() const
{
    return _label ? _label->getFontSize() : 0.0f;
}

void Text::setFontName(const std::string& fontFile)
{
    // A font that cannot be opened is logged by the label, which keeps its font.
    if (_label)
        _label->setFontFile(fontFile.empty() ? kDefaultFontFile : fontFile);
    fitToLabel();
}

const std::string& Text::getFontName() const
{
    // Static, so that the returned reference stays valid after the call when there is no label.
    static const std::string none;
    return _label ? _label->getFontFile() : none;
}

void Text::setTextColor(const Color4B& color)
{
    if (_label)
        _label->setTextColor(color);
}

Color4B Text::getTextColor() const
{
    return _label ? _label->getTextColor() : Color4B();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment)
{
    if (_label)
        _label->setHorizontalAlignment(alignment);
}

TextHAlignment Text::getTextHorizontalAlignment() const
{
    return _label ? _label->getHorizontalAlignment() : TextHAlignment::Left;
}

void Text::setTextVerticalAlignment(TextVAlignment alignment)
{
    if (_label)
        _label->setVerticalAlignment(alignment);
}

TextVAlignment Text::getTextVerticalAlignment() const
{
    return _label ? _label->getVerticalAlignment() : TextVAlignment::Top;
}

void Text::setTextAreaSize(const Size& size)
{
    if (_label)
        _label->setDimensions(size);
    fitToLabel();
}

Size Text::getTextAreaSize() const
{
    return _label ? _label->getDimensions() : Size();
}

void Text::fitToLabel()
{
    adaptSizeToContent(_label ? _label->getContentSize() : Size());
    // adaptSizeToContent returns before its own onSizeChanged once a size was set from outside, so
    // the label is placed here as well. Otherwise this second call just repeats the same position.
    onSizeChanged();
}

void Text::onSizeChanged()
{
    // Half the content size is the widget's middle: 200x50 puts the label at (100, 25).
    if (_label)
        _label->setPosition(Vec2(getContentSize()) * 0.5f);
}

} // namespace engine::ui
