/*
 * Plays random input on the host until the run is over and reports what was done and what went
 * wrong. run() draws an action, play() turns it into touches, keys or waits, and these all pass
 * time through frame(), the one place that steps the host and checks the invariants. Once frame()
 * sets _over it keeps answering false, which makes a gesture break off. The random draws here
 * share the generator seeded in the constructor, so repeating a run takes the same seed and the
 * same behaviour of the scene.
 */
#include "app/Monkey.h"

#include "app/SceneQuery.h"
#include "engine/director/Director.h"
#include "engine/event/EventTouch.h"
#include "engine/platform/common/Host.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>

using engine::Vec2;

namespace {

constexpr int kFingerId = 0;
constexpr float kTurnDegreesPerMove = 6.0f;

// How often each kind of action comes, out of their sum: mostly touches on what the screen shows.
constexpr int kWeights[] = {
    34, // Tap
    24, // Drag
    9,  // Hold
    9,  // Turn
    5,  // Fling
    5,  // TapAnywhere
    10, // Rest
    2,  // BackKey
    2,  // Background
};

// Buttons that leave the road (home, the more-games page): aimed at now and then, not often, or the
// road would rarely get past the first steps.
bool leavesTheRoad(const std::string& name)
{
    return name.starts_with("btn_home") || name.starts_with("btn_more") || name == "btn_privacy";
}

// What a child's finger goes for: what reacts (a node with a component: a drag, a touch, a crank) before
// buttons, buttons before the rest of the picture.
double targetWeight(const engine::Node* node)
{
    // Asked first, so that a component on such a button cannot raise its weight. Among one node
    // with a component, one button and one plain node, the weights 8, 3 and 1 give chances of 2/3,
    // 1/4 and 1/12.
    if (leavesTheRoad(node->getName()))
        return 0.15;
    for (const engine::Component* component : node->getComponents())
        if (component->isEnabled())
            return 8.0;
    return node->getName().starts_with("btn_") ? 3.0 : 1.0;
}

void collectTargets(engine::Node* node, const engine::Rect& visible, std::vector<engine::Node*>& targets)
{
    if (!node->isVisible())
        return;
    const engine::Size& size = node->getContentSize();
    // A node without a name or a size is no target itself, but its children are still searched.
    if (!node->getName().empty() && size.width > 0 && size.height > 0 &&
        visible.containsPoint(SceneQuery::worldCentre(node)))
        targets.push_back(node);
    for (engine::Node* child : node->getChildren())
        collectTargets(child, visible, targets);
}

std::string describe(const Vec2& point)
{
    std::ostringstream text;
    text << std::lround(point.x) << " " << std::lround(point.y);
    return text.str();
}

std::string describeSeconds(double seconds)
{
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << seconds;
    return text.str();
}

} // namespace

Monkey::Monkey(engine::Host& host, uint32_t seed, std::ostream& out) : _host(host), _out(out), _random(seed) {}

MonkeyReport Monkey::run()
{
    while (!_over) {
        play(pickAction());
        ++_report.actions;
    }
    // A run that stops in the middle of a gesture leaves the finger down, so it is cancelled at
    // its last point. After a problem nothing more is sent.
    if (_touching && _report.problem.empty())
        touch(engine::TouchPhase::Cancelled, _touchPoint);
    return _report;
}

double Monkey::uniform(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(_random);
}

Monkey::Action Monkey::pickAction()
{
    // The weights add up to 100, so each reads as a percentage. The index drawn is cast straight
    // to Action, so the order of kWeights must match the enum's.
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    return Action(pick(_random));
}

engine::Node* Monkey::pickNode()
{
    engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    std::vector<engine::Node*> targets;
    if (engine::Scene* scene = SceneQuery::visibleScene())
        collectTargets(scene, engine::Rect(origin.x, origin.y, size.width, size.height), targets);
    // A distribution over no weights yields 0, which would index an empty vector.
    if (targets.empty())
        return nullptr;
    std::vector<double> weights;
    for (engine::Node* target : targets)
        weights.push_back(targetWeight(target));
    return targets[std::discrete_distribution<size_t>(weights.begin(), weights.end())(_random)];
}

Vec2 Monkey::pickPoint()
{
    engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {float(origin.x + uniform(0, size.width)), float(origin.y + uniform(0, size.height))};
}

// Near the node's centre, as a finger lands: within a third of its size either way.
Vec2 Monkey::aimAt(engine::Node* node)
{
    if (!node)
        return pickPoint();
    const engine::Size& size = node->getContentSize();
    const float scale = std::fabs(node->getScaleX());
    // A node 90 wide at scale 1 gives an offset between -30 and 30. The horizontal scale serves
    // for both directions.
    return SceneQuery::worldCentre(node) + Vec2{float(uniform(-size.width, size.width) * scale / 3.0),
                                                float(uniform(-size.height, size.height) * scale / 3.0)};
}

void Monkey::play(Action action)
{
    const std::string screen = SceneQuery::screenLayerClassName(engine::Director::getInstance()->getRunningScene());
    // Logs a screen only when it changes. An empty name leaves _lastScreen alone, so a problem
    // report can still name the last known screen. The time is counted in frames stepped, not by
    // the clock.
    if (!screen.empty() && screen != _lastScreen) {
        _lastScreen = screen;
        std::ostringstream text;
        text << "monkey: " << screen << " at " << std::fixed;
        text.precision(1);
        text << double(_report.frames) * engine::Host::kFrameStep << " s";
        _out << text.str() << "\n";
    }
    switch (action) {
    case Action::Tap:
        tap(aimAt(pickNode()));
        break;
    case Action::Drag: {
        Vec2 from = aimAt(pickNode());
        // Half the drags end on a node's centre, where the drop areas are.
        engine::Node* onto = pickNode();
        // With no target the test stops before its random draw, and aimAt() falls back to a random
        // point.
        Vec2 to = onto && uniform(0, 1) < 0.5 ? SceneQuery::worldCentre(onto) : aimAt(onto);
        drag(from, to, uniform(0.2, 1.2));
        break;
    }
    case Action::Hold:
        hold(aimAt(pickNode()), uniform(0.3, 5.0));
        break;
    case Action::Turn:
        if (engine::Node* node = pickNode())
            turn(node, int(uniform(-120, 900)));
        break;
    case Action::Fling: {
        Vec2 from = aimAt(pickNode());
        double angle = uniform(0, 2 * std::numbers::pi);
        double length = uniform(150, 600);
        drag(from, from + Vec2{float(std::cos(angle) * length), float(std::sin(angle) * length)}, uniform(0.05, 0.15));
        break;
    }
    case Action::TapAnywhere:
        tap(pickPoint());
        break;
    case Action::Rest:
        rest(uniform(0.1, 2.5));
        break;
    case Action::BackKey:
        pressBack();
        break;
    case Action::Background:
        visitBackground(uniform(0.2, 3.0));
        break;
    }
}

void Monkey::touch(engine::TouchPhase phase, const Vec2& point)
{
    // Remembered so that run() can tell whether a finger is still down, and where.
    _touching = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
    _touchPoint = point;
    _host.sendInput(engine::InputEvent::driverFinger(engine::fingerPhaseOf(phase), kFingerId, point));
}

void Monkey::tap(const Vec2& point)
{
    note("tap " + describe(point));
    touch(engine::TouchPhase::Began, point);
    // The frame between press and release lets the scene see the finger down.
    if (frame())
        touch(engine::TouchPhase::Ended, point);
    rest(uniform(0.05, 0.4));
}

// One move a frame along the straight line, then up a frame later.
void Monkey::drag(const Vec2& from, const Vec2& to, double seconds)
{
    note("drag " + describe(from) + " " + describe(to) + " " + describeSeconds(seconds));
    touch(engine::TouchPhase::Began, from);
    // At least one move, so even the shortest drag reaches its end point. Four moves land at a
    // quarter, a half, three quarters and exactly on the target.
    const int moves = std::max(1, int(std::lround(seconds / engine::Host::kFrameStep)));
    for (int move = 1; move <= moves; ++move) {
        if (!frame())
            return;
        touch(engine::TouchPhase::Moved, from + (to - from) * (float(move) / float(moves)));
    }
    if (frame())
        touch(engine::TouchPhase::Ended, to);
}

void Monkey::hold(const Vec2& point, double seconds)
{
    note("hold " + describe(point) + " " + describeSeconds(seconds));
    touch(engine::TouchPhase::Began, point);
    if (frames(seconds))
        touch(engine::TouchPhase::Ended, point);
}

// Round the node's pivot, a move of 6 degrees a frame, starting above it.
void Monkey::turn(engine::Node* node, int moves)
{
    note("turn " + node->getName() + " " + std::to_string(moves));
    // Read once, before the first frame. The node is not used after this, because stepping the
    // scene may remove it.
    const Vec2 pivot = SceneQuery::worldPivot(node);
    const float radius = float(uniform(30, 120));
    auto pointAt = [&](float degrees) {
        float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        // Sine for x and cosine for y put 0 degrees straight above the pivot and 90 to its right,
        // so growing angles run clockwise.
        return pivot + Vec2{std::sin(radians), std::cos(radians)} * radius;
    };
    touch(engine::TouchPhase::Began, pointAt(0));
    const float direction = moves >= 0 ? 1.0f : -1.0f;
    for (int move = 1; move <= std::abs(moves); ++move) {
        if (!frame())
            return;
        touch(engine::TouchPhase::Moved, pointAt(direction * kTurnDegreesPerMove * float(move)));
    }
    // Lifts where the last move left the finger, or at the start when there were no moves.
    if (frame())
        touch(engine::TouchPhase::Ended, _touchPoint);
}

void Monkey::pressBack()
{
    note("key back");
    _host.sendInput(engine::InputEvent::driverKey(engine::KeyCode::Back, true));
    if (frame())
        _host.sendInput(engine::InputEvent::driverKey(engine::KeyCode::Back, false));
    rest(0.3);
}

void Monkey::visitBackground(double seconds)
{
    note("# background for " + describeSeconds(seconds) + " s (no script command for it)");
    _host.enterBackground();
    // The result is ignored so that enterForeground() follows even when the run ended in the
    // background; the frame() after it then returns at once.
    frames(seconds);
    _host.enterForeground();
    frame();
}

void Monkey::note(const std::string& what)
{
    // rest() notes its wait too, so a problem that appears in the pause after a tap is reported
    // under that wait.
    _lastAction = what;
    _report.trace.push_back(what);
}

void Monkey::rest(double seconds)
{
    note("wait " + describeSeconds(seconds));
    frames(seconds);
}

bool Monkey::frames(double seconds)
{
    // Rounded to whole frames but never fewer than one, so a very short time still steps the host.
    const int count = std::max(1, int(std::lround(seconds / engine::Host::kFrameStep)));
    for (int n = 0; n < count; ++n)
        if (!frame())
            return false;
    return true;
}

bool Monkey::frame()
{
    // A host that can step no further ends the run without a problem being reported.
    if (_over || !_host.canStep()) {
        _over = true;
        return false;
    }
    _host.step();
    ++_report.frames;
    // The exit question answered yes: the game is gone, and nothing is left to check.
    if (_host.hasGameEnded()) {
        _report.gameEnded = true;
        _over = true;
        return false;
    }
    std::string problem = _invariants.check(engine::Host::kFrameStep);
    if (!problem.empty()) {
        std::ostringstream text;
        text.precision(2);
        text << std::fixed << double(_report.frames) * engine::Host::kFrameStep;
        // run() counts an action only once it is finished, so the one in progress is the count
        // plus one: with 7 finished, the message says action 8.
        _report.problem = "at " + text.str() + " s, after action " + std::to_string(_report.actions + 1) + " (" +
                          _lastAction + ") on " + _lastScreen + ": " + problem;
        _over = true;
        return false;
    }
    return true;
}
