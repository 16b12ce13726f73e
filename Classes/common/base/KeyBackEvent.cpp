/*
 * Turns the release of the back key into a custom event and lets handlers bound to nodes compete
 * for it. The shared flag onBackFalag carries the outcome from one handler to the next: it is
 * cleared before each dispatch and, once true, the remaining handlers are passed over.
 */
#include "Classes/common/base/KeyBackEvent.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeState.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"

namespace {

// After the scene graph's listeners: the back key is not a scene's own key.
constexpr int kKeyListenerPriority = 1;

engine::EventDispatcher& dispatcher()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

bool KeyBackEvent::onBackFalag = false;
const engine::RuntimeState onBackFalagState(KeyBackEvent::onBackFalag);

// The registration test keeps repeated calls from adding the same key listener again.
KeyBackEvent* KeyBackEvent::getInstance()
{
    KeyBackEvent& instance = engine::Runtime::current().single<KeyBackEvent>([] { return new KeyBackEvent(); });
    if (!instance.keyListener->isRegistered())
        instance.listenToKeys();
    return &instance;
}

KeyBackEvent::KeyBackEvent() : keyListener(engine::EventListenerKeyboard::create())
{
    keyListener->onKeyReleased = [this](engine::KeyCode code, engine::EventKeyboard* event) {
        onKeyReleased(code, event);
    };
}

void KeyBackEvent::listenToKeys()
{
    dispatcher().addEventListenerWithFixedPriority(keyListener.get(), kKeyListenerPriority);
}

// Each handler's return value becomes the flag. With two nodes, false from the upper one leaves
// the flag false and the lower one is asked; true from the upper one makes the lower listener
// return early.
void KeyBackEvent::addBackEvent(std::function<bool()> handler, engine::Node* node)
{
    auto* listener = engine::EventListenerCustom::create(kEventName, [handler](engine::EventCustom*) {
        if (onBackFalag || !handler)
            return;
        onBackFalag = handler();
    });
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

// This drops the node's other listeners too, not just its back handler.
void KeyBackEvent::removeEvent(engine::Node* node)
{
    dispatcher().removeEventListenersForTarget(node);
}

void KeyBackEvent::onKeyReleased(engine::KeyCode keyCode, engine::EventKeyboard*)
{
    if (keyCode != engine::KeyCode::Back)
        return;
    onBackFalag = false;
    dispatcher().dispatchCustomEvent(kEventName);
}
