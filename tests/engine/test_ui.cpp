/*
 * Drives the UI widgets through simulated touches and frames, then checks the order of the events
 * they report, their scroll positions and the pixels they draw. The touch tests share one fixture:
 * its helpers build buttons and lists in the scene, send touches through the director's event
 * dispatcher, and the widgets' listeners append strings to one log that is compared with the
 * expected sequence. Time moves only when a test runs a frame, so animations are checked after a
 * counted number of frames. The text tests add a temporary resource root, and the drawing tests
 * render a node into an image and look at single pixels.
 */
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "tests/engine/support/RenderTestSupport.h"
#include "tests/engine/support/StageTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using Calls = std::vector<std::string>;

// There is no default case, so a compiler can warn when an enumerator is added; the return after
// the switch covers values outside the enumeration.
const char* name(Widget::TouchEventType type)
{
    switch (type) {
    case Widget::TouchEventType::Began:
        return "began";
    case Widget::TouchEventType::Moved:
        return "moved";
    case Widget::TouchEventType::Ended:
        return "ended";
    case Widget::TouchEventType::Canceled:
        return "canceled";
    }
    return "?";
}

// Events of different widgets go into the same log, so a test checks not only what each one
// reported but also which reported first.
class WidgetTest : public StageTest {
protected:
    static void touch(TouchPhase phase, Vec2 point)
    {
        // Every touch uses id 0, so a test plays one finger and must end a gesture before it
        // begins the next.
        Director::getInstance()->getEventDispatcher().dispatchTouch(phase, 0, point);
    }
    static void tap(Vec2 point)
    {
        touch(TouchPhase::Began, point);
        touch(TouchPhase::Ended, point);
    }
    // Down at `from`, then one move per frame in `steps` equal steps to `to`, and up there.
    static void drag(Vec2 from, Vec2 to, int steps)
    {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            frame();
            // The casts keep the division from being done in integers, which would give 0 for each
            // step but the last. From x 150 to 50 in 6 steps, the first move is at about 133.3 and
            // the sixth at 50.
            touch(TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
        }
        touch(TouchPhase::Ended, to);
    }
    // One step is a sixtieth of a second, so 30 calls make half a second of animation.
    static void frame() { Director::getInstance()->mainLoop(1.0f / 60); }

    // Records "label:phase" for every touch event of the widget.
    void record(Widget* widget, const std::string& label)
    {
        // The label is captured by copy because the listener runs long after the caller's string
        // may be gone.
        widget->addTouchEventListener(
            [this, label](Ref*, Widget::TouchEventType type) { calls.push_back(label + ":" + name(type)); });
    }

    Button* addButton(Node* parent, Vec2 center, Size size = {100, 50})
    {
        Button* button = Button::create();
        button->setContentSize(size);
        button->setPosition(center);
        parent->addChild(button);
        return button;
    }

    // A horizontal list of 300 x 100 at the origin with `count` cells of 100 x 100, each holding a
    // button of 80 x 80 at its centre named "button<i>".
    ListView* addList(int count)
    {
        ListView* list = ListView::create();
        list->setDirection(ScrollView::Direction::Horizontal);
        list->setContentSize({300, 100});
        // With inertia off, the list does not glide on after a release, so positions can be
        // compared right after a drag. The glide test turns it on again.
        list->setInertiaScrollEnabled(false);
        scene->addChild(list);
        for (int i = 0; i < count; ++i) {
            Layout* cell = Layout::create();
            cell->setContentSize({100, 100});
            Button* button = addButton(cell, {50, 50}, {80, 80});
            // The number is the cell's index at creation and does not change when items are
            // inserted or removed.
            button->setName("button" + std::to_string(i));
            list->pushBackCustomItem(cell);
        }
        // The index is read while the event is being reported, so the log shows the selection as a
        // listener sees it at that moment.
        list->addEventListener([this, list](Ref*, ListView::EventType type) {
            calls.push_back(std::string(type == ListView::EventType::SelectionStarted ? "started:" : "ended:") +
                            std::to_string(list->getCurSelectedIndex()));
        });
        return list;
    }

    // Works only while item `item` still holds the button created with that number, so look
    // buttons up before changing the order of the list.
    static Button* buttonOf(ListView* list, int item)
    {
        return dynamic_cast<Button*>(list->getItem(item)->getChildByName("button" + std::to_string(item)));
    }

    Calls calls;
};

TEST_F(WidgetTest, ButtonEndsOnlyWhenReleasedInside)
{
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        Calls expected;
    };
    // The button is 100 x 50 around (200, 100), so it covers x 150 to 250 and y 75 to 125: (210,
    // 110) and (190, 90) are inside, (400, 100) is outside. Leaving the button does not cancel by
    // itself; the place of the release decides between ended with a click and canceled.
    const Case cases[] = {
        {"released inside", {}, {210, 110}, {"b:began", "b:ended", "click"}},
        {"moved out, released outside", {{400, 100}}, {400, 100}, {"b:began", "b:moved", "b:canceled"}},
        {"moved out and back in",
         {{400, 100}, {190, 90}},
         {190, 90},
         {"b:began", "b:moved", "b:moved", "b:ended", "click"}},
    };
    Button* button = addButton(scene, {200, 100});
    record(button, "b");
    button->addClickEventListener([this](Ref*) { calls.push_back("click"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        touch(TouchPhase::Began, {200, 100});
        EXPECT_TRUE(button->isHighlighted());
        for (Vec2 move : c.moves)
            touch(TouchPhase::Moved, move);
        // Can be checked before the release because the last move of each case already is at the
        // release point; the case without moves is released inside, where the button is still
        // highlighted.
        EXPECT_EQ(button->isHighlighted(), button->hitTest(c.release));
        touch(TouchPhase::Ended, c.release);
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(WidgetTest, CheckBoxTogglesOnAReleaseInsideAndReportsTheNewState)
{
    CheckBox* box = CheckBox::create();
    box->setContentSize({60, 60});
    box->setPosition({100, 100});
    scene->addChild(box);
    box->addEventListener([this](Ref*, CheckBox::EventType type) {
        calls.push_back(type == CheckBox::EventType::Selected ? "selected" : "unselected");
    });

    tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    tap({110, 90});
    EXPECT_FALSE(box->isSelected());
    // Pressed inside but released outside: the box keeps its state and reports nothing.
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Ended, {300, 300});
    EXPECT_FALSE(box->isSelected());
    // A change made by code is not reported, so the log below still holds just the two taps.
    box->setSelected(true);
    EXPECT_EQ(calls, (Calls{"selected", "unselected"}));
}

// A widget that may not claim leaves the touch to the listener below it.
TEST_F(WidgetTest, WidgetsThatMayNotClaimLeaveTheTouchToOthers)
{
    struct Case {
        const char* what;
        std::function<void(Layout* parent, Button* button)> setUp;
    };
    const Case cases[] = {
        {"disabled", [](Layout*, Button* b) { b->setEnabled(false); }},
        {"touch disabled", [](Layout*, Button* b) { b->setTouchEnabled(false); }},
        {"in a hidden parent", [](Layout* p, Button*) { p->setVisible(false); }},
        {"in a disabled parent", [](Layout* p, Button*) { p->setEnabled(false); }},
        {"outside a clipping parent",
         [](Layout* p, Button*) {
             // The parent shrinks from 400 to 150 on each side, so the tap at (200, 200) now falls
             // outside it, although the button itself has not moved.
             p->setClippingEnabled(true);
             p->setContentSize({150, 150});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        auto* below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, EventTouch*) {
            calls.push_back("below");
            // Returning false leaves the touch unclaimed, so this listener only notes that the
            // touch got as far as this.
            return false;
        };
        // Added before the parent, so it lies beneath the button in the scene and hears a touch
        // only if the button does not claim it.
        Node* floor = Node::create();
        scene->addChild(floor);
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(below, floor);
        Layout* parent = Layout::create();
        parent->setContentSize({400, 400});
        scene->addChild(parent);
        Button* button = addButton(parent, {200, 200});
        record(button, "b");

        tap({200, 200});
        // The log has no "below" here, which shows that the button keeps the touch from the
        // listener underneath. Without this check, a case could pass with a button that never
        // worked.
        ASSERT_EQ(calls, (Calls{"b:began", "b:ended"})) << "the setting claims before the case";
        calls.clear();
        c.setUp(parent, button);
        tap({200, 200});
        EXPECT_EQ(calls, (Calls{"below"}));
        // The next case expects exactly one "below", so the nodes of this case have to go first.
        scene->removeAllChildren();
    }
}

TEST_F(WidgetTest, ListViewLaysItsItemsOutInARowWithTheMargin)
{
    ListView* list = addList(4);
    list->setItemsMargin(10);
    std::vector<float> lefts;
    for (Widget* item : list->getItems())
        lefts.push_back(item->getBoundingBox().getMinX());
    // Each item starts 100 + 10 after the one before. The margin lies only between items, so the
    // content is 4 * 100 + 3 * 10 = 430 wide.
    EXPECT_EQ(lefts, (std::vector<float>{0, 110, 220, 330}));
    EXPECT_EQ(list->getInnerContainerSize(), Size(430, 100));
    // -1 stands for no selection, which is the state until an item is touched.
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
}

TEST_F(WidgetTest, ListViewReportsTheSelectionOfTheTouchedItem)
{
    struct Case {
        const char* what;
        Vec2 point;
        Calls expected;
    };
    // Cells are 100 wide without a margin, so x 250 is in item 2. Item 1 covers x 100 to 200 and
    // its button only 110 to 190 by 10 to 90, so (105, 95) touches the cell but misses the button.
    const Case cases[] = {
        // The button reports after the list has heard of it.
        {"on the button of item 2", {250, 50}, {"started:2", "button2:began", "ended:2", "button2:ended"}},
        {"on item 1 beside its button", {105, 95}, {"started:1", "ended:1"}},
    };
    ListView* list = addList(5);
    record(buttonOf(list, 2), "button2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        tap(c.point);
        EXPECT_EQ(calls, c.expected);
    }

    calls.clear();
    touch(TouchPhase::Began, {250, 50});
    // The list is 100 high, so y 150 is off the item: the button is canceled and the list sends no
    // "ended".
    touch(TouchPhase::Ended, {250, 150});
    EXPECT_EQ(calls, (Calls{"started:2", "button2:began", "button2:canceled"})) << "released off the item";
}

TEST_F(WidgetTest, TheSelectedIndexFollowsItsItemWhenItemsComeAndGo)
{
    ListView* list = addList(5);
    tap({250, 50});
    ASSERT_EQ(list->getCurSelectedIndex(), 2);
    // Inserted ahead of the selected item, which moves from 2 to 3; the later insertion at 4 comes
    // behind it and changes nothing.
    list->insertCustomItem(Layout::create(), 0);
    EXPECT_EQ(list->getCurSelectedIndex(), 3);
    list->insertCustomItem(Layout::create(), 4);
    EXPECT_EQ(list->getCurSelectedIndex(), 3) << "inserted after it";
    list->removeItem(0);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
}

TEST_F(WidgetTest, ADragPastTheThresholdScrollsTheListAndCancelsTheInnerButton)
{
    struct Case {
        const char* what;
        float distance;
        bool scrolls;
    };
    // The first distance is taken from the threshold itself, so the case stays just below it if
    // the constant changes.
    const Case cases[] = {
        {"within the threshold", ScrollView::kScrollThreshold - 2, false},
        {"past the threshold", 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        calls.clear();
        ListView* list = addList(5);
        Button* button = buttonOf(list, 1);
        record(button, "button1");
        int scrolling = 0;
        list->addScrollEventListener(
            [&](Ref*, ScrollView::EventType type) { scrolling += type == ScrollView::EventType::Scrolling; });

        drag({150, 50}, {150 - c.distance, 50}, 6);
        EXPECT_EQ(scrolling > 0, c.scrolls);
        EXPECT_FALSE(button->isHighlighted());
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls.front(), "started:1");
        if (c.scrolls) {
            // The content may lag behind the finger by the threshold, and the further 10 allows
            // for one step of the drag, 60 / 6.
            EXPECT_LT(list->getInnerContainerPosition().x, -(c.distance - ScrollView::kScrollThreshold - 10));
            EXPECT_EQ(calls.back(), "button1:canceled");
            // Once the list scrolls, the touch no longer counts as a selection, so "started:1" is
            // left without its "ended:1".
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "ended:1"), 0);
        } else {
            EXPECT_EQ(list->getInnerContainerPosition().x, 0);
            EXPECT_EQ(calls.back(), "button1:ended");
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "ended:1"), 1);
        }
    }
}

TEST_F(WidgetTest, ADisabledListViewNeitherScrollsNorSelects)
{
    ListView* list = addList(5);
    record(buttonOf(list, 1), "button1");
    list->addScrollEventListener([this](Ref*, ScrollView::EventType) { calls.push_back("scroll"); });
    list->setEnabled(false);

    // Tries a drag, a tap on a button and a tap beside one. The button stays silent too, because a
    // disabled parent keeps its children from claiming.
    drag({150, 50}, {50, 50}, 6);
    tap({150, 50});
    tap({105, 95});
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, Calls{});
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
}

TEST_F(WidgetTest, ListDisabledDuringATouchStopsScrollingAndSelectingIt)
{
    ListView* list = addList(5);
    touch(TouchPhase::Began, {150, 50});
    // 30 to the left is enough to start the scroll, so the list is disabled in the middle of a
    // running drag.
    touch(TouchPhase::Moved, {120, 50});
    float scrolled = list->getInnerContainerPosition().x;
    EXPECT_LT(scrolled, 0);
    list->setEnabled(false);
    touch(TouchPhase::Moved, {60, 50});
    touch(TouchPhase::Ended, {60, 50});
    EXPECT_EQ(list->getInnerContainerPosition().x, scrolled);
    EXPECT_EQ(calls, (Calls{"started:1"}));
}

TEST_F(WidgetTest, AnAttenuatedScrollReachesTheEndInItsTimeDecelerating)
{
    ListView* list = addList(5);
    Calls events;
    list->addScrollEventListener([&](Ref*, ScrollView::EventType type) {
        if (type == ScrollView::EventType::ScrollToRight)
            events.push_back("right");
        if (type == ScrollView::EventType::ScrollingEnded)
            events.push_back("rest");
    });
    // Five cells of 100 in a view of 300 leave 200 to scroll, and the container moves left, so the
    // far end is at -200.
    const float end = -200;
    list->scrollToRight(1.0f, true);
    for (int i = 0; i < 30; ++i)
        frame();
    // At constant speed the list would be at -100 after half the time. Being beyond -120 shows
    // that it starts fast and slows down.
    EXPECT_LT(list->getInnerContainerPosition().x, end * 0.6f) << "more than half the way in half the time";
    EXPECT_TRUE(events.empty());
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(list->getInnerContainerPosition().x, end);
    EXPECT_EQ(events, (Calls{"right", "rest"}));
    // One more frame must not report the end a second time.
    frame();
    EXPECT_EQ(events.size(), 2u);

    // A time of 0 jumps at once, without a frame: 50 percent of -200 is -100.
    list->scrollToPercentHorizontal(50, 0, false);
    EXPECT_EQ(list->getInnerContainerPosition().x, end * 0.5f);
}

TEST_F(WidgetTest, ABouncingListDraggedPastItsEndSpringsBack)
{
    ListView* list = addList(5);
    list->setBounceEnabled(true);
    bool bounced = false;
    list->addScrollEventListener(
        [&](Ref*, ScrollView::EventType type) { bounced |= type == ScrollView::EventType::BounceLeft; });

    // The list starts at its left end, so a drag to the right pulls the content past it and the
    // position becomes positive.
    drag({50, 50}, {150, 50}, 5);
    EXPECT_GT(list->getInnerContainerPosition().x, 0);
    EXPECT_LT(list->getInnerContainerPosition().x, 90) << "resisted past the end";
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_TRUE(bounced);
    EXPECT_EQ(list->getInnerContainerPosition().x, 0);
}

TEST_F(WidgetTest, AReleasedDragGlidesOnAndStopsAtTheEnd)
{
    ListView* list = addList(5);
    list->setInertiaScrollEnabled(true);
    // 100 to the left in five frames gives the release its speed; the 120 frames that follow are
    // two seconds of gliding.
    drag({250, 50}, {150, 50}, 5);
    float released = list->getInnerContainerPosition().x;
    for (int i = 0; i < 120; ++i)
        frame();
    EXPECT_LT(list->getInnerContainerPosition().x, released);
    EXPECT_GE(list->getInnerContainerPosition().x, -200);
}

// A resource root holding just the default font (the system's copy of it).
class TextWidgetTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The process id keeps test runs that go on at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("velluto-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "fonts");
        std::filesystem::create_symlink("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                        root / kDefaultFontFile);
        // The file utilities are shared by the whole process, so the old root is kept here and put
        // back before the folder is deleted.
        previousRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(root.string());
    }
    void TearDown() override
    {
        FileUtils::getInstance()->setResourceRoot(previousRoot);
        std::filesystem::remove_all(root);
        WidgetTest::TearDown();
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(TextWidgetTest, ATextWithAFontThatCannotBeOpenedShowsInTheDefaultFont)
{
    LogCapture log;
    // The root holds only the default font, so this path cannot be opened: the text is still
    // created, the log names the path, and the font name reports the font really used.
    Text* text = Text::create("Hello", "fonts/missing.ttf", 20);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(log.contains("fonts/missing.ttf"));
    ASSERT_NE(text->getVirtualRenderer(), nullptr);
    EXPECT_EQ(text->getFontName(), kDefaultFontFile);
    EXPECT_EQ(text->getTextString(), "Hello");
    float width = text->getContentSize().width;
    EXPECT_GT(width, 0);
    text->setString("Hello there");
    EXPECT_GT(text->getContentSize().width, width) << "the size follows the text";
    // A fixed area takes the place of the measured size.
    text->setTextAreaSize({200, 100});
    EXPECT_EQ(text->getContentSize(), Size(200, 100));

    TextBMFont* bitmapText = TextBMFont::create("Hi", "fonts/old.fnt");
    ASSERT_NE(bitmapText, nullptr);
    EXPECT_EQ(bitmapText->getFontSize(), TextBMFont::kFontSize);
    EXPECT_EQ(bitmapText->getString(), "Hi");
}

// --- drawing ----------------------------------------------------------------------------------

class WidgetDrawingTest : public rendertest::GLTest {};

TEST_F(WidgetDrawingTest, AClippingLayoutDrawsNothingOutsideItself)
{
    Node* root = Node::create();
    Layout* layout = Layout::create();
    layout->setContentSize({20, 20});
    layout->setPosition({10, 10});
    layout->setClippingEnabled(true);
    // The child is 60 x 60 in a layout of 20 x 20, so unclipped it would cover the whole picture
    // to the right of and above (10, 10).
    layout->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 60, 60));
    root->addChild(layout);

    RefPtr<Image> image = drawToImage(root, 40, 40);
    // Rows of the picture run from the top.
    EXPECT_EQ(rendertest::pixelAt(*image, 20, 20), Color4B(255, 0, 0, 255));
    // Column 35, row 5 from the top is about y 34 from the bottom: within the child's reach but
    // outside the layout, so only the clipping keeps it black.
    EXPECT_EQ(rendertest::pixelAt(*image, 35, 5), Color4B(0, 0, 0, 255));
    EXPECT_EQ(rendertest::pixelAt(*image, 5, 35), Color4B(0, 0, 0, 255));
}

TEST_F(WidgetDrawingTest, NineSliceKeepsTheBorderOfThePicture)
{
    // 12 x 12: a red border 4 pixels wide around white.
    Texture2D* texture = rendertest::makeTexture(12, 12, [](int x, int y) {
        // The border takes columns and rows 0 to 3 and 8 to 11, which leaves a white square of 4 x
        // 4 in the middle.
        bool border = x < 4 || y < 4 || x >= 8 || y >= 8;
        return border ? Color4B(255, 0, 0, 255) : Color4B(255, 255, 255, 255);
    });
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 12, 12)),
                                                    "test/bordered");
    for (bool scale9 : {true, false}) {
        SCOPED_TRACE(scale9 ? "nine-slice" : "stretched");
        ImageView* image = ImageView::create("test/bordered", TextureResType::SpriteFrame);
        image->setScale9Enabled(scale9);
        // Four times the picture's size: plain stretching widens the border from 4 to 16 pixels,
        // while nine-slice keeps it at 4. Column 10 is therefore red in one mode and white in the
        // other.
        image->setContentSize({48, 48});
        image->setPosition({24, 24});
        RefPtr<Image> picture = drawToImage(image, 48, 48);
        EXPECT_EQ(rendertest::pixelAt(*picture, 1, 24), Color4B(255, 0, 0, 255));
        EXPECT_EQ(rendertest::pixelAt(*picture, 24, 24), Color4B(255, 255, 255, 255));
        // Ten pixels in: inside the stretched border, past the kept four-pixel one.
        Color4B expected = scale9 ? Color4B(255, 255, 255, 255) : Color4B(255, 0, 0, 255);
        EXPECT_EQ(rendertest::pixelAt(*picture, 10, 24), expected);
    }
    // The cache outlives this test, so the frame is taken out again to keep it from other tests.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("test/bordered");
}

} // namespace
