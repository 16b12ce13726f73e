/*
 * Moves the game from screen to screen by looking up a row in one table and carrying it out on the
 * director's scene stack. A screen's name and a trigger select the row, whose move says whether a
 * new scene is built and what becomes of the old ones. The table is shared by every call and can
 * change at run time, so a lookup sees the rows as they stand at that moment. Failures are found
 * before the stack changes, which lets the caller stay on the running screen.
 */
#include "Classes/common/scene/Road.h"

#include "Classes/common/scene/ScreenCatalogue.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionPageTurn.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace {

constexpr engine::Color3B kEatingFade{47, 150, 180};

// Built on the first call and then kept, so lookups, `add` and `remove` all work on the same rows.
std::vector<RoadRow>& table()
{
    using T = RoadTransition;
    using M = RoadMove;
    // One row per screen change, in the order a player meets them.
    static std::vector<RoadRow> road{
        {"LoadingLayer", "hand-over", "HomeLayer", T::pageTurn(1.2f), M::Replace, "8.0 s after start"},
        {"HomeLayer", "btn_play", "MakeStep1Layer", T::fadeThrough(0.8f, engine::Color3B::white()), M::Replace, ""},
        {"MakeStep1Layer", "grinding done", "MakeStep2Layer", T::crossFade(1.0f), M::Replace, ""},
        {"MakeStep2Layer", "glitter dropped", "MakeStep3Layer", T::crossFade(1.0f), M::Replace, ""},
        {"MakeStep3Layer", "btn_next", "MakeStep4Layer", T::crossFade(1.0f), M::Replace, ""},
        {"MakeStep3Layer", "btn_reset", "MakeStep2Layer", T::crossFade(1.0f), M::Replace, ""},
        {"MakeStep4Layer", "cup full", "MakeStep5Layer", T::crossFade(1.0f), M::Replace, ""},
        {"MakeStep5Layer", "btn_next", "DecorateLayer", T::crossFade(1.0f), M::Replace, ""},
        {"MakeStep5Layer", "btn_reset", "MakeStep5Layer", T::crossFade(1.0f), M::Replace, ""},
        {"DecorateLayer", "btn_next", "EatLayer", T::fadeThrough(0.8f, kEatingFade), M::Push, ""},
        {"EatLayer", "btn_pre", "DecorateLayer", T::none(), M::Pop, ""},
        {"EatLayer", "eat_again", "EatLayer", T::none(), M::Replace, ""},
        {"EatLayer", "btn_next", "MakeStep1Layer", T::pageTurn(1.2f), M::ClearThenReplace, ""},
        {Road::kAnyScreen, "start over", "HomeLayer", T::pageTurn(1.2f), M::ClearThenReplace,
         "\"btn_home\" or back key, yes"},
        {"UILayer", "btn_home_ui", "HomeLayer", T::none(), M::Replace, "\"btn_home_ui\", yes"},
        {"HomeLayer", "exit", "", T::none(), M::End, "back key, yes, 0.5 s later"},
        {"HomeLayer", "btn_gallery", "GalleryLayer", T::crossFade(0.5f), M::Replace, ""},
        {"AblumLayer", "btn_gallery", "GalleryLayer", T::crossFade(0.5f), M::Push, ""},
        {"GalleryLayer", "btn_gallery_home", "HomeLayer", T::crossFade(0.5f), M::Replace,
         "\"btn_gallery_home\", opened from home"},
        {"GalleryLayer", "back to eating", "EatLayer", T::none(), M::Pop, "\"btn_gallery_home\", opened after a save"},
        {"HomeLayer", "btn_parents", "ParentsCornerLayer", T::crossFade(0.5f), M::Replace,
         "\"btn_parents\", the grown-up question answered"},
        {"ParentsCornerLayer", "btn_corner_home", "HomeLayer", T::crossFade(0.5f), M::Replace, ""},
    };
    return road;
}

// Wraps the scene in a transition that becomes the incoming scene itself. With Kind::None the bare
// scene is returned, and the change is immediate.
engine::Scene* withTransition(const RoadTransition& transition, engine::Scene* scene)
{
    switch (transition.kind) {
    case RoadTransition::Kind::CrossFade:
        return engine::TransitionCrossFade::create(transition.seconds, scene);
    case RoadTransition::Kind::FadeThrough:
        return engine::TransitionFade::create(transition.seconds, scene, transition.colour);
    case RoadTransition::Kind::PageTurn:
        return engine::TransitionPageTurn::create(transition.seconds, scene, false);
    case RoadTransition::Kind::None:
        break;
    }
    return scene;
}

bool follow(const RoadRow& row)
{
    engine::Director* director = engine::Director::getInstance();
    // Pop and End return before any screen is made, so the row's `to` and transition play no part
    // in them.
    if (row.move == RoadMove::Pop) {
        director->popScene();
        return true;
    }
    if (row.move == RoadMove::End) {
        director->end();
        return true;
    }
    // Made before the stack is touched: a screen that cannot be made leaves the player where they are.
    const ScreenEntry* entry = ScreenCatalogue::find(row.to);
    BaseStepLayer* screen = entry ? entry->create() : nullptr;
    engine::Scene* scene = screen ? engine::Scene::create() : nullptr;
    if (!scene) {
        engine::log("Road: no screen \"%s\" could be made; staying on this one", row.to.c_str());
        return false;
    }
    scene->addChild(screen);
    engine::Scene* incoming = withTransition(row.transition, scene);
    // Clearing first leaves only the root for the replace below. From EatLayer pushed over
    // DecorateLayer, the stack shrinks to DecorateLayer, which MakeStep1Layer then replaces.
    // Without this step DecorateLayer would stay underneath.
    if (row.move == RoadMove::ClearThenReplace)
        director->popToRootScene();
    // Only Replace, Push and ClearThenReplace get this far, so the else branch serves both kinds
    // of replacing.
    if (row.move == RoadMove::Push)
        director->pushScene(incoming);
    else
        director->replaceScene(incoming);
    return true;
}

} // namespace

const std::vector<RoadRow>& Road::rows()
{
    return table();
}

// A row naming the screen itself wins over an any-screen row, wherever the two stand in the table.
// "start over" from EatLayer has no row of its own and so falls to the "*" row, which leads to
// HomeLayer. Among equals the first row wins. The pointer goes into the table's vector, so do not
// keep it across `add` or `remove`.
const RoadRow* Road::find(const std::string& from, const std::string& trigger, const std::string& to)
{
    const RoadRow* fromAnyScreen = nullptr;
    for (const RoadRow& row : table()) {
        // An empty `to` accepts every destination.
        if (row.trigger != trigger || (!to.empty() && row.to != to))
            continue;
        if (row.from == from)
            return &row;
        if (row.from == kAnyScreen && !fromAnyScreen)
            fromAnyScreen = &row;
    }
    return fromAnyScreen;
}

// A screen outside the catalogue has an empty name, which can still match an any-screen row.
bool Road::leave(const BaseStepLayer* screen, const std::string& trigger)
{
    return take(ScreenCatalogue::nameOf(screen), trigger);
}

bool Road::take(const std::string& from, const std::string& trigger, const std::string& to)
{
    const RoadRow* row = find(from, trigger, to);
    if (!row) {
        engine::log("Road: no road from \"%s\" on \"%s\"%s%s; staying on this screen", from.c_str(), trigger.c_str(),
                    to.empty() ? "" : " to ", to.c_str());
        return false;
    }
    return follow(*row);
}

// The row goes last, so an earlier row with the same `from` and trigger still wins unless the
// caller gives a `to` that rules it out.
void Road::add(RoadRow row)
{
    table().push_back(std::move(row));
}

// Drops all rows with this pair, whatever their destination. An any-screen row goes only when
// `from` is "*" itself.
void Road::remove(const std::string& from, const std::string& trigger)
{
    std::erase_if(table(), [&](const RoadRow& row) { return row.from == from && row.trigger == trigger; });
}
