#pragma once

#include "Scene.h"

namespace engine {

// A scene that shows the change from the outgoing to the incoming scene over a duration.
// It holds both scenes without making them its children. While it runs, the event dispatcher
// is off. At the start the outgoing scene gets onExitTransitionDidStart and the incoming onEnter;
// at the end the dispatcher is switched on, the outgoing gets onExit (and cleanup when the
// director asked for it), and the incoming gets onEnterTransitionDidFinish.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    ~TransitionScene() override;
    bool init(float duration, Scene* incoming);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    // Share of the effect done, 0 to 1.
    float getProgress() const;

    // The director calls this when the transition becomes the running scene.
    void begin(Scene* outgoing, bool cleanupOutgoing);
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    // Draws the two scenes at `progress`; the default shows the outgoing one, then the incoming.
    virtual void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress);
    void finish();

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.0f;
    double _elapsed = 0.0;
    bool _cleanupOutgoing = true;
    bool _finished = false;
};

} // namespace engine
