/*
 * Draws the benchmark's bunnies and full-frame quads with SFML into an sf::RenderTexture. open()
 * has to succeed first, since the other methods use the target, the textures and the glFinish
 * pointer unchecked. One _sprite is moved, turned and recoloured for each bunny in turn, and both
 * draw methods end with display(), which readFrame() relies on.
 */
#include "bench/render/SfmlSystem.h"

#include <cstdlib>

namespace bench {

bool SfmlSystem::open(std::string& why)
{
    // SFML makes its contexts through GLX.
    if (!std::getenv("DISPLAY")) {
        why = "SFML needs an X display (run under xvfb-run)";
        return false;
    }
    _target = std::make_unique<sf::RenderTexture>();
    if (!_target->create(kFrameWidth, kFrameHeight)) {
        why = "no sf::RenderTexture";
        return false;
    }
    _target->setActive(true);
    std::vector<uint8_t> pixels = ballPixels();
    sf::Image image;
    image.create(kSpriteSize, kSpriteSize, pixels.data());
    _ball = std::make_unique<sf::Texture>();
    _opaque = std::make_unique<sf::Texture>();
    if (!_ball->loadFromImage(image)) {
        why = "no sf::Texture";
        return false;
    }
    _ball->setSmooth(true);
    pixels = opaquePixels();
    // sf::Image copies the pixels and loadFromImage uploads them, so the vector and the image can
    // both be used again for the second texture.
    image.create(kSpriteSize, kSpriteSize, pixels.data());
    if (!_opaque->loadFromImage(image)) {
        why = "no sf::Texture";
        return false;
    }
    _opaque->setSmooth(true);
    // The sprite keeps only a pointer to the texture, so *_ball has to outlive its use.
    _sprite.setTexture(*_ball, true);
    // With the origin in the middle, setPosition places the bunny's centre and setRotation turns
    // about it.
    _sprite.setOrigin(kSpriteSize * 0.5f, kSpriteSize * 0.5f);
    _finish = reinterpret_cast<void (*)()>(sf::Context::getFunction("glFinish"));
    if (!_finish) {
        why = "no glFinish";
        return false;
    }
    return true;
}

std::string SfmlSystem::describe() const
{
    return "SFML " + std::to_string(SFML_VERSION_MAJOR) + "." + std::to_string(SFML_VERSION_MINOR) + "." +
           std::to_string(SFML_VERSION_PATCH) + " sf::Sprite into sf::RenderTexture";
}

void SfmlSystem::drawBunnies(const std::vector<Bunny>& bunnies)
{
    _target->clear(sf::Color(25, 25, 51));
    for (const Bunny& b : bunnies) {
        _sprite.setPosition(b.x, kFrameHeight - b.y);
        _sprite.setRotation(b.angle);
        _sprite.setColor(sf::Color(b.r, b.g, b.b, b.a));
        _target->draw(_sprite);
    }
    // Completes the frame in the texture; without it getTexture() may not show what was drawn.
    _target->display();
}

void SfmlSystem::drawFrameQuad(bool opaque)
{
    _target->clear(sf::Color(25, 25, 51));
    sf::Sprite quad(opaque ? *_opaque : *_ball);
    quad.setScale(float(kFrameWidth) / kSpriteSize, float(kFrameHeight) / kSpriteSize);
    if (!opaque)
        quad.setColor(sf::Color(255, 255, 255, 200));
    _target->draw(quad, opaque ? sf::BlendNone : sf::BlendAlpha);
    _target->display();
}

void SfmlSystem::finish()
{
    _finish();
}

std::vector<uint8_t> SfmlSystem::readFrame()
{
    sf::Image image = _target->getTexture().copyToImage();
    const uint8_t* pixels = image.getPixelsPtr();
    // The image owns its pixels and ends with this method, so they are copied out, four bytes
    // each.
    return {pixels, pixels + size_t(image.getSize().x) * image.getSize().y * 4};
}

} // namespace bench
