/*
 * Builds a layer from a layout file and answers touches on the widgets in it. create stores the
 * path, and init loads it through loadLayout, which replaces any earlier tree and timeline. Touch
 * listeners go onto the widgets when the enter transition finishes and come off when the exit
 * transition starts; isChange starts out true and makes touchBtn ignore events while it is set. A
 * press leads from touchBtn to clickAction, a release to clickBtn, the sound and clickCallback.
 */
#include "Classes/common/base/StudioLayer.h"

#include "Classes/common/base/NodeHelper.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/runtime/RuntimeState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

DYN_IMPLEMENT_CLASS(StudioLayer)

std::string StudioLayer::generalBtnSound = "sound/general/button_general.mp3";
const engine::RuntimeState generalBtnSoundState(StudioLayer::generalBtnSound);

namespace {

// Lets clickAction find a wobble still running on a node and stop it before starting the next.
constexpr int kWobbleTag = 521;

engine::AudioComponent* audioOf(engine::Node* node)
{
    return node ? dynamic_cast<engine::AudioComponent*>(node->getComponent(engine::AudioComponent::kName)) : nullptr;
}

// The first node named "Audio" below `node` that carries a sound.
engine::AudioComponent* soundBelow(engine::Node* node)
{
    engine::AudioComponent* found = nullptr;
    node->enumerateDescendants([&found](engine::Node* descendant) {
        if (descendant->getName() == engine::AudioComponent::kName)
            found = audioOf(descendant);
        return found != nullptr;
    });
    return found;
}

bool isButton(engine::Ref* sender)
{
    return dynamic_cast<engine::ui::Button*>(sender) != nullptr;
}

bool isCheckBox(engine::Ref* sender)
{
    return dynamic_cast<engine::ui::CheckBox*>(sender) != nullptr;
}

} // namespace

StudioLayer* StudioLayer::create(const std::string& path)
{
    // init takes no argument and reads filePath, so the path has to be in the member before init
    // runs.
    return engine::createConfigured<StudioLayer>([&path](StudioLayer& layer) { layer.filePath = path; });
}

bool StudioLayer::init()
{
    if (!engine::Layer::init())
        return false;
    // After a failed load root stays null, which is why getNodeByName and fitToVisibleAreaAgain
    // check it.
    initWithFile(filePath);
    return true;
}

bool StudioLayer::initWithFile(const std::string& path)
{
    return loadLayout(path, true);
}

bool StudioLayer::initWithFileNoLayout(const std::string& path)
{
    return loadLayout(path, false);
}

// Can run again on a live layer. The old timeline and tree go first, so a failed load leaves the
// layer empty instead of showing the earlier layout.
bool StudioLayer::loadLayout(const std::string& path, bool fitToVisibleArea)
{
    filePath = path;
    timeline.reset();
    if (root) {
        root->removeFromParent();
        root = nullptr;
    }
    if (path.empty())
        return false;
    engine::LayoutReader::Loaded layout = engine::LayoutReader::load(path);
    // A plain pointer: the local layout holds the tree until addChild makes it a child of this
    // layer.
    root = layout.root.get();
    if (!root)
        return false;
    // Set before the call below, which returns early when the flag is false.
    fittedToVisibleArea = fitToVisibleArea;
    fitToVisibleAreaAgain();
    addChild(root);
    if (layout.timeline) {
        timeline = layout.timeline;
        root->runAction(timeline.get());
        // Rests on the first frame until playAction starts a named animation.
        timeline->gotoFrameAndPause(0);
    }
    return true;
}

void StudioLayer::fitToVisibleAreaAgain()
{
    if (!root || !fittedToVisibleArea)
        return;
    root->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::LayoutReader::doLayout(root);
}

engine::Node* StudioLayer::getNodeByName(const std::string& name) const
{
    if (!root)
        return nullptr;
    // The root is compared first, since the descendant search covers only the nodes beneath it.
    return root->getName() == name ? root : root->findDescendantByName(name);
}

engine::Vec2 StudioLayer::getPosinWord(const std::string& name) const
{
    engine::Node* node = getNodeByName(name);
    // The anchor is taken in the node's own space: for a 100 by 40 node anchored at its middle,
    // the point converted is (50, 20).
    return node ? node->convertToWorldSpace(node->getAnchorPointInPoints()) : engine::Vec2();
}

void StudioLayer::playAction(const std::string& name, std::function<void()> endHandler, bool loop)
{
    if (!timeline)
        return;
    if (endHandler) {
        // Replaces a handler still waiting, which is then dropped uncalled.
        actionEndCallback = std::move(endHandler);
        timeline->setLastFrameCallFunc([this] {
            // Copy what is needed first: clearing the callback destroys this lambda.
            StudioLayer* self = this;
            engine::RefPtr<StudioLayer> keepAlive(self);
            self->timeline->clearLastFrameCallFunc();
            // The member is emptied before the call, so the handler may call playAction with a new
            // end handler; clearing it afterwards would wipe that one out.
            std::function<void()> handler = std::move(self->actionEndCallback);
            self->actionEndCallback = nullptr;
            if (handler)
                handler();
        });
    }
    timeline->play(name, loop);
}

int StudioLayer::playNodeSound(const std::string& name)
{
    engine::Node* node = getNodeByName(name);
    // Looks at a direct child only, whereas a button's own sound may sit at any depth below it.
    engine::AudioComponent* sound = node ? audioOf(node->getChildByName(engine::AudioComponent::kName)) : nullptr;
    return sound ? sound->playAudio() : engine::AudioEngine::kFailedEffectId;
}

void StudioLayer::touchBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    // Checked for every event, so a press begun before the lock gives no click when its release
    // comes during it.
    if (isChange)
        return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget)
        return;
    switch (type) {
    case engine::ui::Widget::TouchEventType::Began:
        // Other widgets do not wobble, but their release still reaches clickBtn and clickCallback.
        if (isButton(sender) || isCheckBox(sender))
            clickAction(widget);
        break;
    case engine::ui::Widget::TouchEventType::Ended: {
        // The press may close this layer or change the scene.
        engine::RefPtr<StudioLayer> keepAlive(this);
        engine::RefPtr<engine::ui::Widget> keepWidget(widget);
        clickBtn(widget);
        // A check box wobbles like a button but makes no click sound here.
        if (isButton(sender)) {
            if (engine::AudioComponent* sound = soundBelow(widget))
                sound->playAudio();
            else
                engine::AudioEngine::getInstance()->playEffect(generalBtnSound, false, 1.0f, 0.0f, 1.0f);
        }
        // Read after clickBtn has run, so a callback installed there already hears of this
        // release.
        if (clickCallback)
            clickCallback(widget);
        break;
    }
    case engine::ui::Widget::TouchEventType::Moved:
    case engine::ui::Widget::TouchEventType::Canceled:
        break;
    }
}

void StudioLayer::clickBtn(engine::ui::Widget*) {}

void StudioLayer::clickAction(engine::Node* node)
{
    if (clickButtonAction != CLICK_ACTION_SCALE || !node)
        return;
    // Two wobbles at once would both write the node's scale.
    node->stopActionByTag(kWobbleTag);
    // The scales are absolute and begin with a zero-length jump to 1, so a press in the middle of
    // an earlier wobble starts from the same size. The squeezes get weaker, and the last step
    // returns to 1 after 0.696 s in all.
    engine::Action* wobble = engine::Sequence::create(
        engine::ScaleTo::create(0.0f, 1.0f, 1.0f), engine::ScaleTo::create(0.156f, 1.0f, 0.8f),
        engine::ScaleTo::create(0.132f, 0.8f, 1.0f), engine::ScaleTo::create(0.12f, 1.0f, 0.86f),
        engine::ScaleTo::create(0.108f, 0.88f, 1.0f), engine::ScaleTo::create(0.096f, 1.0f, 0.89f),
        engine::ScaleTo::create(0.084f, 1.0f, 1.0f));
    wobble->setTag(kWobbleTag);
    node->runAction(wobble);
}

void StudioLayer::registLisnter(engine::Node* node)
{
    // The listener holds a plain pointer to the layer, so the widgets in its own tree do not keep
    // it alive.
    NodeHelper::visitAllNode(node, [this](engine::Node* visited) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(visited))
            widget->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { touchBtn(sender, type); });
    });
}

void StudioLayer::removeLesner(engine::Node* node)
{
    NodeHelper::visitAllNode(node, [](engine::Node* visited) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(visited))
            widget->addTouchEventListener(nullptr);
    });
}

void StudioLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    registLisnter(root);
    // Unlocked last, once the listeners are in place.
    isChange = false;
}

void StudioLayer::onExitTransitionDidStart()
{
    // Locked first, so a touch that arrives while the base class handles the exit is already
    // ignored.
    isChange = true;
    engine::Layer::onExitTransitionDidStart();
    removeLesner(root);
}
