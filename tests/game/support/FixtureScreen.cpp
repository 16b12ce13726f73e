/*
 * Sets up the base step first, then adds the fixture layout, giving up if the base fails.
 */
#include "tests/game/support/FixtureScreen.h"

#include "Classes/common/base/StudioLayer.h"
#include "tests/game/support/GameTest.h"

bool FixtureScreen::init()
{
    if (!BaseStepLayer::init())
        return false;
    studioLayer = StudioLayer::create(gameFixture("framework.csb"));
    addChild(studioLayer, 1);
    return true;
}
