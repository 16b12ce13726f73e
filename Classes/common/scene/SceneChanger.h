#pragma once

#include <string>

class BaseStepLayer;

// Hands the game over to the next screen, made from the class registry by name. A name that is not
// registered (or a screen whose init fails) is logged and the running screen stays, so a road whose next
// screen is missing never crashes.
class SceneChanger {
public:
    // The registered screen `className`, or null (logged).
    [[nodiscard]] static BaseStepLayer* createScreen(const std::string& className);
    // Replaces the running scene by a new scene holding `className`, cross-fading over `seconds`
    // (0 or less: at once). False when no screen could be made.
    static bool crossFadeTo(const std::string& className, float seconds);
};
