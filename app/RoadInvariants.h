#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Node;
}

// What must hold on every frame of the game, whatever the player does: input never switched off for
// long, a shallow scene stack, one screen at a time, and a way out of every dialog.
class RoadInvariants {
public:
    static constexpr double kMaxInputOffSeconds = 10.0;
    static constexpr size_t kMaxSceneStack = 3;
    // A dialog opens in a fraction of a second; after this its buttons must be on screen.
    static constexpr double kDialogOpeningSeconds = 2.0;

    // Looks at the running scene after one frame of `frameSeconds`; returns what is broken, or "".
    std::string check(double frameSeconds);

private:
    std::string checkDialogs(engine::Node* scene, double frameSeconds);

    double _inputOffSeconds = 0.0;
    // Each dialog seen in the last frame, and for how long it has shown no button.
    std::map<const engine::Node*, double> _dialogsWithoutButton;
};
