/*
 * Opens dialogs on the test scene, answers them by button or back key, and checks which result
 * reaches the callback and when. The fixture's callback gathers the results, so tests can read
 * them after the dialog has gone. Tests that expect an answer let the opening pass before the
 * press that counts, then wait another second for the closing, because the result is reported only
 * after that.
 */
#include "KeyBackEvent.h"
#include "Layer.h"
#include "MyDialog.h"
#include "Scene.h"
#include "Text.h"
#include "support/GameTest.h"

#include <vector>

namespace {

class MyDialogTest : public GameTest {
protected:
    MyDialog* open(const std::string& path)
    {
        MyDialog* dialog = MyDialog::create("Do you want to start over with a new game?", path);
        dialog->callback = [this](MyDialog* answered, int result) {
            results.push_back(result);
            // Stays false when no answer arrives, so a test that expects true also proves that the
            // callback ran with the dialog already detached.
            removedBeforeReport = answered->getParent() == nullptr;
        };
        scene->addChild(dialog);
        return dialog;
    }
    engine::Node* node(MyDialog* dialog, const std::string& name) { return dialog->getNodeByName(name); }

    std::vector<int> results;
    bool removedBeforeReport = false;
};

TEST_F(MyDialogTest, ShowsItsTextAndLocksWhileOpening)
{
    MyDialog* dialog = open(MyDialog::twoBtnPath);
    EXPECT_EQ(dialog->getLocalZOrder(), 600);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(node(dialog, "pop_Text"))->getString(), dialog->content);
    EXPECT_NE(dialog->bgWidget, nullptr);
    tapNode(node(dialog, "btn_yes")); // during "in"
    seconds(1.0f);
    EXPECT_EQ(dialog->result, -1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(MyDialogTest, AnswersOnceAfterItHasGone)
{
    MyDialog* dialog = open(MyDialog::twoBtnPath);
    seconds(0.5f);
    tapNode(node(dialog, "pop_mask")); // another widget before any answer: nothing
    seconds(0.5f);
    EXPECT_TRUE(results.empty());
    tapNode(node(dialog, "btn_no"));
    tapNode(node(dialog, "btn_yes")); // the first press locked the dialog
    EXPECT_TRUE(results.empty());     // reported only once "out" has ended
    seconds(1.0f);
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_TRUE(removedBeforeReport);
}

TEST_F(MyDialogTest, BackKeyClosesEvenAnOkDialogAndGoesNoFurther)
{
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    int screenAsked = 0;
    // Returns true on each call, which consumes the press; screenAsked therefore counts the
    // presses that got past the dialog.
    KeyBackEvent::getInstance()->addBackEvent([&] { return ++screenAsked > 0; }, screen);
    open(MyDialog::oneBtnPath);
    frames(1);
    pressBackKey(); // while opening: consumed, but no answer yet
    seconds(0.5f);
    pressBackKey();
    seconds(1.0f);
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_EQ(screenAsked, 0);
    pressBackKey(); // the dialog has gone: the screen answers again
    EXPECT_EQ(screenAsked, 1);
}

TEST_F(MyDialogTest, AButtonCannotChangeTheBackKeysAnswer)
{
    MyDialog* dialog = open(MyDialog::twoBtnPath);
    seconds(0.5f);
    pressBackKey();
    tapNode(node(dialog, "btn_yes"));
    seconds(1.0f);
    // The back key gives the same 1 as btn_no, and the later tap on btn_yes neither replaces it
    // nor adds a second result.
    EXPECT_EQ(results, std::vector<int>{1});
}

TEST_F(MyDialogTest, OkAnswersZero)
{
    MyDialog* dialog = open(MyDialog::oneBtnPath);
    seconds(0.5f);
    tapNode(node(dialog, "btn_ok"));
    seconds(1.0f);
    EXPECT_EQ(results, std::vector<int>{0});
}

} // namespace
