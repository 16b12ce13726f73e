/*
 * Answers the home screen's buttons and its back key. A tap is sorted by widget name; play first
 * stores the change of screen in the advertising bridge and then asks the subclass for the
 * interlude. The back key puts a question over the scene, and the exit runs only from the answer
 * to it.
 */
#include "Classes/BaseHomeLayer.h"

#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Road.h"
#include "Classes/common/scene/ScreenCatalogue.h"
#include "Classes/common/systemfunction/AdvertisingBridge.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

BaseHomeLayer::BaseHomeLayer() : privacyUrl(SystemFunction::getPrivacyAddress())
{
    slideButtons.clear();
}

void BaseHomeLayer::playClick()
{
    // The step holds copies: it may run after an interlude, when this screen is no longer asked.
    AdvertisingBridge::getInstance()->setCompletionStep(
        [from = ScreenCatalogue::nameOf(this), next = nextLayerName, sound = startSound] {
            AdvertisingBridge::getInstance()->clearCompletionStep();
            SoundPlayer::getInstance()->playEffect(sound);
            Road::take(from, "btn_play", next);
        });
    // Comes last because the completion step has to be in place before an interlude can end.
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
        systemFunction.openPage(privacyUrl, SystemFunction::kPrivacyPage);
}

bool BaseHomeLayer::onBack()
{
    engine::Scene* scene = getScene();
    MyDialog* dialog = scene ? MyDialog::create(kExitQuestion, MyDialog::twoBtnPath) : nullptr;
    // Without a scene or a dialog no question is asked, and the method still returns true.
    if (!dialog)
        return true;
    dialog->callback = [this](MyDialog*, int result) {
        // Result 0 confirms the exit; any other answer leaves the game running.
        if (result != 0)
            return;
        engine::Director* director = engine::Director::getInstance();
        // Input is cut off first, so nothing else can be pressed in the 0.5 s before the exit.
        director->getEventDispatcher().setEnabled(false);
        AdvertisingBridge::getInstance()->release();
        ActionHelper::delayFunc(kExitDelay, this, [this] { Road::leave(this, "exit"); });
    };
    scene->addChild(dialog);
    return true;
}
