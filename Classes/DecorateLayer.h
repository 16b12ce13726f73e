#pragma once

#include "Classes/common/scene/BaseStepLayer.h"
#include "engine/base/Geometry.h"
#include "engine/ui/ListView.h"

#include <string>

namespace engine {
class Sprite;
}

// The decoration screen: the finished coffee flies in, a board with the categories "cup" and "extras"
// slides in, and a choice from a category's list flies to the drink and dresses it (a cup front, or a
// side item on the plate). The choices go to the choice record; "btn_next" pushes the eating screen.
class DecorateLayer : public BaseStepLayer {
    DYN_DECLARE_CLASS(DecorateLayer)

public:
    static constexpr int kFingerZOrder = 100;
    static constexpr int kMarkTag = 100;
    static constexpr int kListSize = 18;
    static constexpr float kEntranceDelay = 2.0f;
    static constexpr float kPressUnlockDelay = 2.0f;

    static DecorateLayer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;
    void stopPrompt() override;

    void showUI();
    void selectedItemEvent(engine::Ref* sender, engine::ui::ListView::EventType type);
    void clickItemEvent(engine::ui::ListView* list, int index);
    void showDecBg(const std::string& category);
    void hideDecBg();

    // Side items that stand on their own, without the plate.
    static bool standsWithoutPlate(int extrasIndex);

    std::string listCategory;
    engine::ui::ListView* categoryList = nullptr;
    bool canPress = false;
    engine::Sprite* selectMark = nullptr;
    engine::Node* cupFront = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Sprite* extraSprite = nullptr;
    std::string openCategory;
    engine::Vec2 boardHome;
    // The layout's scale of "btn_more", and whether the entrance has brought the buttons in.
    float moreScale = 1.0f;
    bool uiShown = false;

private:
    // The layout's nodes the stages use, bound in init (`cupFront` and `plate` are set from them in showUI).
    struct Nodes {
        engine::Node* bg = nullptr;
        engine::Sprite* drink = nullptr;
        engine::Sprite* cupFront = nullptr;
        engine::Sprite* plate = nullptr;
        engine::Node* categoryBoard = nullptr;
        engine::Node* cupCategory = nullptr;
        engine::Node* extrasCategory = nullptr;
        engine::Node* listBoard = nullptr;
        engine::Node* listHint = nullptr;
        engine::Node* home = nullptr;
        engine::Node* reset = nullptr;
        engine::Node* more = nullptr;
        engine::Node* next = nullptr;
    };

    void pulseNextButton();
    // The hint points at the next thing to do: an open list's first cell on screen, a category not yet
    // used, and with both chosen the next button.
    void waitForNextChoice();
    engine::Node* shownCell() const;
    void resetDecoration();
    void moveCategoryMark(const std::string& from, const std::string& to);
    void flyCup(engine::ui::Widget* item, int index);
    void flyExtra(engine::ui::Widget* item, int index);
    void landExtra(int index);
    // The centre of a list item in the layout layer's space, where a flying copy starts. The layout
    // gives "bg" (the copies' parent) that same space, so the copies land where they are aimed.
    engine::Vec2 flightStart(engine::ui::Widget* item) const;
    // The category button "cup" or "extras".
    engine::Node* categoryButton(const std::string& category) const;
    // Until the drink flies in, its shadow breathes on the spot where it will land, so the screen's
    // first seconds are not an empty table.
    void showLandingSpot(engine::Node* drink);
    void hideLandingSpot();

    Nodes nodes;
    engine::Vec2 nextHome;
    engine::Sprite* landingSpot = nullptr;
};
