#pragma once

#include "Classes/common/scene/HintCoach.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace engine {
class Node;
}

class BaseStepLayer;
class HoldGauge;
class TargetDragComponent;

// The hints a waiting screen gives, built for its HintCoach. Every hint reads the geometry when it plays,
// so a hint that comes back after the list scrolled or the machine moved still points at the right place.
class Hints {
public:
    // The drop area the drag really tests: the bounds of its first target's outline (world points).
    static engine::Rect dropArea(const TargetDragComponent* drag);
    // `point` (in `space`) when it lies in `worldArea`, else the area's centre (in `space`).
    static engine::Vec2 keptInside(const engine::Vec2& point, engine::Node* space, const engine::Rect& worldArea);

    // The drag hint: the hand glides from `from` to `to` (points in the hand's parent space; empty: the
    // object's and the area's centres), a start off the object moved to its centre and an end outside the
    // drop area moved to the area's centre.
    using PointSource = std::function<engine::Vec2()>;
    static HintCoach::Hint drag(BaseStepLayer& screen, engine::Node* object, const TargetDragComponent* drag,
                                PointSource from = {}, PointSource to = {});
    // The tap hint: the hand bobs with its lowest point on the centre of `spot`, or higher in `spot` where
    // the hand would reach below the screen's bottom edge.
    static HintCoach::Hint tap(BaseStepLayer& screen, engine::Node* spot);
    // The same with the prompt hand `hand` (read when the hint plays).
    static HintCoach::Hint tap(engine::Node* const& hand, engine::Node* spot);
    // The hold hint: the hand comes to the centre of `spot`, presses and stays while the ring beside it fills.
    static HintCoach::Hint hold(BaseStepLayer& screen, engine::Node* spot);
    // The ring the hold hint fills, a child of the prompt hand (made when first asked for).
    static HoldGauge* handGauge(BaseStepLayer& screen);

    // The world rectangle of a node's content (its ancestors' scales included).
    static engine::Rect worldBox(engine::Node* node);

private:
    // A hint whose object and target are both `spot` (a tap or a hold there); its showing is the caller's.
    static HintCoach::Hint atSpot(engine::Node* spot);
};
