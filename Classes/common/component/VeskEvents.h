#pragma once

#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/DynAny.h"
#include "Classes/common/component/OperateListner.h"
#include "Classes/common/component/TouchRotateComponent.h"
#include "Classes/common/component/VeskComponent.h"
#include "engine/base/Geometry.h"

#include <concepts>
#include <utility>

// Typed listeners for the events components send, so a screen neither spells the event names nor
// reads event values by hand:
//
//     onTouchBegan(drag, [this] { stopPrompt(); });
//     onDrop(drag, [this](int target) { pourInto(target); });
//     onCancel(drag, [this] { showPrompt(); });
//     onTurned(crank, [this] { ++turns; });
//
// Each helper adds one record with VeskComponent::addListners (after the records already there) and
// returns it, so the screen can disable or remove it later; a null component adds nothing and gives
// null. A callback that takes no argument ignores the event's value.

namespace vesk_events_detail {

// Calls `fn` with the event's value as a Value (or `fallback` when the event carried none of that
// type), or with nothing when `fn` takes no argument.
template <class Value, class Fn>
OperateListner* listen(VeskComponent* component, const char* eventName, Fn fn, Value fallback)
{
    if (!component)
        return nullptr;
    OperateListner* record =
        OperateListner::create(eventName, [fn = std::move(fn), fallback](VeskComponent*, OperateListner* self) {
            // The record keeps the value of its latest event that had one; an event without a value
            // must not see the one before it.
            const Value value = self->data.valueOr<Value>(fallback);
            self->data = DynAny();
            if constexpr (std::invocable<Fn&, Value>)
                fn(value);
            else
                fn();
        });
    component->addListners(record);
    return record;
}

template <class Fn> OperateListner* listen(VeskComponent* component, const char* eventName, Fn fn)
{
    static_assert(std::invocable<Fn&>, "this event carries no value: the callback takes no argument");
    return listen<int>(component, eventName, std::move(fn), 0);
}

} // namespace vesk_events_detail

// "ComponentTouchBegan": a touch started on the component's node and the component claimed it.
template <class Fn> OperateListner* onTouchBegan(VeskComponent* component, Fn fn)
{
    return vesk_events_detail::listen(component, ComponentTouchBegan, std::move(fn));
}

// "ComponentTouchMove": fn() or fn(engine::Vec2): the point the component sends, the finger's
// movement for drag components and the touch location for node-touch and rotate components.
template <class Fn> OperateListner* onTouchMove(VeskComponent* component, Fn fn)
{
    static_assert(std::invocable<Fn&, engine::Vec2> || std::invocable<Fn&>,
                  "onTouchMove takes fn() or fn(engine::Vec2)");
    return vesk_events_detail::listen<engine::Vec2>(component, ComponentTouchMove, std::move(fn), engine::Vec2());
}

// "ComponentTouchEnd" of a drag component: fn(int target) or fn(). `target` is the index of the
// drop area the node landed on; -1 when it landed on none (rect moves report misses too) and when
// the event carried no index (free and limit moves, node-touch components).
template <class Fn> OperateListner* onDrop(VeskComponent* component, Fn fn)
{
    static_assert(std::invocable<Fn&, int> || std::invocable<Fn&>, "onDrop takes fn(int target) or fn()");
    return vesk_events_detail::listen<int>(component, ComponentTouchEnd, std::move(fn), -1);
}

// "ComponentTouchCancle": the touch ended off the node or was cancelled, or a dragged node is back
// at its start.
template <class Fn> OperateListner* onCancel(VeskComponent* component, Fn fn)
{
    return vesk_events_detail::listen(component, ComponentTouchCancle, std::move(fn));
}

// "TouchRoateteEnd": one turning step of a free rotate component, or its end angle reached.
template <class Fn> OperateListner* onTurned(TouchRotateComponent* rotate, Fn fn)
{
    return vesk_events_detail::listen(rotate, TouchRoateteEnd, std::move(fn));
}
