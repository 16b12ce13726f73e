#pragma once

#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/VeskComponent.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A running scene, touches in world points, frames of 1/60 s, and a record of the events components send.
class ComponentTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A box of `size` centred on `centre` (anchor in the middle) in `parent`, the scene by default.
    engine::Node* addBox(engine::Vec2 centre, engine::Size size, engine::Node* parent = nullptr, int z = 0);
    // A new component of type C after init(), attached to `node`.
    template <class C> C* attach(engine::Node* node)
    {
        auto* component = static_cast<C*>(C::createObject());
        node->addComponent(component);
        return component;
    }
    // Appends every event name the component dispatches to `events`.
    void record(VeskComponent* component);

    static void touch(engine::TouchPhase phase, engine::Vec2 point);
    static void touchBy(engine::Vec2 from, const std::vector<engine::Vec2>& moves);
    // Runs frames of 1/60 s for about `seconds`.
    static void step(float seconds);

    engine::Scene* scene = nullptr;
    std::vector<std::string> events;
    engine::LogCapture log;
};

inline const std::vector<std::string> kAllEventNames = {
    ComponentTouchBegan,      ComponentTouchMove, ComponentTouchMoveStand, ComponentTouchMoveALL,
    ComponentTouchMoveInRect, ComponentTouchEnd,  ComponentTouchCancle,    TouchRoateteEnd};
