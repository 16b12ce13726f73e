#pragma once

#include "engine/platform/common/Application.h"

namespace engine {
class Scene;
}

// What the engine calls when the game starts, goes to the background and comes back: the drawing
// surface, the design resolution, the search paths, the share texts and the first screen.
class AppDelegate : public engine::Application {
public:
    static constexpr const char* kViewName = "Ruvo";
    // The frame of a view made here because the host gave none.
    static constexpr float kDefaultFrameWidth = 720.0f;
    static constexpr float kDefaultFrameHeight = 1280.0f;
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;
    // The layout tool's export folder, then the pictures, sounds and particles.
    static constexpr const char* kLayoutSearchPath = "studio/";
    static constexpr const char* kResourceSearchPath = "ios/";
    // What goes with a shared photo of the finished cup: the mail's subject and text.
    static constexpr const char* kShareTitle = "Velluto";
    static constexpr const char* kShareText =
        "Wow, look at the sparkly velluto I just made. It\u2019s so beautiful. So many colorful glitter to choose "
        "from. Let\u2019s make another one together!";

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationFrameSizeChanged() override;

protected:
    // The scene run first, without a transition: the loading screen.
    virtual engine::Scene* createFirstScene();
};
