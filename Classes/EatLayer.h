#pragma once

#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/HoldFeedback.h"
#include "engine/base/Geometry.h"

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

namespace engine::ui {
class Widget;
}

class EatSprite;
class TouchNodeComponent;
namespace Kelm {
class ShadeSprite;
}

// The last screen of a run: the finished drink rebuilt from the choice record, drunk by holding a finger
// on the cup and, with an extra, eaten bite by bite. When both are done the next and eat-again buttons
// come in; the camera opens the photo album, the back button returns to the decoration screen.
class EatLayer : public BaseStepLayer {
public:
    static constexpr float kSlideDuration = 1.1f;
    static constexpr float kDrinkDistance = 180.0f;
    // An eaten share above this (strictly) ends the eating.
    static constexpr float kEatenShare = 0.85f;
    static constexpr int kAlbumZOrder = 30;

    static EatLayer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    void initFood();
    void checkEnd();
    void saveAbumle();

    bool isEaten() const { return eaten; }
    bool isDrunk() const { return drunk; }
    EatSprite* getEatSprite() const { return eatSprite; }
    Kelm::ShadeSprite* getDrinkSprite() const { return drinkSprite; }

private:
    // The layout's nodes the stages use, bound in init.
    struct Nodes {
        engine::Node* bg = nullptr;
        engine::Node* overlay = nullptr;
        engine::Sprite* cup = nullptr;
        engine::Sprite* cupFront = nullptr;
        engine::Node* cupTouchArea = nullptr;
        engine::ParticleSystem* steam = nullptr;
        engine::Node* plate = nullptr;
        engine::Node* tapHint = nullptr;
        engine::Node* home = nullptr;
        engine::Node* back = nullptr;
        engine::Node* camera = nullptr;
        engine::Node* next = nullptr;
        engine::ui::Widget* eatAgain = nullptr;
    };

    void addDrinking();
    void addExtra();
    void showTapHint();
    void startDrinking();
    void pauseDrinking();
    void finishDrinking();
    void quietHearts();
    // The hint follows what is left: a bite of the extra, then the drink, then "next".
    void waitForWhatIsLeft();
    void clearLeftovers();
    HintCoach::Hint biteHint();

    Nodes nodes;
    engine::Vec2 eatAgainPosition;
    bool eaten = true;
    bool drunk = false;
    bool mealEnded = false;
    EatSprite* eatSprite = nullptr;
    Kelm::ShadeSprite* drinkSprite = nullptr;
    TouchNodeComponent* cupTouch = nullptr;
    engine::ParticleSystem* hearts[2] = {nullptr, nullptr};
    engine::Sprite* extraPicture = nullptr;
    // The bite hint walks over the extra, one spot of a grid after each bite.
    int biteSpot = 0;
    HoldFeedback drinkFeedback{*this};
};
