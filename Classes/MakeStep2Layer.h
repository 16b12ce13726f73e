#pragma once

#include "Classes/common/scene/BaseMakeLayer.h"

namespace engine {
class Sprite;
}

// Step 2: the player drags one of fifteen glitter jars out of the list into the box. While a jar is
// dragged a faint, hopping preview of it stands in the box; dropped there, the jar flies into place,
// grows and sparkles, and two seconds later its index is stored and step 3 follows.
class MakeStep2Layer : public BaseMakeLayer {
    DYN_DECLARE_CLASS(MakeStep2Layer)

public:
    // The screen has no buttons of its own (the overlay handles its own), so the base's touchEnd,
    // which does nothing, serves.
    MakeStep2Layer();
    bool init() override;

    // The faint jar in the box, or null.
    engine::Sprite* getPreview() const { return preview; }

protected:
    void showEntrance() override;
    void cellTouchBegan(engine::ui::Widget* cell) override;
    void cellMoved() override;
    void cellCancelled() override;
    void cellDropped(engine::ui::Widget* cell) override;

private:
    // The layout's nodes the stages use, bound in init.
    struct Nodes {
        engine::Node* bg = nullptr;
        engine::Node* box = nullptr;
        engine::Node* title = nullptr;
    };

    void showTitle();
    void removePreview();
    void createPreview(int index);
    void refillSlot(engine::ui::Widget* cell);
    void jarLanded(engine::ui::Widget* cell);

    Nodes nodes;
    engine::Sprite* preview = nullptr;
};
