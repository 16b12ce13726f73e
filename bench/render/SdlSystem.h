#pragma once

#include "bench/render/DrawingSystem.h"

#include <SDL.h>

namespace bench {

// SDL2's own 2D renderer with the given render driver ("opengles2" or "opengl"), drawing into a
// frame-sized target texture of a hidden window.
class SdlSystem : public DrawingSystem {
public:
    explicit SdlSystem(std::string driver) : _driver(std::move(driver)) {}
    ~SdlSystem() override;
    bool open(std::string& why) override;
    std::string describe() const override;
    void drawBunnies(const std::vector<Bunny>& bunnies) override;
    void drawFrameQuad(bool opaque) override;
    void finish() override;
    std::vector<uint8_t> readFrame() override;

private:
    void beginFrame();

    std::string _driver;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr;
    SDL_Texture* _ball = nullptr;
    SDL_Texture* _opaque = nullptr;
    void (*_finish)() = nullptr;
};

} // namespace bench
