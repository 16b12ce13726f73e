#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Node;
class NodeServices;

// A named behaviour owned by one node. The owner calls the hooks: onAdd / onRemove when the
// component is attached or detached, onEnter / onExit with the owner, update every frame while
// the owner runs and the component is enabled.
class Component : public Ref {
public:
    [[nodiscard]] static Component* create();
    // Like a node, a component belongs to the runtime current when it is made.
    Component();
    ~Component() override;
    virtual bool init() { return true; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    NodeServices& getServices() const { return _services; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    virtual void onAdd() {}
    virtual void onRemove() {}
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void update(float /*dt*/) {}

private:
    friend class Node;
    NodeServices& _services;
    std::string _name;
    Node* _owner = nullptr;
    bool _enabled = true;
};

} // namespace engine
