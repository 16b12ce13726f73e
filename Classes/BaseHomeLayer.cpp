/*
 * Turns the home screen's presses into actions by widget name. playClick() stores the scene change
 * in the advertising bridge before it calls showAdsCallBack(), so the step is in place whenever
 * the subclass's interlude ends. onBack() instead opens a dialog whose answer can start a delayed
 * exit.
 */
#include "BaseHomeLayer.h"

#include "ActionHelper.h"
#include "AdvertisingBridge.h"
#include "Color.h"
#include "Director.h"
#include "EventDispatcher.h"
#include "MyDialog.h"
#include "Scene.h"
#include "SceneChanger.h"
#include "SoundPlayer.h"
#include "TransitionFade.h"
#include "Widget.h"

BaseHomeLayer::BaseHomeLayer() : privacyUrl(SystemFunction::getPrivacyAddress())
{
    slideButtons.clear();
}

void BaseHomeLayer::playClick()
{
    // The step holds copies: it may run after an interlude, when this screen is no longer asked.
    AdvertisingBridge::getInstance()->setCompletionStep([next = nextLayerName, sound = startSound] {
        AdvertisingBridge::getInstance()->clearCompletionStep();
        BaseStepLayer* screen = SceneChanger::createScreen(next);
        SoundPlayer::getInstance()->playEffect(sound);
        // A name that yields no screen leaves the current scene running, although the start sound
        // has been played.
        if (!screen)
            return;
        engine::Scene* scene = engine::Scene::create();
        if (!scene)
            return;
        scene->addChild(screen);
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kFadeSeconds, scene, engine::Color3B::white()));
    });
    showAdsCallBack();
}

void BaseHomeLayer::touchEnd(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    if (name == "btn_play")
        playClick();
    else if (name == "btn_more")
        systemFunction.showMoreGame();
    else if (name == "btn_privacy")
        systemFunction.openUrl(privacyUrl);
}

bool BaseHomeLayer::onBack()
{
    engine::Scene* scene = getScene();
    MyDialog* dialog = scene ? MyDialog::create(kExitQuestion, MyDialog::twoBtnPath) : nullptr;
    if (!dialog)
        return true;
    dialog->callback = [this](MyDialog*, int result) {
        // Result 0 confirms the exit; with any other result the game simply goes on.
        if (result != 0)
            return;
        engine::Director* director = engine::Director::getInstance();
        // Input goes off for the 0.5 s before end(), so no further press can call on the
        // advertising bridge after its release.
        director->getEventDispatcher().setEnabled(false);
        AdvertisingBridge::getInstance()->release();
        ActionHelper::delayFunc(kExitDelay, this, [] { engine::Director::getInstance()->end(); });
    };
    scene->addChild(dialog);
    return true;
}
