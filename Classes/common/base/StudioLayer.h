#pragma once

#include "Classes/common/base/DynObject.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

// A layer built from one layout file. Screens find their nodes in it by name and play its named
// animations. Every button wobbles when pressed and clicks when released, then the owner's press
// callback hears of it; presses are ignored while the layer is locked (`isChange`).
class StudioLayer : public engine::Layer, public DynObject {
    DYN_DECLARE_CLASS(StudioLayer)

public:
    enum CLICK_BUTTON_ACTION : int {
        CLICK_ACTION_NONE = 0,
        CLICK_ACTION_SCALE = 1,
    };

    using ClickCallback = std::function<void(engine::ui::Widget*)>;

    // The click of buttons that carry no sound of their own.
    static std::string generalBtnSound;

    StudioLayer() = default;
    // Null when init fails; a missing or bad layout file still gives an (empty) layer.
    [[nodiscard]] static StudioLayer* create(const std::string& path);
    bool init() override;

    virtual bool getIsChange() const { return isChange; }
    virtual void setIsChange(bool locked) { isChange = locked; }
    virtual CLICK_BUTTON_ACTION getClickAction() const { return clickButtonAction; }
    virtual void setClickAction(CLICK_BUTTON_ACTION action) { clickButtonAction = action; }
    // The press listener of every widget of the layout.
    virtual void touchBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Loads the layout, fitting it to the visible area; false when the file gave no tree.
    virtual bool initWithFile(const std::string& path);
    // Loads the layout as the file lays it out, without fitting it to the visible area.
    virtual bool initWithFileNoLayout(const std::string& path);
    // A layout fitted to the visible area is laid out again for the area as it is now (the frame
    // changed size); one loaded as its file lays it out is left as it is.
    void fitToVisibleAreaAgain();
    // Called on every release, before the click sound.
    virtual void clickBtn(engine::ui::Widget* widget);

    // Depth-first below the layout's root; null when there is none. A screen binds the nodes it needs
    // once with LayoutNodes::bind, which checks them; this serves the nodes a layout may leave out (the
    // framework's "finger", "bg", corner buttons) and the dialogs.
    [[nodiscard]] engine::Node* getNodeByName(const std::string& name) const;
    // The world position of the node's anchor point; (0, 0) when there is no such node.
    engine::Vec2 getPosinWord(const std::string& name) const;
    engine::Timeline* getAction() const { return timeline.get(); }
    // The layout file the layer was made from.
    const std::string& getLayoutPath() const { return filePath; }
    // An empty end handler keeps an earlier one waiting; a handler runs at most once.
    void playAction(const std::string& name, std::function<void()> endHandler = {}, bool loop = false);
    // Plays the sound of the named node's "Audio" child; its effect id, or -1 when anything is missing.
    int playNodeSound(const std::string& name);
    // The press wobble (tag 521), when the press effect is CLICK_ACTION_SCALE.
    void clickAction(engine::Node* node);

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // The press callback the owner installs.
    ClickCallback clickCallback;

protected:
    bool loadLayout(const std::string& path, bool fitToVisibleArea);
    void registLisnter(engine::Node* node);
    void removeLesner(engine::Node* node);

    bool isChange = true;
    CLICK_BUTTON_ACTION clickButtonAction = CLICK_ACTION_SCALE;
    std::function<void()> actionEndCallback;
    engine::Node* root = nullptr;
    bool fittedToVisibleArea = false;
    engine::RefPtr<engine::Timeline> timeline;
    std::string filePath;
};
