#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;
class Timeline;

// Loads layout files (our JSON format, docs/layout-format.md): a tree of named nodes and an
// optional timeline. Paths resolve through the file search paths. Problems are reported as
// "FILE: PLACE: what", PLACE being the JSON pointer of the part concerned; the loader logs them
// and leaves the bad part out, the checker returns them.
class LayoutReader {
public:
    // The root of the tree (autoreleased), or null (logged) when the file is missing, is not JSON
    // or is not a layout.
    static Node* createNode(const std::string& path);
    // The file's timeline (autoreleased), to run on the root made from the same file; null when the
    // file has none or cannot be read.
    static Timeline* createTimeline(const std::string& path);
    // Every problem of the file, loading it in full: tree, pictures, sounds, timeline and the nodes
    // its tracks name. Empty when the file is good.
    static std::vector<std::string> check(const std::string& path);
    // The layout pass: works out the share-of-parent and edge-relative sizes and positions of the
    // whole tree below `root` again, parents before children (after the root's size has changed).
    static void doLayout(Node* root);
};

} // namespace engine
