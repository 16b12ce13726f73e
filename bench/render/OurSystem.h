#pragma once

#include "bench/render/DrawingSystem.h"
#include "engine/base/RefPtr.h"

#include <memory>

namespace engine {
class GLRenderer;
class Node;
class OffscreenSurface;
class Sprite;
class Texture2D;
} // namespace engine

namespace bench {

// Our engine: sprites in a node tree, drawn by the GL renderer on an EGL surfaceless context.
class OurSystem : public DrawingSystem {
public:
    OurSystem();
    ~OurSystem() override;
    bool open(std::string& why) override;
    std::string describe() const override;
    void drawBunnies(const std::vector<Bunny>& bunnies) override;
    void drawFrameQuad(bool opaque) override;
    void finish() override;
    std::vector<uint8_t> readFrame() override;

    engine::GLRenderer& renderer() { return *_renderer; }
    engine::Texture2D* ball() { return _ball.get(); }

private:
    void drawTree(engine::Node* root);

    std::unique_ptr<engine::OffscreenSurface> _surface;
    engine::GLRenderer* _renderer = nullptr; // owned by the director
    engine::RefPtr<engine::Texture2D> _ball;
    engine::RefPtr<engine::Node> _root;
    std::vector<engine::Sprite*> _sprites;
    engine::RefPtr<engine::Node> _frameQuad, _opaqueFrameQuad;
};

} // namespace bench
