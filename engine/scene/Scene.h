#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen's node tree; it covers the whole design area.
class Scene : public Node {
public:
    [[nodiscard]] static Scene* create();
    bool init() override;
};

} // namespace engine
