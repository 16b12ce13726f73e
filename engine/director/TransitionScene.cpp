/*
 * Runs a change of scene from begin to either finish or an early onExit. begin stores the outgoing
 * scene and enters the incoming one, update adds up time until finish is due, and visit hands the
 * current progress to drawTransition, which effects replace. Both endings go through endEffect,
 * whose _finished flag keeps the shared ending from running twice. Both scenes are retained: the
 * outgoing one until the effect ends, the incoming one until destruction.
 */
#include "engine/director/TransitionScene.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/NodeServices.h"

#include <algorithm>

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming)
{
    return createAutoreleased<TransitionScene>(duration, incoming);
}

TransitionScene::~TransitionScene()
{
    releaseOutScene();
    if (_inScene)
        _inScene->release();
}

bool TransitionScene::init(float duration, Scene* incoming)
{
    // A transition cannot be the incoming scene of another one; it is refused before anything is
    // retained.
    if (!incoming || dynamic_cast<TransitionScene*>(incoming) || !Scene::init())
        return false;
    _duration = std::max(0.0f, duration);
    _inScene = incoming;
    _inScene->retain();
    return true;
}

float TransitionScene::getProgress() const
{
    if (_finished)
        return 1.0f;
    // A zero duration counts as complete at once, which also avoids the division; 0.3 s of 1.2 s
    // gives 0.25.
    return _duration > 0.0f ? float(std::min(1.0, _elapsed / _duration)) : 1.0f;
}

void TransitionScene::begin(Scene* outgoing)
{
    _outScene = outgoing;
    if (_outScene)
        _outScene->retain();
    // Switched off before the callbacks below, so events raised from them are dropped too.
    getServices().eventDispatcher().setEnabled(false);
    onEnter();
    if (_outScene)
        _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    if (_finished)
        return;
    _elapsed += dt;
    // The same tolerance as actions: 72 steps of 1/60 s make 1.2 s.
    if (_elapsed + 1e-5 >= _duration)
        finish();
}

void TransitionScene::finish()
{
    if (_finished || !isRunning())
        return;
    endEffect();
    _inScene->onEnterTransitionDidFinish();
    getServices().director().finishTransition(this);
}

void TransitionScene::onExit()
{
    if (!_finished && isRunning()) {
        // Never finished: the incoming scene goes too, as nothing else holds it entered.
        endEffect();
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
        _inScene->cleanup();
    }
    Scene::onExit();
}

void TransitionScene::endEffect()
{
    // Set first, so a finish or onExit reached from the callbacks below does not end the effect
    // again.
    _finished = true;
    unscheduleUpdate();
    Director& director = getServices().director();
    director.getEventDispatcher().setEnabled(true);
    if (_outScene) {
        _outScene->onExit();
        if (!director.isSceneInStack(_outScene))
            _outScene->cleanup();
    }
    releaseOutScene();
}

void TransitionScene::releaseOutScene()
{
    if (_outScene) {
        _outScene->release();
        _outScene = nullptr;
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    drawTransition(renderer, parentToWorld, getProgress());
}

void TransitionScene::drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress)
{
    Scene* shown = progress < 0.5f && _outScene ? _outScene : _inScene;
    shown->visit(renderer, parentToWorld);
}

} // namespace engine
