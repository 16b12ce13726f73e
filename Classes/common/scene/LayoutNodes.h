#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class StudioLayer;

// Binds the layout nodes a screen uses to the pointers of its own struct, once, in init: every name is
// checked there, so the stages that follow use the pointers without looking anything up again.
class LayoutNodes {
public:
    // A layout node's name and the pointer it fills. The pointer's type is the kind of node the screen
    // needs (a plain node, a sprite, a particle system, a list view...): a node of another kind fails.
    class Slot {
    public:
        template <class T>
        Slot(std::string name, T*& target) : name(std::move(name)), target(&target), assign(&assignAs<T>)
        {
        }

        const std::string& getName() const { return name; }
        // False, leaving the pointer null, when `node` is not of the kind the pointer holds.
        bool fill(engine::Node* node) const { return assign(node, target); }

    private:
        template <class T> static bool assignAs(engine::Node* node, void* target)
        {
            T* typed = dynamic_cast<T*>(node);
            *static_cast<T**>(target) = typed;
            return typed != nullptr;
        }

        std::string name;
        void* target;
        bool (*assign)(engine::Node*, void*);
    };

    // Fills every slot from `layout`. Each missing name and each node of another kind is logged with the
    // layout's path and told to `problemListener`; false when there was any, and the screen's init then
    // fails (the road keeps the screen it is on) instead of a stage skipping its work later.
    [[nodiscard]] static bool bind(const StudioLayer* layout, const std::vector<Slot>& slots);

    // Hears every problem of a binding, e.g. "no node \"cup\" in MakeStep3Layer.csb". Empty in the game;
    // the screen checks of the tests fill it.
    static std::function<void(const std::string& problem)> problemListener;
};
