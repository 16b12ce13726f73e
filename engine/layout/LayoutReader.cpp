/*
 * Turns a layout file into a node tree and a timeline. readDocument finds and parses the file and
 * checks its format, version and root before anything is built; buildTree and readTimeline then
 * work from that one document. load, createNode and check share these steps, but check collects
 * the problems without logging them and also looks for tracks whose node is not in the tree.
 * doLayout stands apart from loading and works on a finished tree whose nodes carry their rules.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutFields.h"
#include "engine/layout/LayoutProblems.h"
#include "engine/layout/LayoutRules.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TimelineReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeServices.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
namespace {

constexpr const char* kFormat = "velluto-layout";
constexpr int kVersion = 1;

uint64_t parsed = 0;

// The file's document when it is a layout; problems with the file as a whole are reported.
std::optional<nlohmann::json> readDocument(const std::string& path, LayoutProblems& problems)
{
    FileUtils& files = NodeServices::current().files();
    const std::string fullPath = files.fullPathForFilename(path);
    if (fullPath.empty()) {
        problems.addForFile("no such layout file");
        return std::nullopt;
    }
    nlohmann::json document;
    // Counted before parsing, so a file with broken JSON counts too, while a path that is not
    // found does not.
    ++parsed;
    try {
        document = nlohmann::json::parse(files.getStringFromFile(fullPath));
    } catch (const nlohmann::json::exception& error) {
        problems.addForFile(std::string("invalid JSON: ") + error.what());
        return std::nullopt;
    }
    // find gives end() for a value that is not an object, so a file holding just a list or a
    // number does not throw here and is refused by the test below.
    auto format = document.find("format");
    if (!document.is_object() || format == document.end() || *format != kFormat) {
        problems.addForFile(std::string("not a layout file (it wants \"format\": \"") + kFormat + "\")");
        return std::nullopt;
    }
    // contains has to come first: operator[] on this non-const document would insert a missing key
    // as null.
    if (!document.contains("version") || document["version"] != kVersion) {
        problems.add("/version", "bad value: this loader reads version " + std::to_string(kVersion));
        return std::nullopt;
    }
    if (!document.contains("root")) {
        problems.addForFile("a layout file without a root node");
        return std::nullopt;
    }
    return document;
}

Node* buildTree(const nlohmann::json& document, LayoutProblems& problems)
{
    LayoutFields fields(document, "", problems);
    // The results of these three reads are dropped. They mark the keys as known, so that
    // reportUnknown does not complain about them, and the last one also reports a timeline that is
    // not an object.
    fields.string("format");
    fields.integer("version", kVersion, kVersion);
    fields.object("timeline");
    const nlohmann::json* root = fields.object("root");
    fields.reportUnknown();
    // A root of the wrong type has been reported by fields.object already. Each tree gets a new
    // builder, so the action tags it holds do not carry over to the next file.
    return root ? LayoutBuilder(problems).build(*root, "/root") : nullptr;
}

Timeline* readTimeline(const nlohmann::json& document, LayoutProblems& problems)
{
    auto timeline = document.find("timeline");
    return timeline == document.end() ? nullptr : TimelineReader::read(*timeline, "/timeline", problems);
}

// Problems carry the full path, so a message says which file of the search paths was read.
std::string nameForMessages(const std::string& path)
{
    std::string full = NodeServices::current().files().fullPathForFilename(path);
    // Falls back to the path as given, so that the report of a file not found still names it.
    return full.empty() ? path : full;
}

} // namespace

LayoutReader::Loaded LayoutReader::load(const std::string& path)
{
    LayoutProblems problems(nameForMessages(path), true);
    std::optional<nlohmann::json> document = readDocument(path, problems);
    if (!document)
        return {};
    Loaded layout;
    layout.root = buildTree(*document, problems);
    // Without a tree there is nothing to run a timeline on, so it is not read and its problems go
    // unreported here.
    if (layout.root)
        layout.timeline = readTimeline(*document, problems);
    return layout;
}

Node* LayoutReader::createNode(const std::string& path)
{
    LayoutProblems problems(nameForMessages(path), true);
    std::optional<nlohmann::json> document = readDocument(path, problems);
    return document ? buildTree(*document, problems) : nullptr;
}

std::vector<std::string> LayoutReader::check(const std::string& path)
{
    LayoutProblems problems(nameForMessages(path), false);
    if (std::optional<nlohmann::json> document = readDocument(path, problems)) {
        RefPtr<Node> root = buildTree(*document, problems);
        // Read even when the tree failed, unlike in load, so that one check lists the timeline's
        // problems as well.
        RefPtr<Timeline> timeline = readTimeline(*document, problems);
        // The tracks point into the timeline and are matched against the live tree; the two
        // RefPtrs keep both alive until the search is done.
        if (root && timeline)
            for (const TimelineTrack* track : timeline->tracksWithoutTarget(root.get()))
                problems.add(track->place(), "no node found by " + track->describeTarget());
    }
    return problems.list();
}

uint64_t LayoutReader::parsedFiles()
{
    return parsed;
}

void LayoutReader::doLayout(Node* root)
{
    if (!root)
        return;
    // Parents have to come first, because apply reads the parent's content size. With a root 200
    // wide, a child of half its width becomes 100 and that child's own half-width child 50.
    root->enumerateDescendants([](Node* node) {
        if (const LayoutRules* rules = LayoutRules::of(node); rules && node->getParent())
            rules->apply(*node, node->getParent()->getContentSize());
        return false;
    });
}

} // namespace engine
