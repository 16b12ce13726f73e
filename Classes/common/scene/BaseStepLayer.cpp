#include "Classes/common/scene/BaseStepLayer.h"

#include "Classes/common/base/KeyBackEvent.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/DialogCoach.h"
#include "Classes/common/scene/TapAnswer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/RuntimeState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <vector>

std::unordered_map<std::string, BaseStepLayer::ButtonHandler> BaseStepLayer::clickBtns;
std::function<bool()> BaseStepLayer::keyBack;
const engine::RuntimeState clickBtnsState(BaseStepLayer::clickBtns);
const engine::RuntimeState keyBackState(BaseStepLayer::keyBack);

namespace {

constexpr int kFallbackFingerZOrder = 300;
constexpr float kSlideDuration = 1.1f;
constexpr float kSlideStagger = 0.15f;
constexpr float kHDFrameSide = 2048.0f;

// The picture file a sprite or image view shows, or empty.
std::string pictureFileOf(engine::Node* node)
{
    engine::Texture2D* texture = nullptr;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        texture = sprite->getTexture();
    else if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        if (engine::SpriteFrame* frame = image->getVirtualRenderer()->getSpriteFrame())
            texture = frame->getTexture();
    return texture ? engine::TextureCache::getInstance()->getKeyForTexture(texture) : std::string();
}

// Leaves a sprite's or image view's picture out, keeping the node's size: the renderer draws nothing
// of it, and its picture, held by nothing else, is released without ever being uploaded.
void leaveOutPicture(engine::Node* node)
{
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
        image->getVirtualRenderer()->setSpriteFrame(nullptr);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        // A transparent texel in its place: the sprite keeps its rectangle, and the renderer skips a
        // wholly transparent texture.
        const uint8_t transparent[4] = {0, 0, 0, 0};
        sprite->setTexture(engine::Texture2D::createWithRGBA(transparent, 1, 1));
    }
}

// "dir/bg.png" with "_h" gives "dir/bg_h.png"; empty when the file name has no extension.
std::string withSuffix(const std::string& path, const std::string& suffix)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "dir.v2/bg" has its dot at 3 and its slash
    // at 6, so it counts as having no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(0, dot) + suffix + path.substr(dot);
}

} // namespace

void BaseStepLayer::insertBtnClick(const std::string& name, ButtonHandler handler)
{
    if (handler)
        clickBtns[name] = std::move(handler);
}

BaseStepLayer::~BaseStepLayer()
{
    for (int* loop : {&loopSoundId, &pourSoundId})
        if (*loop != -1) {
            SoundPlayer::getInstance()->stopEffectLoop(*loop);
            *loop = -1;
        }
}

bool BaseStepLayer::init()
{
    if (!engine::Layer::init())
        return false;
    laidOutFor = engine::Director::getInstance()->getVisibleSize();
    hintCoach.install();
    // A dialog over the screen coaches the child while the screen's own hint waits.
    auto* dialogs = engine::EventListenerCustom::create(MyDialog::kAnswerableEvent, [](engine::EventCustom* event) {
        if (auto* dialog = static_cast<MyDialog*>(event->getUserData()))
            DialogCoach::attach(*dialog);
    });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(dialogs, this);
    finger = studioLayer ? studioLayer->getNodeByName("finger") : nullptr;
    if (!finger) {
        if (engine::Sprite* hand = engine::Sprite::create("hand.png")) {
            hand->setVisible(false);
            addChild(hand, kFallbackFingerZOrder);
            finger = hand;
        }
    }
    TapAnswer::listenOn(this);
    return true;
}

void BaseStepLayer::onEnter()
{
    engine::Layer::onEnter();
    changeHDPic("bg", "_h");
    // The screens whose background is a picture of its own under "bg".
    changeHDPic("bg_picture", "_h");
    engine::log("BaseStepLayer::onEnter()");
    if (!studioLayer)
        return;
    for (engine::Node* layoutRoot : studioLayer->getChildren())
        NodeHelper::visitAllNode(layoutRoot,
                                 [](engine::Node* node) { engine::log("===:%s", node->getName().c_str()); });
    fitBackground();
    for (const std::string& name : slideButtons)
        if (engine::Node* button = studioLayer->getNodeByName(name))
            button->setVisible(false);
    if (laidOutFor != engine::Director::getInstance()->getVisibleSize())
        fitToVisibleArea(getScene() ? static_cast<engine::Node*>(getScene()) : this);
}

void BaseStepLayer::fitToVisibleArea(engine::Node* root)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    std::vector<BaseStepLayer*> screens;
    NodeHelper::visitAllNode(root, [&screens](engine::Node* node) {
        if (auto* layout = dynamic_cast<StudioLayer*>(node))
            layout->fitToVisibleAreaAgain();
        else if (auto* screen = dynamic_cast<BaseStepLayer*>(node))
            screens.push_back(screen);
    });
    // Once every layout is laid out: a background that follows the area has its new size to cover,
    // and a screen places its own nodes on laid-out ones.
    for (BaseStepLayer* screen : screens) {
        screen->fitBackground();
        screen->laidOutFor = visible;
        screen->placeForNewArea();
    }
}

void BaseStepLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    NodeHelper::visitAllNode(engine::Director::getInstance()->getRunningScene(), [](engine::Node* node) {
        if (node->getName() == "btn_more") {
            node->setScale(0.0f);
            node->setVisible(false);
        }
    });
    engine::log("BaseStepLayer::onEnterTransitionDidFinish()");
    // The handler lives and pauses with this layer, so a screen entered again (after the screen pushed
    // over it is popped) keeps the one it has.
    if (!backKeyRegistered) {
        KeyBackEvent::getInstance()->addBackEvent([this] { return onBack(); }, this);
        backKeyRegistered = true;
    }
    if (!studioLayer)
        return;
    // A callback that is already set wins, and presses then bypass routeButton unless that
    // callback calls it.
    if (!studioLayer->clickCallback)
        studioLayer->clickCallback = [this](engine::ui::Widget* widget) { routeButton(widget); };
    slideInButtons();
    animateNextButton();
}

void BaseStepLayer::routeButton(engine::ui::Widget* widget)
{
    if (auto handler = clickBtns.find(widget->getName()); handler != clickBtns.end()) {
        // A copy: the handler may register buttons and so rehash the table.
        ButtonHandler handle = handler->second;
        handle(widget);
        return;
    }
    touchEnd(widget);
}

void BaseStepLayer::slideInButtons()
{
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    float delay = 0.0f;
    for (const std::string& name : slideButtons) {
        engine::Node* button = studioLayer->getNodeByName(name);
        if (!button)
            continue;
        const engine::Vec2 place = button->getPosition();
        engine::Node* parent = button->getParent();
        const float worldX = parent ? parent->convertToWorldSpace(place).x : place.x;
        const auto direction =
            worldX > visibleWidth * 0.5f ? ActionHelper::SHOW_FROM_RIGHT : ActionHelper::SHOW_FROM_LEFT;
        ActionHelper::delayFunc(delay, this, [button, place, direction, name] {
            ActionHelper::showBackInOut(button, place, direction, nullptr, kSlideDuration);
            button->setVisible(true);
            if (name == "btn_more")
                button->setVisible(false);
        });
        delay += kSlideStagger;
    }
}

void BaseStepLayer::animateNextButton()
{
    if (engine::Node* light = studioLayer->getNodeByName("btn_next_light")) {
        light->stopAllActions();
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
    }
    if (engine::Node* next = studioLayer->getNodeByName("btn_next")) {
        const float scale = next->getScale();
        next->stopAllActions();
        next->setRotation(0.0f);
        next->setScale(scale);
        next->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(2.0f),
            engine::EaseExponentialOut::create(engine::Sequence::create(engine::ScaleTo::create(0.65f, scale + 0.1f),
                                                                        engine::ScaleTo::create(0.5f, scale))))));
    }
}

void BaseStepLayer::onExit()
{
    engine::Layer::onExit();
    engine::log("BaseStepLayer::onExit()");
}

void BaseStepLayer::touchEnd(engine::ui::Widget*) {}

bool BaseStepLayer::onBack()
{
    // With no shared handler the press counts as not consumed and passes on to the next back
    // handler.
    return keyBack ? keyBack() : false;
}

void BaseStepLayer::stopPrompt()
{
    if (!finger)
        return;
    // An interrupted prompt may leave the hand faded or tilted, so both are reset; position and
    // scale stay as they are for the next prompt to set.
    finger->stopAllActions();
    finger->setVisible(false);
    finger->setOpacity(255);
    finger->setRotation(0.0f);
}

void BaseStepLayer::fitBackground()
{
    if (engine::Node* bg = studioLayer ? studioLayer->getNodeByName("bg") : nullptr)
        bg->setScale(getBgAdaptScale());
}

float BaseStepLayer::getBgAdaptScale()
{
    engine::Node* bg = studioLayer ? studioLayer->getNodeByName("bg") : nullptr;
    if (!bg)
        return 1.0f;
    const engine::Size size = bg->getContentSize();
    // An empty background (its picture failed to load) has nothing to fit.
    if (size.width <= 0.0f || size.height <= 0.0f)
        return 1.0f;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (size.height < visible.height)
        return visible.height / size.height;
    if (size.width < visible.width)
        return visible.width / size.width;
    return 1.0f;
}

void BaseStepLayer::changeHDPic(const std::string& name, const std::string& suffix)
{
    engine::View* view = engine::Director::getInstance()->getView();
    if (!studioLayer || !view)
        return;
    const engine::Size frame = view->getFrameSize();
    if (std::max(frame.width, frame.height) < kHDFrameSide)
        return;
    engine::Node* node = studioLayer->getNodeByName(name);
    if (!node)
        return;
    // Entering again must not lay a second overlay over the first.
    const std::string overlayName = name + suffix;
    if (node->getChildByName(overlayName))
        return;
    const std::string hdFile = withSuffix(pictureFileOf(node), suffix);
    if (hdFile.empty() || !engine::FileUtils::getInstance()->isFileExist(hdFile))
        return;
    if (engine::Sprite* overlay = engine::Sprite::create(hdFile)) {
        overlay->setName(overlayName);
        overlay->setScale(0.5f);
        const engine::Size size = node->getContentSize();
        overlay->setPosition(size.width * 0.5f, size.height * 0.5f);
        node->addChild(overlay);
        // The overlay covers the node's own picture wholly, so that one is neither uploaded nor drawn.
        leaveOutPicture(node);
        // The overlay stands in for the node's own picture, so what the layout lays on the background
        // (step 2's box) stays drawn over it: those children arrive again, after the overlay.
        for (engine::Node* child : std::vector<engine::Node*>(node->getSortedChildren()))
            if (child != overlay && child->getLocalZOrder() >= 0)
                node->reorderChild(child, child->getLocalZOrder());
    }
}
