#pragma once

#include <string>

class BaseStepLayer;

// Makes a registered screen by its class name for the road. A name that is not registered (or a screen
// whose init fails) is logged, so a road whose next screen is missing never crashes.
class SceneChanger {
public:
    // The registered screen `className`, or null (logged).
    [[nodiscard]] static BaseStepLayer* createScreen(const std::string& className);
};
