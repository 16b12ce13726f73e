/*
 * Arranges widgets in a row or column inside the scroll view's inner container and reports which
 * one is touched. The item list holds references beside the container's own child list, and an
 * item counts while its parent is still the inner container; dropDetachedItems brings the two back
 * in line. Changes to items, margin, gravity, direction or size end in doLayout, which sizes the
 * container and positions the items. Touches go to the scroll view first and then drive the
 * selection events.
 */
#include "engine/ui/ListView.h"

#include "engine/base/Log.h"
#include "engine/event/Touch.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create()
{
    return createAutoreleased<ListView>();
}

// --- items ------------------------------------------------------------------------------------

void ListView::addChild(Node* child, int localZOrder)
{
    ScrollView::addChild(child, localZOrder);
    auto* item = dynamic_cast<Widget*>(child);
    // Just widgets that ended up directly in the inner container become items; other nodes are
    // added without being laid out. The index test prevents listing an item twice.
    if (item && item->getParent() == getInnerContainer() && getIndex(item) < 0) {
        _items.emplace_back(item);
        doLayout();
    }
}

void ListView::pushBackCustomItem(Widget* item)
{
    // The size may still count detached items; insertCustomItem drops those and then clamps, so
    // the item goes last either way.
    insertCustomItem(item, int(_items.size()));
}

void ListView::insertCustomItem(Widget* item, int index)
{
    if (!item || item->getParent()) {
        log("ListView::insertCustomItem: %s", item ? "the item already has a parent" : "no item");
        return;
    }
    dropDetachedItems();
    // Calls the base version directly, since this class's addChild would append the item to the
    // list instead of placing it at the index.
    ScrollView::addChild(item, item->getLocalZOrder());
    // Out of range indices are clamped: with three items, -5 becomes 0 and 9 becomes 3.
    size_t at = std::min(size_t(std::max(index, 0)), _items.size());
    _items.emplace(_items.begin() + long(at), item);
    // Keeps the selection on the same item: with 2 selected, inserting at 1 moves it to 3.
    if (_curSelectedIndex >= int(at))
        ++_curSelectedIndex;
    doLayout();
}

void ListView::removeItem(int index)
{
    dropDetachedItems();
    if (index < 0 || size_t(index) >= _items.size())
        return;
    // This reference keeps the item alive between leaving the list and being removed from the
    // container.
    RefPtr<Widget> item = _items[size_t(index)];
    _items.erase(_items.begin() + index);
    if (_curSelectedIndex == index)
        _curSelectedIndex = -1;
    else if (_curSelectedIndex > index)
        --_curSelectedIndex;
    getInnerContainer()->removeChild(item.get());
    doLayout();
}

void ListView::removeAllItems()
{
    // The list is emptied before any child is removed, so code run by a removal sees no items. The
    // local copy keeps them alive during the loop.
    std::vector<RefPtr<Widget>> items = std::exchange(_items, {});
    for (const RefPtr<Widget>& item : items)
        if (item->getParent() == getInnerContainer())
            getInnerContainer()->removeChild(item.get());
    _curSelectedIndex = -1;
    doLayout();
}

void ListView::removeChild(Node* child, bool cleanup)
{
    ScrollView::removeChild(child, cleanup);
    // The child is not looked up in the list here; doLayout drops it because its parent is no
    // longer the inner container.
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _items.clear();
    _curSelectedIndex = -1;
    doLayout();
}

void ListView::dropDetachedItems()
{
    // Items can leave the container without passing through this class, so the parent is checked
    // rather than relying on removal calls.
    std::erase_if(_items, [this](const RefPtr<Widget>& item) { return item->getParent() != getInnerContainer(); });
}

std::vector<Widget*> ListView::getItems()
{
    dropDetachedItems();
    std::vector<Widget*> items;
    for (const RefPtr<Widget>& item : _items)
        items.push_back(item.get());
    return items;
}

Widget* ListView::getItem(int index)
{
    dropDetachedItems();
    return index >= 0 && size_t(index) < _items.size() ? _items[size_t(index)].get() : nullptr;
}

int ListView::getIndex(const Widget* item) const
{
    auto found = std::find(_items.begin(), _items.end(), item);
    // The order matters: a null item is not in the list, so the first test returns before it is
    // dereferenced.
    if (found == _items.end() || item->getParent() != getInnerContainer())
        return -1;
    return int(found - _items.begin());
}

// --- layout -----------------------------------------------------------------------------------

void ListView::setItemsMargin(float margin)
{
    _itemsMargin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity)
{
    // One gravity is kept for rows and one for columns, so setting Top in a column has no effect
    // until the direction becomes horizontal.
    bool acrossRow = gravity == Gravity::Top || gravity == Gravity::Bottom || gravity == Gravity::CenterVertical;
    (acrossRow ? _verticalGravity : _horizontalGravity) = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction)
{
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    doLayout();
}

void ListView::doLayout()
{
    // A size or direction change can arrive before the inner container exists.
    if (!getInnerContainer())
        return;
    dropDetachedItems();
    const bool row = getDirection() == Direction::Horizontal;
    const Size& view = getContentSize();
    float length = 0.0f;
    for (const RefPtr<Widget>& item : _items) {
        Rect box = item->getBoundingBox();
        length += row ? box.size.width : box.size.height;
    }
    // The guard is needed because size() - 1 wraps round for an empty list. Three items 50 high
    // with margin 10 give 150 + 20 = 170.
    if (!_items.empty())
        length += _itemsMargin * float(_items.size() - 1);
    setInnerContainerSize(row ? Size(length, view.height) : Size(view.width, length));

    const Size& inner = getInnerContainerSize();
    auto across = [](Gravity gravity, Gravity low, Gravity high, float room) {
        // Any value other than the two edges centres the item. Room may be negative: an item 140
        // wide in 100 gets -20 and overhangs equally on both sides.
        return gravity == low ? 0.0f : gravity == high ? room : room * 0.5f;
    };
    // Rows run from the left, columns from the top.
    float cursor = row ? 0.0f : inner.height;
    // In a column 170 high with items of 50 and margin 10, the lower edges land at 120, 60 and 0.
    // Starting from the container's actual height keeps the items at the top when it is taller
    // than they need.
    for (const RefPtr<Widget>& item : _items) {
        Rect box = item->getBoundingBox();
        // The offset from the box corner to the position carries over anchor and scale: with
        // offset (50, 25), a corner at (0, 120) sets the position to (50, 145).
        Vec2 fromCorner = item->getPosition() - box.origin;
        Vec2 corner;
        if (row) {
            corner = {cursor, across(_verticalGravity, Gravity::Bottom, Gravity::Top, inner.height - box.size.height)};
            cursor += box.size.width + _itemsMargin;
        } else {
            corner = {across(_horizontalGravity, Gravity::Left, Gravity::Right, inner.width - box.size.width),
                      cursor - box.size.height};
            cursor -= box.size.height + _itemsMargin;
        }
        item->setPosition(corner + fromCorner);
    }
}

// --- selection --------------------------------------------------------------------------------

void ListView::handleScrollTouch(TouchEventType type, Widget* sender, Touch* touch)
{
    // The base class handles the touch first, so hasScrolledInTouch below reflects this event too.
    ScrollView::handleScrollTouch(type, sender, touch);
    switch (type) {
    case TouchEventType::Began: {
        if (!acceptsTouches())
            return;
        Widget* item = itemTouched(sender, touch->getLocation());
        if (!item)
            return;
        // Touch, item and index are stored before the event goes out, so a listener can already
        // read the new selection.
        _selectionTouch = touch;
        _selectionItem = item;
        _curSelectedIndex = getIndex(item);
        dispatchEvent(EventType::SelectionStarted);
        return;
    }
    case TouchEventType::Moved:
        return;
    case TouchEventType::Ended:
    case TouchEventType::Canceled: {
        // A later press on an item takes over the selection, and the end of the earlier touch is
        // then ignored.
        if (_selectionTouch.get() != touch)
            return;
        _selectionTouch.reset();
        // Both members are cleared before the listener runs, while the local reference keeps the
        // item alive for the tests below.
        RefPtr<Widget> item = std::move(_selectionItem);
        // A selection ends with an event if the view did not scroll and the finger lifted inside
        // an item that is still listed. Otherwise it ends silently and the current index stays as
        // it was.
        if (type == TouchEventType::Ended && acceptsTouches() && !hasScrolledInTouch() && getIndex(item.get()) >= 0 &&
            itemContains(item.get(), touch->getLocation()))
            dispatchEvent(EventType::SelectionEnded);
        return;
    }
    }
}

Widget* ListView::itemTouched(Widget* sender, const Vec2& worldPoint)
{
    // A touch on the list itself is matched by position, first item in list order. A touch on a
    // nested widget climbs to the ancestor directly inside the inner container.
    if (sender == this) {
        for (const RefPtr<Widget>& item : _items)
            if (itemContains(item.get(), worldPoint))
                return item.get();
        return nullptr;
    }
    for (Node* node = sender; node && node != this; node = node->getParent()) {
        if (node->getParent() == getInnerContainer()) {
            auto* item = dynamic_cast<Widget*>(node);
            // A failed cast gives null, which getIndex reports as -1.
            return getIndex(item) >= 0 ? item : nullptr;
        }
    }
    return nullptr;
}

bool ListView::itemContains(Widget* item, const Vec2& worldPoint) const
{
    // Bounding boxes are in the inner container's space, so converting the point there accounts
    // for the scroll offset.
    return item->getBoundingBox().containsPoint(getInnerContainer()->convertToNodeSpace(worldPoint));
}

void ListView::dispatchEvent(EventType type)
{
    // Keeps the list alive if the listener releases it; the copied callback likewise survives
    // being replaced during the call.
    RefPtr<ListView> hold(this);
    if (EventCallback callback = _eventCallback)
        callback(this, type);
}

} // namespace engine::ui
