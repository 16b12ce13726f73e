/*
 * Looks up each slot's node by name in a layout and hands it to the slot. Problems are logged and
 * passed to the listener when one is set.
 */
#include "Classes/common/scene/LayoutNodes.h"

#include "Classes/common/base/StudioLayer.h"
#include "engine/base/Log.h"
#include "engine/runtime/RuntimeState.h"

std::function<void(const std::string&)> LayoutNodes::problemListener;
const engine::RuntimeState problemListenerState(LayoutNodes::problemListener);

namespace {

void report(const std::string& problem)
{
    engine::log("LayoutNodes: %s", problem.c_str());
    if (LayoutNodes::problemListener)
        LayoutNodes::problemListener(problem);
}

} // namespace

bool LayoutNodes::bind(const StudioLayer* layout, const std::vector<Slot>& slots)
{
    const std::string path = layout ? layout->getLayoutPath() : std::string("no layout");
    bool complete = true;
    // Goes on after a failure, so one call reports every bad slot and still fills the good ones.
    // With no layout each slot is reported; an empty list counts as complete.
    for (const Slot& slot : slots) {
        engine::Node* node = layout ? layout->getNodeByName(slot.getName()) : nullptr;
        if (!node) {
            report("no node \"" + slot.getName() + "\" in " + path);
            complete = false;
        } else if (!slot.fill(node)) {
            report("\"" + slot.getName() + "\" in " + path + " is not the kind of node the screen needs");
            complete = false;
        }
    }
    return complete;
}
