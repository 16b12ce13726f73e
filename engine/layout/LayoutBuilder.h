#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace engine {

class LayoutFields;
class LayoutProblems;
class Node;

// Builds the node tree of a layout file's "root" object (docs/layout-format.md). A node of an
// unknown kind is reported and left out with its children; a bad property is reported and the node
// keeps its default; a missing picture or file is reported and the node is made without it.
// Every node made cascades opacity and colour.
class LayoutBuilder {
public:
    // Deeper trees are reported and cut there.
    static constexpr int kMaxDepth = 64;

    explicit LayoutBuilder(LayoutProblems& problems) : _problems(problems) {}

    // The tree (autoreleased) laid out at the root's own size, or null when the root is unusable.
    Node* build(const nlohmann::json& root, const std::string& place);

private:
    Node* buildNode(const nlohmann::json& value, const std::string& place, int depth);
    // The node of the kind named in the file, or null (reported).
    Node* create(const std::string& kind, LayoutFields& fields, bool& sizable);
    void readNodeProperties(Node& node, LayoutFields& fields, bool sizable);
    void readPlacement(Node& node, LayoutFields& fields, bool sizable);
    void readAudio(Node& node, LayoutFields& fields);
    void readChildren(Node& node, LayoutFields& fields, int depth);

    LayoutProblems& _problems;
    std::set<int> _actionTags;
};

} // namespace engine
