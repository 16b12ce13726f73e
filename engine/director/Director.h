#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;
class View;

// The scene stack and the frame loop, on the services of its runtime (Runtime.h).
class Director {
public:
    // The current runtime's director, for the game's framework; the engine uses the one it was handed.
    static Director* getInstance();

    Director(Scheduler& scheduler, ActionManager& actionManager, EventDispatcher& eventDispatcher);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler& getScheduler() { return _scheduler; }
    ActionManager& getActionManager() { return _actionManager; }
    EventDispatcher& getEventDispatcher() { return _eventDispatcher; }
    Renderer& getRenderer() { return *_renderer; }
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // --- the view ----------------------------------------------------------------------------
    // The director keeps a reference to the view.
    void setView(View* view);
    View* getView() const { return _view; }
    // The design size (640 x 960 while there is no view); the visible part after the policy.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // --- scenes ------------------------------------------------------------------------------
    // The top of the stack is the scene to show: a change made to the stack is applied at the start
    // of the next frame, when the running scene differs from the top.
    // The first scene: entered at once (onEnter, then onEnterTransitionDidFinish).
    void runWithScene(Scene* scene);
    // A scene that leaves the stack is cleaned up: at once when it is not running, after its exit
    // when it is. A scene pushed over stays on the stack, exited but not cleaned up, and enters
    // again when it comes back. A change that arrives while a transition runs completes it first.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    void popToRootScene() { popToSceneStackLevel(1); }
    // Pops until `level` scenes remain (0 ends the director).
    void popToSceneStackLevel(int level);
    // The running scene; while a transition runs, the transition scene.
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneStackSize() const { return _sceneStack.size(); }
    bool isSceneInStack(const Scene* scene) const;

    // Called by a transition scene when its effect is over: its incoming scene takes its place.
    void finishTransition(TransitionScene* transition);

    // --- the frame loop ----------------------------------------------------------------------
    // One frame: pending scene change, scheduler (actions first), drawing, deferred releases. A host
    // that runs late leaves the drawing out (`draw` false) to keep the game's pace.
    void mainLoop(float dt, bool draw = true);
    // Draws the running scene as it stands (a frame left undrawn, when a screenshot needs it).
    void drawScene();
    // Seconds between frames for the host (1/60 by default); a value not above 0 is refused.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    // Background / foreground: while stopped, the host does not call mainLoop.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }
    // Whether the frame last drawn shows the running scene as it stands: nothing has been updated since.
    bool isLastFrameCurrent() const
    {
        return _runningScene && _drawnScene == _runningScene && _drawnFrame == _totalFrames;
    }
    // Asks the host to end after this frame; the scenes are exited and released.
    void end();
    bool isEndRequested() const { return _endRequested; }
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Simulated seconds since start (sum of frame steps).
    double getTotalTime() const { return _totalTime; }

    // Exits and drops every scene, clears every service and drops the view; the frame settings
    // return to their defaults (the host at shutdown; tests between cases).
    void reset();

private:
    void applyPendingScene();
    // Exits `scene` (when it runs) and cleans it up unless the stack still holds it.
    void exitScene(Scene* scene);
    // Releases a scene taken off the stack; one that is not running is cleaned up now, the running
    // one when it is exited.
    void dropFromStack(Scene* scene);
    void purge();

    Scheduler& _scheduler;
    ActionManager& _actionManager;
    EventDispatcher& _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;
    View* _view = nullptr;

    std::vector<Scene*> _sceneStack;
    Scene* _runningScene = nullptr;

    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    bool _displayStats = false;
    bool _endRequested = false;
    Color4F _clearColor{0, 0, 0, 1};
    uint64_t _totalFrames = 0;
    double _totalTime = 0.0;
    // The scene the last drawn frame showed, and that frame's number (compared, never dereferenced).
    const Scene* _drawnScene = nullptr;
    uint64_t _drawnFrame = 0;
};

} // namespace engine
