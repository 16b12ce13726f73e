/*
 * Draws a button with one nine-slice sprite whose frame is switched between up to three loaded
 * pictures, and a label made when a non-empty title first arrives. Changes of visual state choose
 * the frame again, while changes of size refit the sprite and recentre the title. The sprite is
 * created in init, so init has to succeed before pictures, insets or size are set.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create()
{
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type)
{
    return createAutoreleased<Button>(normalImage, pressedImage, disabledImage, type);
}

bool Button::init()
{
    if (!Widget::init())
        return false;
    _picture = NineSliceSprite::create();
    addRenderer(_picture.get());
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
                  TextureResType type)
{
    if (!init())
        return false;
    loadTextures(normalImage, pressedImage, disabledImage, type);
    return true;
}

void Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage, TextureResType type)
{
    _normal = loadPicture(normalImage, type);
    _pressed = loadPicture(pressedImage, type);
    _disabled = loadPicture(disabledImage, type);
    // The normal picture alone offers a size; a pressed or disabled picture of other dimensions is
    // fitted to the same area.
    adaptSizeToContent(_normal ? _normal->getRect().size : Size());
    showCurrentPicture();
}

void Button::setScale9Enabled(bool enabled)
{
    _picture->setScale9Enabled(enabled);
}

void Button::showCurrentPicture()
{
    // The pressed picture requires a bright button, so a highlighted button that is not bright and
    // has no disabled picture shows the normal one.
    SpriteFrame* frame = _normal.get();
    if (!isBright() && _disabled)
        frame = _disabled.get();
    else if (isBright() && isHighlighted() && _pressed)
        frame = _pressed.get();
    _picture->setSpriteFrame(frame);
}

void Button::onVisualStateChanged()
{
    showCurrentPicture();
}

void Button::onSizeChanged()
{
    _picture->setContentSize(getContentSize());
    _picture->setPosition(Vec2(getContentSize()) * 0.5f);
    placeTitle();
}

void Button::setTitleText(const std::string& text)
{
    _titleText = text;
    if (_title) {
        // An existing label is kept even for empty text, so its renderer and settings are reused
        // by the next title.
        _title->setString(text);
    } else if (!text.empty()) {
        _title = createTextLabel(text, _titleFontFile, _titleFontSize);
        addRenderer(_title.get(), _titleColor);
    }
    placeTitle();
}

void Button::setTitleFontName(const std::string& fontFile)
{
    // Stored even without a label, because setTitleText reads the font, size and colour when it
    // creates one.
    _titleFontFile = fontFile;
    if (_title)
        _title->setFontFile(fontFile);
}

void Button::setTitleFontSize(float size)
{
    _titleFontSize = size;
    if (_title)
        _title->setFontSize(size);
}

void Button::setTitleColor(Color3B color)
{
    _titleColor = color;
    if (_title)
        setRendererTint(_title.get(), color);
}

void Button::placeTitle()
{
    if (_title)
        _title->setPosition(Vec2(getContentSize()) * 0.5f);
}

} // namespace engine::ui
