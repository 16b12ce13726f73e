#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A pressable picture: the normal picture, the pressed one while highlighted, the disabled one
// while not bright (each falls back to the normal picture when not given), and an optional title
// centred on it. Its size is the normal picture's unless set; the picture fills the size, stretched
// or, with nine-slice on, cut by the cap insets. Touch enabled from the start.
class Button : public Widget {
public:
    [[nodiscard]] static Button* create();
    [[nodiscard]] static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                                        const std::string& disabledImage = "",
                                        TextureResType type = TextureResType::Local);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
              TextureResType type);
    std::string getDescription() const override { return "Button"; }

    // A picture that cannot be loaded is logged and left out.
    void loadTextures(const std::string& normalImage, const std::string& pressedImage = "",
                      const std::string& disabledImage = "", TextureResType type = TextureResType::Local);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _picture->isScale9Enabled(); }
    // In pixels of the pictures from their top-left corner; empty: the middle third.
    void setCapInsets(const Rect& insets) { _picture->setCapInsets(insets); }
    const Rect& getCapInsets() const { return _picture->getCapInsets(); }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const { return _titleFontFile; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const { return _titleColor; }
    // Null while there is no title.
    Label* getTitleRenderer() const { return _title.get(); }

protected:
    void onVisualStateChanged() override;
    void onSizeChanged() override;

private:
    void showCurrentPicture();
    void placeTitle();

    RefPtr<NineSliceSprite> _picture;
    RefPtr<SpriteFrame> _normal;
    RefPtr<SpriteFrame> _pressed;
    RefPtr<SpriteFrame> _disabled;
    RefPtr<Label> _title;
    std::string _titleText;
    std::string _titleFontFile = kDefaultFontFile;
    float _titleFontSize = 24.0f;
    Color3B _titleColor = Color3B::white();
};

} // namespace engine::ui
