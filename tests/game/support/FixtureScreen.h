#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

// A bare screen whose layout is the framework.csb fixture: tests derive from it to watch the base's
// hooks (the back key, button presses) on a real screen.
class FixtureScreen : public BaseStepLayer {
public:
    bool init() override;
};
