#include "Classes/LoadingLayer.h"

#include "Classes/BobMotion.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/Road.h"
#include "Classes/common/systemfunction/AdvertisingBridge.h"
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kGroupStagger = 1.2f;
// Only the last piece of a group lands with a sound and bobs.
constexpr int kLastPiece = LoadingLayer::kPiecesPerGroup - 1;

} // namespace

LoadingLayer* LoadingLayer::create()
{
    return engine::createAutoreleased<LoadingLayer>();
}

bool LoadingLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    studioLayer = StudioLayer::create(kLayout);
    if (!studioLayer)
        return false;
    addChild(studioLayer);
    std::vector<LayoutNodes::Slot> slots{
        {"optionlayer", nodes.options}, {"tent", nodes.tent}, {"girl", nodes.girl}, {"logo", nodes.logo}};
    nodes.foods.resize(foodNames.size());
    for (size_t group = 0; group < foodNames.size(); ++group)
        for (int piece = 0; piece < kPiecesPerGroup; ++piece)
            slots.emplace_back(foodNames[group] + std::to_string(piece), nodes.foods[group][piece]);
    if (!LayoutNodes::bind(studioLayer, slots))
        return false;
    for (engine::Node* child : nodes.options->getChildren())
        child->setVisible(false);
    engine::Node* tent = nodes.tent;
    tent->setScale(1.0f, 0.0f);
    tent->setVisible(true);
    tent->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
                                             engine::CallFunc::create([this] { showGirl(); })));
    // An action of this layer: the count starts when the screen starts running.
    ActionHelper::delayFunc(kHandOverDelay, this, [this] { enCallBack(); });
    return true;
}

void LoadingLayer::showGirl()
{
    SoundPlayer::getInstance()->playEffect("sound/general/ingredients_fly_in.mp3");
    engine::Node* girl = nodes.girl;
    girl->setVisible(true);
    const engine::Vec2 place = girl->getPosition();
    girl->setPosition(place + engine::Vec2(200, 60));
    girl->setScale(0.4f);
    girl->runAction(engine::Spawn::create(
        engine::JumpTo::create(0.8f, place, 200, 1),
        engine::Sequence::create(engine::ScaleTo::create(0.8f, 1.0f), ActionHelper::getScaleBtnAction(),
                                 engine::CallFunc::create([this] { showFood(""); }))));
}

void LoadingLayer::showFood(const std::string&)
{
    for (size_t group = 0; group < nodes.foods.size(); ++group)
        ActionHelper::delayFunc(float(group) * kGroupStagger, this,
                                [this, group] { showFoodGroup(nodes.foods[group]); });
    nodes.logo->setVisible(true);
    nodes.logo->setOpacity(0);
    nodes.logo->runAction(engine::FadeIn::create(0.5f));
}

void LoadingLayer::showFoodGroup(const std::array<engine::Node*, kPiecesPerGroup>& pieces)
{
    for (int piece = 0; piece < kPiecesPerGroup; ++piece) {
        engine::Node* food = pieces[piece];
        food->setVisible(true);
        food->setScale(0.0f);
        std::vector<engine::FiniteTimeAction*> steps{
            engine::DelayTime::create(float(piece) * 0.4f),
            engine::ScaleTo::create(0.35f + float(piece) * 0.15f, 1.0f),
        };
        if (piece == kLastPiece)
            steps.push_back(engine::CallFunc::create(
                [] { SoundPlayer::getInstance()->playEffect("sound/general/loading_3.mp3"); }));
        for (auto [seconds, scaleX, scaleY] :
             {std::tuple{0.104f, 1.0f, 0.9f}, std::tuple{0.088f, 0.92f, 1.0f}, std::tuple{0.08f, 1.0f, 0.96f},
              std::tuple{0.072f, 0.98f, 1.0f}, std::tuple{0.064f, 1.0f, 0.99f}, std::tuple{0.056f, 0.99f, 1.0f}})
            steps.push_back(engine::ScaleTo::create(seconds, scaleX, scaleY));
        if (piece == kLastPiece)
            steps.push_back(engine::CallFunc::create(
                [food] { food->runAction(engine::RepeatForever::create(BobMotion::create())); }));
        food->runAction(engine::Sequence::create(steps));
    }
}

void LoadingLayer::enCallBack()
{
    // Every later screen reads files the browser may still be bringing: the hand-over waits for them,
    // holding this screen meanwhile.
    engine::FileUtils::getInstance()->whenResourcesArrived([self = engine::RefPtr<LoadingLayer>(this)] {
        if (self->isRunning())
            self->handOver();
    });
}

void LoadingLayer::handOver()
{
    Road::leave(this, "hand-over");
    installGlobalHandlers();
}

void LoadingLayer::installGlobalHandlers()
{
    // The bridge is a plain value: a copy serves every later screen.
    insertBtnClick("btn_more", [bridge = SystemFunction()](engine::ui::Widget*) mutable { bridge.showMoreGame(); });
    insertBtnClick("btn_home", [](engine::ui::Widget*) { askStartOver(); });
    keyBack = [] {
        askStartOver();
        return true;
    };
}

void LoadingLayer::askStartOver()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    MyDialog* dialog = running ? MyDialog::create(kStartOverQuestion, MyDialog::twoBtnPath) : nullptr;
    if (!dialog)
        return;
    dialog->callback = [](MyDialog*, int result) {
        if (result != 0)
            return;
        AdvertisingBridge* adverts = AdvertisingBridge::getInstance();
        adverts->setCompletionStep([] {
            AdvertisingBridge::getInstance()->clearCompletionStep();
            Road::take(Road::kAnyScreen, "start over");
        });
        if (!adverts->isFullScreenAdShowing())
            adverts->showInterlude(engine::Director::getInstance()->getRunningScene());
    };
    running->addChild(dialog);
}
