/*
 * Shows a box and a cross as two nine-slice sprites laid over the same area and flips the selected
 * flag when a press is released inside. Loading, selection and visual state changes all lead to
 * showCurrentPictures, which works out both frames afresh from the current flags. The sprites come
 * from init, which must succeed before the other setters are used.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

CheckBox* CheckBox::create()
{
    return createAutoreleased<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type)
{
    return createAutoreleased<CheckBox>(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
}

bool CheckBox::init()
{
    if (!Widget::init())
        return false;
    _box = NineSliceSprite::create();
    _cross = NineSliceSprite::create();
    addRenderer(_box.get());
    addRenderer(_cross.get());
    setTouchEnabled(true);
    return true;
}

bool CheckBox::init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                    const std::string& backgroundDisabled, const std::string& crossDisabled, TextureResType type)
{
    if (!init())
        return false;
    loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type)
{
    _background = loadPicture(background, type);
    _backgroundSelected = loadPicture(backgroundSelected, type);
    _crossPicture = loadPicture(cross, type);
    _backgroundDisabled = loadPicture(backgroundDisabled, type);
    _crossDisabled = loadPicture(crossDisabled, type);
    // The size offered is the background's; the cross has no say in it. The selected flag is
    // untouched, so reloading pictures keeps the state.
    adaptSizeToContent(_background ? _background->getRect().size : Size());
    showCurrentPictures();
}

void CheckBox::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    showCurrentPictures();
}

void CheckBox::releaseUpEvent()
{
    // The base class reports first, so its listeners still see the old state, while the callback
    // below sees the new one.
    Widget::releaseUpEvent();
    setSelected(!_selected);
    // Calling a local copy keeps the function alive if the listener replaces itself through
    // addEventListener during the call.
    if (EventCallback callback = _eventCallback)
        callback(this, _selected ? EventType::Selected : EventType::Unselected);
}

void CheckBox::showCurrentPictures()
{
    SpriteFrame* box = _background.get();
    SpriteFrame* cross = _crossPicture.get();
    // Box and cross fall back separately: with just a disabled cross given, a box that is not
    // bright shows the normal background under the disabled cross. Being pressed changes the box
    // alone.
    if (!isBright()) {
        if (_backgroundDisabled)
            box = _backgroundDisabled.get();
        if (_crossDisabled)
            cross = _crossDisabled.get();
    } else if (isHighlighted() && _backgroundSelected) {
        box = _backgroundSelected.get();
    }
    _box->setSpriteFrame(box);
    _cross->setSpriteFrame(cross);
    // The cross gets its frame even while hidden, so visibility is the one thing that expresses
    // selection.
    _cross->setVisible(_selected);
}

void CheckBox::onVisualStateChanged()
{
    showCurrentPictures();
}

void CheckBox::onSizeChanged()
{
    // Both parts take the widget's full size, so a 20 by 20 cross on a 40 by 40 box is drawn at 40
    // by 40, centred at (20, 20).
    for (NineSliceSprite* part : {_box.get(), _cross.get()}) {
        part->setContentSize(getContentSize());
        part->setPosition(Vec2(getContentSize()) * 0.5f);
    }
}

} // namespace engine::ui
