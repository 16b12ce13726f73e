#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace engine {

// A process-wide variable of the game that each new runtime puts back to its first value, so that a
// runtime starts where the program started (tests make one per case). The first value is the one the
// variable has when the first runtime after the registration starts: static initialisation has
// filled it by then. Define one in the variable's own source file, after the variable:
//     const engine::RuntimeState mailTitleState(AblumLayer::mailTitle);
class RuntimeState {
public:
    template <class T> explicit RuntimeState(T& variable)
    {
        auto first = std::make_shared<std::optional<T>>();
        add([&variable, first] {
            if (*first)
                variable = **first;
            else
                *first = variable;
        });
    }

    // A new runtime calls it: every variable back to its first value (taken now for new ones).
    static void restoreAll();

private:
    static void add(std::function<void()> restore);
};

} // namespace engine
