#pragma once

#include "Classes/common/scene/HintCoach.h"
#include "engine/scene/Node.h"

class MyDialog;

// The hint that comes back, on a dialog: a child who does not read and waits there is shown, by the
// prompt hand's tap, the answer that takes it back to its game, and the hint grows as on a screen.
// It lives as a child of the dialog, over its layout.
class DialogCoach : public engine::Node {
public:
    static constexpr const char* kName = "dialog_coach";

    // Coaches `dialog` from now on (once: a dialog coached already keeps its coach). Nothing when the
    // dialog has no button to show.
    static void attach(MyDialog& dialog);
    // The button shown: "btn_ok"; "btn_no", which leaves the game as it was; the grown-up question's
    // "btn_close". Null when the dialog has none of them.
    static engine::Node* buttonToGoOn(const MyDialog& dialog);

    const HintCoach& coach() const { return hintCoach; }

    using engine::Node::init;
    bool init(engine::Node* button);

private:
    void stopPrompt();

    engine::Node* hand = nullptr;
    HintCoach hintCoach{{*this, hand, [this] { stopPrompt(); }}};
};
