#pragma once

#include "Classes/common/base/DynObject.h"
#include "Classes/common/component/DynAny.h"
#include "Classes/common/component/OperateListner.h"
#include "engine/audio/AudioComponent.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/timing/Scheduler.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class EventDispatcher;
}

// Base of the game's node behaviours. It reports what happens by dispatching named events to the
// callbacks registered for them, and ties itself to the stage through a child node of its owner: its
// timed callbacks and its input listener work only while the owner is on the stage.
class VeskComponent : public engine::Component, public DynObject {
    DYN_DECLARE_CLASS(VeskComponent)

public:
    using CallBack = OperateListner::CallBack;

    VeskComponent();
    ~VeskComponent() override;

    // Makes the stage node and takes the registered class name as the component's name.
    bool init() override;
    // The input listener and the sub-components follow.
    void setEnabled(bool enabled) override;
    void onAdd() override;
    void onRemove() override;

    virtual void onResume();
    virtual void onPause();
    // Moves the input listener from the scene graph to a fixed priority.
    virtual void setTouchPorit(int priority);
    // Several records may share a key: all are called, in registration order.
    virtual void addListners(const std::string& key, CallBack callBack);
    virtual void addListners(OperateListner* listener);
    // The first match, or every match with `all`.
    virtual void removeListner(OperateListner* listener, bool all);
    virtual void removeListner(const std::string& key, bool all);
    virtual void dispatcherEvent(const std::string& name);
    // The same; each matching record's data becomes a copy of `value` just before its callback.
    virtual void dispatcherEventWithData(const std::string& name, const DynAny& value);
    // The component's input listener, registered with the dispatcher; none in the base.
    virtual engine::EventListener* createLis();

    // Timed callbacks of this component, named by `key`; they start paused while the owner is off the stage.
    void schedule(engine::Scheduler::Callback callback, const std::string& key, float interval, unsigned repeat,
                  float delay);
    void schedule(engine::Scheduler::Callback callback, const std::string& key, float interval);
    void scheduleOnce(engine::Scheduler::Callback callback, const std::string& key, float delay);
    void unSchedule(const std::string& key);
    bool isSchedule(const std::string& key) const;

    // A different, non-null dispatcher replaces the current one (for listeners made afterwards).
    void setDispatche(engine::EventDispatcher* dispatcher);
    engine::EventDispatcher* getDispatcher() const { return _dispatcher; }
    engine::EventListener* getListener() const { return _listener.get(); }
    // The owner is on the stage.
    bool isRunning() const { return _running; }

    // The sound of the owner's "Audio" node; without one these do nothing.
    void playSound();
    void pauseSound();
    void stopSound();
    void changeSound(const std::string& file);

    // Components attached and detached together with this one; anything not a VeskComponent, or with a
    // name already held, is ignored.
    void addComponent(engine::Component* component);
    VeskComponent* getComponent(const std::string& name) const;

protected:
    engine::Node* getStageNode() const { return _stageNode.get(); }

private:
    void dispatch(const std::string& name, const DynAny* value);
    void findAudio();

    engine::RefPtr<engine::EventListener> _listener;
    engine::EventDispatcher* _dispatcher;
    engine::Scheduler* _scheduler;
    engine::RefPtr<engine::Node> _stageNode;
    std::map<std::string, engine::RefPtr<VeskComponent>> _subComponents;
    std::vector<engine::RefPtr<OperateListner>> _listeners;
    bool _running = false;
    bool _soundPlaying = false;
    engine::RefPtr<engine::AudioComponent> _audio;
    int _soundId = -1;
};
