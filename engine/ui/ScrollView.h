#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Layout.h"

#include <deque>
#include <functional>
#include <string>

namespace engine {
class Touch;
}

namespace engine::ui {

// A clipping view onto a larger inner container. Children added to the view go into the inner
// container (bottom-left anchored, at least as large as the view, starting with its top-left corner
// at the view's top-left corner).
//
// The finger drags the container once it has moved more than kScrollThreshold points (in the
// view's space, along the directions the view scrolls) from where it went down: touches on widgets
// inside the view reach the view too, and the widget under the finger then loses the touch (no
// highlight, its release cancels). After a release the container glides on with the finger's speed
// and slows down (inertia), and, with bounce on, may be dragged or glide a little past the ends
// and springs back. Timed scrolls to the ends or to a percent move linearly or, attenuated,
// decelerating. While the container moves the scroll bars show (at the scroll bar opacity) and fade
// out shortly after it stops.
//
// Events: Scrolling and ContainerMoved on every move of the container; ScrollToTop, ScrollToBottom,
// ScrollToLeft, ScrollToRight when it arrives at that end; BounceTop, ... when it springs back from
// beyond that end; ScrollingEnded when it comes to rest after moving.
class ScrollView : public Layout {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType {
        ScrollToTop = 0,
        ScrollToBottom = 1,
        ScrollToLeft = 2,
        ScrollToRight = 3,
        Scrolling = 4,
        BounceTop = 5,
        BounceBottom = 6,
        BounceLeft = 7,
        BounceRight = 8,
        ContainerMoved = 9,
        ScrollingEnded = 10,
    };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    // Points the finger moves before the view scrolls.
    static constexpr float kScrollThreshold = 10.0f;

    [[nodiscard]] static ScrollView* create();
    bool init() override;
    std::string getDescription() const override { return "ScrollView"; }

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _innerContainer.get(); }
    // Never smaller than the view; the container's top edge stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _innerContainer->getContentSize(); }
    const Vec2& getInnerContainerPosition() const { return _innerContainer->getPosition(); }

    void jumpToLeft();
    void jumpToRight();
    void jumpToTop();
    void jumpToBottom();
    // Over `time` seconds (at once when not above 0); attenuated: decelerating.
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    // 0 is the left end, 100 the right end.
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    bool isAutoScrolling() const { return _autoScroll.active; }
    // A finger is dragging the container.
    bool isDragging() const { return _dragging; }

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarOpacity(uint8_t opacity) { _scrollBarOpacity = opacity; }
    uint8_t getScrollBarOpacity() const { return _scrollBarOpacity; }

    // Replaces the earlier callback; an empty one clears it.
    void addScrollEventListener(ScrollCallback callback) { _scrollCallback = std::move(callback); }

    using Layout::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    // A phase of a touch on this view (`sender` is this) or on a widget inside it.
    virtual void handleScrollTouch(TouchEventType type, Widget* sender, Touch* touch);
    // Takes touches: touch enabled, and enabled with every widget ancestor.
    bool acceptsTouches() const;
    // The container was dragged during the latest touch.
    bool hasScrolledInTouch() const { return _scrolledInTouch; }

    void onSizeChanged() override;
    void visitInsideClip(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
    };
    struct AutoScroll {
        bool active = false;
        bool attenuated = false;
        Vec2 start;
        Vec2 target;
        double duration = 0.0;
        double elapsed = 0.0;
    };
    struct Sample {
        double time;
        Vec2 position;
    };

    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    // Keeps only the axes the view scrolls along.
    Vec2 alongScrollAxes(Vec2 v) const;
    // The container positions that keep the view covered.
    Bounds bounds() const;
    // With overshoot allowed, the container may stand a little past the ends (bounce).
    Vec2 clampToBounds(Vec2 position, bool allowOvershoot = false) const;
    bool isOutOfBounds() const;
    void fitInnerContainer(const Size& size);

    void pressed(Touch* touch);
    void dragged(Touch* touch, Widget* sender);
    void released(bool mayGlide);
    void dragBy(Vec2 delta);
    Vec2 releaseVelocity() const;

    void moveInnerContainer(Vec2 position);
    void dispatchScrollEvent(EventType type);
    void startAutoScroll(Vec2 target, float time, bool attenuated);
    void stepAutoScroll(float dt);
    // Springs back inside the bounds if out of them; otherwise the motion is over.
    void settle();
    void jumpTo(Vec2 target);
    void scrollTo(Vec2 target, float time, bool attenuated);

    void drawScrollBars(Renderer& renderer, const AffineTransform& nodeToWorld);
    float scrollBarVisibility() const;

    RefPtr<Layout> _innerContainer;
    Direction _direction = Direction::Vertical;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;
    uint8_t _scrollBarOpacity = 100;
    ScrollCallback _scrollCallback;

    RefPtr<Touch> _trackedTouch;
    Vec2 _pressPoint;
    bool _dragging = false;
    bool _scrolledInTouch = false;
    bool _movedSinceRest = false;
    std::deque<Sample> _samples;
    AutoScroll _autoScroll;
    // Counts the auto scrolls started, so a step can tell that a callback started a new one.
    unsigned _autoScrollRun = 0;
    Size _laidOutViewSize;

    // Seconds since the container last moved.
    float _idleTime = 1e6f;
    RefPtr<Texture2D> _scrollBarTexture;
};

} // namespace engine::ui
