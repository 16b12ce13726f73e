#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

class Node;

// The key frames of one property of one node. Between two keys the value moves from the first to
// the second along the first key's easing; before the first key and after the last the nearest
// key holds. Visibility switches at each key.
class TimelineTrack {
public:
    enum class Property { Position, Scale, Rotation, Opacity, Visibility, Color };
    using Easing = float (*)(float);
    using Value = std::array<float, 3>;

    struct Key {
        int frame = 0;
        Value value{};
        Easing easing = nullptr;
    };

    // The node is found below the timeline's root by its action tag (when not 0), else by the path
    // of names from the root ("panel/cup"). `place` says where the track is in its file.
    TimelineTrack(Property property, int actionTag, std::string namePath, std::string place);

    // Keys may come in any order; a key on the frame of an earlier one replaces it.
    void addKey(const Key& key);
    const std::vector<Key>& keys() const { return _keys; }
    int lastFrame() const { return _keys.empty() ? 0 : _keys.back().frame; }

    Property property() const { return _property; }
    int actionTag() const { return _actionTag; }
    const std::string& namePath() const { return _namePath; }
    const std::string& place() const { return _place; }
    // "action tag 12" or "name path 'panel/cup'".
    std::string describeTarget() const;

    Node* findTarget(Node* root) const;
    void apply(Node& node, int frame) const;

private:
    Value valueAt(int frame) const;

    Property _property;
    int _actionTag;
    std::string _namePath;
    std::string _place;
    std::vector<Key> _keys;
};

} // namespace engine
