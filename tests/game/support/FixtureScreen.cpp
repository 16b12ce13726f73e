/*
 * Builds the screen on the base's own init and gives up if that fails.
 */
#include "FixtureScreen.h"

#include "GameTest.h"
#include "StudioLayer.h"

bool FixtureScreen::init()
{
    if (!BaseStepLayer::init())
        return false;
    studioLayer = StudioLayer::create(gameFixture("framework.csb"));
    addChild(studioLayer, 1);
    return true;
}
