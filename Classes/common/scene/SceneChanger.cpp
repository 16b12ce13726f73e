/*
 * Creates a screen from the class registry; the cast turns both a failed creation and an object of
 * another kind into null.
 */
#include "Classes/common/scene/SceneChanger.h"

#include "Classes/common/scene/BaseStepLayer.h"
#include "engine/base/Log.h"

BaseStepLayer* SceneChanger::createScreen(const std::string& className)
{
    auto* screen = dynamic_cast<BaseStepLayer*>(DynObject::createDynObject(className));
    if (!screen)
        engine::log("SceneChanger: no screen \"%s\" could be made; staying on this one", className.c_str());
    return screen;
}
