/*
 * Stores the key frames of one property, finds the node they belong to and sets the property for a
 * given frame. addKey() keeps the keys sorted with one key per frame, and valueAt() depends on
 * that for its search and its division. apply() ties it together: it asks valueAt() for three
 * floats and passes on as many as the property needs.
 */
#include "engine/layout/TimelineTrack.h"

#include "engine/layout/LayoutRules.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds and then clamps, because an easing that overshoots can leave the byte range: 265 becomes
// 255, where a bare cast would wrap it to 9.
uint8_t channel(float value)
{
    return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

TimelineTrack::TimelineTrack(Property property, int actionTag, std::string namePath, std::string place)
    : _property(property), _actionTag(actionTag), _namePath(std::move(namePath)), _place(std::move(place))
{
}

void TimelineTrack::addKey(const Key& key)
{
    // Finds the first key at or after the new frame. With keys at 0, 10 and 20, a key at 10
    // overwrites the second and a key at 15 goes in before 20.
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.frame,
                               [](const Key& k, int frame) { return k.frame < frame; });
    if (at != _keys.end() && at->frame == key.frame)
        *at = key;
    else
        _keys.insert(at, key);
}

std::string TimelineTrack::describeTarget() const
{
    return _actionTag != 0 ? "action tag " + std::to_string(_actionTag) : "name path '" + _namePath + "'";
}

Node* TimelineTrack::findTarget(Node* root) const
{
    if (!root)
        return nullptr;
    if (_actionTag != 0) {
        Node* found = nullptr;
        root->enumerateDescendants([&](Node* node) {
            const LayoutRules* rules = LayoutRules::of(node);
            // The tag is compared through the node's layout rules, so nodes without rules never
            // match.
            if (rules && rules->actionTag == _actionTag)
                found = node;
            return found != nullptr;
        });
        return found;
    }
    Node* node = root;
    size_t start = 0;
    // Takes one name per round and stops as soon as a child is missing. For "panel/cup" start goes
    // 0, 6, 10, and 10 is past the size of 9.
    while (node && start <= _namePath.size()) {
        size_t end = _namePath.find('/', start);
        if (end == std::string::npos)
            end = _namePath.size();
        node = node->getChildByName(_namePath.substr(start, end - start));
        start = end + 1;
    }
    return node;
}

// Needs at least one key, which apply() checks first: with none, the first return would read past
// the end.
TimelineTrack::Value TimelineTrack::valueAt(int frame) const
{
    // Finds the first key strictly after the frame, so a frame that falls on a key belongs to the
    // stretch that key begins.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), frame, [](int f, const Key& k) { return f < k.frame; });
    if (next == _keys.begin())
        return next->value;
    auto previous = std::prev(next);
    if (next == _keys.end() || _property == Property::Visibility)
        return previous->value;
    // With keys at 10 and 20, frame 15 gives t = 0.5, and values 100 and 200 give 150. The divisor
    // cannot be 0 because no two keys share a frame.
    float t = float(frame - previous->frame) / float(next->frame - previous->frame);
    if (previous->easing)
        t = previous->easing(t);
    Value value;
    for (size_t i = 0; i < value.size(); ++i)
        value[i] = previous->value[i] + (next->value[i] - previous->value[i]) * t;
    return value;
}

void TimelineTrack::apply(Node& node, int frame) const
{
    if (_keys.empty())
        return;
    const Value v = valueAt(frame);
    switch (_property) {
    case Property::Position:
        node.setPosition(v[0], v[1]);
        break;
    case Property::Scale:
        node.setScale(v[0], v[1]);
        break;
    case Property::Rotation:
        node.setRotation(v[0]);
        break;
    case Property::Opacity:
        node.setOpacity(channel(v[0]));
        break;
    case Property::Visibility:
        node.setVisible(v[0] != 0.0f);
        break;
    case Property::Color:
        node.setColor({channel(v[0]), channel(v[1]), channel(v[2])});
        break;
    }
}

} // namespace engine
