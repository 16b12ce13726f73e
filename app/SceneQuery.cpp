/*
 * Finds nodes and scenes for scripts and checks, and turns them into names and world points.
 * Lookups start from the director's running scene, with a transition replaced by its incoming
 * scene, and visibility is judged along the whole parent chain. It keeps no state, so each answer
 * holds just for the moment of the call.
 */
#include "app/SceneQuery.h"

#include "Classes/common/scene/ScreenCatalogue.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

using engine::Node;
using engine::Scene;

namespace {

std::string demangle(const char* mangled)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must be released with
    // std::free, not delete. If demangling fails, the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// "game::screens::HomeLayer" -> "HomeLayer"; template arguments keep their own qualifiers.
std::string withoutNamespaces(const std::string& name)
{
    // The search for "::" ends at the first '<', so "a::B<c::D>" becomes "B<c::D>" and not "D>".
    size_t templateStart = name.find('<');
    size_t searchEnd = templateStart == std::string::npos ? name.size() : templateStart;
    size_t separator = name.rfind("::", searchEnd);
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

} // namespace

Scene* SceneQuery::visibleScene()
{
    Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running))
        return transition->getInScene();
    return running;
}

bool SceneQuery::isTransitionRunning()
{
    return dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
}

Node* SceneQuery::findNode(Scene* scene, const std::string& name)
{
    if (!scene)
        return nullptr;
    // The first match of any kind is kept as a fallback, which lets callers tell a hidden node
    // from a missing one. A hidden match makes consider return false, so the search goes on for
    // one that is on screen.
    Node* firstFound = nullptr;
    const auto& layers = scene->getSortedChildren();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        Node* onScreen = nullptr;
        auto consider = [&](Node* node) {
            if (node->getName() != name)
                return false;
            if (!firstFound)
                firstFound = node;
            if (isOnScreen(node))
                onScreen = node;
            return onScreen != nullptr;
        };
        if (!consider(*layer))
            (*layer)->enumerateDescendants(consider);
        if (onScreen)
            return onScreen;
    }
    return firstFound;
}

const Node* SceneQuery::firstHidden(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return node;
    return nullptr;
}

bool SceneQuery::isOnScreen(const Node* node)
{
    // The null test is needed because firstHidden also answers null for a null node.
    return node && !firstHidden(node);
}

engine::Vec2 SceneQuery::worldCentre(const Node* node)
{
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

engine::Vec2 SceneQuery::worldPivot(const Node* node)
{
    return node->convertToWorldSpace(node->getAnchorPointInPoints());
}

std::string SceneQuery::screenLayerClassName(Scene* scene)
{
    if (!scene)
        return {};
    // The first child that is a Layer decides the name; later layers are not looked at.
    for (Node* child : scene->getChildren())
        if (dynamic_cast<engine::Layer*>(child)) {
            // A screen of the game by its catalogue name; a test scene's layer by its class.
            std::string screen = ScreenCatalogue::nameOf(child);
            return screen.empty() ? className(child) : screen;
        }
    return {};
}

std::string SceneQuery::className(const Node* node)
{
    // typeid of the dereferenced node gives its dynamic class. The node must not be null, or
    // typeid throws std::bad_typeid.
    return withoutNamespaces(demangle(typeid(*node).name()));
}
