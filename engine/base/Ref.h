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

// `create`-style factory helper: constructs, runs init(args...), and hands the object to the pool.
template <class T, class... Args> T* createAutoreleased(Args&&... args)
{
    // Out of memory gives null, like a failed init: callers skip what they could not make.
    T* object = new (std::nothrow) T();
    if (!object)
        return nullptr;
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
