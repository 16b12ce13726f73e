/*
 * Keeps the program's screens in one vector behind catalogue() and looks them up by name or by a
 * live node's type. Lookups walk the rows in order and give a pointer into that vector, or null;
 * add and remove change the same vector, so the next lookup sees the change.
 */
#include "Classes/common/scene/ScreenCatalogue.h"

#include "Classes/DecorateLayer.h"
#include "Classes/EatLayer.h"
#include "Classes/GalleryLayer.h"
#include "Classes/HomeLayer.h"
#include "Classes/LoadingLayer.h"
#include "Classes/MakeStep1Layer.h"
#include "Classes/MakeStep2Layer.h"
#include "Classes/MakeStep3Layer.h"
#include "Classes/MakeStep4Layer.h"
#include "Classes/MakeStep5Layer.h"
#include "Classes/ParentsCornerLayer.h"
#include "Classes/UILayer.h"
#include "Classes/common/eat/AblumLayer.h"

#include <algorithm>

namespace {

std::vector<ScreenEntry>& catalogue()
{
    // One row per screen. The loading, home and eating screens are made directly, the others by name.
    static std::vector<ScreenEntry> screens{
        ScreenEntry::direct<LoadingLayer>("LoadingLayer", "Loading"),
        ScreenEntry::direct<HomeLayer>("HomeLayer", "Home"),
        ScreenEntry::registered<MakeStep1Layer>("Step 1"),
        ScreenEntry::registered<MakeStep2Layer>("Step 2"),
        ScreenEntry::registered<MakeStep3Layer>("Step 3"),
        ScreenEntry::registered<MakeStep4Layer>("Step 4"),
        ScreenEntry::registered<MakeStep5Layer>("Step 5"),
        ScreenEntry::registered<DecorateLayer>("Decoration"),
        ScreenEntry::direct<EatLayer>("EatLayer", "Eating"),
        ScreenEntry::registered<UILayer>("Steps 1-5 overlay"),
        ScreenEntry::registered<AblumLayer>("Photo album"),
        ScreenEntry::registered<GalleryLayer>("Gallery"),
        ScreenEntry::registered<ParentsCornerLayer>("Parents' corner"),
    };
    return screens;
}

} // namespace

const std::vector<ScreenEntry>& ScreenCatalogue::entries()
{
    return catalogue();
}

// The pointer aims into the vector, so do not hold it across add or remove: a reallocation or an
// erase can leave it dangling.
const ScreenEntry* ScreenCatalogue::find(const std::string& name)
{
    for (const ScreenEntry& entry : catalogue())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// Null is turned away first because typeid of a dereferenced null pointer throws. The match is on
// the exact dynamic type, so an object of a class derived from a listed screen is not found
// through its base.
const ScreenEntry* ScreenCatalogue::entryOf(const engine::Node* node)
{
    if (!node)
        return nullptr;
    const std::type_index type = typeid(*node);
    for (const ScreenEntry& entry : catalogue())
        if (entry.type == type)
            return &entry;
    return nullptr;
}

std::string ScreenCatalogue::nameOf(const engine::Node* node)
{
    const ScreenEntry* entry = entryOf(node);
    return entry ? entry->name : std::string();
}

// A name already listed keeps its row and the new entry is dropped silently; to replace a row,
// remove it first.
void ScreenCatalogue::add(ScreenEntry entry)
{
    if (!find(entry.name))
        catalogue().push_back(std::move(entry));
}

void ScreenCatalogue::remove(const std::string& name)
{
    std::erase_if(catalogue(), [&](const ScreenEntry& entry) { return entry.name == name; });
}
