#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <nlohmann/json.hpp>

#include <array>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

namespace engine {

class LayoutProblems;

// Typed reading of one JSON object of a layout file. Every reader returns nothing when the key is
// absent; a value of the wrong type or out of range is reported with its place and also gives
// nothing, so the caller keeps its default. Keys nobody read are reported by reportUnknown, which
// catches misspelt properties.
class LayoutFields {
public:
    // Numbers beyond this are taken for mistakes (positions, sizes, frames...).
    static constexpr float kLimit = 1.0e6f;
    using OptionalPair = std::array<std::optional<float>, 2>;

    LayoutFields(const nlohmann::json& object, std::string place, LayoutProblems& problems);

    const std::string& place() const { return _place; }
    std::string placeOf(const std::string& key) const;
    LayoutProblems& problems() const { return _problems; }
    bool has(const std::string& key) const { return _object.contains(key); }
    bool isNumber(const std::string& key) const { return has(key) && _object.at(key).is_number(); }

    std::optional<std::string> string(const std::string& key);
    std::optional<bool> boolean(const std::string& key);
    std::optional<float> number(const std::string& key, float min = -kLimit, float max = kLimit);
    std::optional<int> integer(const std::string& key, int min, int max);
    // [x, y]
    std::optional<Vec2> vec2(const std::string& key, float min = -kLimit, float max = kLimit);
    // [width, height], neither negative.
    std::optional<Size> size(const std::string& key);
    // [x, y, width, height]
    std::optional<Rect> rect(const std::string& key);
    // [r, g, b], each 0 ... 255.
    std::optional<Color3B> color3(const std::string& key);
    // [r, g, b] or [r, g, b, a].
    std::optional<Color4B> color4(const std::string& key);
    // [a, b] where either (not both) may be null.
    std::optional<OptionalPair> optionalPair(const std::string& key, float min, float max);
    // The index of the string value among `names`.
    std::optional<size_t> choice(const std::string& key, std::initializer_list<const char*> names);
    // The raw array or object, or null (reported when the value has another type).
    const nlohmann::json* array(const std::string& key);
    const nlohmann::json* object(const std::string& key);

    void bad(const std::string& key, const std::string& message) const;
    void reportUnknown() const;

private:
    const nlohmann::json* take(const std::string& key);
    // `count` numbers (or `count` or `alternative` numbers), each within [min, max].
    std::optional<std::vector<float>> numbers(const std::string& key, size_t count, size_t alternative, float min,
                                              float max, const char* what);

    const nlohmann::json& _object;
    std::string _place;
    LayoutProblems& _problems;
    std::set<std::string> _read;
};

} // namespace engine
