#include "Classes/MakeStep2Layer.h"

#include "Classes/FoodData.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/component/ListViewMoveComponent.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/NumberedText.h"
#include "Classes/common/scene/Road.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

DYN_IMPLEMENT_CLASS(MakeStep2Layer)

namespace {

constexpr int kJarCount = 15;
constexpr int kListZOrder = 100;
constexpr float kPreviewScale = 0.7f;
constexpr uint8_t kPreviewOpacity = 100;
constexpr float kLandSeconds = 0.5f;
constexpr float kLeaveDelay = 2.0f;
constexpr const char* kJarFormat = "png/2/box_glitter%d.png";

// The glitter box around a jar picture, each piece centred on it.
void addBoxPieces(engine::Node* jar)
{
    const engine::Size size = jar->getContentSize();
    // The negative z orders put the back and the shadow behind the jar's own picture, the shadow
    // furthest back at -2, while the front at 0 is drawn over it.
    for (auto [picture, zOrder] :
         {std::pair{"png/2/box1.png", -1}, std::pair{"png/2/box0.png", 0}, std::pair{"png/2/box_shadow.png", -2}})
        if (engine::Sprite* piece = engine::Sprite::create(picture)) {
            piece->setPosition(size.width * 0.5f, size.height * 0.5f);
            jar->addChild(piece, zOrder);
        }
}

BaseMakeLayer::StepValues glitterValues()
{
    BaseMakeLayer::StepValues values;
    values.layoutFile = "MakeStep2Layer.csb";
    values.startHidden = {"box", "choose_glitter"};
    values.listZOrder = kListZOrder;
    values.itemCount = kJarCount;
    values.itemPictureFormat = kJarFormat;
    values.buttonNameFormat = "glitter%d";
    values.buttonScale = 0.5f;
    values.cellFactor = 0.5f;
    values.itemMargin = 0.0f;
    values.decorateItem = addBoxPieces;
    values.targetName = "box";
    // The jars stay locked until enableCellsAndPrompt runs at the end of the entrance, so none can
    // be dragged while the list is still moving.
    values.cellsEnabledAtStart = false;
    values.selectionSound = "sound/other/category_selection_1.mp3";
    return values;
}

} // namespace

MakeStep2Layer::MakeStep2Layer() : BaseMakeLayer(glitterValues()) {}

bool MakeStep2Layer::init()
{
    return BaseMakeLayer::init() &&
           LayoutNodes::bind(studioLayer, {{"bg", nodes.bg}, {"box", nodes.box}, {"choose_glitter", nodes.title}});
}

void MakeStep2Layer::showEntrance()
{
    listView->setVisible(true);
    ActionHelper::showBackInOut(
        listView, listView->getPosition(), ActionHelper::SHOW_FROM_RIGHT,
        [this] { runScrollHint([this] { showTitle(); }); }, 1.1f);
}

void MakeStep2Layer::showTitle()
{
    engine::Node* title = nodes.title;
    title->setVisible(true);
    SoundPlayer::getInstance()->playEffect("sound/general/ingredients_fly_in.mp3");
    ActionHelper::showBouce(
        title, title->getPosition(), ActionHelper::SHOW_FROM_TOP, [this] { enableCellsAndPrompt(); }, 1.0f);
}

void MakeStep2Layer::cellTouchBegan(engine::ui::Widget* cell)
{
    stopPrompt();
    // The title leaves at the first touch on a jar and does not come back.
    nodes.title->runAction(engine::EaseElasticIn::create(engine::MoveBy::create(1.0f, {0.0f, 1000.0f}), 1.0f));
    removePreview();
    createPreview(cell->getTag());
}

void MakeStep2Layer::createPreview(int index)
{
    engine::Sprite* jar = engine::Sprite::create(NumberedText::format(kJarFormat, index));
    if (!jar)
        return;
    jar->setPosition(nodes.box->getPosition());
    jar->setScale(kPreviewScale);
    nodes.bg->addChild(jar);
    jar->setOpacity(kPreviewOpacity);
    jar->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::JumpBy::create(0.5f, {0.0f, 0.0f}, 15.0f, 2), engine::DelayTime::create(2.0f))));
    addBoxPieces(jar);
    // Shown once the jar is really pulled out.
    jar->setVisible(false);
    preview = jar;
}

void MakeStep2Layer::removePreview()
{
    if (!preview)
        return;
    preview->removeFromParent();
    preview = nullptr;
}

void MakeStep2Layer::cellMoved()
{
    if (preview)
        preview->setVisible(true);
}

void MakeStep2Layer::cellCancelled()
{
    removePreview();
}

void MakeStep2Layer::cellDropped(engine::ui::Widget* cell)
{
    refillSlot(cell);
    const engine::Vec2 landing = cell->getParent() ? centreIn(nodes.box, cell->getParent()) : cell->getPosition();
    cell->runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(kLandSeconds, landing),
                                                                   engine::ScaleTo::create(kLandSeconds, 2.0f)),
                                             engine::CallFunc::create([this, cell] { jarLanded(cell); })));
    const int glitter = cell->getTag();
    ActionHelper::delayFunc(kLeaveDelay, this, [this, glitter] {
        FoodData::setGlitterIndex(glitter);
        Road::leave(this, "glitter dropped");
    });
}

void MakeStep2Layer::refillSlot(engine::ui::Widget* cell)
{
    // The jar taken out would leave a hole in the row until the screen changes: a copy that takes no
    // touches grows back in its place.
    auto* drag = dynamic_cast<ListViewMoveComponent*>(cell->getComponent("ListViewMoveComponent"));
    engine::Node* row = cell->getParent();
    engine::ui::Widget* copy = drag && row ? createCell(cell->getTag()) : nullptr;
    if (!copy)
        return;
    copy->setTag(-1);
    copy->enumerateDescendants([](engine::Node* piece) {
        piece->setName("");
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(piece))
            widget->setTouchEnabled(false);
        return false;
    });
    copy->setTouchEnabled(false);
    copy->setPosition(drag->getOrnagnalPos());
    copy->setScale(0.0f);
    row->addChild(copy, drag->getOldZorder());
    copy->runAction(engine::Sequence::create(engine::DelayTime::create(kLandSeconds),
                                             engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f))));
}

void MakeStep2Layer::jarLanded(engine::ui::Widget* cell)
{
    removePreview();
    if (engine::ParticleSystem* sparkles = engine::ParticleSystem::create("particles/decorateParticle.plist")) {
        const engine::Size size = cell->getContentSize();
        sparkles->setPosition(size.width * 0.5f, size.height * 0.5f);
        cell->addChild(sparkles);
    }
    SoundPlayer::getInstance()->playEffect("sound/done.mp3");
}
