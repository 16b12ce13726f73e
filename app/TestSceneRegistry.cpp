/*
 * Holds the built-in test scenes, each with a name, a description, a factory and a demo script.
 * The constructor fills the list once and the single shared instance is const, so the list stays
 * fixed afterwards. Registering stores only the factory; a scene is built when the caller invokes
 * it.
 */
#include "app/TestSceneRegistry.h"

#include "app/ComponentPlaygroundLayer.h"
#include "app/EngineTestLayer.h"
#include "app/FrameworkTestLayer.h"
#include "app/LayoutTestLayer.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {

// If the layer cannot be created the scene is still returned, empty rather than null.
template <class ScreenLayer> engine::Scene* sceneWith()
{
    engine::Scene* scene = engine::Scene::create();
    if (ScreenLayer* layer = ScreenLayer::create())
        scene->addChild(layer);
    return scene;
}

// The expected figures follow from the commands above them: two taps give "taps 2", and 15 moves
// turn the dial 90 degrees, 6 for each. Change a command and its expectation together.
const char* const kEngineTestDemo = R"(# A short tour of the engine test scene.
echo engine-test demo
expect scene EngineTestLayer
tap button
tap button
expect text status taps 2
tap toggle
waitfor panel_item 1
drag draggable 200 300
expect log dropped draggable at 200,300
turn dial 15
expect log dial turned 90 degrees
hold pad 0.5
key back
expect log back key
wait 1
)";

const char* const kLayoutTestDemo = R"(# The layout-built test screen: its button plays the sound the layout gives it.
expect scene LayoutTestLayer
waitfor btn_sound
wait 0.6
tap btn_sound
expect sound sound/general/button_general.mp3
)";

const char* const kFrameworkTestDemo = R"(# The game's screen base: routed buttons, the dialog and the back key.
echo framework-test demo
expect scene FrameworkTestLayer
wait 1.5
tap btn_next
waitfor btn_yes
wait 0.5
tap btn_yes
wait 1
expect choice glitter 2
key back
waitfor btn_no
wait 0.5
tap btn_no
wait 1
)";

// The crank counts one step fewer than the 120 moves: 119 steps of 6 degrees make 714.
// "cell_1@-200,0" ends the drag at an offset from the node it starts on.
const char* const kComponentPlaygroundDemo = R"(# The game's components on plain nodes.
expect scene ComponentPlaygroundLayer
drag draggable 300 600
wait 0.3
expect log draggable is back at its start
drag draggable drop_target
expect log draggable dropped on target 0
turn crank 120
expect log crank turned 119 steps to 714 degrees
drag cell_1 cell_1@-200,0
wait 0.3
drag cell_2 cell_target 1
expect log cell_2 dropped on target 0
wait 1
)";

} // namespace

const TestSceneRegistry& TestSceneRegistry::instance()
{
    // Built on the first call; the language makes this initialisation happen once even with
    // several threads.
    static const TestSceneRegistry registry;
    return registry;
}

TestSceneRegistry::TestSceneRegistry()
{
    add({"engine-test", "named nodes that answer taps, drags, turns, holds and the back key",
         sceneWith<EngineTestLayer>, kEngineTestDemo});
    add({"framework-test", "a screen on the game's screen base: routed buttons, a dialog, the back key",
         FrameworkTestLayer::createScene, kFrameworkTestDemo});
    // The search paths are set when the scene is created, not when it is registered, so the other
    // scenes keep theirs. They must be in place before the layer loads its layout.
    add({"layout-test", "a screen drawn from a layout file, with a button that plays the sound the file gives it",
         [] {
             // The game's search paths: layout files under studio/, their pictures and sounds under ios/.
             engine::FileUtils::getInstance()->setSearchPaths({"studio/", "ios/"});
             return sceneWith<LayoutTestLayer>();
         },
         kLayoutTestDemo});
    add({"component-playground", "a node to drag onto a target, a crank to turn and a list to pull cells out of",
         sceneWith<ComponentPlaygroundLayer>, kComponentPlaygroundDemo});
}

void TestSceneRegistry::add(TestSceneEntry entry)
{
    _entries.push_back(std::move(entry));
}

// Exact, case-sensitive match, null for an unknown name. The pointer stays valid because no entry
// is added after construction.
const TestSceneEntry* TestSceneRegistry::find(const std::string& name) const
{
    for (const TestSceneEntry& entry : _entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// Copies, in the order of registration.
std::vector<std::string> TestSceneRegistry::names() const
{
    std::vector<std::string> result;
    for (const TestSceneEntry& entry : _entries)
        result.push_back(entry.name);
    return result;
}
