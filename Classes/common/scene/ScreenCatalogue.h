#pragma once

#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/SceneChanger.h"

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {
class Node;
}

// One screen of the game: the name that --start, the scripts' "expect scene" and the road know it by,
// and how it is made.
struct ScreenEntry {
    std::string name;
    // How the docs name it ("Step 1").
    std::string title;
    // A new screen under deferred release, or null.
    std::function<BaseStepLayer*()> create;
    // The class a running screen has when it is this one.
    std::type_index type;

    // A screen made from the class registry by its registered name.
    template <class Screen> static ScreenEntry registered(std::string title)
    {
        const std::string& name = Screen::_classInfo.className;
        return {name, std::move(title), [name] { return SceneChanger::createScreen(name); }, typeid(Screen)};
    }
    // A screen made by its own `create`, outside the registry.
    template <class Screen> static ScreenEntry direct(std::string name, std::string title)
    {
        return {std::move(name), std::move(title), [] { return static_cast<BaseStepLayer*>(Screen::create()); },
                typeid(Screen)};
    }
};

// Every screen of the game, loading, home and the overlays included, in the order of the road. The road
// and the framework find screens here by name; the rows, which name every screen class, are the game's
// own and live above the framework, with these functions, in Classes/ScreenCatalogue.cpp.
class ScreenCatalogue {
public:
    static const std::vector<ScreenEntry>& entries();
    // The entry named `name`, or null.
    static const ScreenEntry* find(const std::string& name);
    // The entry whose class `node` has exactly, or null.
    static const ScreenEntry* entryOf(const engine::Node* node);
    // The catalogue name of `node`'s class; empty when it is not a screen of the catalogue.
    static std::string nameOf(const engine::Node* node);

    // For screens made at run time (a test's stand-in): a name already present keeps its first entry.
    static void add(ScreenEntry entry);
    static void remove(const std::string& name);
};
