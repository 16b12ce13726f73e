#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the change from the outgoing to the incoming scene over a duration.
// It holds both scenes without making them its children. While it runs, the event dispatcher
// is off. At the start the outgoing scene gets onExitTransitionDidStart and the incoming onEnter;
// at the end the dispatcher is switched on, the outgoing gets onExit (and cleanup unless it stays
// on the director's stack), the incoming gets onEnterTransitionDidFinish, and then the incoming
// scene takes the transition's place as the running scene.
//
// The time counts from the frame the transition starts in: at 60 frames a second a 1.2 s
// transition ends in its 72nd frame. Effects draw themselves by overriding drawTransition.
class TransitionScene : public Scene {
public:
    [[nodiscard]] static TransitionScene* create(float duration, Scene* incoming);
    ~TransitionScene() override;
    // Kept visible beside the overload below.
    using Scene::init;
    bool init(float duration, Scene* incoming);

    Scene* getInScene() const { return _inScene; }
    // The scene shown before; null once the transition is over.
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    // Share of the effect done, 0 to 1.
    float getProgress() const;
    bool isFinished() const { return _finished; }

    // The director calls this when the transition becomes the running scene.
    void begin(Scene* outgoing);
    // Ends the effect now (also the director, when another scene change arrives meanwhile).
    void finish();
    void update(float dt) override;
    // Left before its end (the director ends): both scenes are exited and the dispatcher is on again.
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    // The director calls this as the transition starts when the frame drawn just before showed
    // `shown`, the scene going out: an effect that pictures that scene may keep the frame instead
    // of drawing the scene again in its own first frame.
    virtual void keepFrameBefore(Renderer& /*renderer*/, const Scene& /*shown*/) {}

protected:
    // Draws the two scenes at `progress`; this one shows the outgoing scene for the first half and
    // the incoming one for the second. Each effect overrides it.
    virtual void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress);

private:
    // Common to both ends: input on again, the outgoing scene exited and let go.
    void endEffect();
    void releaseOutScene();

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.0f;
    double _elapsed = 0.0;
    bool _finished = false;
};

} // namespace engine
