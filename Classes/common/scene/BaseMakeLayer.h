#pragma once

#include "Classes/common/scene/BaseStepLayer.h"
#include "engine/ui/ListView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ListViewMoveComponent;

namespace engine {
class Action;
}

// The base of the making steps where the player chooses one item of a horizontally scrolling list
// by dragging it out onto a target on the stage. The list is filled with one cell per item (a plain
// container tagged with the item's index, holding a button with its picture); every cell carries a
// ListViewMoveComponent that may move only once the list has reported the cell selected, so that a
// sideways swipe scrolls the list instead. After a drop no cell and no list reacts any more.
class BaseMakeLayer : public BaseStepLayer {
public:
    // What the list-driven steps differ in.
    struct StepValues {
        std::string layoutFile;
        // Hidden at set-up, in this order.
        std::vector<std::string> startHidden;
        // The list view's local z-order; none keeps the layout's.
        std::optional<int> listZOrder;
        int itemCount = 0;
        // "%d" is the item's index.
        std::string itemPictureFormat;
        std::string buttonNameFormat;
        float buttonScale = 1.0f;
        // Cell size / button size.
        float cellFactor = 1.0f;
        // None keeps the layout's.
        std::optional<float> itemMargin;
        // Adds pictures to an item's button (and to a preview of it); none: nothing.
        std::function<void(engine::Node*)> decorateItem;
        // The node the cells are dropped on and the prompt points at.
        std::string targetName;
        bool cellsEnabledAtStart = true;
        // Played when a touch goes down on a cell; empty: none.
        std::string selectionSound;
    };

    bool init() override;
    // Particle systems of the layout stay still until the step starts them.
    void onEnter() override;
    // The list is built 0.1 s after the screen has appeared.
    void onEnterTransitionDidFinish() override;
    // Also hides the layout's "down" hint.
    void stopPrompt() override;
    // The list where its layout puts it in the new area, kept clear of the sound switch's corner
    // there (unless it is still coming in).
    void placeForNewArea() override;

    // Slots of a bowl-and-spoon making template that no screen of this game uses.
    virtual engine::Action* getMixAction() { return nullptr; }
    virtual void setMixAction(engine::Action* /*action*/) {}
    virtual void mixEnd() {}
    virtual void startFall() {}
    virtual void fallEnd() {}
    virtual void moveToTarget() {}
    virtual void showSpoon() {}

    // Builds the list, then the step's entrance.
    void showUIOne();
    // A touch going down on a cell grants that cell the drag; a report without a cell is skipped.
    void selectedItemEvent(engine::Ref* sender, engine::ui::ListView::EventType type);

    engine::ui::ListView* getListView() const { return listView; }
    // One per cell, in list order.
    const std::vector<ListViewMoveComponent*>& getCellComponents() const { return cellComponents; }
    // A cell has been dropped on the target.
    bool isDropped() const { return dropped; }

protected:
    explicit BaseMakeLayer(StepValues values);

    // The step's entrance, once the list is built.
    virtual void showEntrance() = 0;
    // A touch starts on a cell.
    virtual void cellTouchBegan(engine::ui::Widget* cell) = 0;
    // The cell lies on the target; the cells and the list are off for good.
    virtual void cellDropped(engine::ui::Widget* cell) = 0;
    // Additions to the common callbacks of a cell that moves or comes back.
    virtual void cellMoved() {}
    virtual void cellCancelled() {}

    // The list scrolls to its right end over 1.0 s and 1.0 s later back over 0.5 s; then `scrolledBack`.
    void runScrollHint(std::function<void()> scrolledBack);
    // Every cell may be dragged, and the prompt glides from the first cell to the target.
    void enableCellsAndPrompt();
    // The centre of the node's content in the space of `space`.
    static engine::Vec2 centreIn(engine::Node* node, engine::Node* space);
    // The hint of the choice: the hand glides from a cell to where cells are dropped.
    HintCoach::Hint cellHint();
    ListViewMoveComponent* hintedCell() const;

    const StepValues stepValues;
    engine::ui::ListView* listView = nullptr;
    // The layout node named by `targetName`.
    engine::Node* target = nullptr;
    std::vector<ListViewMoveComponent*> cellComponents;

    // A list cell for item `index`; null when memory runs out.
    engine::ui::Widget* createCell(int index) const;

private:
    // Where the row of cells would reach into the sound switch's corner, the list begins right of it.
    void keepListClearOfSoundSwitch();
    void addListCompot(engine::ui::Widget* cell);
    void onCellMove(ListViewMoveComponent* component);
    void onCellCancel(ListViewMoveComponent* component);
    void onCellEnd(ListViewMoveComponent* component);
    // Cells still springing back are put into their place now: their return would enable them again.
    void finishReturns(ListViewMoveComponent* dropped);
    // A cell pulled out of the list moves with the list's content: from then on the list stands
    // still, its entrance ended at its place and its hint's scrolling stopped and skipped. The held
    // cell keeps its place on the screen.
    void settleList(engine::Node* heldCell);

    // Where the layout puts the list.
    engine::Vec2 listHome;
    // The list's place and width as the layout file gives them, before any keeping clear.
    engine::Vec2 listLayoutPlace;
    float listLayoutWidth = 0.0f;
    bool listSettled = false;
    int cellHintPlays = 0;
    bool dropped = false;
};
