/*
 * Reads typed values out of one JSON object and reports those that do not fit. The readers look
 * their key up through take, which notes it as read; a value that fails its type or range check is
 * reported through bad, under the object's place plus the key. Fixed-length lists of numbers share
 * one checker, numbers, so vectors, sizes, rectangles and colours differ in length, range and the
 * wording of the complaint. reportUnknown compares the object with the noted keys, so it has to
 * run after the last reader.
 */
#include "engine/layout/LayoutFields.h"

#include "engine/layout/LayoutProblems.h"

#include <cmath>
#include <sstream>

namespace engine {
namespace {

// JSON pointer escaping of one key.
std::string escaped(const std::string& key)
{
    // Built in one pass, so a "~" written here is not escaped again: "a/b~c" becomes "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// The stream's default of six significant digits keeps limits short in messages: 0.5 stays "0.5",
// where std::to_string would give "0.500000".
std::string formatted(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string range(float min, float max)
{
    return formatted(min) + " ... " + formatted(max);
}

} // namespace

// The object and the problem list are held by reference, so both must outlive the reader; a
// temporary JSON value must not be passed.
LayoutFields::LayoutFields(const nlohmann::json& object, std::string place, LayoutProblems& problems)
    : _object(object), _place(std::move(place)), _problems(problems)
{
}

// Only the key is escaped, as the place is already a pointer. "/root/children/3" and "kind" give
// "/root/children/3/kind"; the empty place of the whole document gives "/version" for "version".
std::string LayoutFields::placeOf(const std::string& key) const
{
    return _place + "/" + escaped(key);
}

void LayoutFields::bad(const std::string& key, const std::string& message) const
{
    _problems.add(placeOf(key), message);
}

// Marks the key before its value is checked, so a bad value is reported once and not again as an
// unknown property. has and isNumber look without marking, so a key that only they were asked
// about still counts as unknown. The pointer leads into the document itself and lasts only as long
// as that stays unchanged.
const nlohmann::json* LayoutFields::take(const std::string& key)
{
    auto it = _object.find(key);
    if (it == _object.end())
        return nullptr;
    _read.insert(key);
    return &*it;
}

std::optional<std::string> LayoutFields::string(const std::string& key)
{
    const nlohmann::json* value = take(key);
    if (!value)
        return std::nullopt;
    // A JSON null is present but not a string, so it is reported here rather than treated as
    // absent.
    if (!value->is_string()) {
        bad(key, "bad value: wants a string");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<bool> LayoutFields::boolean(const std::string& key)
{
    const nlohmann::json* value = take(key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean()) {
        bad(key, "bad value: wants true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<float> LayoutFields::number(const std::string& key, float min, float max)
{
    const nlohmann::json* value = take(key);
    if (!value)
        return std::nullopt;
    if (!value->is_number()) {
        bad(key, "bad value: wants a number");
        return std::nullopt;
    }
    double number = value->get<double>();
    // Both limits are allowed. The test runs on the double, before narrowing, so 1e300 is reported
    // instead of being forced into a float; written as a negated "inside" test, it would turn away
    // NaN too.
    if (!(number >= min && number <= max)) {
        bad(key, "bad value: " + value->dump() + " is outside " + range(min, max));
        return std::nullopt;
    }
    return float(number);
}

std::optional<int> LayoutFields::integer(const std::string& key, int min, int max)
{
    const nlohmann::json* value = take(key);
    if (!value)
        return std::nullopt;
    // Goes by how the number is written: 3 passes, while 3.0 is parsed as floating point and
    // refused.
    if (!value->is_number_integer()) {
        bad(key, "bad value: wants a whole number");
        return std::nullopt;
    }
    // Compared as double: the value may not fit an int.
    double number = value->get<double>();
    if (!(number >= min && number <= max)) {
        bad(key, "bad value: " + value->dump() + " is outside " + std::to_string(min) + " ... " + std::to_string(max));
        return std::nullopt;
    }
    // Within the int limits by now, where a double holds each whole number exactly, so the
    // conversion loses nothing.
    return int(number);
}

std::optional<std::vector<float>> LayoutFields::numbers(const std::string& key, size_t count, size_t alternative,
                                                        float min, float max, const char* what)
{
    const nlohmann::json* value = take(key);
    if (!value)
        return std::nullopt;
    // A caller that allows one length passes it twice, as vec2 does with 2 and 2; color4 passes 3
    // and 4. Callers may then index up to the smaller length without a check of their own.
    if (!value->is_array() || (value->size() != count && value->size() != alternative)) {
        bad(key, std::string("bad value: wants ") + what);
        return std::nullopt;
    }
    std::vector<float> result;
    // The list is taken whole or not at all: the first bad element ends the reading, and its
    // problem is placed at the key of the list, not at the element.
    for (const nlohmann::json& element : *value) {
        if (!element.is_number()) {
            bad(key, std::string("bad value: wants ") + what);
            return std::nullopt;
        }
        double number = element.get<double>();
        if (!(number >= min && number <= max)) {
            bad(key, "bad value: " + element.dump() + " is outside " + range(min, max));
            return std::nullopt;
        }
        result.push_back(float(number));
    }
    return result;
}

std::optional<Vec2> LayoutFields::vec2(const std::string& key, float min, float max)
{
    auto values = numbers(key, 2, 2, min, max, "[x, y]");
    return values ? std::optional<Vec2>(Vec2{(*values)[0], (*values)[1]}) : std::nullopt;
}

std::optional<Size> LayoutFields::size(const std::string& key)
{
    auto values = numbers(key, 2, 2, 0.0f, kLimit, "[width, height]");
    return values ? std::optional<Size>(Size{(*values)[0], (*values)[1]}) : std::nullopt;
}

std::optional<Rect> LayoutFields::rect(const std::string& key)
{
    // One range covers all four numbers, so width and height may be negative here, which size
    // refuses.
    auto values = numbers(key, 4, 4, -kLimit, kLimit, "[x, y, width, height]");
    return values ? std::optional<Rect>(Rect{(*values)[0], (*values)[1], (*values)[2], (*values)[3]}) : std::nullopt;
}

std::optional<Color3B> LayoutFields::color3(const std::string& key)
{
    auto values = numbers(key, 3, 3, 0.0f, 255.0f, "[red, green, blue], each 0 ... 255");
    if (!values)
        return std::nullopt;
    // Fractions are accepted and rounded to the nearest whole number, 127.5 giving 128. The range
    // check before this keeps the result within a uint8_t.
    return Color3B{uint8_t(std::lround((*values)[0])), uint8_t(std::lround((*values)[1])),
                   uint8_t(std::lround((*values)[2]))};
}

std::optional<Color4B> LayoutFields::color4(const std::string& key)
{
    auto values = numbers(key, 3, 4, 0.0f, 255.0f, "[red, green, blue] or [red, green, blue, alpha], each 0 ... 255");
    if (!values)
        return std::nullopt;
    // A missing fourth number counts as opaque: [255, 0, 0] gives 255, 0, 0, 255.
    auto channel = [&](size_t i) { return uint8_t(i < values->size() ? std::lround((*values)[i]) : 255); };
    return Color4B(channel(0), channel(1), channel(2), channel(3));
}

std::optional<LayoutFields::OptionalPair> LayoutFields::optionalPair(const std::string& key, float min, float max)
{
    const nlohmann::json* value = take(key);
    if (!value)
        return std::nullopt;
    const char* wants = "bad value: wants [a, b] of numbers, one of them may be null";
    // Two nulls would set nothing, so they are refused like a wrong length. The size is tested
    // first, which makes the indexing after it valid.
    if (!value->is_array() || value->size() != 2 || ((*value)[0].is_null() && (*value)[1].is_null())) {
        bad(key, wants);
        return std::nullopt;
    }
    OptionalPair result;
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::json& element = (*value)[i];
        // The slot stays empty: [null, 0.5] gives a pair whose second value alone is set. That
        // differs from returning nothing, which means the key is absent or bad.
        if (element.is_null())
            continue;
        if (!element.is_number()) {
            bad(key, wants);
            return std::nullopt;
        }
        double number = element.get<double>();
        if (!(number >= min && number <= max)) {
            bad(key, "bad value: " + element.dump() + " is outside " + range(min, max));
            return std::nullopt;
        }
        result[i] = float(number);
    }
    return result;
}

std::optional<size_t> LayoutFields::choice(const std::string& key, std::initializer_list<const char*> names)
{
    std::optional<std::string> value = string(key);
    if (!value)
        return std::nullopt;
    std::string known;
    size_t index = 0;
    // The match is exact, including case. The result is a position in the caller's list, so
    // reordering that list changes what each index means.
    for (const char* name : names) {
        if (*value == name)
            return index;
        // index counts the names passed and also decides on the comma, which is left out before
        // the first, giving "a, b, c" for the message.
        known += std::string(index++ ? ", " : "") + name;
    }
    bad(key, "bad value: '" + *value + "' is none of " + known);
    return std::nullopt;
}

const nlohmann::json* LayoutFields::array(const std::string& key)
{
    const nlohmann::json* value = take(key);
    // An absent key passes through as null without a report, so the caller cannot tell it from a
    // value of the wrong type.
    if (value && !value->is_array()) {
        bad(key, "bad value: wants a list");
        return nullptr;
    }
    return value;
}

const nlohmann::json* LayoutFields::object(const std::string& key)
{
    const nlohmann::json* value = take(key);
    // Only the type is checked. Keys inside the nested object are not marked or reported here;
    // they need a LayoutFields of their own, with their own place.
    if (value && !value->is_object()) {
        bad(key, "bad value: wants an object");
        return nullptr;
    }
    return value;
}

void LayoutFields::reportUnknown() const
{
    // Looks at this level only. A key that the caller reads under some condition is reported as
    // unknown whenever that condition did not hold.
    for (const auto& [key, value] : _object.items())
        if (!_read.count(key))
            bad(key, "unknown property '" + key + "'");
}

} // namespace engine
