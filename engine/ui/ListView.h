#pragma once

#include "engine/ui/ScrollView.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// A scroll view whose items (widgets; every widget child is one) stand in a column from the top
// (vertical) or a row from the left (horizontal), the margin apart, aligned across by the gravity.
// The layout is redone whenever items come or go and on doLayout.
//
// Selection: a touch that goes down on an item (on it or on any widget inside it) reports
// SelectionStarted, and the item's index becomes the current selected index; released on the same
// item without the list having scrolled, it reports SelectionEnded. A disabled list neither scrolls
// nor selects.
class ListView : public ScrollView {
public:
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
    enum class EventType { SelectionStarted = 0, SelectionEnded = 1 };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    [[nodiscard]] static ListView* create();
    std::string getDescription() const override { return "ListView"; }

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, int index);
    // An index out of range is ignored.
    void removeItem(int index);
    void removeAllItems();
    std::vector<Widget*> getItems();
    // Null when out of range.
    Widget* getItem(int index);
    // -1 when the widget is no item of this list.
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    // Left, Right and CenterHorizontal place the items of a vertical list; Top, Bottom and
    // CenterVertical those of a horizontal one. Both are centred at first.
    void setGravity(Gravity gravity);
    void doLayout();

    // The item the latest selection touch went down on; -1 when none.
    int getCurSelectedIndex() const { return _curSelectedIndex; }
    // Replaces the earlier callback; an empty one clears it.
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    void setDirection(Direction direction) override;
    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    void handleScrollTouch(TouchEventType type, Widget* sender, Touch* touch) override;
    void onSizeChanged() override;

private:
    // Items taken out of the inner container by other means are dropped from the list.
    void dropDetachedItems();
    // The item that holds `sender`, or for a touch on the list itself the item under the point.
    Widget* itemTouched(Widget* sender, const Vec2& worldPoint);
    bool itemContains(Widget* item, const Vec2& worldPoint) const;
    void dispatchEvent(EventType type);

    std::vector<RefPtr<Widget>> _items;
    float _itemsMargin = 0.0f;
    Gravity _horizontalGravity = Gravity::CenterHorizontal;
    Gravity _verticalGravity = Gravity::CenterVertical;
    int _curSelectedIndex = -1;
    RefPtr<Touch> _selectionTouch;
    RefPtr<Widget> _selectionItem;
    EventCallback _eventCallback;
};

} // namespace engine::ui
