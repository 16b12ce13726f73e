// What a small finger needs, read from the screens as the game builds them at each frame size: every
// button a child presses is at least 100 points (its round face, 90 % of the picture, at least 90),
// "next" is never smaller than any other button on its screen, every drop area of the road is at
// least 150 x 150 points, and nothing a child touches lies in the sound switch's corner.

#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/component/TargetDragComponent.h"
#include "Classes/common/component/VeskPolygon.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/ScreenCatalogue.h"
#include "Classes/common/systemfunction/GrownUpGateDialog.h"
#include "Classes/common/systemfunction/SoundSwitch.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Component.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kMinButtonSide = 100.0f;
constexpr float kMinDropSide = 150.0f;
// Long enough for every pulse of the game: the base's (2.0 + 0.65 + 0.5 s), the steps' (1.6 s), play's (1.8 s).
constexpr float kPulseSampling = 3.3f;

struct ScreenRow {
    const char* screen;
    // Time to play the screen's drags and wait for its last buttons.
    float playSeconds;
    // Distinct drop areas the screen offers on the way.
    size_t dropAreas;
    std::vector<std::string> buttons;
    // The button that leads on, when the screen has one.
    std::string next;
    // Boards drawn behind a list, kept out of the sound switch's corner with it.
    std::vector<std::string> boards = {};
    // A button pressed once the screen is in, to open what it hides.
    std::string opens = {};
};

const std::vector<std::string> kOverlay = {"btn_home_ui", "btn_more_ui"};

std::vector<std::string> withOverlay(std::vector<std::string> buttons)
{
    buttons.insert(buttons.end(), kOverlay.begin(), kOverlay.end());
    return buttons;
}

const ScreenRow kScreens[] = {
    {"HomeLayer", 6.0f, 0, {"btn_play", "btn_gallery", "btn_more"}, "btn_play"},
    {"GalleryLayer", 3.0f, 0, {"btn_gallery_home", "btn_photo_delete", "btn_photo_newer", "btn_photo_older"}, ""},
    {"ParentsCornerLayer", 2.0f, 0, {}, ""},
    {"MakeStep1Layer", 6.0f, 1, kOverlay, ""},
    {"MakeStep2Layer", 6.0f, 1, kOverlay, ""},
    {"MakeStep3Layer", 20.0f, 1, withOverlay({"btn_reset", "btn_next"}), "btn_next"},
    {"MakeStep4Layer", 30.0f, 2, kOverlay, ""},
    {"MakeStep5Layer", 23.0f, 2, withOverlay({"btn_reset", "btn_next"}), "btn_next"},
    {"DecorateLayer",
     4.0f,
     0,
     {"btn_home", "btn_reset", "btn_more", "btn_next", "cup", "extras"},
     "btn_next",
     {"icon_board", "dec_board"},
     "extras"},
    {"EatLayer", 5.0f, 0, {"btn_home", "btn_pre", "btn_camer", "btn_next", "eat_again"}, "btn_next"},
};

const engine::Size kFrames[] = {{720, 1280}, {1080, 1920}, {1536, 2048}};

std::string frameName(const engine::Size& frame)
{
    return std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height));
}

// The node's box on screen, in world points.
engine::Size worldBoxOf(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

engine::Node* findIn(engine::Node* root, const std::string& name)
{
    engine::Node* found = nullptr;
    NodeHelper::visitAllNode(root, [&](engine::Node* node) {
        if (!found && node->getName() == name)
            found = node;
    });
    return found;
}

engine::Rect boundsOf(const std::vector<engine::Vec2>& points)
{
    float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
    for (const engine::Vec2& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

engine::Rect worldRectOf(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return boundsOf({node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
                     node->convertToWorldSpace({0, size.height}),
                     node->convertToWorldSpace({size.width, size.height})});
}

// Whether an action moves the node or one above it (an entrance, a pulse).
bool movedNow(engine::Node* node)
{
    for (; node; node = node->getParent())
        if (node->getNumberOfRunningActions() > 0)
            return true;
    return false;
}

engine::Vec2 centreOfRect(const engine::Rect& rect)
{
    return {rect.getMidX(), rect.getMidY()};
}

bool shownWithAncestors(const engine::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// What a child takes for something to touch, whether or not it answers yet: a widget (a button, a
// list's cell), a node with a drag, a named board. A list's own box is no such thing: it is not drawn.
bool touchable(engine::Node* node, const std::vector<std::string>& boards)
{
    if (std::find(boards.begin(), boards.end(), node->getName()) != boards.end())
        return true;
    if (dynamic_cast<engine::ui::ScrollView*>(node))
        return false;
    if (auto* list = dynamic_cast<engine::ui::ScrollView*>(node->getParent());
        list && list->getInnerContainer() == node)
        return false;
    if (dynamic_cast<engine::ui::Widget*>(node))
        return true;
    const auto& components = node->getComponents();
    return std::any_of(components.begin(), components.end(),
                       [](engine::Component* component) { return dynamic_cast<TargetDragComponent*>(component); });
}

// The part of the node's box a clipping list above it lets through.
engine::Rect clippedRectOf(engine::Node* node)
{
    engine::Rect rect = worldRectOf(node);
    for (engine::Node* above = node->getParent(); above; above = above->getParent()) {
        auto* layout = dynamic_cast<engine::ui::Layout*>(above);
        if (!layout || !layout->isClippingEnabled())
            continue;
        const engine::Rect clip = worldRectOf(layout);
        const float left = std::max(rect.getMinX(), clip.getMinX()), right = std::min(rect.getMaxX(), clip.getMaxX());
        const float bottom = std::max(rect.getMinY(), clip.getMinY()), top = std::min(rect.getMaxY(), clip.getMaxY());
        rect = {{left, bottom}, {std::max(0.0f, right - left), std::max(0.0f, top - bottom)}};
    }
    return rect;
}

// The smallest and the largest side a button shows over its pulse.
struct Extent {
    float smallest = std::numeric_limits<float>::max();
    float largest = 0.0f;
};

class TouchTargetSizes : public GameTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    TouchTargetSizes() : GameTest(GetParam()) {}

    // Samples every frame for a while: buttons pulse.
    static std::map<std::string, Extent> sampleButtons(engine::Node* root, const std::vector<std::string>& names)
    {
        std::map<std::string, Extent> extents;
        for (float t = 0.0f; t < kPulseSampling; t += 1.0f / 60.0f) {
            frames(1);
            for (const std::string& name : names) {
                engine::Node* button = findIn(root, name);
                if (!button)
                    continue;
                const engine::Size box = worldBoxOf(button);
                Extent& extent = extents[name];
                extent.smallest = std::min({extent.smallest, box.width, box.height});
                extent.largest = std::max({extent.largest, box.width, box.height});
            }
        }
        return extents;
    }

    // Touchable nodes shown under root in the corner the sound switch takes (touching its edge is
    // clear), with their centres and whether anything moves them now. A shade over the whole screen
    // lies under the switch and is left out.
    struct InCornerNode {
        engine::RefPtr<engine::Node> node;
        engine::Vec2 centre;
        bool moving;
    };
    using InCorner = std::vector<InCornerNode>;
    static InCorner inSoundSwitchCorner(engine::Node* root, const std::vector<std::string>& boards)
    {
        const engine::Rect corner = SoundSwitch::cornerBox();
        const engine::Rect screen(engine::Director::getInstance()->getVisibleOrigin(),
                                  engine::Director::getInstance()->getVisibleSize());
        constexpr float kSlack = 0.01f;
        InCorner found;
        NodeHelper::visitAllNode(root, [&](engine::Node* node) {
            if (node->getName() == SoundSwitch::kIndicatorName || !shownWithAncestors(node) || !touchable(node, boards))
                return;
            const engine::Rect rect = clippedRectOf(node);
            const bool wholeScreen = rect.getMinX() <= screen.getMinX() && rect.getMinY() <= screen.getMinY() &&
                                     rect.getMaxX() >= screen.getMaxX() && rect.getMaxY() >= screen.getMaxY();
            if (wholeScreen || rect.getMinX() + kSlack >= corner.getMaxX() ||
                rect.getMinY() + kSlack >= corner.getMaxY() || rect.getMaxX() <= corner.getMinX() + kSlack ||
                rect.getMaxY() <= corner.getMinY() + kSlack)
                return;
            found.push_back({node, centreOfRect(worldRectOf(node)), movedNow(node)});
        });
        return found;
    }

    // Fails for each node in the corner now that stands there: nothing moves it, or it stood there,
    // still, at the earlier look (a pulse keeps its centre; an entrance sliding past does not).
    static void expectNoneStays(const InCorner& earlier, const InCorner& now)
    {
        for (const InCornerNode& here : now) {
            const bool stood = std::any_of(earlier.begin(), earlier.end(), [&](const InCornerNode& before) {
                return before.node == here.node && before.centre.distance(here.centre) <= 0.01f;
            });
            if (!here.moving || stood)
                ADD_FAILURE() << "\"" << here.node->getName() << "\" at " << here.centre.x << "," << here.centre.y
                              << " stands in the sound switch's corner";
        }
    }

    static void expectLargeEnough(const std::map<std::string, Extent>& extents, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            const auto found = extents.find(name);
            ASSERT_NE(found, extents.end()) << "no button " << name;
            EXPECT_GE(found->second.smallest, kMinButtonSide) << name;
        }
    }

    // A finger that pulls the object up out of wherever it stands, then onto the middle of the area.
    static void dragOnto(engine::Node* object, engine::Vec2 to)
    {
        const engine::Vec2 from = centreOf(object);
        const engine::Vec2 lifted = from + engine::Vec2(0, 120);
        touch(engine::TouchPhase::Began, from);
        for (int step = 1; step <= 8; ++step) {
            frames(1);
            touch(engine::TouchPhase::Moved, from + (lifted - from) * (float(step) / 8.0f));
        }
        for (int step = 1; step <= 16; ++step) {
            frames(1);
            touch(engine::TouchPhase::Moved, lifted + (to - lifted) * (float(step) / 16.0f));
        }
        frames(1);
        touch(engine::TouchPhase::Ended, to);
    }

    // Plays every drag the screen offers, dropping in the middle of its area, and gives the areas.
    // Whatever the screen shows on the way keeps out of the sound switch's corner.
    std::vector<engine::Rect> playDrops(float duration, const std::vector<std::string>& boards)
    {
        std::vector<engine::Rect> areas;
        std::vector<engine::RefPtr<engine::Component>> played;
        InCorner inCorner;
        for (float t = 0.0f; t < duration; t += 0.5f) {
            seconds(0.5f);
            const InCorner now = inSoundSwitchCorner(engine::Director::getInstance()->getRunningScene(), boards);
            expectNoneStays(inCorner, now);
            inCorner = now;
            TargetDragComponent* waiting = nullptr;
            NodeHelper::visitAllNode(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
                for (engine::Component* component : node->getComponents()) {
                    auto* drag = dynamic_cast<TargetDragComponent*>(component);
                    if (!waiting && drag && drag->isEnabled() && !drag->getTargets().empty() &&
                        std::none_of(played.begin(), played.end(), [drag](const auto& p) { return p.get() == drag; }))
                        waiting = drag;
                }
            });
            // As a child would, the drag waits for its object to arrive.
            if (!waiting || movedNow(waiting->getOwner()))
                continue;
            played.emplace_back(waiting);
            const engine::Rect area = boundsOf(waiting->getTargets().front()->getPoints());
            if (std::none_of(areas.begin(), areas.end(), [&area](const engine::Rect& r) { return r == area; }))
                areas.push_back(area);
            dragOnto(waiting->getOwner(), {area.getMidX(), area.getMidY()});
        }
        return areas;
    }
};

} // namespace

TEST_P(TouchTargetSizes, EveryScreensButtonsAndDropAreas)
{
    for (const ScreenRow& row : kScreens) {
        SCOPED_TRACE(row.screen);
        const ScreenEntry* entry = ScreenCatalogue::find(row.screen);
        ASSERT_NE(entry, nullptr);
        engine::Scene* screenScene = engine::Scene::create();
        // Held so its buttons can still be read when the screen has handed over to the next.
        engine::RefPtr<engine::Node> screen(entry->create());
        ASSERT_TRUE(screen);
        screenScene->addChild(screen.get());
        // Through a transition, as on the road (a screen run without one loses its "btn_more").
        engine::Director::getInstance()->replaceScene(engine::TransitionCrossFade::create(0.2f, screenScene));
        frames(1);
        if (!row.opens.empty()) {
            seconds(4.0f);
            engine::Node* opener = findIn(screen.get(), row.opens);
            ASSERT_NE(opener, nullptr) << row.opens;
            tapNode(opener);
        }

        const std::vector<engine::Rect> areas = playDrops(row.playSeconds, row.boards);
        EXPECT_EQ(areas.size(), row.dropAreas);
        for (const engine::Rect& area : areas) {
            EXPECT_GE(area.size.width, kMinDropSide) << "area at " << area.origin.x << "," << area.origin.y;
            EXPECT_GE(area.size.height, kMinDropSide) << "area at " << area.origin.x << "," << area.origin.y;
        }

        const std::map<std::string, Extent> extents = sampleButtons(screen.get(), row.buttons);
        expectLargeEnough(extents, row.buttons);
        if (row.next.empty())
            continue;
        const Extent next = extents.at(row.next);
        for (const auto& [name, extent] : extents)
            if (name != row.next) {
                EXPECT_GE(next.smallest, extent.largest) << row.next << " beside " << name;
            }
    }
}

TEST_P(TouchTargetSizes, TheDialogsTheAlbumAndTheSoundSwitch)
{
    struct Popup {
        const char* what;
        std::function<engine::Node*()> open;
        std::vector<std::string> buttons;
    };
    const Popup popups[] = {
        {"the question", [] { return MyDialog::create("Are you sure?", MyDialog::twoBtnPath); }, {"btn_yes", "btn_no"}},
        {"the message", [] { return MyDialog::create("Saved", MyDialog::oneBtnPath); }, {"btn_ok"}},
        {"the grown-up gate",
         [] {
             return GrownUpGateDialog::create({4, 9, 7});
         },
         {"btn_close"}},
        {"the album",
         [] {
             AblumLayer* album = AblumLayer::create();
             album->setRender(engine::RenderTexture::create(64, 64));
             return album;
         },
         {"btn_ablum", "btn_share", "btn_gallery", "btn_close"}},
    };
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.what);
        engine::Node* node = popup.open();
        ASSERT_NE(node, nullptr);
        scene->addChild(node, 30);
        seconds(0.8f);
        const InCorner opened = inSoundSwitchCorner(node, {});
        expectLargeEnough(sampleButtons(node, popup.buttons), popup.buttons);
        expectNoneStays(opened, inSoundSwitchCorner(node, {}));
        node->removeFromParent();
    }

    SoundSwitch::getInstance()->install();
    frames(1);
    engine::Node* indicator = scene->getChildByName(SoundSwitch::kIndicatorName);
    ASSERT_NE(indicator, nullptr);
    EXPECT_GE(worldBoxOf(indicator).width, kMinButtonSide);
    EXPECT_GE(worldBoxOf(indicator).height, kMinButtonSide);
}

INSTANTIATE_TEST_SUITE_P(Frames, TouchTargetSizes, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<engine::Size>& frame) { return frameName(frame.param); });
