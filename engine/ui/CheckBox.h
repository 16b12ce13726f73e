#pragma once

#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

// A box with a cross that a press released inside toggles. The box shows the background, the
// selected background while pressed, the disabled one while not bright; the cross shows while
// selected (the disabled cross while not bright). Missing pictures fall back to the background and
// the cross. Its size is the background's unless set. Touch enabled from the start.
class CheckBox : public Widget {
public:
    enum class EventType { Selected = 0, Unselected = 1 };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    [[nodiscard]] static CheckBox* create();
    [[nodiscard]] static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                                          const std::string& cross, const std::string& backgroundDisabled,
                                          const std::string& crossDisabled,
                                          TextureResType type = TextureResType::Local);
    bool init() override;
    bool init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
              const std::string& backgroundDisabled, const std::string& crossDisabled, TextureResType type);
    std::string getDescription() const override { return "CheckBox"; }

    // A picture that cannot be loaded is logged and left out.
    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::Local);

    // Sets the state without reporting it.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Hears each toggle by touch; replaces the earlier one.
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

protected:
    // Reports Ended and the click, then toggles and reports the new state.
    void releaseUpEvent() override;
    void onVisualStateChanged() override;
    void onSizeChanged() override;

private:
    void showCurrentPictures();

    RefPtr<NineSliceSprite> _box;
    RefPtr<NineSliceSprite> _cross;
    RefPtr<SpriteFrame> _background;
    RefPtr<SpriteFrame> _backgroundSelected;
    RefPtr<SpriteFrame> _crossPicture;
    RefPtr<SpriteFrame> _backgroundDisabled;
    RefPtr<SpriteFrame> _crossDisabled;
    bool _selected = false;
    EventCallback _eventCallback;
};

} // namespace engine::ui
