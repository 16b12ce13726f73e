#pragma once

#include "engine/base/RefPtr.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Loads layout files (our JSON format, docs/layout-format.md): a tree of named nodes and an
// optional timeline. Paths resolve through the file search paths. Problems are reported as
// "FILE: PLACE: what", PLACE being the JSON pointer of the part concerned; the loader logs them
// and leaves the bad part out, the checker returns them.
class LayoutReader {
public:
    // What one read of a layout file gives: its tree, and its timeline to run on that tree.
    struct Loaded {
        // Null (logged) when the file is missing, is not JSON or is not a layout.
        RefPtr<Node> root;
        // Null when the file has none (or no tree could be made).
        RefPtr<Timeline> timeline;
    };

    // The tree and its timeline from one parse of the file.
    [[nodiscard]] static Loaded load(const std::string& path);
    // The tree alone (autoreleased), or null (logged) as for load.
    [[nodiscard]] static Node* createNode(const std::string& path);
    // Every problem of the file, loading it in full: tree, pictures, sounds, timeline and the nodes
    // its tracks name. Empty when the file is good.
    [[nodiscard]] static std::vector<std::string> check(const std::string& path);
    // How many layout files this process has parsed (each load, createNode and check parses once).
    static uint64_t parsedFiles();
    // The layout pass: works out the share-of-parent and edge-relative sizes and positions of the
    // whole tree below `root` again, parents before children (after the root's size has changed).
    static void doLayout(Node* root);
};

} // namespace engine
