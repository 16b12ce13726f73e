#include "Director.h"

#include "ActionManager.h"
#include "AutoreleasePool.h"
#include "EventDispatcher.h"
#include "Renderer.h"
#include "Scene.h"
#include "Scheduler.h"
#include "TransitionScene.h"
#include "View.h"

#include <algorithm>

namespace engine {

Director* Director::getInstance()
{
    // Never destroyed: nodes released during static destruction still reach the services.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _renderer(std::make_unique<NullRenderer>())
{
    _scheduler->setActionManager(_actionManager.get());
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer)
{
    _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Director::setView(View* view)
{
    if (view)
        view->retain();
    if (_view)
        _view->release();
    _view = view;
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size{640, 960}; }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2{}; }

// --- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene || _runningScene || !_sceneStack.empty())
        return;
    scene->retain();
    _sceneStack.push_back(scene);
    _nextScene = scene;
    _sendCleanupToScene = false;
    applyNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    _sceneStack.back()->release();
    _sceneStack.back() = scene;
    _nextScene = scene;
    _sendCleanupToScene = true;
}

void Director::pushScene(Scene* scene)
{
    if (!scene)
        return;
    scene->retain();
    _sceneStack.push_back(scene);
    _nextScene = scene;
    _sendCleanupToScene = false;
}

void Director::popScene()
{
    if (_sceneStack.empty())
        return;
    _sceneStack.back()->release();
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _nextScene = _sceneStack.back();
    _sendCleanupToScene = true;
}

void Director::popToSceneStackLevel(int level)
{
    if (level <= 0) {
        end();
        return;
    }
    if (_sceneStack.size() <= size_t(level))
        return;
    // Scenes between the kept ones and the running one were exited when covered: clean them up.
    while (_sceneStack.size() > size_t(level)) {
        Scene* top = _sceneStack.back();
        _sceneStack.pop_back();
        if (top != _runningScene) {
            if (top->isRunning())
                top->onExit();
            top->cleanup();
        }
        top->release();
    }
    _nextScene = _sceneStack.back();
    _sendCleanupToScene = true;
}

void Director::applyNextScene()
{
    Scene* next = _nextScene;
    _nextScene = nullptr;
    if (!next || next == _runningScene)
        return;
    Scene* previous = _runningScene;
    auto* transition = dynamic_cast<TransitionScene*>(next);

    next->retain();
    _runningScene = next;
    if (transition) {
        // The outgoing scene is handed over; the transition gives it its hooks.
        transition->begin(previous, _sendCleanupToScene);
    } else {
        if (previous && previous->isRunning()) {
            previous->onExitTransitionDidStart();
            previous->onExit();
        }
        if (previous && _sendCleanupToScene)
            previous->cleanup();
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (previous)
        previous->release();
}

void Director::finishTransition(TransitionScene* transition, Scene* incoming)
{
    for (Scene*& entry : _sceneStack)
        if (entry == transition) {
            incoming->retain();
            entry = incoming;
            transition->release();
        }
    if (_runningScene != transition)
        return;
    incoming->retain();
    _runningScene = incoming;
    transition->onExit();
    transition->cleanup();
    // The transition is still on the call stack: free it at the end of the frame.
    transition->autorelease();
}

// --- the frame loop -------------------------------------------------------------------------

void Director::mainLoop(float dt)
{
    if (_endRequested) {
        purge();
        return;
    }
    if (_nextScene)
        applyNextScene();
    _scheduler->update(dt);
    _totalTime += dt;
    ++_totalFrames;
    drawScene();
    AutoreleasePool::instance().drain();
}

void Director::drawScene()
{
    AffineTransform designToFrame = _view ? _view->getDesignToFrameTransform() : AffineTransform::identity();
    _renderer->beginFrame(_clearColor, designToFrame);
    if (_runningScene)
        _runningScene->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
}

void Director::end() { _endRequested = true; }

void Director::purge()
{
    Scene* running = _runningScene;
    _runningScene = nullptr;
    _nextScene = nullptr;
    if (running) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        running->release();
    }
    while (!_sceneStack.empty()) {
        Scene* scene = _sceneStack.back();
        _sceneStack.pop_back();
        if (scene->isRunning())
            scene->onExit();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::instance().drain();
}

void Director::reset()
{
    purge();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _scheduler->update(0.0f);
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    AutoreleasePool::instance().drain();
    _endRequested = false;
    _animating = true;
    _totalFrames = 0;
    _totalTime = 0.0;
}

} // namespace engine
