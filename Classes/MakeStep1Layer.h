#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

#include <string>

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

class TouchMoveComponent;
class TouchRotateComponent;

// Step 1, grinding the beans: the grinder and a bowl of beans fly in, the player drags the bowl onto
// the grinder's crank, the beans pour into the hopper, and the player turns the crank until the drawer
// is full of ground coffee. Then the game goes on to step 2.
class MakeStep1Layer : public BaseStepLayer {
    DYN_DECLARE_CLASS(MakeStep1Layer)

public:
    // The turn counter starts at 1 and counts every turning step of the crank; at each multiple of this
    // the drawer shows fuller, and the third multiple ends the grinding.
    static constexpr int kTurnsPerStage = 200;

    [[nodiscard]] static MakeStep1Layer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // The step has no buttons of its own: home and more belong to the overlay.
    void touchEnd(engine::ui::Widget* widget) override;

    // The stages, each started once by the end of the one before: the grinder and the bowl arrive; the
    // bowl waits to be dragged onto the crank (the drag is returned); the beans pour; the crank waits to be
    // turned.
    void showUI();
    TouchMoveComponent* addCompoent();
    void showAddChicos();
    void addRotationCompoent();

private:
    // The layout's nodes the stages use, bound in init.
    struct Nodes {
        engine::Node* machine = nullptr;
        engine::Node* crank = nullptr;
        engine::Node* turnHint = nullptr;
        engine::Node* dropArea = nullptr;
        engine::Sprite* heap = nullptr;
        engine::Sprite* drawer = nullptr;
        engine::Node* bowl = nullptr;
        engine::Node* bowlInside = nullptr;
        engine::Node* bowlRim = nullptr;
        engine::Node* bowlOverHopper = nullptr;
        engine::Node* pourSpot = nullptr;
    };

    void buildBowlContents();
    void tipBowlOverHopper();
    void waitForTurning();
    void onCrankTouched();
    void onCrankTurned(TouchRotateComponent* crank, engine::ParticleSystem* grindParticles);
    // The finger left the crank: the grinding sound, particles and shaking stop until the next turn.
    void stopGrinding(engine::ParticleSystem* grindParticles);
    void showProgress(int stage);
    void finishGrinding(TouchRotateComponent* crank, engine::ParticleSystem* grindParticles);
    void stopEffects();

    Nodes nodes;
    // The beans inside the bowl, clipped by the bowl's inner shape; a child of the layout.
    engine::Sprite* beanSprite = nullptr;
    int turnCounter = 0;
    // A touch on the crank has begun and its first turning step has not yet started the grinding.
    bool grindStarting = false;
};
