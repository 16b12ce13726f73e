#pragma once

#include "bench/render/DrawingSystem.h"

#include <SFML/Graphics.hpp>

#include <memory>

namespace bench {

// SFML's graphics module: one sf::Sprite per bunny drawn into a frame-sized sf::RenderTexture.
class SfmlSystem : public DrawingSystem {
public:
    bool open(std::string& why) override;
    std::string describe() const override;
    void drawBunnies(const std::vector<Bunny>& bunnies) override;
    void drawFrameQuad(bool opaque) override;
    void finish() override;
    std::vector<uint8_t> readFrame() override;

private:
    // Made in open(): SFML's GL objects need a display even to be destroyed.
    std::unique_ptr<sf::RenderTexture> _target;
    std::unique_ptr<sf::Texture> _ball, _opaque;
    sf::Sprite _sprite;
    void (*_finish)() = nullptr;
};

} // namespace bench
