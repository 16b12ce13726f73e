/*
 * Lays the home and more-games buttons over a making step and carries out what they ask. The home
 * button puts a question dialog on the scene, and only the answer 0 leads on to returnHome; any
 * other result leaves the step as it was.
 */
#include "Classes/UILayer.h"

#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/Road.h"
#include "Classes/common/systemfunction/AdvertisingBridge.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

DYN_IMPLEMENT_CLASS(UILayer)

UILayer* UILayer::create()
{
    return engine::createAutoreleased<UILayer>();
}

bool UILayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    studioLayer = StudioLayer::create(kLayout);
    if (!studioLayer)
        return false;
    studioLayer->setClickAction(StudioLayer::CLICK_ACTION_NONE);
    addChild(studioLayer);
    return true;
}

void UILayer::touchEnd(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    if (name == "btn_home_ui") {
        engine::Scene* scene = getScene();
        MyDialog* dialog = scene ? MyDialog::create(kStartOverQuestion, MyDialog::twoBtnPath) : nullptr;
        if (!dialog)
            return;
        // Set before addChild, since entering the scene is what starts the dialog. The lambda
        // captures nothing, so it does not depend on this layer still being alive when the answer
        // comes.
        dialog->callback = [](MyDialog*, int result) {
            if (result == 0)
                returnHome();
        };
        scene->addChild(dialog);
    } else if (name == "btn_more_ui") {
        systemFunction.showMoreGame();
    }
}

void UILayer::returnHome()
{
    AdvertisingBridge::getInstance()->clearCompletionStep();
    Road::take(_classInfo.className, "btn_home_ui");
    engine::Director::getInstance()->getEventDispatcher().setEnabled(true);
}
