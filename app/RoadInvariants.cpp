/*
 * Judges the game after a frame and answers with the first broken rule as text, or an empty string
 * when all hold. The checks go from global state to the node tree: time with input off, scene
 * stack depth, a running scene, exactly one running screen layer, then the dialogs. Both time
 * limits add up the frame lengths passed in, so check must be called for every frame with that
 * frame's length.
 */
#include "app/RoadInvariants.h"

#include "Classes/common/base/MyDialog.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "app/SceneQuery.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <sstream>
#include <vector>

namespace {

// Frame lengths add up with a rounding error: 600 frames of 1/60 s come to a little over 10 s.
constexpr double kSlack = 1e-3;

bool isDialog(const engine::Node* node)
{
    return dynamic_cast<const MyDialog*>(node) || dynamic_cast<const AblumLayer*>(node);
}

void collectDialogs(engine::Node* node, std::vector<engine::Node*>& dialogs)
{
    if (isDialog(node) && node->isVisible())
        dialogs.push_back(node);
    for (engine::Node* child : node->getChildren())
        collectDialogs(child, dialogs);
}

bool showsButton(const engine::Node* node)
{
    // A hidden node ends the search of its whole subtree, so a button inside a hidden panel does
    // not count.
    if (!node->isVisible())
        return false;
    if (node->getName().starts_with("btn_"))
        return true;
    for (const engine::Node* child : node->getChildren())
        if (showsButton(child))
            return true;
    return false;
}

} // namespace

std::string RoadInvariants::check(double frameSeconds)
{
    engine::Director* director = engine::Director::getInstance();
    // Counted ahead of the transition return below, so input switched off during a transition adds
    // up too. One frame with input on sets the time back to zero.
    if (director->getEventDispatcher().isEnabled())
        _inputOffSeconds = 0.0;
    else if ((_inputOffSeconds += frameSeconds) > kMaxInputOffSeconds + kSlack)
        return "the event dispatcher has been off for more than 10 s";

    if (director->getSceneStackSize() > kMaxSceneStack) {
        std::ostringstream problem;
        problem << "the scene stack is " << director->getSceneStackSize() << " deep (at most 3)";
        return problem.str();
    }

    engine::Scene* scene = director->getRunningScene();
    if (!scene)
        return "no scene is running";
    if (dynamic_cast<engine::TransitionScene*>(scene)) {
        // Nodes are in flux during a transition, so the screen count is skipped and dialogs start
        // their time afresh afterwards.
        _dialogsWithoutButton.clear();
        return "";
    }
    int screens = 0;
    std::string names;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<BaseStepLayer*>(child) && child->isRunning()) {
            ++screens;
            names += (names.empty() ? "" : ", ") + SceneQuery::className(child);
        }
    if (screens != 1)
        return "the running scene holds " + std::to_string(screens) + " screen layers" +
               (names.empty() ? std::string() : " (" + names + ")");
    return checkDialogs(scene, frameSeconds);
}

std::string RoadInvariants::checkDialogs(engine::Node* scene, double frameSeconds)
{
    std::vector<engine::Node*> dialogs;
    collectDialogs(scene, dialogs);
    // Rebuilt on each call: a dialog that shows a button or has gone is not carried over, so its
    // time starts again from zero. With frames of 1/60 s, the 120th frame without a button makes
    // 2.0 s and passes; the 121st is reported.
    std::map<const engine::Node*, double> stillWithout;
    for (engine::Node* dialog : dialogs) {
        if (showsButton(dialog))
            continue;
        auto seen = _dialogsWithoutButton.find(dialog);
        double seconds = (seen == _dialogsWithoutButton.end() ? 0.0 : seen->second) + frameSeconds;
        if (seconds > kDialogOpeningSeconds + kSlack)
            return "a " + SceneQuery::className(dialog) + " has shown no button for 2 s: no way out";
        stillWithout[dialog] = seconds;
    }
    _dialogsWithoutButton = std::move(stillWithout);
    return "";
}
