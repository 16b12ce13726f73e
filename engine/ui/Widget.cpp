/*
 * Turns touch events into highlight changes, touch callbacks and clicks, and sizes, tints and
 * draws a widget's renderers. The listener feeds the onTouch methods: onTouchBegan decides the
 * claim through isTouchableAt, and the later phases check again where the finger is and whether
 * the widget is still enabled. A phase climbs to the widget ancestors before the widget's own
 * callback hears it, so a scroll view can call loseTouchToScroll in time. A size comes from
 * setContentSize, which stays, or from adaptSizeToContent, which gives way to it.
 */
#include "engine/ui/Widget.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/NodeServices.h"

#include <algorithm>

namespace engine::ui {
Widget* Widget::create()
{
    return createAutoreleased<Widget>();
}

Widget::Widget() = default;

Widget::~Widget()
{
    // The listener's lambdas hold a bare `this`, so it has to leave the dispatcher before the
    // widget is gone.
    if (_touchListener)
        getServices().eventDispatcher().removeEventListener(_touchListener.get());
}

bool Widget::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// --- state ----------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Cleared directly and not through setHighlighted, so that onVisualStateChanged runs once,
    // after all three flags agree.
    if (!enabled)
        _highlighted = false;
    // Enabling therefore also undoes an earlier setBright(false).
    _bright = enabled;
    onVisualStateChanged();
}

void Widget::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled)
        return;
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (_touchListener) {
        getServices().eventDispatcher().removeEventListener(_touchListener.get());
        // Dropped as well as unregistered: enabling again builds a new listener with the current
        // _swallowTouches.
        _touchListener.reset();
    }
}

void Widget::setBright(bool bright)
{
    if (_bright == bright)
        return;
    _bright = bright;
    onVisualStateChanged();
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    onVisualStateChanged();
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

void Widget::registerTouchListener()
{
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->setSwallowTouches(_swallowTouches);
        _touchListener->onTouchBegan = [this](Touch* touch, EventTouch*) { return onTouchBegan(touch); };
        _touchListener->onTouchMoved = [this](Touch* touch, EventTouch*) { onTouchMoved(touch); };
        _touchListener->onTouchEnded = [this](Touch* touch, EventTouch*) { onTouchEnded(touch); };
        _touchListener->onTouchCancelled = [this](Touch* touch, EventTouch*) { onTouchCancelled(touch); };
    }
    // onEnter comes here on each entry, so a listener that is still registered must not be added a
    // second time.
    if (!_touchListener->isRegistered())
        getServices().eventDispatcher().addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::onEnter()
{
    Node::onEnter();
    // A removal with cleanup dropped the listener; a widget added again listens again.
    if (_touchEnabled)
        registerTouchListener();
}

// --- hit testing ----------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), _contentSize).containsPoint(local);
}

bool Widget::isEnabledWithAncestors() const
{
    // Plain nodes between widgets have no enabled state and are stepped over.
    for (const Node* node = this; node; node = node->getParent())
        if (auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->_enabled)
            return false;
    return true;
}

bool Widget::containsTouchPoint(const Vec2& worldPoint) const
{
    if (!hitTest(worldPoint))
        return false;
    // Starts at the parent, as the widget's own rectangle was tested above. Ancestors that do not
    // clip may be missed by the point.
    for (const Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<const Widget*>(node);
            widget && widget->clipsChildren() && !widget->hitTest(worldPoint))
            return false;
    return true;
}

bool Widget::isTouchableAt(const Vec2& worldPoint) const
{
    if (!_touchEnabled || !isEnabledWithAncestors())
        return false;
    // Unlike the enabled check, this looks at plain nodes too: one hidden node anywhere above
    // makes the widget untouchable.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return containsTouchPoint(worldPoint);
}

// --- touches --------------------------------------------------------------------------------

bool Widget::onTouchBegan(Touch* touch)
{
    const Vec2& point = touch->getLocation();
    if (!isTouchableAt(point))
        return false;
    // Callbacks may remove this widget.
    RefPtr<Widget> hold(this);
    _touchBeganPosition = _touchMovePosition = point;
    // The flag lasts for one touch; left set, a scroll during the previous touch would cancel this
    // one.
    _touchLostToScroll = false;
    setHighlighted(true);
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::Began, this, touch);
    reportTouch(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch)
{
    RefPtr<Widget> hold(this);
    _touchMovePosition = touch->getLocation();
    if (!isEnabledWithAncestors()) {
        setHighlighted(false);
        return;
    }
    // Worked out afresh on each move, so sliding out drops the highlight and sliding back restores
    // it, until a scroll takes the touch.
    if (!_touchLostToScroll)
        setHighlighted(containsTouchPoint(_touchMovePosition));
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::Moved, this, touch);
    reportTouch(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch)
{
    RefPtr<Widget> hold(this);
    _touchEndPosition = touch->getLocation();
    // The end always goes up, so that a view following this touch lets go of it.
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::Ended, this, touch);
    // Worked out after the phase has gone up, because an ancestor may have taken the touch or
    // disabled the widget while handling it.
    bool releasedInside = !_touchLostToScroll && isEnabledWithAncestors() && containsTouchPoint(_touchEndPosition);
    // Comes before the callbacks, so that they find the widget no longer highlighted.
    setHighlighted(false);
    if (releasedInside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch)
{
    RefPtr<Widget> hold(this);
    _touchEndPosition = touch->getLocation();
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::Canceled, this, touch);
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // The claiming widget stays the sender all the way up. An ancestor with propagation off still
    // receives the phase here, but the climb ends with it.
    if (_propagateTouchEvents)
        propagateTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            widget->interceptTouchEvent(type, sender, touch);
            // Only the nearest widget is told; whether the phase goes further is up to its
            // interceptTouchEvent, which a subclass may override to keep it.
            return;
        }
    }
}

void Widget::loseTouchToScroll()
{
    _touchLostToScroll = true;
    setHighlighted(false);
}

void Widget::releaseUpEvent()
{
    // Reported before the click callback is read, so a touch callback that replaces or clears the
    // click callback already affects this release.
    reportTouch(TouchEventType::Ended);
    // A copy: the callback may replace itself.
    if (ClickCallback click = _clickCallback)
        click(this);
}

void Widget::cancelUpEvent()
{
    reportTouch(TouchEventType::Canceled);
}

void Widget::reportTouch(TouchEventType type)
{
    // Runs a copy, as the callback may call addTouchEventListener and so destroy the function
    // being executed.
    if (TouchCallback callback = _touchCallback)
        callback(this, type);
}

// --- size and renderers ---------------------------------------------------------------------

void Widget::setContentSize(const Size& size)
{
    // Nothing sets this back to false, so from here on adaptSizeToContent leaves the size alone.
    _customSize = true;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::adaptSizeToContent(const Size& size)
{
    if (_customSize)
        return;
    // Calls Node's version, since Widget's own would mark the size as set from outside and block
    // later fits.
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::addRenderer(Node* renderer, Color3B tint)
{
    if (!renderer)
        return;
    _renderers.push_back({renderer, tint});
    // Coloured at once, so that a renderer added late does not wait for the next colour change.
    applyDisplayedColor(_renderers.back());
}

void Widget::removeRenderer(Node* renderer)
{
    std::erase_if(_renderers, [renderer](const RendererEntry& entry) { return entry.node.get() == renderer; });
}

void Widget::setRendererTint(Node* renderer, Color3B tint)
{
    for (RendererEntry& entry : _renderers) {
        if (entry.node.get() == renderer) {
            entry.tint = tint;
            applyDisplayedColor(entry);
        }
    }
}

void Widget::applyDisplayedColor(const RendererEntry& entry)
{
    // Each channel is scaled as a fraction of 255 and truncated: displayed 200 with tint 128 gives
    // 200 * 128 / 255 = 100. A tint of 255 leaves the channel unchanged.
    entry.node->setColor({uint8_t(_displayedColor.r * entry.tint.r / 255),
                          uint8_t(_displayedColor.g * entry.tint.g / 255),
                          uint8_t(_displayedColor.b * entry.tint.b / 255)});
    entry.node->setOpacity(_displayedOpacity);
}

void Widget::onDisplayedColorChanged()
{
    for (const RendererEntry& entry : _renderers)
        applyDisplayedColor(entry);
}

void Widget::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // Renderers are not children, so they are visited from here, with this widget's own transform
    // as their parent's.
    for (const RendererEntry& entry : _renderers)
        entry.node->visit(renderer, nodeToWorld);
}

} // namespace engine::ui
