/*
 * Keeps a stack of retained scenes and brings the running scene into line with its top. Replacing,
 * pushing and popping edit the stack; applyPendingScene, first in each frame's work, makes the
 * switch and sees to the enter and exit hooks. The stack and _runningScene hold separate
 * references, so a scene taken off the stack while it is _runningScene lives until its exit is
 * done. end raises a flag, and the next mainLoop then purges the scenes instead of running a
 * frame.
 */
#include "engine/director/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/director/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/timing/ActionManager.h"
#include "engine/timing/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

Director::Director(Scheduler& scheduler, ActionManager& actionManager, EventDispatcher& eventDispatcher)
    : _scheduler(scheduler), _actionManager(actionManager), _eventDispatcher(eventDispatcher),
      _renderer(std::make_unique<NullRenderer>())
{
    _scheduler.setActionManager(&_actionManager);
}

Director::~Director()
{
    // Works on the borrowed services, so the scheduler, action manager and event dispatcher must
    // outlive the director.
    reset();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer)
{
    // Null becomes a NullRenderer, so getRenderer and drawScene can dereference _renderer without
    // a check.
    _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Director::setView(View* view)
{
    // Retained before the old view is released, so setting the current view again cannot drop its
    // last reference in between.
    if (view)
        view->retain();
    if (_view)
        _view->release();
    _view = view;
}

Size Director::getWinSize() const
{
    return _view ? _view->getDesignResolutionSize() : Size{640, 960};
}

Size Director::getVisibleSize() const
{
    return _view ? _view->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const
{
    return _view ? _view->getVisibleOrigin() : Vec2{};
}

// --- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene)
        return;
    if (_runningScene || !_sceneStack.empty()) {
        log("Director: runWithScene is for the first scene only; a scene already runs (use replaceScene)");
        return;
    }
    scene->retain();
    _sceneStack.push_back(scene);
    applyPendingScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    if (_sceneStack.empty() && !_runningScene) {
        runWithScene(scene);
        return;
    }
    // Taken before the old top gives up its reference, so replacing a scene with itself cannot
    // free it.
    scene->retain();
    if (!_sceneStack.empty()) {
        Scene* replaced = _sceneStack.back();
        _sceneStack.pop_back();
        dropFromStack(replaced);
    }
    _sceneStack.push_back(scene);
}

void Director::pushScene(Scene* scene)
{
    if (!scene)
        return;
    scene->retain();
    _sceneStack.push_back(scene);
}

void Director::popScene()
{
    if (!_sceneStack.empty())
        popToSceneStackLevel(int(_sceneStack.size()) - 1);
}

void Director::popToSceneStackLevel(int level)
{
    // With three scenes popScene passes 2 and the loop drops one. With a single scene it passes 0,
    // and that scene stays on the stack until purge takes it.
    if (level <= 0) {
        end();
        return;
    }
    while (_sceneStack.size() > size_t(level)) {
        Scene* top = _sceneStack.back();
        _sceneStack.pop_back();
        dropFromStack(top);
    }
}

bool Director::isSceneInStack(const Scene* scene) const
{
    return std::find(_sceneStack.begin(), _sceneStack.end(), scene) != _sceneStack.end();
}

void Director::dropFromStack(Scene* scene)
{
    // The caller has already popped the entry, so a match here means the scene sits on the stack a
    // second time and must keep its state.
    if (!scene->isRunning() && !isSceneInStack(scene))
        scene->cleanup();
    scene->release();
}

void Director::exitScene(Scene* scene)
{
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (!isSceneInStack(scene))
        scene->cleanup();
}

void Director::applyPendingScene()
{
    if (_sceneStack.empty() || _sceneStack.back() == _runningScene)
        return;
    // A change during a transition: the transition ends first, so that each scene gets its hooks.
    if (auto* transition = dynamic_cast<TransitionScene*>(_runningScene); transition && !transition->isFinished()) {
        transition->finish();
        // Finishing can put the transition's incoming scene in _runningScene. If that scene is
        // also the top of the stack, no switch is left to make.
        if (_sceneStack.back() == _runningScene)
            return;
    }
    Scene* next = _sceneStack.back();
    // The reference held by _runningScene passes to `previous` and is given up at the end, so the
    // outgoing scene outlives its own exit hooks.
    Scene* previous = _runningScene;
    next->retain();
    // Set before the hooks run, so code in onEnter that asks for the running scene gets the new
    // one.
    _runningScene = next;
    _eventDispatcher.setScene(next);
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        // The frame still holds the last one drawn: if that showed the outgoing scene a moment ago, an
        // effect that pictures it keeps those pixels rather than drawing the scene again.
        if (previous && _drawnScene == previous && _drawnFrame == _totalFrames)
            transition->keepFrameBefore(*_renderer, *previous);
        // The transition gives the outgoing and the incoming scene their hooks.
        transition->begin(previous);
    } else {
        if (previous)
            exitScene(previous);
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (previous)
        previous->release();
}

void Director::finishTransition(TransitionScene* transition)
{
    Scene* incoming = transition->getInScene();
    // Each matching entry takes a reference to the incoming scene and gives back the transition's.
    // While the transition is the running scene, the reference in _runningScene keeps it alive
    // through this loop.
    for (Scene*& entry : _sceneStack)
        if (entry == transition) {
            incoming->retain();
            entry = incoming;
            transition->release();
        }
    if (_runningScene != transition)
        return;
    // The reference _runningScene had on the transition is not dropped here; the autorelease below
    // gives it up.
    incoming->retain();
    _runningScene = incoming;
    _eventDispatcher.setScene(incoming);
    transition->onExit();
    transition->cleanup();
    // The transition is still on the call stack: free it at the end of the frame.
    transition->autorelease();
}

// --- the frame loop -------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds)
{
    // Written as a negated comparison so that NaN is refused as well.
    if (!(seconds > 0.0)) {
        log("Director: refused frame interval %g s (it must be above 0)", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::mainLoop(float dt, bool draw)
{
    if (_endRequested) {
        purge();
        return;
    }
    // Comes before the scheduler, so a new scene has entered before the first update of its frame.
    applyPendingScene();
    _scheduler.update(dt);
    _totalTime += dt;
    // Counted before drawing, so the drawn frame records the new number. If frame 5 is drawn and
    // frame 6 is not, _drawnFrame stays 5 against a total of 6, and isLastFrameCurrent is false.
    ++_totalFrames;
    if (draw)
        drawScene();
    // Drained last, so objects autoreleased during the update are still alive while the frame is
    // drawn.
    AutoreleasePool::instance().drain();
}

void Director::drawScene()
{
    AffineTransform designToFrame = _view ? _view->getDesignToFrameTransform() : AffineTransform::identity();
    _renderer->beginFrame(_clearColor, designToFrame);
    if (_runningScene)
        _runningScene->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
    _drawnScene = _runningScene;
    _drawnFrame = _totalFrames;
}

void Director::end()
{
    _endRequested = true;
}

void Director::purge()
{
    // The stack and the running scene are taken out of the members first. exitScene then finds
    // nothing on the stack and cleans the running scene up.
    std::vector<Scene*> stack;
    stack.swap(_sceneStack);
    Scene* running = std::exchange(_runningScene, nullptr);
    _eventDispatcher.setScene(nullptr);
    if (running)
        exitScene(running);
    while (!stack.empty()) {
        Scene* scene = stack.back();
        stack.pop_back();
        // Scenes pushed over were exited when they were covered.
        if (scene != running)
            scene->cleanup();
        scene->release();
    }
    // Released after the loop, so `running` still points to a live scene while the loop compares
    // against it.
    if (running)
        running->release();
    AutoreleasePool::instance().drain();
}

void Director::reset()
{
    // Scenes go first, while the services and the view are still in place for their exit hooks.
    purge();
    _actionManager.removeAllActions();
    _scheduler.unscheduleAll();
    _scheduler.update(0.0f);
    _scheduler.setTimeScale(1.0f);
    _eventDispatcher.removeAllEventListeners();
    _eventDispatcher.setEnabled(true);
    AutoreleasePool::instance().drain();
    setView(nullptr);
    _endRequested = false;
    _animating = true;
    _displayStats = false;
    _animationInterval = 1.0 / 60.0;
    _clearColor = Color4F{0, 0, 0, 1};
    _totalFrames = 0;
    _totalTime = 0.0;
    // Both frame numbers return to 0 and so match; the null scene is what keeps isLastFrameCurrent
    // false until something is drawn.
    _drawnScene = nullptr;
    _drawnFrame = 0;
}

} // namespace engine
