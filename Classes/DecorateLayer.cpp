/*
 * Lets the player dress the finished drink. The layout is bound and mostly hidden in init, showUI
 * brings the parts in after a delay, and from then on a category button opens a list, a choice in
 * it sends a copy flying, and the landing changes the drink or the plate. canPress gates the
 * buttons, openCategory names the list that is open, and listCategory names the one the cells were
 * built for. The choices are kept in FoodData, where -1 means none, and the hint is picked from
 * them.
 */
#include "Classes/DecorateLayer.h"

#include "Classes/DrinkPictures.h"
#include "Classes/FoodData.h"
#include "Classes/GlitterPictures.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/Road.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <cstdio>

DYN_IMPLEMENT_CLASS(DecorateLayer)

namespace {

constexpr float kSlideDuration = 1.1f;
constexpr float kFlyInDuration = 1.25f;
constexpr float kBoardDrop = 110.0f;
constexpr float kBoardLandSeconds = 0.5f;
// A flying copy grows from 0.2 to 0.8 of its size in these 0.5 s and to full size in the 0.2 s
// after them, so the landing step runs 0.7 s after the flight starts.
constexpr float kFlightDuration = 0.5f;
constexpr float kLandingDuration = 0.2f;
constexpr float kCopyStartScale = 0.2f;
constexpr float kCopyFlightScale = 0.8f;
constexpr int kCopyZOrder = 200;
constexpr int kFrontZOrder = 100;
// Added to the plate's y for an extra lying on the plate; the next value serves the extras that
// stand without it.
constexpr float kOnPlateRise = 50.0f;
constexpr float kStandingRise = 80.0f;
constexpr float kLandingSpotFadeSeconds = 0.6f;
constexpr float kLandingSpotBreathSeconds = 0.5f;

const char* const kShadowPicture = "png/6/cup_shadow.png";
const char* const kCupBodyPicture = "png/6/cup1.png";
const char* const kPlainFrontPicture = "png/6/cup0.png";
const char* const kMarkerPicture = "png/dec/icon.png";
const char* const kTrailParticle = "particles/logoParticle.plist";
const char* const kBurstParticle = "particles/decorateParticle.plist";

std::string coffeePicture()
{
    return GlitterPictures::coffee(FoodData::getGlitterIndex());
}

std::string garlandPicture()
{
    return DrinkPictures::garland(FoodData::getGarlandIndex());
}

// Category "cup" and index 3 give "png/6/cup_ui/cup3.png". A text longer than 127 characters would
// be cut by snprintf, not written past the buffer.
std::string listPicture(const std::string& category, int index)
{
    char text[128];
    std::snprintf(text, sizeof text, "png/6/%s_ui/%s%d.png", category.c_str(), category.c_str(), index);
    return text;
}

// Category "extras" gives "png/dec/dec_extras.png", the mark shown on the category's button while
// its list is open.
std::string categoryMarkPicture(const std::string& category)
{
    char text[128];
    std::snprintf(text, sizeof text, "png/dec/dec_%s.png", category.c_str());
    return text;
}

} // namespace

DecorateLayer* DecorateLayer::create()
{
    return engine::createAutoreleased<DecorateLayer>();
}

// Fails when the base, the layout file or the binding of the nodes fails, so the later stages can
// use the bound nodes without testing them. The entrance is not part of it: a delayed call starts
// showUI 2 s later.
bool DecorateLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    slideButtons.clear();
    canPress = false;
    listCategory.clear();
    openCategory.clear();
    categoryList = nullptr;
    selectMark = nullptr;
    cupFront = nullptr;
    plate = nullptr;
    extraSprite = nullptr;

    studioLayer = StudioLayer::create("DecorateLayer.csb");
    if (!studioLayer)
        return false;
    addChild(studioLayer, 1);
    // The hand is looked up apart from the nodes bound below because the screen also opens without
    // it.
    if (engine::Node* hand = studioLayer->getNodeByName("finger")) {
        finger = hand;
        finger->setLocalZOrder(kFingerZOrder);
    }
    if (!LayoutNodes::bind(studioLayer, {{"bg", nodes.bg},
                                         {"cup_coffe", nodes.drink},
                                         {"cup_up", nodes.cupFront},
                                         {"plate", nodes.plate},
                                         {"dec_board", nodes.categoryBoard},
                                         {"cup", nodes.cupCategory},
                                         {"extras", nodes.extrasCategory},
                                         {"icon_board", nodes.listBoard},
                                         {"listview", categoryList},
                                         {"down", nodes.listHint},
                                         {"btn_home", nodes.home},
                                         {"btn_reset", nodes.reset},
                                         {"btn_more", nodes.more},
                                         {"btn_next", nodes.next}}))
        return false;
    // Each of these has its own moment to appear: showUI brings in the drink, the category board
    // and the buttons, showDecBg the list board, and landExtra the plate.
    for (engine::Node* node : {nodes.categoryBoard, nodes.more, nodes.next, nodes.home, nodes.reset, nodes.listBoard,
                               static_cast<engine::Node*>(nodes.drink), static_cast<engine::Node*>(nodes.plate)})
        node->setVisible(false);
    // The layout's own places and scale are noted before any animation changes them; the list
    // board, the more button and the next button are put back to these values later.
    boardHome = nodes.listBoard->getPosition();
    moreScale = nodes.more->getScale();
    nextHome = nodes.next->getPosition();
    // Has to run while the drink is still at its layout place, since the spot is measured from
    // there.
    showLandingSpot(nodes.drink);
    categoryList->addEventListener(
        [this](engine::Ref* sender, engine::ui::ListView::EventType type) { selectedItemEvent(sender, type); });
    categoryList->setScrollBarOpacity(0);
    ActionHelper::delayFunc(kEntranceDelay, this, [this] { showUI(); });
    return true;
}

void DecorateLayer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    // Back from the eating screen the base has put "btn_more" away again, and the entrance that brought
    // it in does not run twice.
    if (!uiShown)
        return;
    nodes.more->setScale(moreScale);
    nodes.more->setVisible(true);
}

// Any name other than "cup" gives the extras button, so an empty name must be sorted out by the
// caller, as moveCategoryMark does.
engine::Node* DecorateLayer::categoryButton(const std::string& category) const
{
    return category == "cup" ? nodes.cupCategory : nodes.extrasCategory;
}

// Starts the entrances side by side: the drink flies in on a curve for 1.25 s, while the board and
// the four buttons slide for 1.1 s. The drink's arrival clears the landing spot, and the board's
// arrival opens the screen for presses.
void DecorateLayer::showUI()
{
    uiShown = true;
    engine::Sprite* drink = nodes.drink;
    engine::Node* board = nodes.categoryBoard;
    cupFront = nodes.cupFront;
    plate = nodes.plate;
    plate->setVisible(false);

    // The shadow goes behind the drink with order -1. Coffee and garland share order 0, so they
    // have to be added in this sequence for the garland to lie on the coffee.
    NodeHelper::addCentred(drink, engine::Sprite::create(kShadowPicture), -1);
    NodeHelper::addCentred(drink, engine::Sprite::create(coffeePicture()), 0);
    NodeHelper::addCentred(drink, engine::Sprite::create(garlandPicture()), 0);
    cupFront->setLocalZOrder(kFrontZOrder);

    SoundPlayer::getInstance()->playEffect("sound/general/ingredients_fly_in.mp3");
    ActionHelper::showBezier(
        drink, drink->getPosition(), ActionHelper::SHOW_FROM_LEFT, [this] { hideLandingSpot(); }, kFlyInDuration);
    drink->setVisible(true);
    board->setVisible(true);
    ActionHelper::showBackInOut(
        board, board->getPosition(), ActionHelper::SHOW_FROM_RIGHT,
        [this] {
            // Until the board has arrived touchEnd drops every press, because init left this
            // false.
            canPress = true;
            waitForNextChoice();
        },
        kSlideDuration);

    const std::pair<engine::Node*, ActionHelper::ShowDirection> buttons[] = {
        {nodes.home, ActionHelper::SHOW_FROM_LEFT},
        {nodes.next, ActionHelper::SHOW_FROM_RIGHT},
        {nodes.more, ActionHelper::SHOW_FROM_RIGHT},
        {nodes.reset, ActionHelper::SHOW_FROM_LEFT},
    };
    for (const auto& [button, direction] : buttons) {
        button->setVisible(true);
        const engine::Vec2 place = button->getPosition();
        // All four arrivals call pulseNextButton, which can be repeated because it stops the
        // earlier pulse before starting a new one.
        ActionHelper::showBackInOut(
            button, place, direction, [this] { pulseNextButton(); }, kSlideDuration);
    }
}

// Places a breathing shadow as a sibling of the drink, not as its child: the drink is hidden at
// this time and would hide a child with it. Without a parent or a picture there is simply no spot,
// and hideLandingSpot accepts that.
void DecorateLayer::showLandingSpot(engine::Node* drink)
{
    if (!drink || !drink->getParent())
        return;
    landingSpot = engine::Sprite::create(kShadowPicture);
    if (!landingSpot)
        return;
    engine::Node* parent = drink->getParent();
    // The drink's centre goes through world space into the parent's space, so the spot is right
    // whatever anchor point and scale the drink has.
    landingSpot->setPosition(parent->convertToNodeSpace(drink->convertToWorldSpace(NodeHelper::contentCentre(drink))));
    landingSpot->setScale(drink->getScale());
    landingSpot->setOpacity(0);
    // One order below the drink, so that the arriving cup covers it.
    parent->addChild(landingSpot, drink->getLocalZOrder() - 1);
    NodeHelper::addCentred(landingSpot, engine::ParticleSystem::create(kTrailParticle), 0);
    // The breathing is relative to the drink's scale: at 1.0 the spot swings between 1.08 and
    // 0.92, half a second each way.
    const float scale = drink->getScale();
    landingSpot->runAction(engine::FadeIn::create(kLandingSpotFadeSeconds));
    landingSpot->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kLandingSpotBreathSeconds, scale * 1.08f),
                                 engine::ScaleTo::create(kLandingSpotBreathSeconds, scale * 0.92f))));
}

// Fades the spot out in 0.2 s, a third of the fade-in time, and lets it remove itself. The pointer
// is cleared at once, so a second call does nothing and nobody uses the sprite after its removal.
void DecorateLayer::hideLandingSpot()
{
    if (!landingSpot)
        return;
    // The endless breathing and a fade-in that may still be running have to stop before the
    // fade-out begins.
    landingSpot->stopAllActions();
    landingSpot->runAction(
        engine::Sequence::create(engine::FadeOut::create(kLandingSpotFadeSeconds / 3), engine::RemoveSelf::create()));
    landingSpot = nullptr;
}

// Starts the next button's endless pulse anew from scale 0.7, swinging between 0.8 and 0.6 with
// 0.8 s for each half. Stopping the old actions first keeps two pulses from pulling at the same
// scale.
void DecorateLayer::pulseNextButton()
{
    engine::Node* next = nodes.next;
    next->stopAllActions();
    // Another button's arrival may stop the next button's own slide a frame short of its place.
    next->setPosition(nextHome);
    next->setVisible(true);
    next->setScale(0.7f);
    // With the anchor in the middle the button swells evenly to all sides.
    next->setAnchorPoint({0.5f, 0.5f});
    next->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.8f, 0.8f), engine::ScaleTo::create(0.8f, 0.6f))));
}

// Chooses the hint's target from the record of choices and the open list. With the cup list open
// and no cup chosen it is a cell; once a cup is recorded, openListChosen is true and the hint
// moves on to the extras button although the cup list is still open.
void DecorateLayer::waitForNextChoice()
{
    const bool cupChosen = FoodData::getCupIndex() != -1;
    const bool extraChosen = FoodData::getExtrasIndex() != -1;
    // With no list open this holds the extras choice, which has no effect because the first test
    // below asks for an open list.
    const bool openListChosen = openCategory == "cup" ? cupChosen : extraChosen;
    engine::Node* spot = nullptr;
    if (!openCategory.empty() && !openListChosen)
        spot = shownCell();
    else if (!cupChosen)
        spot = nodes.cupCategory;
    else if (!extraChosen)
        spot = nodes.extrasCategory;
    // Covers both the finished state and an open list with no cell in view.
    if (!spot)
        spot = nodes.next;
    hintCoach.waitFor(Hints::tap(*this, spot), spot != nodes.next);
}

// Compares each cell's centre with the list's box in world space, so a cell scrolled more than
// half out of view does not count. The first match in list order wins; an empty list gives null,
// which waitForNextChoice replaces by the next button.
engine::Node* DecorateLayer::shownCell() const
{
    const engine::Rect shown = Hints::worldBox(categoryList);
    for (engine::ui::Widget* cell : categoryList->getItems())
        if (shown.containsPoint(cell->convertToWorldSpace(NodeHelper::contentCentre(cell))))
            return cell;
    return nullptr;
}

// Sorts a press by the widget's name. An accepted press locks the buttons, and a timer unlocks
// them after 2 s for the paths that do not do so themselves; branches that are finished at once
// unlock them earlier.
void DecorateLayer::touchEnd(engine::ui::Widget* widget)
{
    if (!canPress)
        return;
    canPress = false;
    ActionHelper::delayFunc(kPressUnlockDelay, this, [this] { canPress = true; });
    const std::string name = widget->getName();
    engine::log("DecorateLayer::touchEnd %s", name.c_str());

    if (name == "btn_next") {
        // The layout is marked as changing before the road is taken, and the mark is withdrawn
        // when the road refuses to leave.
        studioLayer->setIsChange(true);
        canPress = true;
        pulseNextButton();
        if (!Road::leave(this, name))
            studioLayer->setIsChange(false);
    } else if (name == "btn_reset") {
        MyDialog* dialog = MyDialog::create("Are you sure you want to reset?", MyDialog::twoBtnPath);
        engine::Scene* scene = getScene();
        // With no dialog there will be no answer to unlock the buttons, so it is done here.
        if (!dialog || !scene) {
            canPress = true;
            return;
        }
        dialog->callback = [this](MyDialog*, int result) {
            // Result 0 confirms. resetDecoration unlocks the buttons itself, so only the refusal
            // has to do it here.
            if (result == 0)
                resetDecoration();
            else
                canPress = true;
        };
        scene->addChild(dialog, MyDialog::kZOrder);
    } else if (name == "cup" || name == "extras") {
        // A press on the category that is already open closes it. openCategory is emptied before
        // the hint is chosen, because waitForNextChoice would otherwise still look for a cell in
        // the hidden list.
        if (name == openCategory) {
            moveCategoryMark(openCategory, "");
            hideDecBg();
            openCategory.clear();
            canPress = true;
            waitForNextChoice();
            return;
        }
        // At the first opening openCategory is still empty, so no old mark is taken away.
        moveCategoryMark(openCategory, name);
        openCategory = name;
        canPress = true;
        showDecBg(name);
        // The hand points at a cell once the list's board has landed.
        ActionHelper::delayFunc(kBoardLandSeconds, this, [this] { waitForNextChoice(); });
    }
}

// An empty name stands for no category: from "cup" to "extras" the mark changes buttons, from
// "cup" to an empty name it only disappears. The mark is found again by its tag alone, so each new
// one needs the tag.
void DecorateLayer::moveCategoryMark(const std::string& from, const std::string& to)
{
    if (!from.empty())
        categoryButton(from)->removeChildByTag(kMarkTag);
    if (to.empty())
        return;
    engine::Node* button = categoryButton(to);
    engine::Sprite* mark = engine::Sprite::create(categoryMarkPicture(to));
    if (NodeHelper::addCentred(button, mark, 0))
        mark->setTag(kMarkTag);
}

// Fills the list anew for the category with the pictures 0 to 17, then lets the board spring up to
// its home from 110 points below it in 0.5 s.
void DecorateLayer::showDecBg(const std::string& category)
{
    listCategory = category;
    engine::Node* board = nodes.listBoard;
    board->setVisible(true);
    board->setPositionY(boardHome.y - kBoardDrop);
    categoryList->removeAllItems();
    // The marker sat on one of the cells just removed, so the pointer must not be used again.
    selectMark = nullptr;
    for (int i = 0; i < kListSize; ++i) {
        const std::string picture = listPicture(category, i);
        engine::ui::Button* button = engine::ui::Button::create(picture, picture, picture);
        engine::ui::Layout* cell = engine::ui::Layout::create();
        if (!button || !cell)
            continue;
        // Gives names such as "extras7". The cells are added in picture order because a choice
        // comes back as a position in the list and is used as the picture's number.
        button->setName(category + std::to_string(i));
        button->setScale9Enabled(true);
        cell->setContentSize(button->getContentSize());
        NodeHelper::addCentred(cell, button, 0);
        categoryList->pushBackCustomItem(cell);
    }
    // A quick change of category can find the board still springing; the old move is stopped so
    // that only one acts on its position.
    board->stopAllActions();
    board->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(kBoardLandSeconds, boardHome), 1.0f));
}

// Hides the board without an animation and leaves it at the low position from which the next
// opening starts. The cells stay until showDecBg replaces them.
void DecorateLayer::hideDecBg()
{
    nodes.listBoard->setVisible(false);
    nodes.listBoard->setPositionY(boardHome.y - kBoardDrop);
}

// The list reports more than one kind of event for a tap; only the end of a selection is taken, so
// one tap makes one choice.
void DecorateLayer::selectedItemEvent(engine::Ref* sender, engine::ui::ListView::EventType type)
{
    if (type != engine::ui::ListView::EventType::SelectionEnded)
        return;
    auto* list = dynamic_cast<engine::ui::ListView*>(sender);
    if (!list)
        return;
    SoundPlayer::getInstance()->playEffect("sound/other/category_selection_1.mp3");
    clickItemEvent(list, list->getCurSelectedIndex());
}

// Moves the marker to the chosen cell and sends a copy on its way. The kind of copy follows
// listCategory, since that is the list the cells belong to. When the list has no item for the
// index nothing changes.
void DecorateLayer::clickItemEvent(engine::ui::ListView* list, int index)
{
    engine::ui::Widget* item = list ? list->getItem(index) : nullptr;
    if (!item)
        return;
    // There is at most one marker: the old one goes first, and the pointer is set again only when
    // the new one was really attached.
    if (selectMark)
        selectMark->removeFromParent();
    selectMark = nullptr;
    SoundPlayer::getInstance()->playEffect("sound/general/select.mp3");
    engine::Sprite* mark = engine::Sprite::create(kMarkerPicture);
    if (NodeHelper::addCentred(item, mark, -1))
        selectMark = mark;

    if (listCategory == "cup")
        flyCup(item, index);
    else if (listCategory == "extras")
        flyExtra(item, index);
    nodes.next->setVisible(true);
}

engine::Vec2 DecorateLayer::flightStart(engine::ui::Widget* item) const
{
    return studioLayer->convertToNodeSpace(item->convertToWorldSpace(NodeHelper::contentCentre(item)));
}

// Records the cup at once but changes the drink on the table only when the copy lands. The copy is
// a whole small drink, so it looks like the finished cup while it flies.
void DecorateLayer::flyCup(engine::ui::Widget* item, int index)
{
    FoodData::setCupIndex(index);
    engine::Node* drink = nodes.drink;
    engine::Sprite* copy = engine::Sprite::create(DrinkPictures::cupFront(index));
    if (!copy)
        return;
    copy->setPosition(flightStart(item));
    copy->setScale(kCopyStartScale);
    // The copy's own picture is the cup front. The orders -3, -2 and -1 put body, coffee and
    // garland behind it, from back to front.
    NodeHelper::addCentred(copy, engine::Sprite::create(kCupBodyPicture), -3);
    NodeHelper::addCentred(copy, engine::Sprite::create(coffeePicture()), -2);
    NodeHelper::addCentred(copy, engine::Sprite::create(garlandPicture()), -1);
    NodeHelper::addCentred(copy, engine::ParticleSystem::create(kTrailParticle), 0);

    // The aim is the middle of the drink, turned from world space into the space of the drink's
    // parent.
    const engine::Vec2 world = drink->convertToWorldSpace(NodeHelper::contentCentre(drink));
    const engine::Vec2 target = drink->getParent() ? drink->getParent()->convertToNodeSpace(world) : world;
    // The index is captured by value because this runs after flyCup has returned.
    auto land = [this, index] {
        SoundPlayer::getInstance()->playEffect("sound/done.mp3");
        // The front changes while the full-size copy still lies over it; the copy removes itself
        // right after this step, so the swap does not show.
        nodes.cupFront->setTexture(DrinkPictures::cupFront(index));
        NodeHelper::addCentred(cupFront, engine::ParticleSystem::create(kBurstParticle), 0);
        canPress = true;
        waitForNextChoice();
    };
    copy->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlightDuration, target),
                              engine::ScaleTo::create(kFlightDuration, kCopyFlightScale)),
        engine::ScaleTo::create(kLandingDuration, 1.0f), engine::CallFunc::create(land), engine::RemoveSelf::create()));
    nodes.bg->addChild(copy, kCopyZOrder);
}

// The numbers are picture indices of the extras. The eating screen has an equal list in
// EatLayer.cpp, and the two have to be changed together.
bool DecorateLayer::standsWithoutPlate(int extrasIndex)
{
    return extrasIndex == 1 || extrasIndex == 4 || extrasIndex == 13 || extrasIndex == 15;
}

// Works like flyCup for the side item: the choice is recorded first, the copy flies, and landExtra
// puts the lasting picture in its place.
void DecorateLayer::flyExtra(engine::ui::Widget* item, int index)
{
    FoodData::setExtrasIndex(index);
    engine::Sprite* copy = engine::Sprite::create(DrinkPictures::extra(index));
    if (!copy)
        return;
    copy->setPosition(flightStart(item));
    NodeHelper::addCentred(copy, engine::ParticleSystem::create(kTrailParticle), 0);
    copy->setScale(kCopyStartScale);
    // With the plate at y 300, extra 1 is aimed at 380 and extra 2 at 350, the same heights
    // landExtra uses, so the picture does not jump on landing.
    const float rise = standsWithoutPlate(index) ? kStandingRise : kOnPlateRise;
    const engine::Vec2 target = plate->getPosition() + engine::Vec2{0.0f, rise};
    copy->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlightDuration, target),
                              engine::ScaleTo::create(kFlightDuration, kCopyFlightScale)),
        engine::ScaleTo::create(kLandingDuration, 1.0f), engine::CallFunc::create([this, index] { landExtra(index); }),
        engine::RemoveSelf::create()));
    nodes.bg->addChild(copy, kCopyZOrder);
}

// Replaces the copy by a lasting sprite. The plate is shown first and hidden again for an extra
// that stands alone, so it comes out right whichever kind was chosen before.
void DecorateLayer::landExtra(int index)
{
    SoundPlayer::getInstance()->playEffect("sound/done.mp3");
    plate->setVisible(true);
    // The earlier extra has to leave the table before its pointer is overwritten, or it would stay
    // there beside the new one.
    if (extraSprite)
        extraSprite->removeFromParent();
    extraSprite = engine::Sprite::create(DrinkPictures::extra(index));
    if (extraSprite) {
        nodes.bg->addChild(extraSprite);
        extraSprite->setPosition(plate->getPosition() + engine::Vec2{0.0f, kOnPlateRise});
        NodeHelper::addCentred(extraSprite, engine::ParticleSystem::create(kBurstParticle), 0);
        if (standsWithoutPlate(index)) {
            // Hiding the plate does not move it, so its position still serves as the base for the
            // extra.
            plate->setVisible(false);
            extraSprite->setPosition(plate->getPosition() + engine::Vec2{0.0f, kStandingRise});
        }
    }
    canPress = true;
    waitForNextChoice();
}

// Takes the screen back to the undecorated drink with no list open. Both choices return to -1 and
// openCategory is emptied before the hint is chosen, so the hand points at the cup category again.
void DecorateLayer::resetDecoration()
{
    SoundPlayer::getInstance()->playEffect("sound/reset.mp3");
    plate->setVisible(false);
    if (extraSprite)
        extraSprite->removeFromParent();
    extraSprite = nullptr;
    nodes.cupFront->setTexture(kPlainFrontPicture);
    FoodData::setExtrasIndex(-1);
    FoodData::setCupIndex(-1);
    canPress = true;
    moveCategoryMark(listCategory, "");
    hideDecBg();
    openCategory.clear();
    waitForNextChoice();
}

// Extends the base's stop to the list's own "down" hint, which has its own node and actions.
void DecorateLayer::stopPrompt()
{
    BaseStepLayer::stopPrompt();
    nodes.listHint->stopAllActions();
    nodes.listHint->setVisible(false);
}
