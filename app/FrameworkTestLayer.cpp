/*
 * Runs a screen on the game's base layer, with its layout, dialogs and button handling. Buttons
 * arrive by two ways: touchEnd() picks by widget name, and "btn_home" goes through a registered
 * click handler. Questions from either way, and from the back key, meet in ask(), which logs the
 * answer, shows it and passes it to the caller's function.
 */
#include "app/FrameworkTestLayer.h"

#include "Classes/FoodData.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/CMVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLayout = "test/FrameworkTestLayer.csb";
const char* const kGoOnQuestion = "Shall we go on?";
const char* const kStartOverQuestion = "Do you want to start over with a new game?";

} // namespace

engine::Scene* FrameworkTestLayer::createScene()
{
    // The search paths must be set before create(), because init() loads the layout through them.
    // If the layer cannot be made, the scene is still returned, without it.
    engine::FileUtils::getInstance()->setSearchPaths({"studio/", "ios/"});
    CMVisibleRect::setupVisibleRect(640, 960);
    engine::Scene* scene = engine::Scene::create();
    if (FrameworkTestLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

FrameworkTestLayer* FrameworkTestLayer::create()
{
    return engine::createAutoreleased<FrameworkTestLayer>();
}

bool FrameworkTestLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    studioLayer = StudioLayer::create(kLayout);
    if (!studioLayer)
        return false;
    addChild(studioLayer, 1);
    // Shared by the button and the back key. The key handler has to return a bool, and the
    // button's wrapper drops it. The answer needs no action beyond what ask() does itself.
    auto startOver = [this] {
        ask(kStartOverQuestion, [](int) {});
        return true;
    };
    insertBtnClick("btn_home", [startOver](engine::ui::Widget*) { startOver(); });
    keyBack = startOver;
    return true;
}

void FrameworkTestLayer::touchEnd(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    if (name == "btn_next")
        ask(kGoOnQuestion, [](int result) {
            // 0 is the yes answer; any other result leaves the glitter choice as it is.
            if (result == 0)
                FoodData::setGlitterIndex(FoodData::getGlitterIndex() + 1);
        });
    else if (name == "btn_privacy")
        systemFunction.showPrivacyPage();
}

void FrameworkTestLayer::ask(const std::string& question, const std::function<void(int)>& onAnswer)
{
    MyDialog* dialog = MyDialog::create(question, MyDialog::twoBtnPath);
    if (!dialog)
        return;
    engine::log("FrameworkTestLayer: asking \"%s\"", question.c_str());
    // The reference keeps the node alive for as long as the dialog may still answer. If the layout
    // has no such node, or it is not a text, the cast gives null and the answer is just logged.
    engine::RefPtr<engine::Node> status = studioLayer->getNodeByName("status");
    // Captures copies, since the answer comes after ask() has returned and its reference
    // parameters may be gone.
    dialog->callback = [question, onAnswer, status](MyDialog*, int result) {
        engine::log("FrameworkTestLayer: answered %d to \"%s\"", result, question.c_str());
        if (auto* text = dynamic_cast<engine::ui::Text*>(status.get()))
            text->setString("answer " + std::to_string(result));
        onAnswer(result);
    };
    // Needs the layer to be in a scene already, so ask() cannot be used from init(). There it is
    // only wrapped in handlers that run later.
    getScene()->addChild(dialog);
}
