/*
 * Turns a parsed JSON layout into a tree of scene nodes and reports what is wrong with it as
 * problems tied to a place in the document. Each JSON object is handled in the same order: its
 * kind picks a factory from a table, then the common properties, the placement, the sound and the
 * children are read, the children by recursion. Bad input costs as little as possible: a faulty
 * node is left out with its children while its siblings stay. Sizes and positions relative to the
 * parent are only recorded as rules on the nodes, and the layout pass runs once, after the whole
 * tree stands.
 */
#include "engine/layout/LayoutBuilder.h"

#include "engine/audio/AudioComponent.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutFields.h"
#include "engine/layout/LayoutProblems.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutResources.h"
#include "engine/layout/LayoutRules.h"
#include "engine/layout/WidgetReader.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <limits>

namespace engine {
namespace {

// Shares of the parent: generous, but not absurd.
constexpr float kMaxShare = 100.0f;
constexpr float kMaxAnchor = 100.0f;
constexpr int kMaxZOrder = 1000000;

struct Kind {
    const char* name;
    Node* (*create)(LayoutFields&);
    // False for nodes whose size is their picture's or text's.
    bool sizable;
    // Containers have their anchor at the bottom-left corner, the rest at the centre.
    bool container;
};

Node* plainNode(LayoutFields&)
{
    return Node::create();
}

// A picture that is missing or fails to load gives an empty sprite instead of null, so the node
// keeps its properties and children.
Node* sprite(LayoutFields& fields)
{
    std::string picture = LayoutResources::picture(fields, "picture");
    Sprite* sprite = picture.empty() ? nullptr : Sprite::create(picture);
    return sprite ? sprite : Sprite::create();
}

Node* particle(LayoutFields& fields)
{
    std::string file = LayoutResources::file(fields, "file", "particle file");
    if (!fields.has("file"))
        fields.problems().add(fields.place(), "particle without a file");
    if (file.empty())
        return Node::create();
    if (ParticleSystem* system = ParticleSystem::create(file))
        return system;
    fields.bad("file", "particle file '" + file + "' cannot be read");
    return Node::create();
}

// Names are matched exactly, and their order here is the order in which the message about an
// unknown kind lists them.
const Kind kKinds[] = {
    {"node", plainNode, true, true},
    {"sprite", sprite, false, false},
    {"image", WidgetReader::image, true, false},
    {"button", WidgetReader::button, true, false},
    {"checkbox", WidgetReader::checkBox, true, false},
    {"text", WidgetReader::text, false, false},
    {"bmtext", WidgetReader::bitmapText, false, false},
    {"panel", WidgetReader::panel, true, true},
    {"scrollview", WidgetReader::scrollView, true, true},
    {"listview", WidgetReader::listView, true, true},
    {"particle", particle, false, false},
};

} // namespace

// Null when the root itself is left out. Layout waits until here because a share of the parent can
// only be worked out once the parent and its size are there.
Node* LayoutBuilder::build(const nlohmann::json& root, const std::string& place)
{
    Node* node = buildNode(root, place, 0);
    if (node)
        LayoutReader::doLayout(node);
    return node;
}

Node* LayoutBuilder::buildNode(const nlohmann::json& value, const std::string& place, int depth)
{
    if (!value.is_object()) {
        _problems.add(place, "bad value: a node is an object");
        return nullptr;
    }
    // The root has depth 0, so depths 0 to kMaxDepth - 1 are built. This check also bounds the
    // recursion through readChildren.
    if (depth >= kMaxDepth) {
        _problems.add(place, "nodes nested deeper than " + std::to_string(kMaxDepth) + " levels; left out");
        return nullptr;
    }
    LayoutFields fields(value, place, _problems);
    std::optional<std::string> kind = fields.string("kind");
    if (!kind) {
        // An absent kind is reported here; one that is present but gives no string ends the node
        // without this message.
        if (!fields.has("kind"))
            _problems.add(place, "node without a kind");
        return nullptr;
    }
    bool sizable = false;
    Node* node = create(*kind, fields, sizable);
    if (!node)
        return nullptr;
    readNodeProperties(*node, fields, sizable);
    readAudio(*node, fields);
    readChildren(*node, fields, depth);
    fields.reportUnknown();
    return node;
}

Node* LayoutBuilder::create(const std::string& kind, LayoutFields& fields, bool& sizable)
{
    for (const Kind& entry : kKinds) {
        if (kind != entry.name)
            continue;
        Node* node = entry.create(fields);
        // Set before the properties are read, so that an "anchor" in the layout overrides this
        // default.
        node->setAnchorPoint(entry.container ? Vec2{0.0f, 0.0f} : Vec2{0.5f, 0.5f});
        sizable = entry.sizable;
        return node;
    }
    std::string known;
    for (const Kind& entry : kKinds)
        known += std::string(known.empty() ? "" : ", ") + entry.name;
    fields.bad("kind", "unknown kind '" + kind + "' (known: " + known + "); left out with its children");
    return nullptr;
}

void LayoutBuilder::readNodeProperties(Node& node, LayoutFields& fields, bool sizable)
{
    node.setCascadeOpacityEnabled(true);
    node.setCascadeColorEnabled(true);
    if (auto name = fields.string("name"))
        node.setName(*name);
    if (auto tag = fields.integer("tag", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        node.setTag(*tag);
    if (auto anchor = fields.vec2("anchor", -kMaxAnchor, kMaxAnchor))
        node.setAnchorPoint(*anchor);
    // One number scales both axes alike; a pair gives x and y separately.
    if (fields.isNumber("scale")) {
        if (auto scale = fields.number("scale"))
            node.setScale(*scale);
    } else if (auto scale = fields.vec2("scale")) {
        node.setScale(scale->x, scale->y);
    }
    if (auto rotation = fields.number("rotation"))
        node.setRotation(*rotation);
    // Flips must come after the scale, since for nodes other than sprites they negate it: a scale
    // of 2, 3 with flipX becomes -2, 3. Read the other way round, the scale would overwrite the
    // flip.
    const bool flipX = fields.boolean("flipX").value_or(false);
    const bool flipY = fields.boolean("flipY").value_or(false);
    if (auto* picture = dynamic_cast<Sprite*>(&node)) {
        picture->setFlippedX(flipX);
        picture->setFlippedY(flipY);
    } else {
        // Other kinds flip with their children, as a mirror.
        node.setScale(flipX ? -node.getScaleX() : node.getScaleX(), flipY ? -node.getScaleY() : node.getScaleY());
    }
    if (auto z = fields.integer("z", -kMaxZOrder, kMaxZOrder))
        node.setLocalZOrder(*z);
    if (auto visible = fields.boolean("visible"))
        node.setVisible(*visible);
    // The range keeps the narrowing to eight bits from wrapping.
    if (auto opacity = fields.integer("opacity", 0, 255))
        node.setOpacity(uint8_t(*opacity));
    if (auto color = fields.color3("color"))
        node.setColor(*color);
    readPlacement(node, fields, sizable);
}

void LayoutBuilder::readPlacement(Node& node, LayoutFields& fields, bool sizable)
{
    LayoutRules* rules = LayoutRules::create();
    // The set of tags is shared by the nodes of the tree. A parent is placed before its children
    // are read, so on a clash the parent keeps the tag and the child goes without.
    if (auto actionTag = fields.integer("actionTag", 1, std::numeric_limits<int>::max())) {
        // Timelines find nodes by it, so a second use would go unanimated.
        if (_actionTags.insert(*actionTag).second)
            rules->actionTag = *actionTag;
        else
            fields.bad("actionTag", "bad value: action tag " + std::to_string(*actionTag) + " is used twice");
    }

    for (const char* key : {"size", "percentSize"})
        if (!sizable && fields.has(key))
            fields.bad(key, "bad value: this kind takes the size of its picture or text");
    if (sizable) {
        if (auto size = fields.size("size"))
            node.setContentSize(*size);
        if (auto share = fields.optionalPair("percentSize", 0.0f, kMaxShare))
            rules->percentSize = *share;
    }
    if (auto position = fields.vec2("position"))
        node.setPosition(*position);
    // Unlike a size, a position may be negative, which puts the node outside its parent's lower or
    // left edge.
    if (auto share = fields.optionalPair("percentPosition", -kMaxShare, kMaxShare))
        rules->percentPosition = *share;
    if (const nlohmann::json* margin = fields.object("margin")) {
        LayoutFields edges(*margin, fields.placeOf("margin"), _problems);
        rules->left = edges.number("left");
        rules->right = edges.number("right");
        rules->top = edges.number("top");
        rules->bottom = edges.number("bottom");
        edges.reportUnknown();
        // Only one edge per axis can hold: left 10 with right 20 keeps left 10 and clears right.
        // Vertically, bottom wins over top.
        if (rules->left && rules->right) {
            edges.bad("right", "bad value: left and right both given; left is kept");
            rules->right.reset();
        }
        if (rules->bottom && rules->top) {
            edges.bad("top", "bad value: top and bottom both given; bottom is kept");
            rules->top.reset();
        }
    }
    // Nodes without any rule carry no component.
    if (!rules->empty())
        node.addComponent(rules);
}

void LayoutBuilder::readAudio(Node& node, LayoutFields& fields)
{
    const nlohmann::json* audio = fields.object("audio");
    if (!audio)
        return;
    LayoutFields sound(*audio, fields.placeOf("audio"), _problems);
    std::optional<std::string> file = sound.string("file");
    bool loop = sound.boolean("loop").value_or(false);
    sound.reportUnknown();
    if (!file) {
        if (!sound.has("file"))
            _problems.add(sound.place(), "audio without a file");
        return;
    }
    // A missing sound is reported; the component still names it, so playing it is logged too.
    if (NodeServices::current().files().fullPathForFilename(*file).empty())
        sound.bad("file", "missing sound '" + *file + "'");
    // The sound sits on a child node of its own with a fixed name. It is added before the children
    // from the layout are read, so it precedes them in the order of adding.
    Node* holder = Node::create();
    holder->setName(AudioComponent::kName);
    holder->addComponent(AudioComponent::create(*file, loop));
    node.addChild(holder);
}

void LayoutBuilder::readChildren(Node& node, LayoutFields& fields, int depth)
{
    const nlohmann::json* children = fields.array("children");
    if (!children)
        return;
    const std::string place = fields.placeOf("children");
    for (size_t i = 0; i < children->size(); ++i) {
        // The index is the position in the JSON array, not among the nodes built: if entry 0 is
        // left out, the next is still reported as "/1".
        const std::string childPlace = place + "/" + std::to_string(i);
        Node* child = buildNode((*children)[i], childPlace, depth + 1);
        if (!child)
            continue;
        // Children go through WidgetReader rather than straight to the node, with the problem list
        // and their place, so that trouble in adding one can be reported against it.
        WidgetReader::addChild(node, child, _problems, childPlace);
    }
}

} // namespace engine
