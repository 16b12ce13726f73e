#pragma once

#include <functional>

namespace engine {

// A process-wide variable of the game that each new runtime puts back to its first value, so that a
// runtime starts where the program started (tests make one per case). Define one in the variable's
// own source file, after the variable:
//     const engine::RuntimeState mailTitleState(AblumLayer::mailTitle);
class RuntimeState {
public:
    template <class T> explicit RuntimeState(T& variable)
    {
        add([&variable, first = variable] { variable = first; });
    }

    // Every variable back to its first value; a new runtime calls it.
    static void restoreAll();

private:
    static void add(std::function<void()> restore);
};

} // namespace engine
