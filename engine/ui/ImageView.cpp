/*
 * Shows one picture through a nine-slice sprite made in init, offers the picture's size to the
 * widget, and refits the sprite whenever the widget's size changes.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create()
{
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& imageFile, TextureResType type)
{
    return createAutoreleased<ImageView>(imageFile, type);
}

bool ImageView::init()
{
    if (!Widget::init())
        return false;
    _picture = NineSliceSprite::create();
    addRenderer(_picture.get());
    return true;
}

bool ImageView::init(const std::string& imageFile, TextureResType type)
{
    if (!init())
        return false;
    loadTexture(imageFile, type);
    return true;
}

void ImageView::loadTexture(const std::string& imageFile, TextureResType type)
{
    SpriteFrame* frame = loadPicture(imageFile, type);
    // A null frame is passed on as well, so a failed load replaces the earlier picture instead of
    // leaving it on show.
    _picture->setSpriteFrame(frame);
    adaptSizeToContent(frame ? frame->getRect().size : Size());
}

void ImageView::onSizeChanged()
{
    _picture->setContentSize(getContentSize());
    _picture->setPosition(Vec2(getContentSize()) * 0.5f);
}

} // namespace engine::ui
