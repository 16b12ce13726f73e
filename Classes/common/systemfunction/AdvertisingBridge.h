#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Adverts and the interlude shown before some scene changes. The interlude ends by running the
// completion step the game handed over (at once when there is nothing to show).
class AdvertisingBridge {
public:
    static AdvertisingBridge* getInstance();

    void setCompletionStep(std::function<void()> step);
    void clearCompletionStep();
    bool hasCompletionStep() const { return static_cast<bool>(completionStep); }

    bool isFullScreenAdShowing() const;
    void showInterlude(engine::Scene* scene);
    // The banner of the home screen.
    void showBanner();
    // Before the app ends.
    void release();

private:
    AdvertisingBridge() = default;
    void runCompletionStep();

    std::function<void()> completionStep;
};
