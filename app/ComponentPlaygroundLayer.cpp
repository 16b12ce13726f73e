/*
 * Builds one screen of coloured boxes and a scrolling row, and hangs the game's touch components
 * on them. init() makes three independent groups, one per gesture. In each group the nodes come
 * first, then a component is attached, then listeners are added that report through the log. Drop
 * targets are handed to the components as fixed world rectangles, so a target box must be placed
 * and parented before its rectangle is taken. The crank's listeners share a step counter in the
 * layer, while the row's cells and their list take turns at owning the touch.
 */
#include "app/ComponentPlaygroundLayer.h"

#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/ListViewMoveComponent.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/TouchRotateComponent.h"
#include "Classes/common/component/VeskRect.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

#include <string>

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kCellCount = 6;

// The node's content rectangle in world space, as the screens make their targets.
engine::Rect worldRect(const Node* node)
{
    // The result is a copy made at the moment of the call and does not follow the node later. With
    // the layer at the origin, "drop_target" centred at 470,800 with size 180 gives the rectangle
    // from 380,710 to 560,890.
    const engine::Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

// The cast is unchecked, so C must have a createObject() of its own that really makes a C. The
// node is given the component before the caller configures it.
template <class C> C* attach(Node* node)
{
    auto* component = static_cast<C*>(C::createObject());
    node->addComponent(component);
    return component;
}

} // namespace

ComponentPlaygroundLayer* ComponentPlaygroundLayer::create()
{
    return engine::createAutoreleased<ComponentPlaygroundLayer>();
}

bool ComponentPlaygroundLayer::init()
{
    if (!Layer::init())
        return false;
    setName("component_playground");
    addDraggable();
    addCrank();
    addCellList();
    return true;
}

Node* ComponentPlaygroundLayer::addBox(const char* name, const Vec2& centre, const engine::Size& size,
                                       const engine::Color4B& colour)
{
    Node* box = engine::LayerColor::create(colour, size.width, size.height);
    box->setName(name);
    // Makes the position refer to the anchor, which the next line puts in the middle. Without this
    // pair `centre` would not mean the centre of the box.
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(centre);
    addChild(box);
    return box;
}

void ComponentPlaygroundLayer::addDraggable()
{
    Node* target = addBox("drop_target", {470, 800}, {180, 180}, {90, 160, 230, 255});
    Node* draggable = addBox("draggable", {150, 800}, {110, 110}, {240, 150, 70, 255});
    auto* drag = attach<TouchMoveComponent>(draggable);
    drag->setMoveType(MoveComponentType::MOVE_TO_TARGET);
    drag->setTarget(VeskRect::create(worldRect(target)));
    // The record's data says which target was hit. A record without a value is logged as -1.
    drag->addListners(ComponentTouchEnd, [](VeskComponent*, OperateListner* record) {
        engine::log("draggable dropped on target %d", record->data.valueOr(-1));
    });
    drag->addListners(ComponentTouchCancle,
                      [](VeskComponent*, OperateListner*) { engine::log("draggable is back at its start"); });
}

void ComponentPlaygroundLayer::addCrank()
{
    Node* crank = addBox("crank", {320, 540}, {180, 180}, {200, 110, 200, 255});
    // A knob near one corner, so the turning shows.
    Node* handle = engine::LayerColor::create({250, 230, 120, 255}, 30, 30);
    handle->setName("crank_handle");
    // In the crank's own space, whose middle is 90,90, so the knob sits 45 to the right of it and
    // 45 above. As a child it is carried round when the crank turns.
    handle->setPosition(135, 135);
    crank->addChild(handle);
    auto* rotate = attach<TouchRotateComponent>(crank);
    // The count belongs to one gesture. Without this reset the steps of earlier turns would be
    // added to the next report.
    rotate->addListners(ComponentTouchBegan, [this](VeskComponent*, OperateListner*) { _crankSteps = 0; });
    rotate->addListners(TouchRoateteEnd, [this](VeskComponent*, OperateListner*) { ++_crankSteps; });
    // One report serves both endings, so a cancelled gesture is logged just like a finished one.
    // The rotation is read when the gesture ends, not when the listener is added.
    auto report = [this, crank](VeskComponent*, OperateListner*) {
        engine::log("crank turned %d steps to %.0f degrees", _crankSteps, crank->getRotation());
    };
    rotate->addListners(ComponentTouchEnd, report);
    rotate->addListners(ComponentTouchCancle, report);
}

void ComponentPlaygroundLayer::addCellList()
{
    Node* target = addBox("cell_target", {320, 330}, {240, 120}, {120, 200, 110, 255});

    auto* list = engine::ui::ListView::create();
    list->setName("cell_list");
    list->setDirection(engine::ui::ListView::Direction::Horizontal);
    list->setContentSize({560, 130});
    list->setPosition(40, 80);
    // Six cells of 120 and five gaps of 15 take 795, more than the list's width of 560, which
    // leaves 235 to scroll. Fewer or narrower cells could leave nothing to scroll.
    list->setItemsMargin(15);
    // A cell pulled out of the row stays visible above the rest of the screen.
    list->setClippingEnabled(false);
    list->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
    list->setBackGroundColor({60, 60, 90});
    list->addScrollEventListener([list](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::ScrollingEnded)
            engine::log("cell_list came to rest at %.0f", list->getInnerContainerPosition().x);
    });
    addChild(list);

    for (int i = 0; i < kCellCount; ++i) {
        auto* cell = engine::ui::Layout::create();
        const std::string name = "cell_" + std::to_string(i);
        cell->setName(name);
        cell->setContentSize({120, 120});
        cell->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
        // The casts to uint8_t limit how far the shades can go. Red runs from 150 to 225 over six
        // cells and reaches 255 at i = 7; at i = 8 it would be 270 and wrap to 14.
        cell->setBackGroundColor({uint8_t(150 + 15 * i), 90, uint8_t(220 - 20 * i)});
        list->pushBackCustomItem(cell);

        auto* drag = attach<ListViewMoveComponent>(cell);
        drag->setMoveType(ListViewMoveComponentType::MOVE_TO_TARGET);
        // The list below still gets the touch and scrolls, until a cell is pulled out.
        drag->setSwallowTouches(false);
        drag->setTarget(VeskRect::create(worldRect(target)));
        // Once the cell moves it keeps the touch to itself, so the list stops scrolling under it.
        // A cancelled drag undoes this in the next listener, which lets a swipe starting on that
        // cell scroll the row again.
        drag->addListners(ComponentTouchMove,
                          [drag](VeskComponent*, OperateListner*) { drag->setSwallowTouches(true); });
        drag->addListners(ComponentTouchCancle,
                          [drag](VeskComponent*, OperateListner*) { drag->setSwallowTouches(false); });
        // `name` is captured by value because the loop's string is gone by the time a drop
        // happens.
        drag->addListners(ComponentTouchEnd, [drag, name](VeskComponent*, OperateListner* record) {
            engine::log("%s dropped on target %d", name.c_str(), record->data.valueOr(-1));
            // A dropped cell has done its work: with the component off it cannot be dragged a
            // second time.
            drag->setEnabled(false);
        });
    }
    // Tells the cell's own component that a drag may begin, once the list reports that the cell
    // was selected. A missing item or a missing component both end in a null `drag`, and the event
    // is then ignored.
    list->addEventListener([list](engine::Ref*, engine::ui::ListView::EventType type) {
        if (type != engine::ui::ListView::EventType::SelectionStarted)
            return;
        engine::ui::Widget* cell = list->getItem(list->getCurSelectedIndex());
        if (auto* drag =
                cell ? dynamic_cast<ListViewMoveComponent*>(cell->getComponent("ListViewMoveComponent")) : nullptr)
            drag->setIsMove(true);
    });
}
