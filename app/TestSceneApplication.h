#pragma once

#include "engine/platform/common/Application.h"

struct TestSceneEntry;

// Runs one built-in test scene the way the game's application runs its first screen.
class TestSceneApplication : public engine::Application {
public:
    explicit TestSceneApplication(const TestSceneEntry& entry) : _entry(entry) {}

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    const TestSceneEntry& _entry;
};
