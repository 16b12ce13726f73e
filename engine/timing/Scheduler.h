#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class ActionManager;

// Per-target timed callbacks. Each frame the action manager steps first, then the callbacks.
// Callbacks scheduled during a frame first run in the next one.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the callback every `interval` seconds (0: every frame) after `delay`; `repeat` counts the
    // calls after the first (0: once). Scheduling an existing key for a target replaces its timing.
    void schedule(Callback callback, const void* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Time scale applied to every step (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void setActionManager(ActionManager* manager) { _actionManager = manager; }
    void update(float dt);

private:
    struct Timer {
        Callback callback;
        const void* target;
        std::string key;
        double interval;
        double delay;
        unsigned repeat;
        unsigned timesExecuted = 0;
        double elapsed = 0.0;
        bool inDelay = false;
        bool removed = false;
        bool fresh = true;
    };

    Timer* find(const std::string& key, const void* target);
    const Timer* find(const std::string& key, const void* target) const;
    void step(Timer& timer, double dt);

    std::vector<std::unique_ptr<Timer>> _timers;
    std::unordered_set<const void*> _pausedTargets;
    ActionManager* _actionManager = nullptr;
    float _timeScale = 1.0f;
    bool _updating = false;
};

} // namespace engine
