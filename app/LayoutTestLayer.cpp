/*
 * Builds a screen from a layout file: init() loads it, fits the root to the visible area and gives
 * the buttons their listeners, and onEnter() starts the animation. The layer keeps plain pointers
 * to the root and the timeline, so addChild() and runAction() must take hold of both before the
 * loaded layout goes out of scope at the end of init().
 */
#include "app/LayoutTestLayer.h"

#include "engine/audio/AudioComponent.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"

LayoutTestLayer* LayoutTestLayer::create()
{
    return engine::createAutoreleased<LayoutTestLayer>();
}

bool LayoutTestLayer::init()
{
    if (!Layer::init())
        return false;
    engine::LayoutReader::Loaded layout = engine::LayoutReader::load(kLayoutFile);
    _root = layout.root.get();
    if (!_root)
        return false;
    engine::Director* director = engine::Director::getInstance();
    _root->setPosition(director->getVisibleOrigin());
    _root->setContentSize(director->getVisibleSize());
    engine::LayoutReader::doLayout(_root);
    addChild(_root);
    _timeline = layout.timeline.get();
    if (_timeline) {
        _root->runAction(_timeline);
        // Holds the first frame until onEnter() plays the animation.
        _timeline->gotoFrameAndPause(0);
    }
    _root->enumerateDescendants([](engine::Node* node) {
        auto* button = dynamic_cast<engine::ui::Button*>(node);
        if (!button)
            return false;
        button->addTouchEventListener([button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::Ended)
                return;
            engine::log("layout-test: pressed %s", button->getName().c_str());
            // A button without such a child or component is still logged, but plays nothing.
            if (engine::Node* holder = button->getChildByName(engine::AudioComponent::kName))
                if (auto* sound =
                        dynamic_cast<engine::AudioComponent*>(holder->getComponent(engine::AudioComponent::kName)))
                    sound->playAudio();
        });
        return false;
    });
    return true;
}

void LayoutTestLayer::onEnter()
{
    Layer::onEnter();
    if (_timeline)
        _timeline->play("intro", false);
}
