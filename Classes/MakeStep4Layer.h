#pragma once

#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/HoldFeedback.h"

#include <functional>

namespace engine {
class FiniteTimeAction;
class ParticleSystem;
class Sprite;
} // namespace engine

class TouchMoveComponent;
class TouchNodeComponent;

// Step 4: the child pours a bottle of water and a bag of coffee powder into the coffee machine (either
// order), drags the cup with the chosen glitter under the spout and holds the brew button until the cup is
// full of coffee; step 5 follows.
class MakeStep4Layer : public BaseStepLayer {
    DYN_DECLARE_CLASS(MakeStep4Layer)

public:
    static constexpr const char* kLayout = "MakeStep4Layer.csb";
    // The coffee rises this many points per second while the button is held.
    static constexpr float kRiseSpeed = 40.0f;

    static MakeStep4Layer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // The step has no buttons of its own (home and more belong to the overlay).
    void touchEnd(engine::ui::Widget* widget) override;

    // The stages, each started once by the one before: the ingredients arrive, they are poured, the
    // cup arrives, it is dropped under the spout, the coffee is brewed.
    void showUI();
    // Gives the bottle's drag (the first the hand shows) or null.
    TouchMoveComponent* addCompoent();
    void showCup();
    TouchMoveComponent* addCupCpmpoent();
    void addBtnCompoent();

    int getIngredientCount() const { return ingredientCounter; }
    // The coffee rising in the cup, once the button is ready.
    engine::Sprite* getCoffee() const { return coffee; }

private:
    // The layout's nodes the stages use, bound in init.
    struct Nodes {
        engine::Node* machine = nullptr;
        engine::Sprite* lid = nullptr;
        engine::Node* limit = nullptr;
        engine::Sprite* water = nullptr;
        engine::Sprite* waterInside = nullptr;
        engine::Node* waterSpot = nullptr;
        engine::Sprite* waterStream = nullptr;
        engine::Sprite* bag = nullptr;
        engine::Node* bagInside = nullptr;
        engine::Node* powderSpot = nullptr;
        engine::ParticleSystem* powderFalling = nullptr;
        engine::Node* cup = nullptr;
        engine::Node* cupDropArea = nullptr;
        engine::Node* cupUnderSpout = nullptr;
        engine::Node* cupInside = nullptr;
        engine::Node* cupFront = nullptr;
        engine::ParticleSystem* coffeeRunning = nullptr;
        engine::ParticleSystem* smoke = nullptr;
        engine::ParticleSystem* heart = nullptr;
        engine::ParticleSystem* secondHeart = nullptr;
        engine::Sprite* button = nullptr;
    };

    void fillBag();
    void pourWater(TouchMoveComponent* waterDrag, TouchMoveComponent* powderDrag);
    void pourPowder(TouchMoveComponent* waterDrag, TouchMoveComponent* powderDrag);
    // Zooms the machine in, brings `ingredient` to `spot` at half its size, runs `pouring` (made when it
    // starts), zooms back and calls `poured`.
    void pourInto(engine::Node* ingredient, engine::Node* spot, std::function<engine::FiniteTimeAction*()> pouring,
                  std::function<void()> poured);
    void ingredientPoured(engine::Node* other, TouchMoveComponent* otherDrag);
    void dropCup(TouchMoveComponent* cupDrag);
    void startBrewing(TouchNodeComponent* button);
    void pauseBrewing();
    void cupFull(TouchNodeComponent* button);
    void stopSounds();

    Nodes nodes;
    engine::Sprite* powder = nullptr;
    int ingredientCounter = 0;
    engine::Sprite* coffee = nullptr;
    float coffeeStartY = 0.0f;
    float fillHeight = 0.0f;
    HoldFeedback brewFeedback{*this};
};
