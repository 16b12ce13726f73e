#pragma once

#include <any>
#include <concepts>
#include <type_traits>
#include <typeinfo>
#include <utility>

// One value of any copyable type, or nothing: what an event carries to its listeners. Copies are deep.
// A listener reads the value as the type the event stores; asking for another type gives nothing.
class DynAny {
public:
    DynAny() = default;
    template <class T>
    requires(!std::same_as<std::decay_t<T>, DynAny>) DynAny(T&& value) : _value(std::forward<T>(value)) {}

    bool empty() const { return !_value.has_value(); }
    // The stored value's type; typeid(void) when empty.
    const std::type_info& type() const { return _value.type(); }

    // The value when it is a T, else null.
    template <class T> const T* get() const { return std::any_cast<T>(&_value); }
    template <class T> T valueOr(T fallback) const
    {
        const T* value = get<T>();
        return value ? *value : fallback;
    }

private:
    std::any _value;
};
