/*
 * Keeps a tree of retained nodes and carries placement, colour, lifecycle and drawing through it.
 * A node joins in insertChild and leaves in detachChild, which keep the reference, the parent link
 * and the running state in step. Opacity and colour are pushed down the tree when they change,
 * while transforms are computed on demand. Actions, schedules and event listeners live in the
 * services with the node as their target; onEnter resumes them and onExit pauses them.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeEvents.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/Scene.h"
#include "engine/timing/Action.h"
#include "engine/timing/ActionManager.h"
#include "engine/timing/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// One counter serves every node, so siblings with the same z-order never tie. It starts at 1; 0
// stays the value of a node never added.
uint64_t nextOrderOfArrival()
{
    static uint64_t counter = 0;
    return ++counter;
}

// Schedule keys the node uses for itself; a caller that unschedules one of them stops update or
// the component updates.
const char* const kUpdateKey = "__update";
const char* const kComponentsKey = "__components";

// Runs `call` on each node of a snapshot that is still a child of `parent`.
template <class Call> void forEachChildSafely(Node* parent, const std::vector<Node*>& children, Call call)
{
    // Retained until the last call is done, because a call may remove and otherwise delete a node
    // of the snapshot; the parent test then skips it.
    std::vector<Node*> snapshot(children);
    for (Node* child : snapshot)
        child->retain();
    for (Node* child : snapshot)
        if (child->getParent() == parent)
            call(child);
    for (Node* child : snapshot)
        child->release();
}

} // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

Node::Node() : _services(NodeServices::current()) {}

Node::~Node()
{
    removeAllComponents();
    for (Node* child : _children) {
        // A child that others retain outlives this node, so its link is cut before the release.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (_userObject)
        _userObject->release();
    _services.actionManager().removeAllActionsFromTarget(this);
    // The scheduled lambdas capture this node by pointer, so an entry left behind would call into
    // a deleted object.
    _services.scheduler().unscheduleAllForTarget(this);
    _services.nodeEvents().removeEventListenersForTarget(this);
}

bool Node::init()
{
    return true;
}

// --- transform ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    _position = position;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    _anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    _ignoreAnchorPointForPosition = ignore;
}

void Node::setContentSize(const Size& size)
{
    _contentSize = size;
}

void Node::setScaleX(float sx)
{
    _scaleX = sx;
}

void Node::setScaleY(float sy)
{
    _scaleY = sy;
}

void Node::setRotation(float degrees)
{
    _rotation = degrees;
}

// The product acts from right to left: the anchor moves to the origin, then scale, rotation and
// the move to the position follow, so both pivot on the anchor. With size 100 x 50, anchor (0.5,
// 0.5), position (200, 100) and scale 2, the corner (0, 0) goes to (-50, -25), (-100, -50) and
// last (100, 50). Steps that would change nothing are left out.
AffineTransform Node::getNodeToParentTransform() const
{
    Vec2 anchor = getAnchorPointInPoints();
    // Adding the anchor puts the unscaled corner at the position: in the same example at scale 1
    // the pivot is (250, 125) and the corner lands on (200, 100).
    Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    AffineTransform t = AffineTransform::translation(origin.x, origin.y);
    if (_rotation != 0.0f)
        t = t * AffineTransform::rotationClockwise(_rotation);
    if (_scaleX != 1.0f || _scaleY != 1.0f)
        t = t * AffineTransform::scaling(_scaleX, _scaleY);
    if (anchor.x != 0.0f || anchor.y != 0.0f)
        t = t * AffineTransform::translation(-anchor.x, -anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so it acts after the transforms nearer to the node.
    // Nothing is cached, so the cost grows with depth.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect{0, 0, _contentSize.width, _contentSize.height});
}

// --- appearance -----------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity)
{
    _realOpacity = opacity;
    uint8_t parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled())
        parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The integer product rounds down: own 200 under a parent at 100 gives 20000 / 255 = 78. A
    // parent value of 255 leaves the own value exact.
    _displayedOpacity = uint8_t(_realOpacity * parentOpacity / 255);
    onDisplayedColorChanged();
    // Without cascading the children are told 255, which frees them from this node's opacity and
    // everything above it.
    uint8_t passed = _cascadeOpacityEnabled ? _displayedOpacity : 255;
    for (Node* child : _children)
        child->updateDisplayedOpacity(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled)
        return;
    _cascadeOpacityEnabled = enabled;
    uint8_t passed = _cascadeOpacityEnabled ? _displayedOpacity : 255;
    for (Node* child : _children)
        child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color)
{
    _realColor = color;
    Color3B parentColor = Color3B::white();
    if (_parent && _parent->isCascadeColorEnabled())
        parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Same scheme per channel, with white as the neutral parent: red 200 under 51 gives 10200 /
    // 255 = 40.
    _displayedColor = {uint8_t(_realColor.r * parentColor.r / 255), uint8_t(_realColor.g * parentColor.g / 255),
                       uint8_t(_realColor.b * parentColor.b / 255)};
    onDisplayedColorChanged();
    Color3B passed = _cascadeColorEnabled ? _displayedColor : Color3B::white();
    for (Node* child : _children)
        child->updateDisplayedColor(passed);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColorEnabled == enabled)
        return;
    _cascadeColorEnabled = enabled;
    Color3B passed = _cascadeColorEnabled ? _displayedColor : Color3B::white();
    for (Node* child : _children)
        child->updateDisplayedColor(passed);
}

void Node::setUserObject(Ref* object)
{
    // Retain comes before release: setting the object already held could otherwise drop its last
    // reference.
    if (object)
        object->retain();
    if (_userObject)
        _userObject->release();
    _userObject = object;
}

// --- hierarchy ------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    // Refused, and said, rather than corrupting the tree: callers go on without the child.
    if (!child || child == this) {
        log("Node::addChild: refused %s child for \"%s\"", child ? "itself as" : "a null", _name.c_str());
        return;
    }
    if (child->_parent) {
        log("Node::addChild: \"%s\" already has a parent; not added to \"%s\"", child->_name.c_str(), _name.c_str());
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // Set before the add, because a running parent calls the child's onEnter inside it and that
    // may read the tag.
    if (child)
        child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child)
        child->setName(name);
    addChild(child, localZOrder);
}

// Expects a non-null child without a parent, which addChild checks. The retain is the tree's own
// reference, given back in detachChild or the destructor.
void Node::insertChild(Node* child, int localZOrder)
{
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _children.push_back(child);
    _childrenOrderDirty = true;
    // Passed down before onEnter, so the child's hooks see the displayed opacity and colour it has
    // under this parent.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::white());
    if (_running) {
        child->onEnter();
        if (_transitionFinished)
            child->onEnterTransitionDidFinish();
    }
}

const std::vector<Node*>& Node::getSortedChildren()
{
    // Sorting waits until the list is asked for after a change. The caller gets the cache itself,
    // so its contents hold only until the next rebuild.
    if (_childrenOrderDirty || _sortedChildren.size() != _children.size()) {
        _sortedChildren = _children;
        std::stable_sort(_sortedChildren.begin(), _sortedChildren.end(), [](const Node* l, const Node* r) {
            if (l->_localZOrder != r->_localZOrder)
                return l->_localZOrder < r->_localZOrder;
            return l->_orderOfArrival < r->_orderOfArrival;
        });
        _childrenOrderDirty = false;
    }
    return _sortedChildren;
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children)
        if (child->_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : _children)
        if (child->_name == name)
            return child;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const
{
    Node* found = nullptr;
    enumerateDescendants([&](Node* node) {
        if (node->_name != name)
            return false;
        found = node;
        return true;
    });
    return found;
}

bool Node::enumerateDescendants(const std::function<bool(Node*)>& callback) const
{
    for (Node* child : _children) {
        // True from any depth ends the whole walk. It runs over the live lists, so the callback
        // must not add or remove children of the nodes being walked.
        if (callback(child) || child->enumerateDescendants(callback))
            return true;
    }
    return false;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end())
        detachChild(child, size_t(it - _children.begin()), cleanup);
}

// Exit hooks run while the child still has its parent, then cleanup, then the unlinking, with
// release last as it may delete the child. Without cleanup, the actions and schedules of a running
// child stay registered but paused, and resume on its next onEnter.
void Node::detachChild(Node* child, size_t index, bool cleanup)
{
    if (child->_running) {
        // A child of a scene on its way out has had this hook already.
        if (!child->_exitTransitionStarted)
            child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // The exit hooks may have changed the list.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it == _children.end())
            return;
        index = size_t(it - _children.begin());
    }
    _children.erase(_children.begin() + long(index));
    _childrenOrderDirty = true;
    child->_parent = nullptr;
    // What the parent passed down no longer applies.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::white());
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Taken from the back, so no erase shifts the others; the list is read anew each time because
    // hooks may change it.
    while (!_children.empty())
        detachChild(_children.back(), _children.size() - 1, cleanup);
}

void Node::setLocalZOrder(int z)
{
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this)
        return;
    child->_localZOrder = localZOrder;
    // A fresh arrival number puts the child after siblings of equal z-order, even if its z-order
    // did not change.
    child->_orderOfArrival = nextOrderOfArrival();
    _childrenOrderDirty = true;
}

Scene* Node::getScene() const
{
    const Node* top = this;
    while (top->_parent)
        top = top->_parent;
    // Null when the topmost node is not a Scene, as in a detached subtree; a scene returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// --- lifecycle ------------------------------------------------------------------------------

void Node::onEnter()
{
    _transitionFinished = false;
    _exitTransitionStarted = false;
    // Set before the hooks run, so actions and schedules they start on this node are not handed
    // over as paused.
    _running = true;
    // Cleanup on an earlier removal stopped every schedule, the components' one too.
    if (!_components.empty())
        scheduleComponentUpdates();
    resume();
    for (Component* component : std::vector<Component*>(_components))
        component->onEnter();
    forEachChildSafely(this, _children, [](Node* child) { child->onEnter(); });
    if (_onEnterCallback)
        _onEnterCallback();
}

void Node::onEnterTransitionDidFinish()
{
    // Set before the walk: a child added by a hook is not in the snapshot and gets its call from
    // insertChild.
    _transitionFinished = true;
    forEachChildSafely(this, _children, [](Node* child) { child->onEnterTransitionDidFinish(); });
    if (_onEnterTransitionDidFinishCallback)
        _onEnterTransitionDidFinishCallback();
}

void Node::onExitTransitionDidStart()
{
    _exitTransitionStarted = true;
    forEachChildSafely(this, _children, [](Node* child) { child->onExitTransitionDidStart(); });
    if (_onExitTransitionDidStartCallback)
        _onExitTransitionDidStartCallback();
}

// The node's callback comes first, while it is still running, and the children leave last.
// Clearing _running before that walk keeps a child added by an exit hook from being entered.
void Node::onExit()
{
    if (_onExitCallback)
        _onExitCallback();
    pause();
    _running = false;
    _transitionFinished = false;
    _exitTransitionStarted = false;
    for (Component* component : std::vector<Component*>(_components))
        component->onExit();
    forEachChildSafely(this, _children, [](Node* child) { child->onExit(); });
}

// Unlike the pause in onExit, this drops the entries, and a later onEnter cannot bring them back,
// except the component updates, which it schedules anew.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    _services.nodeEvents().removeEventListenersForTarget(this);
    forEachChildSafely(this, _children, [](Node* child) { child->cleanup(); });
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    // Handed over paused when the node is not running; resume in onEnter starts it.
    _services.actionManager().addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    _services.actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    _services.actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    _services.actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    _services.actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return _services.actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return _services.actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling -----------------------------------------------------------------------------

void Node::schedule(SchedulerCallback callback, const std::string& key, float interval, unsigned repeat, float delay)
{
    _services.scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key)
{
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    _services.scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return _services.scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    _services.scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate()
{
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void Node::unscheduleUpdate()
{
    unschedule(kUpdateKey);
}

void Node::update(float /*dt*/) {}

void Node::pause()
{
    _services.scheduler().pauseTarget(this);
    _services.actionManager().pauseTarget(this);
    _services.nodeEvents().pauseEventListenersForTarget(this);
}

void Node::resume()
{
    _services.scheduler().resumeTarget(this);
    _services.actionManager().resumeTarget(this);
    _services.nodeEvents().resumeEventListenersForTarget(this);
}

// --- components -----------------------------------------------------------------------------

bool Node::addComponent(Component* component)
{
    // A component belongs to one node at a time and its name is its key here, so a clash of either
    // is refused before a reference is taken.
    if (!component || component->_owner || getComponent(component->getName()))
        return false;
    component->retain();
    component->_owner = this;
    _components.push_back(component);
    component->onAdd();
    // A running node has already sent onEnter to its components, so a late one gets it here.
    if (_running && component->_owner == this)
        component->onEnter();
    scheduleComponentUpdates();
    return true;
}

void Node::scheduleComponentUpdates()
{
    if (!isScheduled(kComponentsKey))
        schedule([this](float dt) { updateComponents(dt); }, kComponentsKey);
}

Component* Node::getComponent(const std::string& name) const
{
    for (Component* component : _components)
        if (component->getName() == name)
            return component;
    return nullptr;
}

bool Node::removeComponent(const std::string& name)
{
    return removeComponent(getComponent(name));
}

bool Node::removeComponent(Component* component)
{
    auto it = std::find(_components.begin(), _components.end(), component);
    if (!component || it == _components.end())
        return false;
    // Erased before the hooks, so getComponent no longer finds it in them, while the owner stays
    // set until both are done. The release may delete the component and so comes after its last
    // use.
    _components.erase(it);
    if (_running)
        component->onExit();
    component->onRemove();
    component->_owner = nullptr;
    component->release();
    if (_components.empty())
        unschedule(kComponentsKey);
    return true;
}

void Node::removeAllComponents()
{
    while (!_components.empty())
        removeComponent(_components.back());
}

void Node::updateComponents(float dt)
{
    // Snapshot and references let an update add or remove components: a removed one has lost its
    // owner and is skipped, an added one waits for the next call.
    std::vector<Component*> snapshot(_components);
    for (Component* component : snapshot)
        component->retain();
    for (Component* component : snapshot)
        if (component->_owner == this && component->isEnabled())
            component->update(dt);
    for (Component* component : snapshot)
        component->release();
}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!_visible)
        return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    const std::vector<Node*>& children = getSortedChildren();
    size_t i = 0;
    // With children at z -2, 0 and 3, the first is drawn here, then this node, then the other two
    // over it. The index carries on, so no child is drawn twice.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i)
        children[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

} // namespace engine
