/*
 * Turns the JSON of a timeline into a Timeline filled with animations and tracks. Control runs
 * downwards: read() checks the outer object, hands over the animations and then the tracks one by
 * one, and readTrack() passes its keys on to readKeys(). The helpers share one LayoutProblems and
 * report with a place that is extended by the index of the array element. A faulty key, track or
 * animation is skipped while its neighbours are still read, so one pass can report several
 * problems.
 */
#include "engine/layout/TimelineReader.h"

#include "engine/action/Easing.h"
#include "engine/layout/LayoutFields.h"
#include "engine/layout/LayoutProblems.h"
#include "engine/layout/Timeline.h"

#include <set>

namespace engine {
namespace {

using Property = TimelineTrack::Property;

// Upper bound for frame numbers. Frame differences up to this size are exact in a float, which
// TimelineTrack relies on when it divides them.
constexpr int kMaxFrame = 1000000;
constexpr float kDefaultFps = 60.0f;

struct NamedEasing {
    const char* name;
    TimelineTrack::Easing function;
};

// The usual period of the elastic curves.
constexpr float kElasticPeriod = 0.3f;

// The table holds plain function pointers that take one float, so the elastic curves are wrapped
// in lambdas without captures that supply the period. A null function stands for linear.
const NamedEasing kEasings[] = {
    {"linear", nullptr},
    {"quadraticIn", easing::quadraticIn},
    {"quadraticOut", easing::quadraticOut},
    {"sineInOut", easing::sineInOut},
    {"exponentialOut", easing::exponentialOut},
    {"backOut", easing::backOut},
    {"backInOut", easing::backInOut},
    {"bounceOut", easing::bounceOut},
    {"elasticIn", [](float t) { return easing::elasticIn(t, kElasticPeriod); }},
    {"elasticOut", [](float t) { return easing::elasticOut(t, kElasticPeriod); }},
};

// Two kinds of "nothing" are kept apart: an engaged optional holding a null function means linear,
// while an empty optional means the name is unknown and makes readKeys() drop the key.
std::optional<TimelineTrack::Easing> readEasing(LayoutFields& fields)
{
    std::optional<std::string> name = fields.string("easing");
    if (!name)
        return TimelineTrack::Easing{nullptr};
    for (const NamedEasing& easing : kEasings)
        if (*name == easing.name)
            return easing.function;
    // The list of known names is built from the table, so a new easing appears in the message
    // without further work.
    std::string known;
    for (const NamedEasing& easing : kEasings)
        known += std::string(known.empty() ? "" : ", ") + easing.name;
    fields.bad("easing", "bad value: no easing named '" + *name + "' (known: " + known + ")");
    return std::nullopt;
}

// The key's value in the form the property takes; nothing (reported) when it is missing or bad.
std::optional<TimelineTrack::Value> readValue(LayoutFields& fields, Property property)
{
    if (!fields.has("value")) {
        fields.problems().add(fields.place(), "key frame without a value");
        return std::nullopt;
    }
    switch (property) {
    case Property::Position:
        if (auto v = fields.vec2("value"))
            return TimelineTrack::Value{v->x, v->y, 0.0f};
        break;
    // A single number scales both axes alike: 2 becomes {2, 2, 0}. Otherwise the value is read as
    // a pair with one factor per axis.
    case Property::Scale:
        if (fields.isNumber("value")) {
            if (auto s = fields.number("value"))
                return TimelineTrack::Value{*s, *s, 0.0f};
        } else if (auto v = fields.vec2("value")) {
            return TimelineTrack::Value{v->x, v->y, 0.0f};
        }
        break;
    case Property::Rotation:
        if (auto r = fields.number("value"))
            return TimelineTrack::Value{*r, 0.0f, 0.0f};
        break;
    case Property::Opacity:
        if (auto o = fields.number("value", 0.0f, 255.0f))
            return TimelineTrack::Value{*o, 0.0f, 0.0f};
        break;
    // Stored as 1 or 0 because values are floats; TimelineTrack::apply() turns any non-zero value
    // back into visible.
    case Property::Visibility:
        if (auto visible = fields.boolean("value"))
            return TimelineTrack::Value{*visible ? 1.0f : 0.0f, 0.0f, 0.0f};
        break;
    case Property::Color:
        if (auto c = fields.color3("value"))
            return TimelineTrack::Value{float(c->r), float(c->g), float(c->b)};
        break;
    }
    return std::nullopt;
}

// Keys are read in file order, which need not be frame order, since addKey() sorts them.
void readKeys(const nlohmann::json& keys, const std::string& place, TimelineTrack& track, LayoutProblems& problems)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPlace = place + "/" + std::to_string(i);
        if (!keys[i].is_object()) {
            problems.add(keyPlace, "bad value: a key frame is an object");
            continue;
        }
        LayoutFields fields(keys[i], keyPlace, problems);
        std::optional<int> frame = fields.integer("frame", 0, kMaxFrame);
        // Only an absent frame is reported here; 0 is a valid frame, so the test is on the
        // optional and not on the number.
        if (!frame && !fields.has("frame"))
            problems.add(keyPlace, "key frame without a frame number");
        // The value and the easing are read even when the frame is bad, so that problems in
        // several fields of one key come out together. The key is added only when all three are
        // there.
        std::optional<TimelineTrack::Value> value = readValue(fields, track.property());
        std::optional<TimelineTrack::Easing> easing = readEasing(fields);
        fields.reportUnknown();
        if (frame && value && easing)
            track.addKey({*frame, *value, *easing});
    }
}

void readTrack(const nlohmann::json& value, const std::string& place, Timeline& timeline, LayoutProblems& problems)
{
    if (!value.is_object()) {
        problems.add(place, "bad value: a track is an object");
        return;
    }
    LayoutFields fields(value, place, problems);
    // The range starts at 1 because TimelineTrack takes tag 0 to mean "find the node by path". The
    // upper end, 1000000000, still fits a 32-bit int.
    std::optional<int> actionTag = fields.integer("actionTag", 1, kMaxFrame * 1000);
    std::optional<std::string> path = fields.string("node");
    std::optional<size_t> property =
        fields.choice("property", {"position", "scale", "rotation", "opacity", "visible", "color"});
    const nlohmann::json* keys = fields.array("keys");
    fields.reportUnknown();

    // The test is whether a property was chosen, not its index: "position" has index 0 and passes.
    bool ok = property && keys;
    if (!fields.has("property"))
        problems.add(place, "track without a property");
    if (!fields.has("keys"))
        problems.add(place, "track without keys");
    // Empty names are refused, since findTarget() splits at each slash: "panel//cup" would make it
    // look for a child with an empty name. The path is checked even when an action tag is given
    // too.
    if (path &&
        (path->empty() || path->front() == '/' || path->back() == '/' || path->find("//") != std::string::npos)) {
        fields.bad("node", "bad value: '" + *path + "' is not a path of names such as \"panel/cup\"");
        ok = false;
    } else if (!actionTag && !path) {
        if (!fields.has("actionTag") && !fields.has("node"))
            problems.add(place, "track without a node or actionTag");
        ok = false;
    }
    if (!ok)
        return;
    // The index becomes the enum by a cast, so the list given to choice() must keep the order of
    // TimelineTrack::Property: "opacity" is index 3, as is Property::Opacity. A missing tag
    // becomes 0, a missing path becomes empty.
    TimelineTrack track(Property(*property), actionTag.value_or(0), path.value_or(""), place);
    readKeys(*keys, fields.placeOf("keys"), track, problems);
    // The track is added even when none of its keys could be used; apply() does nothing for a
    // track without keys.
    timeline.addTrack(std::move(track));
}

void readAnimations(const nlohmann::json& animations, const std::string& place, Timeline& timeline,
                    LayoutProblems& problems)
{
    std::set<std::string> names;
    for (size_t i = 0; i < animations.size(); ++i) {
        const std::string animationPlace = place + "/" + std::to_string(i);
        if (!animations[i].is_object()) {
            problems.add(animationPlace, "bad value: an animation is an object");
            continue;
        }
        LayoutFields fields(animations[i], animationPlace, problems);
        std::optional<std::string> name = fields.string("name");
        std::optional<int> start = fields.integer("start", 0, kMaxFrame);
        std::optional<int> end = fields.integer("end", 0, kMaxFrame);
        fields.reportUnknown();
        if (!name || !start || !end) {
            for (const char* needed : {"name", "start", "end"})
                if (!fields.has(needed))
                    problems.add(animationPlace, std::string("animation without ") + needed);
            continue;
        }
        // An end equal to the start is accepted.
        if (*end < *start) {
            fields.bad("end", "bad value: the end frame " + std::to_string(*end) + " lies before the start frame " +
                                  std::to_string(*start));
            continue;
        }
        // The name is recorded only after the frames have passed, so an animation refused for its
        // frames does not block a later one of the same name. Of two valid ones the first is kept.
        if (!names.insert(*name).second) {
            fields.bad("name", "bad value: a second animation named '" + *name + "'");
            continue;
        }
        timeline.addAnimation({*name, *start, *end});
    }
}

} // namespace

// Only a value that is not an object gives null. With bad or absent fields the timeline is still
// returned, holding whatever could be read, and the frame rate falls back to kDefaultFps.
Timeline* TimelineReader::read(const nlohmann::json& value, const std::string& place, LayoutProblems& problems)
{
    if (!value.is_object()) {
        problems.add(place, "bad value: the timeline is an object");
        return nullptr;
    }
    LayoutFields fields(value, place, problems);
    Timeline* timeline = Timeline::create(fields.number("fps", 1.0f, 1000.0f).value_or(kDefaultFps));
    timeline->setOrigin(problems.file());
    if (std::optional<int> last = fields.integer("lastFrame", 0, kMaxFrame))
        timeline->setLastFrame(*last);
    if (const nlohmann::json* animations = fields.array("animations"))
        readAnimations(*animations, fields.placeOf("animations"), *timeline, problems);
    if (const nlohmann::json* tracks = fields.array("tracks"))
        for (size_t i = 0; i < tracks->size(); ++i)
            readTrack((*tracks)[i], fields.placeOf("tracks") + "/" + std::to_string(i), *timeline, problems);
    fields.reportUnknown();
    return timeline;
}

} // namespace engine
