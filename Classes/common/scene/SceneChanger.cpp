/*
 * Makes the next screen by class name and swaps it in inside a fresh scene. Both creation steps
 * come before the director is touched, so a failure at either leaves the running scene in place.
 */
#include "SceneChanger.h"

#include "BaseStepLayer.h"
#include "Director.h"
#include "Log.h"
#include "Scene.h"
#include "TransitionCrossFade.h"

BaseStepLayer* SceneChanger::createScreen(const std::string& className)
{
    // The cast also turns a registered class that is not a BaseStepLayer into null.
    auto* screen = dynamic_cast<BaseStepLayer*>(DynObject::createDynObject(className));
    if (!screen)
        engine::log("SceneChanger: no screen \"%s\" could be made; staying on this one", className.c_str());
    return screen;
}

bool SceneChanger::crossFadeTo(const std::string& className, float seconds)
{
    BaseStepLayer* screen = createScreen(className);
    if (!screen)
        return false;
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return false;
    scene->addChild(screen);
    auto* director = engine::Director::getInstance();
    if (seconds > 0)
        director->replaceScene(engine::TransitionCrossFade::create(seconds, scene));
    else
        director->replaceScene(scene);
    return true;
}
