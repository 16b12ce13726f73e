/*
 * Runs a step in which the player drags one cell from a horizontal list onto a target. After the
 * transition the list is filled, each cell gets a drag component, and the entrance is shown;
 * enabling the cells also starts the finger hint. Pressing a cell grants it the drag, moving it
 * takes the touches away from the list, and then either a cancel gives them back or a drop ends
 * the choice. listSettled and dropped tell later calls that the player has already acted. listHome
 * is the list's resting place, shared by fitting and settling.
 */
#include "Classes/common/scene/BaseMakeLayer.h"

#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/ListViewMoveComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/component/VeskNodeRect.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/MakeStepNodes.h"
#include "Classes/common/scene/NumberedText.h"
#include "Classes/common/systemfunction/SoundSwitch.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kListDelay = 0.1f;
constexpr float kHintOutSeconds = 1.0f;
constexpr float kHintBackSeconds = 0.5f;
constexpr float kPromptGlideSeconds = 0.8f;

} // namespace

BaseMakeLayer::BaseMakeLayer(StepValues values) : stepValues(std::move(values)) {}

bool BaseMakeLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    if (!MakeStepNodes::loadLayout(this, stepValues.layoutFile, stepValues.startHidden))
        return false;
    if (!LayoutNodes::bind(studioLayer, {{"listview", listView}, {stepValues.targetName, target}}))
        return false;
    listView->addEventListener(
        [this](engine::Ref* sender, engine::ui::ListView::EventType type) { selectedItemEvent(sender, type); });
    listView->setVisible(false);
    listView->setScrollBarOpacity(0);
    // listHome may be shifted later to clear the sound switch; listLayoutPlace and listLayoutWidth
    // keep the layout's values, so that a shift can be undone.
    listHome = listView->getPosition();
    listLayoutPlace = listHome;
    listLayoutWidth = listView->getContentSize().width;
    if (stepValues.listZOrder)
        listView->setLocalZOrder(*stepValues.listZOrder);
    return true;
}

void BaseMakeLayer::onEnter()
{
    BaseStepLayer::onEnter();
    for (engine::Node* layoutRoot : studioLayer->getChildren())
        NodeHelper::visitAllNode(layoutRoot, [](engine::Node* node) {
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node)) {
                particles->setPositionType(engine::ParticleSystem::PositionType::Free);
                particles->stopSystem();
            }
        });
}

void BaseMakeLayer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    // The wait is an action of this layer, so it is dropped if the layer's actions are stopped
    // first.
    ActionHelper::delayFunc(kListDelay, this, [this] { showUIOne(); });
}

void BaseMakeLayer::stopPrompt()
{
    BaseStepLayer::stopPrompt();
    if (engine::Node* down = studioLayer->getNodeByName("down"))
        down->setVisible(false);
}

void BaseMakeLayer::showUIOne()
{
    listView->removeAllItems();
    // Emptied together with the list, as these components belong to the cells just removed.
    cellComponents.clear();
    if (stepValues.itemMargin)
        listView->setItemsMargin(*stepValues.itemMargin);
    // A cell that could not be made is skipped, so a row position may differ from the index; the
    // cell's tag keeps the index.
    for (int index = 0; index < stepValues.itemCount; ++index)
        if (engine::ui::Widget* cell = createCell(index))
            listView->pushBackCustomItem(cell);
    keepListClearOfSoundSwitch();
    for (engine::ui::Widget* cell : listView->getItems())
        addListCompot(cell);
    if (!stepValues.cellsEnabledAtStart)
        for (ListViewMoveComponent* component : cellComponents)
            component->setEnabled(false);
    showEntrance();
}

// Measured once the background has its scale for the frame (the list may be its child) and the row
// is laid out.
void BaseMakeLayer::keepListClearOfSoundSwitch()
{
    const engine::Rect corner = SoundSwitch::cornerBox();
    const std::vector<engine::ui::Widget*> cells = listView->getItems();
    // A row that lies wholly above the corner box needs no room made for it.
    const bool rowReachesCorner = std::any_of(cells.begin(), cells.end(), [&corner](engine::ui::Widget* cell) {
        return NodeHelper::getNodeRectInWorld(cell).getMinY() < corner.getMaxY();
    });
    engine::Node* parent = listView->getParent();
    const float clearLeft = parent->convertToNodeSpace({corner.getMaxX(), corner.getMinY()}).x;
    const engine::Rect box = listView->getBoundingBox();
    if (!rowReachesCorner || box.getMinX() >= clearLeft)
        return;
    const float scaleX = listView->getScaleX();
    // The right edge stays. With it at 1000, clearLeft 160 and scale 0.5, 840 units of the parent
    // become a content width of 1680.
    const float width = (box.getMaxX() - clearLeft) / scaleX;
    listView->setContentSize({width, listView->getContentSize().height});
    // Going on with that, an anchor of 0.5 puts the list at 160 + 0.5 x 1680 x 0.5 = 580.
    // settleList returns the list to this new place.
    listHome.x = clearLeft + listView->getAnchorPoint().x * width * scaleX;
    listView->setPosition(listHome);
}

void BaseMakeLayer::placeForNewArea()
{
    // A running action would go on moving the list away from the place set below.
    if (listView->getNumberOfRunningActions() > 0)
        return;
    // Back to the layout's own width and place first; otherwise a list narrowed earlier would stay
    // narrow and be measured from the shifted place.
    listView->setContentSize({listLayoutWidth, listView->getContentSize().height});
    listView->setPosition(listLayoutPlace);
    // A width that is a share of the band's is laid out again for the band's new width.
    engine::LayoutReader::doLayout(listView->getParent());
    listHome = listView->getPosition();
    keepListClearOfSoundSwitch();
}

engine::ui::Widget* BaseMakeLayer::createCell(int index) const
{
    const std::string picture = NumberedText::format(stepValues.itemPictureFormat, index);
    auto* button = engine::ui::Button::create(picture, picture, picture);
    auto* cell = engine::ui::Layout::create();
    if (!button || !cell)
        return nullptr;
    button->setName(NumberedText::format(stepValues.buttonNameFormat, index));
    button->setScale9Enabled(true);
    button->setScale(stepValues.buttonScale);
    if (stepValues.decorateItem)
        stepValues.decorateItem(button);
    // Measured after decorateItem, which may change the size. buttonScale plays no part: a 200 x
    // 160 button with cellFactor 0.6 gives a 120 x 96 cell at any scale.
    const engine::Size buttonSize = button->getContentSize();

    const engine::Size cellSize(buttonSize.width * stepValues.cellFactor, buttonSize.height * stepValues.cellFactor);
    cell->setContentSize(cellSize);
    button->setPosition(cellSize.width * 0.5f, cellSize.height * 0.5f);
    cell->addChild(button);
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setTag(index);
    return cell;
}

void BaseMakeLayer::addListCompot(engine::ui::Widget* cell)
{
    auto* component = static_cast<ListViewMoveComponent*>(ListViewMoveComponent::createObject());
    if (!component)
        return;
    cell->addComponent(component);
    component->setMoveType(ListViewMoveComponentType::MOVE_TO_TARGET);
    // The list below gets the same touches and scrolls, until the cell is pulled out.
    component->setSwallowTouches(false);
    // No drag yet: selectedItemEvent grants it when the list reports that this cell was pressed.
    component->setIsMove(false);
    cellComponents.push_back(component);
    component->setTarget(VeskNodeRect::create(target));
    component->setBrintTop(true);
    hintCoach.glowWhenNear(component);
    onTouchBegan(component, [this, cell] { cellTouchBegan(cell); });
    onTouchMove(component, [this, component] { onCellMove(component); });
    onCancel(component, [this, component] { onCellCancel(component); });
    onDrop(component, [this, component] { onCellEnd(component); });
}

void BaseMakeLayer::selectedItemEvent(engine::Ref* /*sender*/, engine::ui::ListView::EventType type)
{
    if (type != engine::ui::ListView::EventType::SelectionStarted)
        return;
    stopPrompt();
    if (!stepValues.selectionSound.empty())
        SoundPlayer::getInstance()->playEffect(stepValues.selectionSound);
    // A report without a valid index (a touch on the list's margin) has no cell to grant the drag to.
    engine::ui::Widget* item = listView->getItem(listView->getCurSelectedIndex());
    auto* component =
        item ? dynamic_cast<ListViewMoveComponent*>(item->getComponent("ListViewMoveComponent")) : nullptr;
    if (component)
        component->setIsMove(true);
}

void BaseMakeLayer::onCellMove(ListViewMoveComponent* component)
{
    engine::log("ComponentTouchMove");
    stopPrompt();
    // From here the touches belong to the cell: the list is disabled and the component no longer
    // shares them.
    listView->setEnabled(false);
    component->setSwallowTouches(true);
    settleList(component->getOwner());
    cellMoved();
}

void BaseMakeLayer::onCellCancel(ListViewMoveComponent* component)
{
    engine::log("ComponentTouchCancle");
    stopPrompt();
    listView->setEnabled(true);
    component->setSwallowTouches(false);
    hintCoach.restartCount();
    cellCancelled();
}

void BaseMakeLayer::onCellEnd(ListViewMoveComponent* component)
{
    engine::log("ComponentTouchEnd");
    component->setEnabled(false);
    // One drop decides the step, so no second cell may be dragged after it.
    for (ListViewMoveComponent* cellComponent : cellComponents)
        cellComponent->setEnabled(false);
    listView->setEnabled(false);
    // Checked by runScrollHint and enableCellsAndPrompt, which may still come after a drop and
    // would otherwise scroll the list or enable the cells again.
    dropped = true;
    hintCoach.waitForNothing();
    // Before settleList, which may write the dropped cell's position: a return action still
    // running would overwrite it.
    finishReturns(component);
    settleList(component->getOwner());
    if (auto* cell = dynamic_cast<engine::ui::Widget*>(component->getOwner()))
        cellDropped(cell);
}

void BaseMakeLayer::finishReturns(ListViewMoveComponent* droppedComponent)
{
    for (ListViewMoveComponent* component : cellComponents) {
        engine::Node* cell = component->getOwner();
        if (!cell || !cell->getActionByTag(ListViewMoveComponent::backActionTag))
            continue;
        cell->stopActionByTag(ListViewMoveComponent::backActionTag);
        // The dropped cell only loses its return action and stays where it was let go; the others
        // jump straight to their row places.
        if (component == droppedComponent)
            continue;
        cell->setLocalZOrder(component->getOldZorder());
        cell->setPosition(component->getOrnagnalPos());
    }
}

void BaseMakeLayer::settleList(engine::Node* heldCell)
{
    // Set even when nothing has to be stopped, so that runScrollHint will not scroll the list back
    // under the player.
    listSettled = true;
    const bool entering = listView->getNumberOfRunningActions() > 0;
    if (!entering && !listView->isAutoScrolling())
        return;
    // The held cell stays under the finger while its list jumps to its place.
    engine::Node* content = heldCell ? heldCell->getParent() : nullptr;
    // Kept in world space, because the cell's parent moves when the list or its content jumps.
    const engine::Vec2 held = content ? content->convertToWorldSpace(heldCell->getPosition()) : engine::Vec2();
    if (entering) {
        listView->stopAllActions();
        listView->setPosition(listHome);
    }
    // Negative only if the content is wider than the list, which also rules out dividing by zero.
    // 600 minus 1500 is -900, and content at -300 then gives 33.3 percent, the place it is already
    // at, so the jump only ends the glide.
    const float scrollRange = listView->getContentSize().width - listView->getInnerContainerSize().width;
    if (scrollRange < 0.0f && listView->isAutoScrolling())
        listView->scrollToPercentHorizontal(listView->getInnerContainerPosition().x / scrollRange * 100.0f, 0.0f,
                                            false);
    if (content)
        heldCell->setPosition(content->convertToNodeSpace(held));
}

void BaseMakeLayer::runScrollHint(std::function<void()> scrolledBack)
{
    listView->scrollToRight(kHintOutSeconds, true);
    ActionHelper::delayFunc(kHintOutSeconds, this, [this, scrolledBack = std::move(scrolledBack)] {
        if (dropped)
            return;
        // If the list was settled meanwhile it stays where it is, but scrolledBack still runs. It
        // is called as the half-second scroll back starts, not when that ends.
        if (!listSettled)
            listView->scrollToLeft(kHintBackSeconds, true);
        if (scrolledBack)
            scrolledBack();
    });
}

void BaseMakeLayer::enableCellsAndPrompt()
{
    // A cell dropped while the list was still coming in has ended the choice.
    if (dropped)
        return;
    for (ListViewMoveComponent* component : cellComponents)
        component->setEnabled(true);
    // The hint's target reads the first component, so an empty row must not get that far.
    if (!finger || cellComponents.empty() || !finger->getParent())
        return;
    hintCoach.waitFor(cellHint());
}

// The first glide starts on the list's first cell. When it comes back it starts on the cell the list shows
// nearest below the drop area: a cell still in its row takes no sideways movement, so a steep glide is one a
// finger that follows it can pull out whole.
HintCoach::Hint BaseMakeLayer::cellHint()
{
    cellHintPlays = 0;
    HintCoach::Hint hint;
    hint.target = [this] { return Hints::dropArea(cellComponents.front()); };
    hint.object = [this]() -> engine::Node* {
        ListViewMoveComponent* cell = hintedCell();
        return cell ? cell->getOwner() : nullptr;
    };
    hint.show = [this] {
        // The cell is chosen before the count goes up: the first play sees 0 and takes the front
        // cell, later ones take the nearest.
        ListViewMoveComponent* cell = hintedCell();
        ++cellHintPlays;
        engine::Node* space = finger->getParent();
        if (!cell || !space)
            return;
        engine::Node* owner = cell->getOwner();
        const engine::Vec2 end = Hints::keptInside(target->getPosition(), space, Hints::dropArea(cell));
        // The glide repeats for ever, so a former one must be stopped or both would set the
        // finger's position.
        finger->stopAllActions();
        ActionHelper::runMoveHideAction(finger, centreIn(owner, space), end, kPromptGlideSeconds);
    };
    return hint;
}

ListViewMoveComponent* BaseMakeLayer::hintedCell() const
{
    if (cellComponents.empty())
        return nullptr;
    if (cellHintPlays == 0)
        return cellComponents.front();
    const engine::Rect shown = Hints::worldBox(listView);
    const float areaX = Hints::dropArea(cellComponents.front()).getMidX();
    ListViewMoveComponent* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (ListViewMoveComponent* component : cellComponents) {
        engine::Node* cell = component->getOwner();
        const engine::Vec2 centre = cell ? cell->convertToWorldSpace(NodeHelper::contentCentre(cell)) : engine::Vec2();
        // A cell scrolled out of the list's box is no use as a starting point for the finger.
        if (!cell || !shown.containsPoint(centre))
            continue;
        // Only sideways distance counts: with the area at 500 and cells at 200, 450 and 620, the
        // distances are 300, 50 and 120 and the second wins. A tie keeps the earlier cell.
        const float distance = std::abs(centre.x - areaX);
        if (!nearest || distance < nearestDistance) {
            nearest = component;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest : cellComponents.front();
}

engine::Vec2 BaseMakeLayer::centreIn(engine::Node* node, engine::Node* space)
{
    const engine::Size size = node->getContentSize();
    // Going through world space takes in the scale and the parents of both nodes, so the result
    // holds whatever their anchors are.
    return space->convertToNodeSpace(node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
}
