#include "Classes/common/scene/DialogCoach.h"

#include "Classes/common/base/MyDialog.h"
#include "Classes/common/scene/Hints.h"
#include "engine/scene/Sprite.h"

namespace {

// Over the dialog's layout and anything it lays on it.
constexpr int kCoachZOrder = 1000;
const char* const kHandPicture = "hand.png";

} // namespace

void DialogCoach::attach(MyDialog& dialog)
{
    if (dialog.getChildByName(kName))
        return;
    engine::Node* button = buttonToGoOn(dialog);
    if (!button)
        return;
    if (DialogCoach* coach = engine::createAutoreleased<DialogCoach>(button))
        dialog.addChild(coach, kCoachZOrder);
}

engine::Node* DialogCoach::buttonToGoOn(const MyDialog& dialog)
{
    for (const std::string* name : {&MyDialog::okName, &MyDialog::noName, &MyDialog::closeName})
        if (engine::Node* button = dialog.getNodeByName(*name))
            return button;
    return nullptr;
}

bool DialogCoach::init(engine::Node* button)
{
    if (!engine::Node::init())
        return false;
    setName(kName);
    engine::Sprite* picture = engine::Sprite::create(kHandPicture);
    if (!picture)
        return false;
    // Named as every screen's prompt hand, so what follows the hints finds it here too.
    picture->setName("finger");
    picture->setVisible(false);
    addChild(picture);
    hand = picture;
    hintCoach.install();
    // The dialog itself invites the answer: the hand first comes when the child has waited.
    hintCoach.waitFor(Hints::tap(hand, button), false);
    return true;
}

void DialogCoach::stopPrompt()
{
    if (!hand)
        return;
    hand->stopAllActions();
    hand->setVisible(false);
}
