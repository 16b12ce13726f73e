#pragma once

#include <utility>

namespace engine {

// Holds one reference to a Ref-derived object for as long as it lives. Keep an object across frames
// in one of these: a `create`d object left unheld is destroyed when the frame's pool drains.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object)
    {
        if (_object)
            _object->retain();
    }
    // Takes over the one reference a fresh object starts with (made by `new`, not yet autoreleased)
    // instead of adding one, so the object dies with its last holder.
    [[nodiscard]] static RefPtr adopt(T* fresh)
    {
        RefPtr held;
        held._object = fresh;
        return held;
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other)
    {
        RefPtr copy(other);
        std::swap(_object, copy._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return *this = RefPtr(object); }

    void reset()
    {
        if (T* object = std::exchange(_object, nullptr))
            object->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const RefPtr& other) const { return _object == other._object; }
    bool operator==(const T* object) const { return _object == object; }

private:
    T* _object = nullptr;
};

} // namespace engine
