/*
 * Runs a modal question from its "in" animation to its "out" animation and then reports the
 * answer. The isChange flag is the lock between the stages: it is set while either animation runs
 * and cleared when that animation ends. A button or the back key stores the result and calls
 * dismiss, whose end callback removes the dialog and calls back.
 */
#include "Classes/common/base/MyDialog.h"

#include "Classes/common/base/KeyBackEvent.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextBMFont.h"

const std::string MyDialog::oneBtnPath = "popLayer/pop_ok.csb";
const std::string MyDialog::twoBtnPath = "popLayer/pop_yesno.csb";
const std::string MyDialog::yesName = "btn_yes";
const std::string MyDialog::noName = "btn_no";
const std::string MyDialog::okName = "btn_ok";
const std::string MyDialog::closeName = "btn_close";
const std::string MyDialog::lableName = "pop_Text";
const std::string MyDialog::bgName = "popup_bg";

namespace {

const engine::Size kTextBox(380, 130);

} // namespace

MyDialog* MyDialog::create(const std::string& content, const std::string& path)
{
    // The text and the layout path are filled in here because init already needs both.
    return engine::createConfigured<MyDialog>([&](MyDialog& dialog) {
        dialog.content = content;
        dialog.filePath = path;
    });
}

// One of the four answer buttons is enough, so the one-button and two-button layouts both pass.
// Both animations are required because their end callbacks drive the dialog: "in" unlocks it and
// "out" delivers the answer.
bool MyDialog::canBeAnswered() const
{
    if (!root || !timeline || !timeline->hasAnimation("in") || !timeline->hasAnimation("out"))
        return false;
    for (const std::string* name : {&yesName, &noName, &okName, &closeName})
        if (getNodeByName(*name))
            return true;
    return false;
}

bool MyDialog::init()
{
    if (!StudioLayer::init())
        return false;
    // A dialog nobody could answer would hold the screen below for ever; not asking reads as no.
    if (!canBeAnswered()) {
        engine::log("MyDialog: the layout %s is missing or has no \"in\", \"out\" or answer button; not asking "
                    "\"%s\", taken as no",
                    filePath.c_str(), content.c_str());
        return false;
    }
    setLocalZOrder(kZOrder);
    engine::Node* text = getNodeByName(lableName);
    // Bitmap text is centred in the 380 by 130 box, while plain text keeps the layout's own
    // alignment. If the node is missing or of another type, both casts give null and the dialog
    // opens without its question.
    if (auto* bitmapText = dynamic_cast<engine::ui::TextBMFont*>(text)) {
        bitmapText->setString(content);
        bitmapText->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        bitmapText->setTextVerticalAlignment(engine::TextVAlignment::Center);
        bitmapText->setTextAreaSize(kTextBox);
    } else if (auto* plainText = dynamic_cast<engine::ui::Text*>(text)) {
        plainText->setString(content);
    }
    bgWidget = dynamic_cast<engine::ui::Widget*>(getNodeByName(bgName));
    if (timeline)
        timeline->gotoFrameAndPause(0);
    return true;
}

// The lock is set before the back handler is added, so a press during "in" is consumed but gives
// no answer.
void MyDialog::onEnterTransitionDidFinish()
{
    StudioLayer::onEnterTransitionDidFinish();
    setIsChange(true);
    KeyBackEvent::getInstance()->addBackEvent([this] { return onBack(); }, this);
    show();
}

void MyDialog::onExit()
{
    // A dialog that has left the scene answers the back key no more.
    KeyBackEvent::getInstance()->removeEvent(this);
    StudioLayer::onExit();
}

void MyDialog::show()
{
    playNodeSound("showAudio");
    playAction(
        "in",
        [this] {
            setIsChange(false);
            engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(kAnswerableEvent, this);
        },
        false);
}

// A widget with any other name is ignored while result is still -1. If result already holds an
// answer, such a widget closes the dialog with that answer.
void MyDialog::clickBtn(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    if (name == okName || name == yesName)
        result = 0;
    else if (name == noName || name == closeName)
        result = 1;
    else if (result == -1)
        return;
    setIsChange(true);
    dismiss();
}

bool MyDialog::onBack()
{
    if (!getIsChange()) {
        result = 1;
        // Locked like a button answer, so a press during "out" cannot change the answer.
        setIsChange(true);
        dismiss();
    }
    return true;
}

void MyDialog::dismiss()
{
    playAction(
        "out",
        [this] {
            setIsChange(false);
            actionEnd();
        },
        false);
}

// Removal from the parent may release the last reference, so keepAlive holds the dialog until the
// callback, itself a member, has returned. The callback runs after removal and finds the dialog
// already off its parent.
void MyDialog::actionEnd()
{
    engine::RefPtr<MyDialog> keepAlive(this);
    removeFromParent();
    if (callback)
        callback(this, result);
}
