/*
 * Lays out a screen of captioned boxes, each wired to a small set of touch handlers, and logs what
 * the handlers achieve. init() makes a box with addBox() and passes it to listenToTouches(), which
 * wraps the handlers in an engine listener and does the hit testing for them. The handlers
 * therefore deal only with touches that began on their visible box, and learn at release whether
 * the finger was still over it. State that must last from press to release, or from tap to tap, is
 * kept in the layer's fields.
 */
#include "app/EngineTestLayer.h"

#include "app/TextStateNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include <cmath>
#include <numbers>

using engine::Node;
using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {

// Found under the resource root; without it the boxes go uncaptioned and the status undrawn.
const char* const kCaptionFont = "ios/fonts/Quicksand.ttf";

// A node's visible flag speaks for that node alone, so the parents are asked too. A visible child
// of a hidden panel counts as not shown.
bool isShown(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// Moves the point into the node's own space instead of the rectangle into the world, so the test
// stays exact for a turned node such as the dial.
bool contains(const Node* node, const Vec2& worldPoint)
{
    const Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

// The signed angle from `from` to `to` around `pivot`, in degrees, clockwise positive.
float clockwiseDegrees(const Vec2& pivot, const Vec2& from, const Vec2& to)
{
    // Angles from angle() grow counterclockwise, so subtracting the new one from the old makes
    // clockwise positive. From 10,0 to 0,-10 around the origin is 0 minus -90, which gives 90
    // degrees.
    float radians = (from - pivot).angle() - (to - pivot).angle();
    // Brings the difference back to at most half a turn either way. Going from 179 to -179 degrees
    // gives 358 at first, and 358 - 360 = -2 is the small counterclockwise step really made.
    while (radians > std::numbers::pi_v<float>)
        radians -= 2.0f * std::numbers::pi_v<float>;
    while (radians < -std::numbers::pi_v<float>)
        radians += 2.0f * std::numbers::pi_v<float>;
    return radians * 180.0f / std::numbers::pi_v<float>;
}

} // namespace

EngineTestLayer* EngineTestLayer::create()
{
    return engine::createAutoreleased<EngineTestLayer>();
}

bool EngineTestLayer::init()
{
    if (!Layer::init())
        return false;
    setName("engine_test");

    _status = TextStateNode::create("taps 0", kCaptionFont, 36);
    _status->setName("status");
    _status->setPosition(320, 920);
    addChild(_status);

    // Handlers not named in the braces stay null, and listenToTouches() skips them. A tap counts
    // at release and only over the box, so sliding off before letting go abandons it.
    listenToTouches(addBox("button", {160, 800}, {200, 100}, {230, 120, 60, 255}),
                    {.ended = [this](Touch*, bool inside) {
                        if (!inside)
                            return;
                        ++_taps;
                        _status->setText("taps " + std::to_string(_taps));
                        engine::log("tapped button %d", _taps);
                    }});

    Node* panel = addBox("panel", {320, 600}, {400, 120}, {90, 90, 140, 255});
    panel->setVisible(false);
    // The position is in the panel's space: 200,60 is the middle of its 400 by 120. Being a child,
    // the item appears and disappears with the panel without a flag of its own being changed.
    addBox("panel_item", {200, 60}, {100, 60}, {250, 230, 120, 255}, panel);
    listenToTouches(addBox("toggle", {480, 800}, {200, 100}, {90, 160, 230, 255}),
                    {.ended = [panel](Touch*, bool inside) {
                        if (!inside)
                            return;
                        panel->setVisible(!panel->isVisible());
                        engine::log("panel %s", panel->isVisible() ? "shown" : "hidden");
                    }});

    Node* draggable = addBox("draggable", {320, 420}, {120, 120}, {120, 200, 110, 255});
    listenToTouches(
        draggable,
        {.moved = [draggable](Touch* touch) { draggable->setPosition(draggable->getPosition() + touch->getDelta()); },
         .ended =
             [draggable](Touch*, bool) {
                 Vec2 at = draggable->getPosition();
                 engine::log("dropped draggable at %d,%d", int(std::lround(at.x)), int(std::lround(at.y)));
             }});

    Node* dial = addBox("dial", {320, 180}, {200, 200}, {200, 110, 200, 255});
    // Remembers where this turn starts, so the log at release gives the degrees of one gesture and
    // not the dial's total rotation.
    listenToTouches(dial, {.began = [this, dial](Touch*) { _dialStartRotation = dial->getRotation(); },
                           .moved =
                               [dial](Touch* touch) {
                                   // The anchor is the middle of the box, the point it turns
                                   // around, so the pivot stays put while the rotation changes.
                                   Vec2 pivot = dial->convertToWorldSpace(dial->getAnchorPointInPoints());
                                   // Adds the angle since the previous touch point, so one move
                                   // must sweep less than half a turn to be read in the right
                                   // direction. Measured from the first point instead, three
                                   // quarters clockwise would come out as a quarter
                                   // counterclockwise, -90 for 270.
                                   dial->setRotation(
                                       dial->getRotation() +
                                       clockwiseDegrees(pivot, touch->getPreviousLocation(), touch->getLocation()));
                               },
                           .ended =
                               [this, dial](Touch*, bool) {
                                   engine::log("dial turned %d degrees",
                                               int(std::lround(dial->getRotation() - _dialStartRotation)));
                               }});

    listenToTouches(addBox("pad", {540, 420}, {160, 160}, {150, 150, 150, 255}),
                    {.began = [this](Touch*) { _padPressedAt = engine::Director::getInstance()->getTotalTime(); },
                     .ended =
                         [this](Touch*, bool) {
                             // Time comes from the director, at both ends of the hold, so the two
                             // values can be subtracted. The release counts wherever the finger is
                             // by then.
                             double held = engine::Director::getInstance()->getTotalTime() - _padPressedAt;
                             engine::log("held pad for %.1f s", held);
                         }});

    listenToTouches(addBox("quit", {100, 420}, {120, 80}, {200, 60, 60, 255}), {.ended = [](Touch*, bool inside) {
                        if (!inside)
                            return;
                        engine::log("quitting");
                        engine::Director::getInstance()->end();
                    }});

    listenToBackKey();
    return true;
}

// `centre` is in the space of `parent`, or of this layer when `parent` is null. The box is
// returned already attached, so callers can listen on it at once.
Node* EngineTestLayer::addBox(const char* name, const Vec2& centre, const Size& size, const engine::Color4B& colour,
                              Node* parent)
{
    Node* box = engine::LayerColor::create(colour, size.width, size.height);
    box->setName(name);
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(centre);
    if (engine::Label* caption = engine::Label::createWithTTF(name, kCaptionFont, 22)) {
        // Children are placed from the box's lower left corner, so half the size is its middle.
        caption->setPosition(size.width / 2, size.height / 2);
        box->addChild(caption);
    }
    (parent ? parent : this)->addChild(box);
    return box;
}

void EngineTestLayer::listenToTouches(Node* node, TouchHandlers handlers)
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A claimed touch goes no further, so a box lying over another does not set off both.
    listener->setSwallowTouches(true);
    // Returning false leaves the touch to other listeners, and this one hears no move or end of
    // it. The handlers are copied into the closures because `handlers` ends with this call.
    listener->onTouchBegan = [node, began = handlers.began](Touch* touch, engine::EventTouch*) {
        if (!isShown(node) || !contains(node, touch->getLocation()))
            return false;
        if (began)
            began(touch);
        return true;
    };
    listener->onTouchMoved = [moved = handlers.moved](Touch* touch, engine::EventTouch*) {
        if (moved)
            moved(touch);
    };
    listener->onTouchEnded = [node, ended = handlers.ended](Touch* touch, engine::EventTouch*) {
        if (ended)
            ended(touch, contains(node, touch->getLocation()));
    };
    // Ties the listener to the node: the order in which boxes are asked follows the scene graph,
    // so the one drawn on top comes first.
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

void EngineTestLayer::listenToBackKey()
{
    auto* listener = engine::EventListenerKeyboard::create();
    // Reacts to the release, so holding the key down does not log repeatedly.
    listener->onKeyReleased = [](engine::KeyCode code, engine::EventKeyboard*) {
        if (code == engine::KeyCode::Back)
            engine::log("back key");
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}
