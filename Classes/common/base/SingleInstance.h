#pragma once

#include "engine/runtime/Runtime.h"

// The one object of its class in the current runtime: made on first use, destroyed with the runtime.
template <class T> class SingleInstance {
public:
    static T* getInstance()
    {
        return &engine::Runtime::current().single<T>([] { return new T(); });
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;
};
