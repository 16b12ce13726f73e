#pragma once

#include <cstdint>
#include <new>

namespace engine {

// Intrusive reference count. Objects start with one reference owned by their creator;
// `autorelease` hands that reference to the deferred-release pool, drained once per frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is destroyed at once when none remain.
    void release();
    Ref* autorelease();
    uint32_t getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    uint32_t _referenceCount = 1;
};

// The one way every `create` of the engine and the game makes an object: allocate (null when memory
// runs out), let `configure` set what init needs to find, init(args...), then hand the creator's
// reference to the deferred-release pool. A failed init releases that reference and gives null.
template <class T, class Configure, class... Args>
[[nodiscard]] T* createConfigured(Configure&& configure, Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (!object)
        return nullptr;
    configure(*object);
    if (!object->init(static_cast<Args&&>(args)...)) {
        // Released, never deleted: init may have handed the object to someone who still holds it.
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same without fields to set first: `static Button* create() { return createAutoreleased<Button>(); }`.
template <class T, class... Args> [[nodiscard]] T* createAutoreleased(Args&&... args)
{
    return createConfigured<T>([](T&) {}, static_cast<Args&&>(args)...);
}

} // namespace engine
