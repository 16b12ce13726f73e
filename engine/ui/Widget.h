#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace engine::ui {

class ScrollView;

// Base of the UI widgets: a node that answers touches and draws its pictures and texts as its own
// content (its "renderers", which are not children: children below z 0 are drawn under them, the
// others over them). Widgets cascade opacity and colour to their children.
//
// Touches: a touch-enabled widget claims a touch that begins inside its content rectangle when it
// and every ancestor are visible, it and every widget ancestor are enabled, and the point lies inside
// every clipping ancestor. It is highlighted while the finger is inside. Its callback hears Began,
// Moved, and at the end Ended when released inside, otherwise Canceled. Each phase is also passed up
// to the widget ancestors (unless propagation is off), so a scroll view can scroll under a button;
// when it starts scrolling the button loses its highlight and the release becomes Canceled.
// A widget disabled during a touch hears no more moves, passes none up, and its release is Canceled.
class Widget : public Node {
public:
    enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    [[nodiscard]] static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    // The kind of widget ("Widget", "Button", ...), for logs and tests.
    virtual std::string getDescription() const { return "Widget"; }

    // Also sets the bright look (a disabled widget looks disabled) and drops the highlight.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Not bright: drawn with the disabled look.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    // A claimed touch is kept from the listeners below (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Whether this widget's touches are passed up to its widget ancestors (on by default).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // Replaces the earlier callback; an empty one clears it.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    // Called after Ended (a press released inside); replaces the earlier one.
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // The world point lies in the content rectangle (edges included), whatever the transforms.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // A touch beginning at the world point would be claimed by this widget.
    bool isTouchableAt(const Vec2& worldPoint) const;

    // World points of the current or latest touch.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // A size set from outside stays; without one, widgets take the size of their picture or text.
    void setContentSize(const Size& size) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // A phase of a touch claimed by `sender`, a descendant. Passed on up by default.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Hands a phase to the nearest widget ancestor.
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // A press released inside: reports Ended, then the click.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void reportTouch(TouchEventType type);

    // Clipping widgets (layouts with clipping on) keep touches outside them from their descendants.
    virtual bool clipsChildren() const { return false; }
    bool isEnabledWithAncestors() const;
    // Inside the widget and inside every clipping ancestor.
    bool containsTouchPoint(const Vec2& worldPoint) const;

    // Bright, highlight or enabled changed.
    virtual void onVisualStateChanged() {}
    // The content size changed: place the renderers again.
    virtual void onSizeChanged() {}
    // Takes the size of the widget's picture or text unless a size was set from outside.
    void adaptSizeToContent(const Size& size);

    // Renderers are drawn in the order added, tinted by `tint` times the widget's displayed colour.
    void addRenderer(Node* renderer, Color3B tint = Color3B::white());
    void removeRenderer(Node* renderer);
    void setRendererTint(Node* renderer, Color3B tint);
    void onDisplayedColorChanged() override;

private:
    friend class ScrollView;
    // A scroll view took over this touch: no highlight for the rest of it, and the release cancels.
    void loseTouchToScroll();
    void registerTouchListener();

    struct RendererEntry {
        RefPtr<Node> node;
        Color3B tint;
    };
    void applyDisplayedColor(const RendererEntry& entry);

    bool _enabled = true;
    bool _touchEnabled = false;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _customSize = false;
    bool _touchLostToScroll = false;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    std::vector<RendererEntry> _renderers;
};

} // namespace engine::ui
