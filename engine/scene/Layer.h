#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen container node; screens derive from it.
class Layer : public Node {
public:
    [[nodiscard]] static Layer* create();
    bool init() override;
};

} // namespace engine
