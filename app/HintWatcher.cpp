/*
 * Turns frame-by-frame looks at the scene into one hint saying what the child is asked to do.
 * observe() keeps the time and samples the hand, the arrow and the buttons; takeHint() then judges
 * those samples in a fixed order: a glide whose hand has vanished, a hand still showing, a turning
 * arrow, and last a pulsing button. The windows are cut by time, not by sample count, so observe()
 * must come first and be given times that do not run backwards. forget() drops the samples, so
 * that a hint has to build up again before it is read.
 */
#include "app/HintWatcher.h"

#include "app/SceneQuery.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

using engine::Vec2;

const char* const HintWatcher::kTurningArrowNames[] = {"xuanzhuan"};

namespace {

// Fainter than this a child does not see it.
constexpr int kSeenOpacity = 40;
// How long the hand's and the arrow's recent moves are kept.
constexpr double kHandMemorySeconds = 2.0;
constexpr double kArrowWindowSeconds = 0.5;
// An arrow turning at least this much within the window is read as turning.
constexpr float kArrowTurnDegrees = 10.0f;
// Where a child puts its finger on a turning arrow's picture: this far out from its centre, as a share
// of its size (the ring of a round arrow).
constexpr float kArrowRingShare = 0.35f;
// A bob's legs: the hand goes at least this far down and up again.
constexpr float kBobLeg = 3.0f;
constexpr double kBobWindowSeconds = 1.0;
// A button's size changes smaller than this are no change.
constexpr float kSizeEpsilon = 1e-4f;
constexpr float kPulseAmplitude = 1.02f;

// How big the node is drawn: the square root of its world transform's area scale.
float worldSize(const engine::Node* node)
{
    // The determinant is the factor by which areas grow. Rotation leaves it alone, and fabs()
    // covers a mirrored node, whose determinant is negative. Scales of 2 across and 0.5 up give 1.
    const engine::AffineTransform t = node->getNodeToWorldTransform();
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

bool isInView(const Vec2& point)
{
    engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return engine::Rect(origin.x, origin.y, size.width, size.height).containsPoint(point);
}

// Takes null, so a failed lookup can be passed straight in. Only the pivot is tested against the
// visible area: a node whose pivot lies outside counts as unseen even when part of its picture
// shows.
bool isSeen(const engine::Node* node)
{
    return node && SceneQuery::isOnScreen(node) && node->getDisplayedOpacity() >= kSeenOpacity &&
           worldSize(node) > 0.05f && isInView(SceneQuery::worldPivot(node));
}

float distance(const Vec2& a, const Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The world direction of the node's up axis, in degrees counter-clockwise.
float worldAngle(const engine::Node* node)
{
    // An upright node gives 90 here, not 0. observeArrows() uses only differences between frames,
    // so that offset drops out.
    const Vec2 up = node->getNodeToWorldTransform().applyToVector({0.0f, 1.0f});
    return std::atan2(up.y, up.x) * 180.0f / std::numbers::pi_v<float>;
}

// Takes the difference of two angles the short way round: from 179 to -179 the raw difference is
// -358, which becomes 2.
float wrapDegrees(float degrees)
{
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

std::string point(const Vec2& p)
{
    std::ostringstream text;
    text << std::lround(p.x) << " " << std::lround(p.y);
    return text.str();
}

void collectButtons(engine::Node* node, std::vector<engine::Node*>& buttons)
{
    // A hidden node ends the walk for its whole subtree, since its children are not drawn either.
    if (!node->isVisible())
        return;
    if (dynamic_cast<engine::ui::Button*>(node))
        buttons.push_back(node);
    for (engine::Node* child : node->getChildren())
        collectButtons(child, buttons);
}

} // namespace

std::string describe(const Hint& hint)
{
    switch (hint.kind) {
    case Hint::Kind::Drag:
        return "the hand glided from " + point(hint.from) + " to " + point(hint.to);
    case Hint::Kind::Tap:
        return "the hand points at " + point(hint.at);
    case Hint::Kind::Hold:
        return "the hand presses at " + point(hint.at);
    case Hint::Kind::Turn:
        return std::string("an arrow turns ") + (hint.clockwise ? "clockwise" : "anticlockwise") + " round " +
               point(hint.at);
    case Hint::Kind::Button:
        return "a button pulses at " + point(hint.at);
    }
    return {};
}

void HintWatcher::observe(engine::Scene* scene, double now)
{
    // Kept because takeHint() and hintShownSince() are given no time and judge by the last frame
    // observed.
    _now = now;
    observeHand(scene, now);
    observeArrows(scene, now);
    observeButtons(scene, now);
}

void HintWatcher::observeHand(engine::Scene* scene, double now)
{
    engine::Node* hand = scene ? SceneQuery::findNode(scene, kHandName) : nullptr;
    if (!isSeen(hand)) {
        // The hand vanished: a glide is read to its end.
        if (_handSeen && _handFirst && !_hand.empty() && distance(*_handFirst, _hand.back().position) >= kGlideDistance)
            _handHint = Hint{Hint::Kind::Drag, *_handFirst, _hand.back().position, {}, 0.0f, true};
        // The next sighting then counts as a new showing, with its own start and biggest size.
        // _handLastSeen stays, because takeHint() measures the quiet time from it.
        _handSeen = false;
        _hand.clear();
        _handFirst.reset();
        _handBiggest = 0.0f;
        return;
    }
    const HandSample sample{now, SceneQuery::worldPivot(hand), worldSize(hand)};
    // Set only on the first frame of a showing. When forget() clears it while the hand stays in
    // view, the rest of that showing has no start point and is not read as a drag.
    if (!_handSeen)
        _handFirst = sample.position;
    _handSeen = true;
    _handLastSeen = now;
    _handBiggest = std::max(_handBiggest, sample.size);
    _hand.push_back(sample);
    // The two seconds kept must stay longer than the longest window handSince() is asked for, 1.5
    // seconds, or that window would come back empty every time.
    while (!_hand.empty() && _hand.front().time < now - kHandMemorySeconds)
        _hand.pop_front();
}

std::deque<HintWatcher::HandSample> HintWatcher::handSince(double now, double seconds) const
{
    // The oldest sample must reach back to the start of the window, with a little slack for
    // rounding. At 10.0 with a window of 1.5 seconds, a first sample at 8.5 is enough, while one
    // at 8.6 gives an empty result.
    if (_hand.empty() || _hand.front().time > now - seconds + 1e-6)
        return {};
    std::deque<HandSample> recent;
    for (const HandSample& sample : _hand)
        if (sample.time >= now - seconds - 1e-6)
            recent.push_back(sample);
    return recent;
}

namespace {

struct Span {
    float width = 0.0f;
    float height = 0.0f;
    float longest() const { return std::max(width, height); }
};

// The samples must not be empty, because the iterators found are dereferenced; readHand() tests
// for that before each call.
template <typename Samples> Span spanOf(const Samples& samples)
{
    auto [left, right] = std::minmax_element(samples.begin(), samples.end(),
                                             [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
    auto [bottom, top] = std::minmax_element(samples.begin(), samples.end(),
                                             [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    return {right->position.x - left->position.x, top->position.y - bottom->position.y};
}

// Up and down (or down and up) by at least kBobLeg each way.
template <typename Samples> bool goesDownAndUp(const Samples& samples)
{
    float low = samples.front().position.y;
    float high = low;
    bool fell = false;
    bool rose = false;
    // Each height is compared with the extremes so far, so a slow move adds up over several
    // frames. For 100, 104, 99: 104 is above 100 + 3 and sets rose, then 99 is below 104 - 3 and
    // sets fell. A move in one direction sets only one of the two.
    for (const auto& sample : samples) {
        const float y = sample.position.y;
        if (y < high - kBobLeg)
            fell = true;
        if (y > low + kBobLeg)
            rose = true;
        high = std::max(high, y);
        low = std::min(low, y);
        if (fell && rose)
            return true;
    }
    return false;
}

} // namespace

std::optional<Hint> HintWatcher::readHand(double now) const
{
    if (!_handSeen || _hand.empty())
        return std::nullopt;
    const HandSample& current = _hand.back();
    // Tested before the pointing hand, because a pressing hand is still as well and would
    // otherwise be read as a tap or a drag after 1.5 seconds. With a biggest size of 1.0, the
    // current size must be under 0.95.
    if (const auto pressing = handSince(now, kPressSeconds); !pressing.empty()) {
        if (spanOf(pressing).longest() <= kStillSpan && current.size < kPressShrink * _handBiggest)
            return Hint{Hint::Kind::Hold, {}, {}, current.position, 0.0f, true};
    }
    if (const auto bobbing = handSince(now, kBobWindowSeconds); !bobbing.empty()) {
        const Span span = spanOf(bobbing);
        // The box may be 40 points high but only 8 wide, so a slanting or sideways move is not
        // taken for a bob.
        if (span.longest() <= kBobSpan && span.width <= kStillSpan * 2 && goesDownAndUp(bobbing)) {
            auto lowest = std::min_element(bobbing.begin(), bobbing.end(),
                                           [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
            return Hint{Hint::Kind::Tap, {}, {}, lowest->position, 0.0f, true};
        }
    }
    if (const auto pointing = handSince(now, kPointSeconds);
        !pointing.empty() && spanOf(pointing).longest() <= kStillSpan) {
        // A hand that glided and stayed shows a drag; one that only stays points at something to tap.
        if (_handFirst && distance(*_handFirst, current.position) >= kGlideDistance)
            return Hint{Hint::Kind::Drag, *_handFirst, current.position, {}, 0.0f, true};
        return Hint{Hint::Kind::Tap, {}, {}, current.position, 0.0f, true};
    }
    return std::nullopt;
}

void HintWatcher::observeArrows(engine::Scene* scene, double now)
{
    // Both are decided anew each frame, so a turn hint lasts only while the arrow keeps turning,
    // unlike _handHint, which waits for takeHint() to collect it.
    _arrowSeen = false;
    _turnHint.reset();
    engine::Node* arrow = nullptr;
    for (const char* name : kTurningArrowNames)
        if (engine::Node* candidate = scene ? SceneQuery::findNode(scene, name) : nullptr; isSeen(candidate)) {
            arrow = candidate;
            break;
        }
    if (!arrow) {
        _arrowAngles.clear();
        return;
    }
    _arrowSeen = true;
    _arrowAngles.emplace_back(now, worldAngle(arrow));
    // The entry just added is never older than the window, so the loop stops before the deque runs
    // empty.
    while (_arrowAngles.front().first < now - kArrowWindowSeconds - 1e-6)
        _arrowAngles.pop_front();
    // Summed frame by frame, so a turn past 180 degrees still counts.
    float turned = 0.0f;
    for (size_t index = 1; index < _arrowAngles.size(); ++index)
        turned += wrapDegrees(_arrowAngles[index].second - _arrowAngles[index - 1].second);
    // A full half second must be covered first. An arrow turning 25 degrees a second then adds up
    // to 12.5 and passes; at 15 a second it reaches 7.5 and does not. Swings back and forth cancel
    // out in the sum.
    if (now - _arrowAngles.front().first < kArrowWindowSeconds - 1e-6 || std::fabs(turned) < kArrowTurnDegrees)
        return;
    const engine::Size& size = arrow->getContentSize();
    // A picture of 200 by 160 drawn at half size gives 0.35 * 160 * 0.5 = 28 points.
    const float ring = kArrowRingShare * std::min(size.width, size.height) * worldSize(arrow);
    _turnHint = Hint{Hint::Kind::Turn, {}, {}, SceneQuery::worldCentre(arrow), ring, turned < 0.0f};
}

void HintWatcher::observeButtons(engine::Scene* scene, double now)
{
    std::vector<engine::Node*> buttons;
    if (scene)
        collectButtons(scene, buttons);
    // Filled afresh and then put in place of _buttons, so a button that is gone, hidden, faded or
    // out of view loses its history. The old entries are looked up by address only and their nodes
    // are not dereferenced, as a node may have been destroyed since the last frame.
    std::map<const engine::Node*, ButtonTrack> seen;
    for (engine::Node* button : buttons) {
        const Vec2 centre = SceneQuery::worldCentre(button);
        if (button->getDisplayedOpacity() < kSeenOpacity || !isInView(centre))
            continue;
        ButtonTrack track;
        if (auto known = _buttons.find(button); known != _buttons.end())
            track = std::move(known->second);
        const float size = worldSize(button);
        const engine::Size& content = button->getContentSize();
        track.sizes.push_back({now, size});
        while (track.sizes.front().time < now - kPulseWindowSeconds)
            track.sizes.pop_front();
        track.centre = centre;
        // The world size is a length scale, so it counts twice: 100 by 50 at size 2 gives 20000.
        // readPulsingButton() uses this to pick the largest.
        track.area = content.width * content.height * size * size;
        seen.emplace(button, std::move(track));
    }
    _buttons = std::move(seen);
}

double HintWatcher::firstChange(const std::deque<SizeSample>& sizes)
{
    for (size_t index = 1; index < sizes.size(); ++index)
        if (std::fabs(sizes[index].size - sizes[index - 1].size) >= kSizeEpsilon)
            return sizes[index - 1].time;
    return sizes.empty() ? 0.0 : sizes.back().time;
}

bool HintWatcher::isPulsing(const std::deque<SizeSample>& sizes)
{
    if (sizes.empty())
        return false;
    auto [smallest, biggest] =
        std::minmax_element(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.size < b.size; });
    if (smallest->size <= 0.0f || biggest->size < kPulseAmplitude * smallest->size)
        return false;
    int turns = 0;
    int lastDirection = 0;
    // Sizes 1.00, 1.03, 1.03, 1.00, 1.03 go up, pause, down and up: two turns, so a pulse. A pause
    // is skipped without forgetting the direction, and a single swelling and shrinking makes only
    // one turn.
    for (size_t index = 1; index < sizes.size(); ++index) {
        const float change = sizes[index].size - sizes[index - 1].size;
        if (std::fabs(change) < kSizeEpsilon)
            continue;
        const int direction = change > 0 ? 1 : -1;
        if (lastDirection != 0 && direction != lastDirection)
            ++turns;
        lastDirection = direction;
    }
    return turns >= kPulseTurns;
}

std::optional<Hint> HintWatcher::readPulsingButton() const
{
    const ButtonTrack* chosen = nullptr;
    for (const auto& [node, track] : _buttons)
        if (isPulsing(track.sizes) && (!chosen || track.area > chosen->area))
            chosen = &track;
    if (!chosen)
        return std::nullopt;
    return Hint{Hint::Kind::Button, {}, {}, chosen->centre, 0.0f, true};
}

std::optional<Hint> HintWatcher::takeHint()
{
    // A finished glide is handed out once. The hints below are read from the current state, so
    // repeated calls give them again until the scene changes or forget() is called.
    if (_handHint) {
        std::optional<Hint> hint = _handHint;
        _handHint.reset();
        return hint;
    }
    if (std::optional<Hint> hint = readHand(_now))
        return hint;
    if (_turnHint)
        return _turnHint;
    // _handLastSeen starts at -1e9, so a run in which no hand has shown yet counts as quiet from
    // the start.
    if (_now - _handLastSeen >= kHandQuietSeconds)
        return readPulsingButton();
    return std::nullopt;
}

bool HintWatcher::isHintShowing() const
{
    if (_handSeen || _arrowSeen)
        return true;
    return std::any_of(_buttons.begin(), _buttons.end(),
                       [](const auto& entry) { return isPulsing(entry.second.sizes); });
}

double HintWatcher::hintShownSince() const
{
    if (_handSeen || _arrowSeen)
        return _now;
    // Several buttons may pulse, and the earliest start wins. Samples older than four seconds are
    // dropped, so a longer pulse is reported as starting about four seconds ago.
    double since = _now;
    for (const auto& [node, track] : _buttons)
        if (isPulsing(track.sizes))
            since = std::min(since, firstChange(track.sizes));
    return since;
}

void HintWatcher::forget()
{
    // The hand's biggest size stays: it belongs to the hand's showing, which may go on.
    _hand.clear();
    _handFirst.reset();
    _handHint.reset();
    _arrowAngles.clear();
    _turnHint.reset();
    // The entries stay with empty size lists, which isPulsing() reads as not pulsing, so a button
    // must go through its two turns again.
    for (auto& [node, track] : _buttons)
        track.sizes.clear();
}
