#include "engine/director/TransitionPageTurn.h"

#include "engine/render/Renderer.h"
#include "engine/scene/NodeServices.h"

#include <cmath>
#include <vector>

namespace engine {

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* incoming, bool backwards)
{
    return createAutoreleased<TransitionPageTurn>(duration, incoming, backwards);
}

bool TransitionPageTurn::init(float duration, Scene* incoming, bool backwards)
{
    if (!TransitionScene::init(duration, incoming))
        return false;
    _backwards = backwards;
    return true;
}

namespace {

// The back of the page: paper, with the picture faintly showing through.
constexpr Color4B kPaper{244, 240, 232, 255};
constexpr float kShowThrough = 0.22f;
constexpr float kShadowAlpha = 0.35f;

// Rounds to the nearest whole value. The product must not exceed 255, or the cast would wrap.
uint8_t scaled(uint8_t value, float factor)
{
    return uint8_t(std::lround(float(value) * factor));
}

} // namespace

void TransitionPageTurn::keepFrameBefore(Renderer& renderer, const Scene& shown)
{
    if (!_backwards)
        _page.keepFrame(renderer, shown);
}

void TransitionPageTurn::drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress)
{
    // Forwards the outgoing scene is the page turned away; backwards the incoming one is turned back
    // in, the same motion played in reverse.
    Scene* page = _backwards ? getInScene() : getOutScene();
    Scene* under = _backwards ? getOutScene() : getInScene();
    const float turned = _backwards ? 1.0f - progress : progress;
    // The outgoing page has been left and no longer answers, so one picture of it serves the whole
    // turn (the last frame that showed it, where that could be kept); an incoming page is still
    // coming in and is pictured as it goes.
    const bool pictured = !_backwards && page && _page.shows(*page);
    if (!page || (!pictured && !_page.capture(renderer, *page))) {
        TransitionScene::drawTransition(renderer, parentToWorld, progress);
        return;
    }
    if (under)
        under->visit(renderer, parentToWorld);
    if (!_curl)
        _curl = std::make_unique<PageCurl>(SceneCapture::frameSize(getServices().director()));
    _curl->update(turned);
    const AffineTransform toWorld = parentToWorld * SceneCapture::frameToWorld(getServices().director());
    drawShadow(renderer, toWorld, *_curl, turned);
    drawPage(renderer, toWorld, *_curl);
}

void TransitionPageTurn::drawPage(Renderer& renderer, const AffineTransform& toWorld, const PageCurl& curl) const
{
    const std::vector<Vec2>& positions = curl.positions();
    std::vector<Vertex> vertices(positions.size());
    // The passes share one vertex array: each refills it with its own colours before its draw
    // call, while positions and texture coordinates stay the same.
    auto paint = [&](auto colorOf) {
        for (size_t i = 0; i < positions.size(); ++i)
            vertices[i] = {toWorld.apply(positions[i]), colorOf(curl.light()[i]), curl.texCoords()[i]};
    };
    Texture2D* picture = _page.getTarget()->getTexture();
    const auto& front = curl.frontTriangles();
    const auto& back = curl.backTriangles();
    // The back lies above the front wherever they overlap, so drawing it second needs no sorting.
    if (!front.empty()) {
        paint([](float light) {
            uint8_t l = scaled(255, light);
            return Color4B{l, l, l, 255};
        });
        renderer.drawTriangles(picture, vertices.data(), vertices.size(), front.data(), front.size(),
                               BlendFunc::kPremultiplied);
    }
    if (!back.empty()) {
        paint([](float light) {
            return Color4B{scaled(kPaper.r, light), scaled(kPaper.g, light), scaled(kPaper.b, light), 255};
        });
        renderer.drawTriangles(nullptr, vertices.data(), vertices.size(), back.data(), back.size(),
                               BlendFunc::kPremultiplied);
        paint([](float light) {
            // Premultiplied blending needs the colour scaled along with the alpha. At full light
            // 0.22 * 255 = 56.1 gives 56 in all four channels, a faint picture over the opaque
            // paper.
            uint8_t a = scaled(255, kShowThrough * light);
            return Color4B{a, a, a, a};
        });
        renderer.drawTriangles(picture, vertices.data(), vertices.size(), back.data(), back.size(),
                               BlendFunc::kPremultiplied);
    }
}

void TransitionPageTurn::drawShadow(Renderer& renderer, const AffineTransform& toWorld, const PageCurl& curl,
                                    float turned) const
{
    if (turned <= 0.0f || turned >= 1.0f)
        return;
    // A soft band on the uncovered scene just beyond the rolled edge, across the whole frame.
    const Size frame = SceneCapture::frameSize(getServices().director());
    const float reach = frame.width + frame.height;
    const Vec2 across = curl.curlDirection();
    const Vec2 along{-across.y, across.x};
    const Vec2 edge = across * (curl.curlLine() + curl.radius());
    const Vec2 outer = edge + across * (curl.radius() * 0.6f);
    const uint8_t a = scaled(255, kShadowAlpha);
    const Color4B dark{0, 0, 0, a};
    const Color4B clear{0, 0, 0, 0};
    const Quad band{{toWorld.apply(edge - along * reach), dark, {}},
                    {toWorld.apply(outer - along * reach), clear, {}},
                    {toWorld.apply(edge + along * reach), dark, {}},
                    {toWorld.apply(outer + along * reach), clear, {}}};
    renderer.drawQuads(nullptr, &band, 1, BlendFunc::kPremultiplied);
}

} // namespace engine
