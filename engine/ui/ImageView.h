#pragma once

#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A picture as a widget: its size is the picture's unless set; the picture fills the size,
// stretched or, with nine-slice on, cut by the cap insets. Not touch enabled at first.
class ImageView : public Widget {
public:
    [[nodiscard]] static ImageView* create();
    [[nodiscard]] static ImageView* create(const std::string& imageFile, TextureResType type = TextureResType::Local);
    bool init() override;
    bool init(const std::string& imageFile, TextureResType type);
    std::string getDescription() const override { return "ImageView"; }

    // A picture that cannot be loaded is logged; the view then shows nothing.
    void loadTexture(const std::string& imageFile, TextureResType type = TextureResType::Local);
    void setScale9Enabled(bool enabled) { _picture->setScale9Enabled(enabled); }
    bool isScale9Enabled() const { return _picture->isScale9Enabled(); }
    // In pixels of the picture from its top-left corner; empty: the middle third.
    void setCapInsets(const Rect& insets) { _picture->setCapInsets(insets); }
    const Rect& getCapInsets() const { return _picture->getCapInsets(); }
    NineSliceSprite* getVirtualRenderer() const { return _picture.get(); }

protected:
    void onSizeChanged() override;

private:
    RefPtr<NineSliceSprite> _picture;
};

} // namespace engine::ui
