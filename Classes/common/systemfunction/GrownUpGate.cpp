/*
 * Holds an action back until a dialog reports the right answer. A request draws a fresh answer,
 * gives it to the dialog and leaves the action in the dialog's callback, which runs it on result 0
 * alone. The dialog's node name doubles as the lock against a second question on the same scene.
 */
#include "Classes/common/systemfunction/GrownUpGate.h"

#include "Classes/common/systemfunction/GrownUpGateDialog.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace {

std::vector<int> pickAnswer()
{
    // The draws are independent, so a digit may come twice, as in 4, 4, 7. Zero stays out because
    // the dialog reads 0 as "not a digit key".
    std::vector<int> answer;
    for (int index = 0; index < 3; ++index)
        answer.push_back(engine::Random::nextInt(1, 9));
    return answer;
}

} // namespace

void GrownUpGate::ask(const std::function<void()>& leave)
{
    if (!isEnabled()) {
        leave();
        return;
    }
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) {
        engine::log("GrownUpGate: no screen to ask on; nothing leaves the game");
        return;
    }
    if (running->getChildByName("grown_up_gate")) {
        engine::log("GrownUpGate: the question is already open");
        return;
    }
    const std::vector<int> answer = pickAnswer();
    GrownUpGateDialog* dialog = GrownUpGateDialog::create(answer);
    if (!dialog)
        return;
    dialog->setName("grown_up_gate");
    // The action is copied into the callback, since ask has returned long before the dialog is
    // answered.
    dialog->callback = [leave](MyDialog*, int result) {
        engine::log(result == 0 ? "GrownUpGate: answered" : "GrownUpGate: not answered; back to the game");
        if (result == 0)
            leave();
    };
    engine::log("GrownUpGate: asking: %s", GrownUpGateDialog::question(answer).c_str());
    running->addChild(dialog);
}

bool GrownUpGate::isEnabled()
{
    return engine::Settings::getInstance()->getBoolForKey(kEnabledKey, true);
}

void GrownUpGate::setEnabled(bool enabled)
{
    engine::Settings* settings = engine::Settings::getInstance();
    settings->setBoolForKey(kEnabledKey, enabled);
    settings->flush();
    engine::log("GrownUpGate: the question is %s", enabled ? "on" : "off");
}
