/*
 * Carries named events from a component to its registered callbacks and keeps its listener,
 * timers, sound and sub-components in step with its owner node. init must come first, since it
 * makes the stage node; onAdd puts that node under the owner and creates the input listener once.
 * The stage node's enter and exit callbacks switch _running and resume or pause the timers.
 * onRemove undoes the attachment but keeps the listener and the sub-components for a later onAdd,
 * while the destructor gives up the timers and the listener for good.
 */
#include "Classes/common/component/VeskComponent.h"

#include "Classes/common/component/ComponentEventNames.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

#include <algorithm>

DYN_IMPLEMENT_CLASS(VeskComponent)

namespace {

// Events sent with every finger movement: logging them would flood the log.
bool isMovementEvent(const std::string& name)
{
    return name == ComponentTouchMove || name == ComponentTouchMoveALL || name == ComponentTouchMoveInRect;
}

} // namespace

VeskComponent::VeskComponent()
    : _dispatcher(&engine::Director::getInstance()->getEventDispatcher()),
      _scheduler(&engine::Director::getInstance()->getScheduler())
{
}

VeskComponent::~VeskComponent()
{
    // Timers are registered under this pointer, so none may outlive the object.
    _scheduler->unscheduleAllForTarget(this);
    // The listener's handlers call this component: no dispatcher may keep it, whatever its priority.
    if (_listener)
        _dispatcher->removeEventListener(_listener.get());
    if (_stageNode) {
        // The callbacks capture this and are cleared before the node leaves its parent, as that
        // exit could otherwise call onPause on a component being destroyed.
        _stageNode->setOnEnterCallback(nullptr);
        _stageNode->setOnExitCallback(nullptr);
        _stageNode->removeFromParentAndCleanup(false);
    }
}

bool VeskComponent::init()
{
    _stageNode = engine::Node::create();
    _stageNode->setOnEnterCallback([this] { onResume(); });
    _stageNode->setOnExitCallback([this] { onPause(); });
    setName(getClassInfo()->className);
    return true;
}

void VeskComponent::setEnabled(bool enabled)
{
    Component::setEnabled(enabled);
    if (_listener)
        _listener->setEnabled(enabled);
    for (auto& [name, component] : _subComponents)
        component->setEnabled(enabled);
}

void VeskComponent::onAdd()
{
    Component::onAdd();
    findAudio();
    if (!_stageNode->getParent())
        getOwner()->addChild(_stageNode.get());
    // Made at the first attachment and reused at later ones; the enabled state is copied because
    // setEnabled may have run before the listener existed.
    if (!_listener) {
        if (engine::EventListener* listener = createLis()) {
            listener->setEnabled(isEnabled());
            _listener = listener;
        }
    }
    // Sub-components added before there was an owner are attached now; one that already has an
    // owner stays where it is.
    for (auto& [name, component] : _subComponents)
        if (!component->getOwner())
            getOwner()->addComponent(component.get());
}

void VeskComponent::findAudio()
{
    engine::Node* owner = getOwner();
    // The owner itself may be the audio node; otherwise its descendants are searched. _audio
    // becomes null when there is no such node or its component has another type.
    engine::Node* audioNode = owner->getName() == engine::AudioComponent::kName
                                  ? owner
                                  : owner->findDescendantByName(engine::AudioComponent::kName);
    _audio = audioNode ? dynamic_cast<engine::AudioComponent*>(audioNode->getComponent(engine::AudioComponent::kName))
                       : nullptr;
}

void VeskComponent::onRemove()
{
    // Registered callbacks do not survive the detachment; a dispatch under way goes on with its
    // own copy of the list.
    _listeners.clear();
    if (_audio && _soundId != -1) {
        engine::AudioEngine::getInstance()->stopEffect(_soundId);
        // The loop is stopped, not playing: attached again, playSound starts it anew.
        _soundPlaying = false;
        _soundId = -1;
    }
    Component::onRemove();
    _dispatcher->pauseEventListenersForTarget(_stageNode.get());
    // Without cleanup: the listener stays registered (paused), so the component hears again once re-attached.
    _stageNode->removeFromParentAndCleanup(false);
    // They leave their node but stay in the map, so that onAdd can attach them again.
    for (auto& [name, component] : _subComponents)
        if (engine::Node* owner = component->getOwner())
            owner->removeComponent(component.get());
}

void VeskComponent::onResume()
{
    _running = true;
    _scheduler->resumeTarget(this);
}

void VeskComponent::onPause()
{
    // schedule reads this flag: the pause below covers the timers that exist now, the flag those
    // added while off the stage.
    _running = false;
    _scheduler->pauseTarget(this);
}

void VeskComponent::setTouchPorit(int priority)
{
    if (!_listener)
        return;
    // The listener gives up its present registration before taking the fixed priority; _listener
    // keeps it alive between the two calls.
    _dispatcher->removeEventListener(_listener.get());
    _dispatcher->addEventListenerWithFixedPriority(_listener.get(), priority);
}

void VeskComponent::addListners(const std::string& key, CallBack callBack)
{
    addListners(OperateListner::create(key, std::move(callBack)));
}

void VeskComponent::addListners(OperateListner* listener)
{
    if (listener)
        _listeners.emplace_back(listener);
}

void VeskComponent::removeListner(OperateListner* listener, bool all)
{
    auto matches = [listener](const engine::RefPtr<OperateListner>& record) { return record == listener; };
    // The same record may have been added more than once; without `all` the later copies stay and
    // are still called.
    if (all) {
        std::erase_if(_listeners, matches);
    } else if (auto found = std::find_if(_listeners.begin(), _listeners.end(), matches); found != _listeners.end()) {
        _listeners.erase(found);
    }
}

void VeskComponent::removeListner(const std::string& key, bool all)
{
    auto matches = [&key](const engine::RefPtr<OperateListner>& record) { return record->getKey() == key; };
    if (all) {
        std::erase_if(_listeners, matches);
    } else if (auto found = std::find_if(_listeners.begin(), _listeners.end(), matches); found != _listeners.end()) {
        _listeners.erase(found);
    }
}

void VeskComponent::dispatcherEvent(const std::string& name)
{
    dispatch(name, nullptr);
}

void VeskComponent::dispatcherEventWithData(const std::string& name, const DynAny& value)
{
    dispatch(name, &value);
}

void VeskComponent::dispatch(const std::string& name, const DynAny* value)
{
    if (!isEnabled() || _listeners.empty())
        return;
    // Callbacks may change the records, disable this component or detach it from its node: the
    // component and the records of this dispatch live until it is over. Declared first, released last.
    const engine::RefPtr<VeskComponent> self(this);
    // A record added by a callback waits for the next dispatch, and one removed is still called in
    // this one, though its enable flag is read afresh at its turn.
    const std::vector<engine::RefPtr<OperateListner>> snapshot = _listeners;
    bool logged = false;
    for (const engine::RefPtr<OperateListner>& record : snapshot) {
        if (!record->getEnable() || record->getKey() != name)
            continue;
        if (!logged && !isMovementEvent(name)) {
            engine::log("%s: %s", getName().c_str(), name.c_str());
            logged = true;
        }
        // Without a value the record keeps the data of an earlier event.
        if (value)
            record->data = *value;
        // A copy, so the function being run stays intact if the callback replaces the one in its
        // record.
        const CallBack callBack = record->getCallBack();
        if (callBack)
            callBack(this, record.get());
    }
}

engine::EventListener* VeskComponent::createLis()
{
    return nullptr;
}

void VeskComponent::schedule(engine::Scheduler::Callback callback, const std::string& key, float interval,
                             unsigned repeat, float delay)
{
    // The callback may detach this component: it stays alive until the callback returns.
    _scheduler->schedule(
        [this, callback = std::move(callback)](float dt) {
            const engine::RefPtr<VeskComponent> self(this);
            callback(dt);
        },
        this, key, interval, repeat, delay, !_running);
}

void VeskComponent::schedule(engine::Scheduler::Callback callback, const std::string& key, float interval)
{
    schedule(std::move(callback), key, interval, engine::Scheduler::kRepeatForever, 0.0f);
}

void VeskComponent::scheduleOnce(engine::Scheduler::Callback callback, const std::string& key, float delay)
{
    // With no repeats, the delay alone decides when the single call comes.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void VeskComponent::unSchedule(const std::string& key)
{
    _scheduler->unschedule(key, this);
}

bool VeskComponent::isSchedule(const std::string& key) const
{
    return _scheduler->isScheduled(key, this);
}

void VeskComponent::setDispatche(engine::EventDispatcher* dispatcher)
{
    if (dispatcher)
        _dispatcher = dispatcher;
}

void VeskComponent::playSound()
{
    if (!_audio || _soundPlaying)
        return;
    // Only a loop is tracked as playing, so repeated calls do not stack it: after a pause the same
    // sound id is resumed, after a stop (-1) a new sound starts. One-shot sounds may overlap, and
    // _soundId then names the latest.
    if (_audio->isLoop()) {
        _soundPlaying = true;
        if (_soundId != -1)
            engine::AudioEngine::getInstance()->resumeEffect(_soundId);
        else
            _soundId = _audio->playAudio();
    } else {
        _soundId = _audio->playAudio();
    }
}

void VeskComponent::pauseSound()
{
    // One-shot sounds do not set _soundPlaying, so this acts on loops; the id is kept for
    // playSound to resume.
    if (!_audio || !_soundPlaying || _soundId == -1)
        return;
    _soundPlaying = false;
    engine::AudioEngine::getInstance()->pauseEffect(_soundId);
}

void VeskComponent::stopSound()
{
    if (!_audio)
        return;
    _soundPlaying = false;
    if (_soundId != -1)
        engine::AudioEngine::getInstance()->stopEffect(_soundId);
    // Forgetting the id makes the next playSound start anew instead of resuming.
    _soundId = -1;
}

void VeskComponent::changeSound(const std::string& file)
{
    if (_audio)
        _audio->setFileName(file);
}

void VeskComponent::addComponent(engine::Component* component)
{
    auto* sub = dynamic_cast<VeskComponent*>(component);
    if (!sub || _subComponents.contains(sub->getName()))
        return;
    // The name held at this moment becomes the key, so a later rename does not change how
    // getComponent finds the component.
    _subComponents.emplace(sub->getName(), sub);
    // With no owner yet, onAdd does the attaching later.
    if (engine::Node* owner = getOwner())
        owner->addComponent(sub);
}

VeskComponent* VeskComponent::getComponent(const std::string& name) const
{
    auto found = _subComponents.find(name);
    return found == _subComponents.end() ? nullptr : found->second.get();
}
