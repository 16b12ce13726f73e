#pragma once

// A process-wide object made on first use and kept to the end of the process.
template <class T> class SingleInstance {
public:
    static T* getInstance()
    {
        if (!instance)
            instance = new T();
        return instance;
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;

    static inline T* instance = nullptr;
};
