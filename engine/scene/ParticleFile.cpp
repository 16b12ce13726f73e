/*
 * Turns an XML property list into a ParticleSettings. load parses the file, collects the root
 * dict's key and value pairs into a Dictionary, checks what cannot be defaulted, and hands the
 * rest to settingsFrom, which picks a fallback for whatever is missing or has the wrong type. The
 * Dictionary holds handles into the parsed document, so the document has to outlive it. Failures
 * go through bad, which logs the path and the reason and yields an empty optional.
 */
#include "engine/scene/ParticleFile.h"

#include "engine/base/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>

namespace engine {
namespace {

// A file asking for exactly this many is still accepted; load refuses only larger counts.
constexpr int kMaxParticles = 100000;

// The settings of one file: numbers and strings by key.
class Dictionary {
public:
    // A key that occurs twice keeps its last value.
    void set(const std::string& key, pugi::xml_node value) { _values[key] = value; }
    bool has(const std::string& key) const { return _values.count(key) != 0; }

    // The element's name decides whether it is a number, so a <string> holding 5 gives the
    // fallback. A <real> or <integer> whose text does not start with a number gives 0, because
    // strtof does, and not the fallback.
    float number(const std::string& key, float fallback = 0.0f) const
    {
        auto it = _values.find(key);
        if (it == _values.end())
            return fallback;
        std::string name = it->second.name();
        if (name != "real" && name != "integer")
            return fallback;
        // "nan", "inf" or a number beyond a float is no usable setting.
        float value = std::strtof(it->second.child_value(), nullptr);
        return std::isfinite(value) ? value : fallback;
    }
    // A real read as an integer is rounded toward zero and kept within the range of int.
    int integer(const std::string& key, int fallback = 0) const
    {
        if (!has(key))
            return fallback;
        // The clamp works in double, which holds both int limits exactly; as a float the upper
        // limit would round up to 2147483648 and no longer fit an int. So -2.7 gives -2, and
        // 3000000000 gives 2147483647.
        double value = std::trunc(double(number(key, float(fallback))));
        return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    }
    // Takes the text of any element type; a missing key gives an empty string.
    std::string string(const std::string& key) const
    {
        auto it = _values.find(key);
        return it == _values.end() ? std::string() : std::string(it->second.child_value());
    }

private:
    std::map<std::string, pugi::xml_node> _values;
};

// With prefix "startColor" this reads startColorRed, startColorGreen and so on. A missing channel
// is 0, alpha included.
Color4F color(const Dictionary& d, const std::string& prefix)
{
    return {d.number(prefix + "Red"), d.number(prefix + "Green"), d.number(prefix + "Blue"),
            d.number(prefix + "Alpha")};
}

ParticleSettings settingsFrom(const Dictionary& d, const std::string& path)
{
    ParticleSettings s;
    // Never negative, since ParticleSystem converts it to size_t for its capacity.
    s.maxParticles = std::max(0, d.integer("maxParticles"));
    s.duration = d.number("duration", ParticleSettings::kEndless);
    // Any value but 1, or none, means gravity mode.
    s.mode = d.integer("emitterType") == 1 ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;
    switch (d.integer("positionType")) {
    case 1:
        s.positionType = ParticlePositionType::Relative;
        break;
    case 2:
        s.positionType = ParticlePositionType::Grouped;
        break;
    default:
        s.positionType = ParticlePositionType::Free;
    }
    s.sourcePositionVariance = {d.number("sourcePositionVariancex"), d.number("sourcePositionVariancey")};
    s.angle = d.number("angle");
    s.angleVariance = d.number("angleVariance");
    s.lifespan = d.number("particleLifespan");
    s.lifespanVariance = d.number("particleLifespanVariance");
    // The default rate bears maxParticles over one lifespan: 100 particles living 2 seconds give
    // 50 per second. Without a positive lifespan it is 0, which also avoids dividing by zero.
    float defaultRate = s.lifespan > 0.0f ? float(s.maxParticles) / s.lifespan : 0.0f;
    s.emissionRate = std::max(0.0f, d.number("emissionRate", defaultRate));
    // An absolute textureFileName replaces the directory instead of being joined to it, as the
    // path operator / does.
    s.texturePath = (std::filesystem::path(path).parent_path() / d.string("textureFileName")).string();
    // The default source 770 is 0x0302, the factor that ParticleSystem::premultipliedBlend
    // replaces.
    s.blend = {uint32_t(d.integer("blendFuncSource", 770)), uint32_t(d.integer("blendFuncDestination", 771))};

    s.startSize = d.number("startParticleSize");
    s.startSizeVariance = d.number("startParticleSizeVariance");
    // When absent, emit makes each particle end at the start size drawn for it.
    s.endSize = d.number("finishParticleSize", ParticleSettings::kKeepStartSize);
    s.endSizeVariance = d.number("finishParticleSizeVariance");
    s.startSpin = d.number("rotationStart");
    s.startSpinVariance = d.number("rotationStartVariance");
    s.endSpin = d.number("rotationEnd");
    s.endSpinVariance = d.number("rotationEndVariance");
    s.startColor = color(d, "startColor");
    s.startColorVariance = color(d, "startColorVariance");
    s.endColor = color(d, "finishColor");
    s.endColorVariance = color(d, "finishColorVariance");

    s.gravity = {d.number("gravityx"), d.number("gravityy")};
    s.speed = d.number("speed");
    s.speedVariance = d.number("speedVariance");
    s.radialAcceleration = d.number("radialAcceleration");
    s.radialAccelerationVariance = d.number("radialAccelVariance");
    s.tangentialAcceleration = d.number("tangentialAcceleration");
    s.tangentialAccelerationVariance = d.number("tangentialAccelVariance");

    // In radius mode a particle starts at the file's maxRadius and ends its life at minRadius.
    s.startRadius = d.number("maxRadius");
    s.startRadiusVariance = d.number("maxRadiusVariance");
    s.endRadius = d.number("minRadius");
    s.endRadiusVariance = d.number("minRadiusVariance");
    s.rotatePerSecond = d.number("rotatePerSecond");
    s.rotatePerSecondVariance = d.number("rotatePerSecondVariance");
    return s;
}

std::optional<ParticleSettings> bad(const std::string& path, const std::string& why)
{
    log("bad particle file %s: %s", path.c_str(), why.c_str());
    return std::nullopt;
}

} // namespace

std::optional<ParticleSettings> ParticleFile::load(const std::string& path)
{
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    // Tested before the general failure, so that the log tells an unreadable file from malformed
    // XML.
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error)
        return bad(path, "cannot read it");
    if (!parsed)
        return bad(path, std::string("not XML: ") + parsed.description());
    // In pugixml a child of a null node is again null, so a missing <plist> is caught by the same
    // test.
    pugi::xml_node root = document.child("plist").child("dict");
    if (!root)
        return bad(path, "no property list with a root <dict>");

    Dictionary dictionary;
    // Keys and values are siblings, as in <key>angle</key><real>90</real>, so the value is the
    // element after its key. If another <key> follows instead, the first has no value and is left
    // out.
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (value && std::string(value.name()) != "key")
            dictionary.set(key.child_value(), value);
    }
    for (const char* required : {"maxParticles", "textureFileName"})
        if (!dictionary.has(required))
            return bad(path, std::string("no ") + required);
    // The system reserves room for them all at once.
    if (dictionary.integer("maxParticles") > kMaxParticles)
        return bad(path, "maxParticles above " + std::to_string(kMaxParticles));
    return settingsFrom(dictionary, path);
}

} // namespace engine
