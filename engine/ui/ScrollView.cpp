/*
 * Scrolls an inner container under a clipping view by changing the container's position, from
 * drags, glides and timed scrolls. Touches pass through handleScrollTouch to pressed, dragged and
 * released; a release starts an auto scroll or settles. The scheduled update advances the auto
 * scroll, and its end settles too, which either springs the container back or reports the end of
 * the motion. Drags, jumps and auto scroll steps all go through moveInnerContainer, which raises
 * the move and arrival events and wakes the scroll bars; only refitting after a size change sets
 * the position directly. Listeners run in the middle of these steps, so state is put in order
 * before they are called.
 */
#include "engine/ui/ScrollView.h"

#include "engine/action/Easing.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/scene/NodeServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

const char* const kUpdateKey = "ui.scrollview";

// A released drag glides on with the finger's speed (measured over the last tenth of a second)
// and slows down evenly to rest.
constexpr double kVelocityWindow = 0.1;
// In points per second; a slower release settles at once. The deceleration below is in points per
// second squared, and the time cap takes effect above 3000 points per second.
constexpr float kMinGlideSpeed = 50.0f;
constexpr float kGlideDeceleration = 2000.0f;
constexpr float kMaxGlideTime = 1.5f;
// With bounce on, the container may go this share of the view past an end, and springs back in
// this time.
constexpr float kOvershootShare = 0.25f;
constexpr float kBounceBackTime = 0.3f;
// Past an end, a drag moves the container half as far as the finger.
constexpr float kDragResistance = 0.5f;
// Distances within this count as being at the end, so rounding in the position neither starts a
// spring back nor hides an arrival.
constexpr float kEdgeEpsilon = 0.01f;
constexpr double kTimeEpsilon = 1e-5;

constexpr float kScrollBarWidth = 6.0f;
constexpr float kScrollBarMargin = 4.0f;
constexpr float kScrollBarHoldTime = 0.6f;
constexpr float kScrollBarFadeTime = 0.3f;
constexpr Color3B kScrollBarColor{110, 110, 110};
constexpr int kScrollBarTextureSize = 16;

// Only the part of a move that leads outwards beyond an end is halved. With the high end at 0, a
// move from -10 to 10 lands at 5 and one from 20 to 30 at 25, while a move back inwards keeps its
// full length.
float resisted(float from, float to, float low, float high)
{
    if (to > high && to > from) {
        float start = std::max(from, high);
        return start + (to - start) * kDragResistance;
    }
    if (to < low && to < from) {
        float start = std::min(from, low);
        return start + (to - start) * kDragResistance;
    }
    return to;
}

// A white disc with a soft edge: sliced, it gives a bar with round ends.
Texture2D* makeScrollBarTexture()
{
    constexpr int size = kScrollBarTextureSize;
    std::vector<uint8_t> pixels(size * size * 4);
    const float radius = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre to the disc's centre, so alpha falls from full to
            // zero over the last point of the radius: the pixel at x 0, y 7 lies about 7.52 away
            // from the centre and gets 123.
            float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            auto alpha = uint8_t(std::clamp(radius - distance, 0.0f, 1.0f) * 255.0f);
            // Colour channels equal to alpha make this premultiplied white, as the blend used by
            // drawSlices expects.
            std::fill_n(&pixels[size_t(y * size + x) * 4], 4, alpha);
        }
    }
    return Texture2D::createWithRGBA(pixels.data(), size, size);
}

} // namespace

ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init()
{
    if (!Layout::init())
        return false;
    // The container is null until here, which addChild and onSizeChanged allow for; bounds and the
    // code built on it need it set.
    _innerContainer = Layout::create();
    Layout::addChild(_innerContainer.get(), 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction)
{
    _direction = direction;
}

// --- the inner container ----------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder)
{
    // The container itself must become a direct child of the view; other children are sent on into
    // it.
    if (!_innerContainer || child == _innerContainer.get())
        Layout::addChild(child, localZOrder);
    else
        _innerContainer->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child && child->getParent() == _innerContainer.get())
        _innerContainer->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    // Only the contents go; the container stays, since the rest of the view depends on it.
    _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    fitInnerContainer(size);
}

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    if (_innerContainer)
        fitInnerContainer(_innerContainer->getContentSize());
}

// Keeps what is seen at the top in place. With a view 100 high and a container 300 high at y -150,
// the container's top is 50 above the view's; growing it to 400 gives y = 100 + 50 - 400 = -250,
// again 50 above. The position is set without scroll events.
void ScrollView::fitInnerContainer(const Size& size)
{
    const Size& view = getContentSize();
    // Worked out before the container is resized, because `size` may refer to the container's own
    // content size, as it does when called from onSizeChanged.
    Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    Vec2 position = _innerContainer->getPosition();
    // The container's top edge keeps its distance from the view's top edge.
    float belowTop = _laidOutViewSize.height - (position.y + _innerContainer->getContentSize().height);
    _innerContainer->setContentSize(fitted);
    position.y = view.height - belowTop - fitted.height;
    _innerContainer->setPosition(clampToBounds(position));
    // By the time onSizeChanged runs, the content size is already the new one, so the old height
    // has to be remembered here for the next fit.
    _laidOutViewSize = view;
}

bool ScrollView::scrollsHorizontally() const
{
    return _direction == Direction::Horizontal || _direction == Direction::Both;
}

bool ScrollView::scrollsVertically() const
{
    return _direction == Direction::Vertical || _direction == Direction::Both;
}

Vec2 ScrollView::alongScrollAxes(Vec2 v) const
{
    return {scrollsHorizontally() ? v.x : 0.0f, scrollsVertically() ? v.y : 0.0f};
}

// Positions are those of the container's bottom-left corner, so max is the left and bottom end and
// min the right and top end. A view 400 high over a container 1000 high gives y from -600 (top) to
// 0 (bottom). Since min never exceeds max, the clamps built on it are valid.
ScrollView::Bounds ScrollView::bounds() const
{
    const Size& view = getContentSize();
    const Size& inner = _innerContainer->getContentSize();
    return {{std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)}, {0.0f, 0.0f}};
}

Vec2 ScrollView::clampToBounds(Vec2 position, bool allowOvershoot) const
{
    Bounds b = bounds();
    // A quarter of the view on each side: a view 400 high whose y runs from -600 to 0 may then
    // reach from -700 to 100.
    Vec2 overshoot = allowOvershoot ? Vec2(getContentSize()) * kOvershootShare : Vec2();
    return {std::clamp(position.x, b.min.x - overshoot.x, b.max.x + overshoot.x),
            std::clamp(position.y, b.min.y - overshoot.y, b.max.y + overshoot.y)};
}

bool ScrollView::isOutOfBounds() const
{
    const Vec2& position = _innerContainer->getPosition();
    return !clampToBounds(position).fuzzyEquals(position, kEdgeEpsilon);
}

// --- touches ----------------------------------------------------------------------------------

bool ScrollView::acceptsTouches() const
{
    return isTouchEnabled() && isEnabledWithAncestors();
}

bool ScrollView::onTouchBegan(Touch* touch)
{
    if (!Layout::onTouchBegan(touch))
        return false;
    handleScrollTouch(TouchEventType::Began, this, touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    // A listener called while the touch is handled may drop the last other reference to this view;
    // the hold keeps it alive until the method returns. The other touch handlers do the same.
    RefPtr<ScrollView> hold(this);
    Layout::onTouchMoved(touch);
    handleScrollTouch(TouchEventType::Moved, this, touch);
}

void ScrollView::onTouchEnded(Touch* touch)
{
    RefPtr<ScrollView> hold(this);
    Layout::onTouchEnded(touch);
    handleScrollTouch(TouchEventType::Ended, this, touch);
}

void ScrollView::onTouchCancelled(Touch* touch)
{
    RefPtr<ScrollView> hold(this);
    Layout::onTouchCancelled(touch);
    handleScrollTouch(TouchEventType::Canceled, this, touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    RefPtr<ScrollView> hold(this);
    handleScrollTouch(type, sender, touch);
    Layout::interceptTouchEvent(type, sender, touch);
}

void ScrollView::handleScrollTouch(TouchEventType type, Widget* sender, Touch* touch)
{
    switch (type) {
    case TouchEventType::Began:
        if (!acceptsTouches())
            return;
        // One finger scrolls: a new one takes over from one whose end never came.
        if (_trackedTouch && _trackedTouch.get() != touch)
            released(false);
        pressed(touch);
        return;
    case TouchEventType::Moved:
        if (_trackedTouch.get() == touch && acceptsTouches())
            dragged(touch, sender);
        return;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        // Unlike a move, the end is handled even if the view was disabled meanwhile, so the touch
        // is let go and the container settles, but without a glide.
        if (_trackedTouch.get() == touch)
            released(type == TouchEventType::Ended && acceptsTouches());
        return;
    }
}

void ScrollView::pressed(Touch* touch)
{
    _trackedTouch = touch;
    _pressPoint = convertToNodeSpace(touch->getLocation());
    _dragging = false;
    // Unlike _dragging, this stays set after the release, until the next press, so code that
    // handles the end of the touch can still ask whether it scrolled. _movedSinceRest is left
    // alone, so a press that stops a glide still leads to ScrollingEnded on release.
    _scrolledInTouch = false;
    // The finger stops any motion and holds the container where it is.
    _autoScroll.active = false;
    _samples.clear();
    _samples.push_back({getServices().director().getTotalTime(), _pressPoint});
}

void ScrollView::dragged(Touch* touch, Widget* sender)
{
    // Both points are taken in the view's space, not the container's, which moves along with the
    // finger and would distort the distance.
    Vec2 now = convertToNodeSpace(touch->getLocation());
    Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    double time = getServices().director().getTotalTime();
    _samples.push_back({time, now});
    // Two samples are kept however old they are, since a speed needs a pair.
    while (_samples.size() > 2 && time - _samples.front().time > kVelocityWindow)
        _samples.pop_front();

    if (!_dragging) {
        // A distance of exactly the threshold does not scroll yet. Once it is passed, only the
        // latest step moves the container: after steps of 6 and 6 the container moves 6, not 12.
        if (alongScrollAxes(now - _pressPoint).length() <= kScrollThreshold)
            return;
        _dragging = true;
        _scrolledInTouch = true;
        if (sender != this)
            sender->loseTouchToScroll();
    }
    dragBy(alongScrollAxes(now - before));
}

void ScrollView::dragBy(Vec2 delta)
{
    Vec2 from = _innerContainer->getPosition();
    Vec2 to = from + delta;
    if (_bounceEnabled) {
        Bounds b = bounds();
        to = {resisted(from.x, to.x, b.min.x, b.max.x), resisted(from.y, to.y, b.min.y, b.max.y)};
    }
    // Without bounce this stops the container exactly at the end; with it, at the overshoot limit.
    moveInnerContainer(clampToBounds(to, _bounceEnabled));
}

Vec2 ScrollView::releaseVelocity() const
{
    if (_samples.size() < 2)
        return {};
    const Sample& first = _samples.front();
    const Sample& last = _samples.back();
    // A finger that stood still before lifting gives no glide.
    if (getServices().director().getTotalTime() - last.time > kVelocityWindow)
        return {};
    // Moves within one frame count as one frame's time.
    double elapsed = std::max(last.time - first.time, 1.0 / 60.0);
    return alongScrollAxes((last.position - first.position) / float(elapsed));
}

void ScrollView::released(bool mayGlide)
{
    bool wasDragging = std::exchange(_dragging, false);
    _trackedTouch.reset();
    // At 1000 points per second the glide lasts 1000 / 2000 = 0.5 seconds and covers 1000 * 0.25 =
    // 250 points, less if the clamp cuts it short. When there is nowhere to go, control falls
    // through to settle.
    if (wasDragging && mayGlide && _inertiaEnabled) {
        Vec2 velocity = releaseVelocity();
        float speed = velocity.length();
        if (speed >= kMinGlideSpeed) {
            float time = std::min(speed / kGlideDeceleration, kMaxGlideTime);
            // Even deceleration from `velocity` to rest covers half of velocity * time.
            Vec2 from = _innerContainer->getPosition();
            Vec2 target = clampToBounds(from + velocity * (time * 0.5f), _bounceEnabled);
            if (!target.fuzzyEquals(from, kEdgeEpsilon)) {
                startAutoScroll(target, time, true);
                return;
            }
        }
    }
    settle();
}

void ScrollView::onExit()
{
    // Forgetting the touch makes its later moves and end go unheeded. Nothing settles here, so no
    // events are raised on leaving.
    _trackedTouch.reset();
    _dragging = false;
    Layout::onExit();
}

// --- motion -----------------------------------------------------------------------------------

void ScrollView::moveInnerContainer(Vec2 position)
{
    Vec2 old = _innerContainer->getPosition();
    if (old == position)
        return;
    _innerContainer->setPosition(position);
    _idleTime = 0.0f;
    // Remembered until settle finds the container at rest, so that one motion, however many moves
    // it has, gives one ScrollingEnded.
    _movedSinceRest = true;

    RefPtr<ScrollView> hold(this);
    dispatchScrollEvent(EventType::Scrolling);
    dispatchScrollEvent(EventType::ContainerMoved);
    // Read after the first two events, because their listeners may have resized the container.
    Bounds b = bounds();
    // True only for the move that crosses from inside to the edge. With the top end at -200 and
    // outward -1, going from -190 to -200 arrives; going on to -210, or returning from there, does
    // not report again.
    auto arrives = [](float before, float after, float edge, float outward) {
        return (after - edge) * outward >= -kEdgeEpsilon && (before - edge) * outward < -kEdgeEpsilon;
    };
    // An axis along which the container is no larger than the view has no ends to arrive at.
    if (b.min.x < b.max.x) {
        if (arrives(old.x, position.x, b.max.x, 1.0f))
            dispatchScrollEvent(EventType::ScrollToLeft);
        if (arrives(old.x, position.x, b.min.x, -1.0f))
            dispatchScrollEvent(EventType::ScrollToRight);
    }
    if (b.min.y < b.max.y) {
        if (arrives(old.y, position.y, b.min.y, -1.0f))
            dispatchScrollEvent(EventType::ScrollToTop);
        if (arrives(old.y, position.y, b.max.y, 1.0f))
            dispatchScrollEvent(EventType::ScrollToBottom);
    }
}

void ScrollView::dispatchScrollEvent(EventType type)
{
    // Calling a copy lets the listener replace or clear itself without destroying the function
    // that is running.
    if (ScrollCallback callback = _scrollCallback)
        callback(this, type);
}

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated)
{
    // Overwrites a scroll still under way, which then ends without settling; the new run number
    // tells stepAutoScroll about the change.
    _autoScroll = {true, attenuated, _innerContainer->getPosition(), target, time, 0.0};
    ++_autoScrollRun;
}

void ScrollView::stepAutoScroll(float dt)
{
    AutoScroll& scroll = _autoScroll;
    scroll.elapsed += dt;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    bool done = scroll.elapsed >= scroll.duration - kTimeEpsilon;
    float progress = done ? 1.0f : float(scroll.elapsed / scroll.duration);
    float eased = scroll.attenuated ? easing::quadraticOut(progress) : progress;
    // The last step uses the target itself, so the container ends there exactly, free of rounding.
    Vec2 position = done ? scroll.target : scroll.start + (scroll.target - scroll.start) * eased;
    unsigned run = _autoScrollRun;
    moveInnerContainer(position);
    // A callback may have started another scroll.
    if (!done || run != _autoScrollRun)
        return;
    // Has to come before settle, which may start the spring back; clearing the flag afterwards
    // would cancel it.
    scroll.active = false;
    settle();
}

void ScrollView::settle()
{
    if (isOutOfBounds()) {
        const Vec2& position = _innerContainer->getPosition();
        Bounds b = bounds();
        if (position.x > b.max.x + kEdgeEpsilon)
            dispatchScrollEvent(EventType::BounceLeft);
        if (position.x < b.min.x - kEdgeEpsilon)
            dispatchScrollEvent(EventType::BounceRight);
        if (position.y < b.min.y - kEdgeEpsilon)
            dispatchScrollEvent(EventType::BounceTop);
        if (position.y > b.max.y + kEdgeEpsilon)
            dispatchScrollEvent(EventType::BounceBottom);
        // The position is read again because a bounce listener may have moved the container.
        // ScrollingEnded waits until the spring back is over and settle runs again.
        startAutoScroll(clampToBounds(_innerContainer->getPosition()), kBounceBackTime, true);
        return;
    }
    // The flag is cleared before the event, so a listener that moves the container marks a new
    // motion.
    if (std::exchange(_movedSinceRest, false))
        dispatchScrollEvent(EventType::ScrollingEnded);
}

// Stopping the auto scroll first keeps the next update from pulling the container away again.
// Settling at once gives a jump its ScrollingEnded, if it moved the container.
void ScrollView::jumpTo(Vec2 target)
{
    _autoScroll.active = false;
    moveInnerContainer(clampToBounds(target));
    settle();
}

void ScrollView::scrollTo(Vec2 target, float time, bool attenuated)
{
    // Clamped to the bounds as they are now; resizing the container during the scroll does not
    // change the target.
    target = clampToBounds(target);
    if (time <= 0.0f)
        jumpTo(target);
    else
        startAutoScroll(target, time, attenuated);
}

// The left and bottom ends lie at bounds().max and the right and top ends at bounds().min. The
// jumps and scrolls below change one axis and keep the other where it is.
void ScrollView::jumpToLeft()
{
    jumpTo({bounds().max.x, getInnerContainerPosition().y});
}

void ScrollView::jumpToRight()
{
    jumpTo({bounds().min.x, getInnerContainerPosition().y});
}

void ScrollView::jumpToTop()
{
    jumpTo({getInnerContainerPosition().x, bounds().min.y});
}

void ScrollView::jumpToBottom()
{
    jumpTo({getInnerContainerPosition().x, bounds().max.y});
}

void ScrollView::scrollToLeft(float time, bool attenuated)
{
    scrollTo({bounds().max.x, getInnerContainerPosition().y}, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated)
{
    scrollTo({bounds().min.x, getInnerContainerPosition().y}, time, attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated)
{
    scrollTo({getInnerContainerPosition().x, bounds().min.y}, time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated)
{
    scrollTo({getInnerContainerPosition().x, bounds().max.y}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    // With min.x at -600, 25 percent leads to x = -150; values outside 0 to 100 count as the
    // nearer end.
    float share = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    scrollTo({bounds().min.x * share, getInnerContainerPosition().y}, time, attenuated);
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // The check prevents a second update per frame if the view enters again while still scheduled.
    if (!isScheduled(kUpdateKey))
        schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void ScrollView::update(float dt)
{
    // Counted before the step, so a move made in it leaves the idle time at 0.
    _idleTime += dt;
    if (_autoScroll.active)
        stepAutoScroll(dt);
}

// --- scroll bars ------------------------------------------------------------------------------

float ScrollView::scrollBarVisibility() const
{
    // Full for 0.6 seconds after the last move, then down evenly to 0 at 0.9; at 0.75 it is 0.5. A
    // finger that rests without moving lets the bars fade too.
    if (_idleTime <= kScrollBarHoldTime)
        return 1.0f;
    return std::max(0.0f, 1.0f - (_idleTime - kScrollBarHoldTime) / kScrollBarFadeTime);
}

void ScrollView::visitInsideClip(Renderer& renderer, const AffineTransform& parentToWorld)
{
    // The contents are drawn first so that the bars lie on top of them, within the same clip.
    Layout::visitInsideClip(renderer, parentToWorld);
    drawScrollBars(renderer, parentToWorld * getNodeToParentTransform());
}

void ScrollView::drawScrollBars(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    float visibility = scrollBarVisibility();
    if (!_scrollBarEnabled || _scrollBarOpacity == 0 || visibility <= 0.0f)
        return;
    if (!_scrollBarTexture)
        _scrollBarTexture = makeScrollBarTexture();
    auto opacity = uint8_t(_scrollBarOpacity * visibility * getDisplayedOpacity() / 255.0f);
    Color4B color = premultipliedColor(kScrollBarColor, opacity);
    const Rect textureRect(0, 0, kScrollBarTextureSize, kScrollBarTextureSize);
    // Leaves caps of 7 pixels on each side. Across a bar 6 wide they shrink to 3 each, which
    // rounds its ends.
    const Rect middle(kScrollBarTextureSize / 2 - 1, kScrollBarTextureSize / 2 - 1, 2, 2);

    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    const Vec2& position = getInnerContainerPosition();
    Bounds b = bounds();
    // The bar takes the share of the view that the view takes of the container, less both margins:
    // 400 over 1000 gives 160 - 8 = 152. The lower limit of 12 keeps it visible over a very long
    // container.
    auto barLength = [](float viewLength, float innerLength) {
        return std::max(viewLength * viewLength / innerLength - 2 * kScrollBarMargin, 2 * kScrollBarWidth);
    };
    if (scrollsVertically() && b.min.y < b.max.y) {
        float length = barLength(view.height, inner.height);
        // 0 at the top end, 1 at the bottom end.
        float share = std::clamp((position.y - b.min.y) / (b.max.y - b.min.y), 0.0f, 1.0f);
        // In a view 400 high with a bar of 152 the free track is 240, so a share of 0.25 puts the
        // bar's bottom at 4 + 0.75 * 240 = 184. Past an end the clamped share holds the bar at the
        // end of its track.
        float y = kScrollBarMargin + (1.0f - share) * (view.height - 2 * kScrollBarMargin - length);
        float x = view.width - kScrollBarMargin - kScrollBarWidth;
        NineSliceSprite::drawSlices(renderer, _scrollBarTexture.get(), textureRect, middle,
                                    Size(kScrollBarWidth, length), nodeToWorld * AffineTransform::translation(x, y),
                                    color);
    }
    if (scrollsHorizontally() && b.min.x < b.max.x) {
        float length = barLength(view.width, inner.width);
        // 0 at the left end, 1 at the right end.
        float share = std::clamp((b.max.x - position.x) / (b.max.x - b.min.x), 0.0f, 1.0f);
        float x = kScrollBarMargin + share * (view.width - 2 * kScrollBarMargin - length);
        NineSliceSprite::drawSlices(renderer, _scrollBarTexture.get(), textureRect, middle,
                                    Size(length, kScrollBarWidth),
                                    nodeToWorld * AffineTransform::translation(x, kScrollBarMargin), color);
    }
}

} // namespace engine::ui
