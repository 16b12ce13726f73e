#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/RenderTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <tuple>
#include <vector>

using engine::BlendFunc;
using engine::Node;
using engine::Sprite;

namespace {

class RenderBatchingTest : public rendertest::GLTest {
protected:
    size_t drawCallsFor(Node* root)
    {
        renderer().beginFrame(engine::Color4F(0, 0, 0, 1), engine::AffineTransform::identity());
        root->visit(renderer(), engine::AffineTransform::identity());
        renderer().endFrame();
        return renderer().getDrawCallCount();
    }
};

} // namespace

TEST_F(RenderBatchingTest, ConsecutiveDrawsShareACallOnlyWithTheSameTextureAndBlend)
{
    // Both textures are built alike but are separate objects, so it is the texture's identity that
    // splits a batch, not its pixels.
    engine::Texture2D* first = rendertest::quarterTexture(8);
    engine::Texture2D* second = rendertest::quarterTexture(8);
    struct Case {
        const char* what;
        std::function<void(Sprite*, int)> setUp;
        size_t drawCalls;
    };
    // Each change of texture or blend from one sprite to the next starts a new call. Alternating
    // textures change at every sprite, giving 100; runs change once, at sprite 50, giving 2. With
    // every tenth additive there are ten runs of nine normal sprites and ten single additive ones,
    // giving 20. Position, rotation, colour and opacity differ in the first case and still leave
    // one call.
    const Case cases[] = {
        {"one texture, moved, turned, tinted, faded",
         [](Sprite* s, int i) {
             s->setPosition(float(i), float(i));
             s->setRotation(float(i * 7));
             s->setColor({uint8_t(i), 200, 100});
             s->setOpacity(uint8_t(100 + i));
         },
         1},
        {"two textures alternating", [&](Sprite* s, int i) { s->setTexture(i % 2 ? second : first); }, 100},
        {"two textures in runs", [&](Sprite* s, int i) { s->setTexture(i < 50 ? first : second); }, 2},
        {"additive every tenth",
         [](Sprite* s, int i) {
             if (i % 10 == 9)
                 s->setBlendFunc(BlendFunc::kAdditive);
         },
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = Node::create();
        for (int i = 0; i < 100; ++i) {
            Sprite* sprite = Sprite::createWithTexture(first);
            c.setUp(sprite, i);
            root->addChild(sprite);
        }
        EXPECT_EQ(drawCallsFor(root), c.drawCalls);
    }
}

TEST_F(RenderBatchingTest, ColourLayersBatchTogether)
{
    Node* root = Node::create();
    for (int i = 0; i < 10; ++i)
        root->addChild(engine::LayerColor::create(engine::Color4B(uint8_t(i * 20), 0, 0, 255), 4, 4));
    // The layers differ in colour and nothing else, which must not split the batch.
    EXPECT_EQ(drawCallsFor(root), 1u);
}

// Opaque pictures at full opacity go out with blending off; anything that lets the background
// through must still blend.
TEST_F(RenderBatchingTest, BlendingIsLeftOutOnlyWhereNothingShowsThrough)
{
    auto blue = [](int, int) { return engine::Color4B(0, 0, 255, 255); };
    // The hole covers the 4x4 texels at the top left. Drawn with blending off, that corner would
    // hide the red background.
    auto blueWithAHole = [](int x, int y) { return engine::Color4B(0, 0, 255, x < 4 && y < 4 ? 0 : 255); };
    struct Case {
        const char* what;
        engine::Texture2D* texture;
        uint8_t opacity;
        bool opaqueTexture;
        engine::Color4B corner, middle; // top-left texel and the picture's middle, over red
    };
    // Opacity 128 leaves 255 - 128 = 127 of the red and brings in 128 of the blue. The texture
    // still counts as opaque there, so the renderer cannot go by the texture alone.
    const Case cases[] = {
        {"opaque picture", rendertest::makeTexture(16, 16, blue), 255, true, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"opaque picture faded",
         rendertest::makeTexture(16, 16, blue),
         128,
         true,
         {127, 0, 128, 255},
         {127, 0, 128, 255}},
        {"transparent corner",
         rendertest::makeTexture(16, 16, blueWithAHole),
         255,
         false,
         {255, 0, 0, 255},
         {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.texture->isOpaque(), c.opaqueTexture);
        Sprite* sprite = Sprite::createWithTexture(c.texture);
        // With the anchor at its bottom-left corner the sprite fills the 16x16 image exactly, so
        // image pixel (0, 0) is the picture's top-left texel.
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setOpacity(c.opacity);
        engine::Image* image = drawToImage(sprite, 16, 16, engine::Color4F(1, 0, 0, 1));
        for (auto [x, y, expected] : {std::tuple{0, 0, c.corner}, std::tuple{8, 8, c.middle}}) {
            engine::Color4B got = rendertest::pixelAt(*image, x, y);
            // Colours may be off by 2 through rounding in the blend. Green is 0 in every expected
            // colour and is not compared.
            EXPECT_NEAR(got.r, expected.r, 2) << x << "," << y;
            EXPECT_NEAR(got.b, expected.b, 2) << x << "," << y;
            EXPECT_EQ(got.a, expected.a) << x << "," << y;
        }
    }
    // A render target's texture starts transparent and is drawn into later: never opaque.
    EXPECT_FALSE(engine::Texture2D::createWithRGBA(nullptr, 4, 4)->isOpaque());
}

// A long run of one texture goes out in several draw calls (so the driver can start early) and none
// of its quads is lost or misplaced at the seams.
TEST_F(RenderBatchingTest, ALongRunIsSplitWithoutLosingAQuad)
{
    engine::Texture2D* white =
        rendertest::makeTexture(1, 1, [](int, int) { return engine::Color4B(255, 255, 255, 255); });
    Node* root = Node::create();
    for (int i = 0; i < 4000; ++i) { // one pixel each, row by row from the bottom
        Sprite* sprite = Sprite::createWithTexture(white);
        // The half pixel centres each 1x1 sprite on a pixel of its own, so a lost or shifted quad
        // lowers the count below. 4000 sprites fill 62 rows of 64 and half of the next, which
        // leaves the 64th row empty.
        sprite->setPosition(float(i % 64) + 0.5f, float(i / 64) + 0.5f);
        root->addChild(sprite);
    }
    // Texture and blend are the same throughout, so only the length of the run can cause the
    // second call.
    EXPECT_EQ(drawCallsFor(root), 2u);
    engine::Image* image = drawToImage(root, 64, 64);
    EXPECT_EQ(rendertest::countPixels(*image, [](engine::Color4B c) { return c.r == 255 && c.g == 255; }), 4000u);
    // Image rows count from the top while node positions count from the bottom, so row 0 is the
    // 64th row of sprites.
    EXPECT_EQ(rendertest::pixelAt(*image, 63, 0).r, 0); // the top row stays empty
}

// The frame is 64 x 64 pixels; what lies outside it or the scissor is not counted (nor sent when it reaches
// no pixel), a stencil's shape is.
TEST_F(RenderBatchingTest, TheFrameCountsThePixelsItsTrianglesCover)
{
    using engine::LayerColor;
    const engine::Color4B red(255, 0, 0, 255);
    auto turnedSquare = [red]() -> Node* {
        Node* layer = LayerColor::create(red, 20, 20);
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setAnchorPoint({0.5f, 0.5f});
        layer->setPosition(32, 32);
        layer->setRotation(45);
        return layer;
    };
    struct Case {
        const char* what;
        std::function<Node*()> make;
        double pixels;
        size_t drawCalls;
    };
    const Case cases[] = {
        {"the whole frame", [&] { return LayerColor::create(red, 64, 64); }, 4096, 1},
        {"twice the frame, from outside it",
         [&] {
             Node* layer = LayerColor::create(red, 128, 128);
             layer->setPosition(-32, -32);
             return layer;
         },
         4096, 1},
        {"half off the right edge",
         [&] {
             Node* layer = LayerColor::create(red, 20, 10);
             layer->setPosition(54, 0);
             return layer;
         },
         100, 1},
        {"turned by 45 degrees about the centre", turnedSquare, 400, 1},
        {"wholly outside",
         [&] {
             Node* layer = LayerColor::create(red, 10, 10);
             layer->setPosition(-20, 70);
             return layer;
         },
         0, 0},
        // A rectangle on the pixel grid is clipped by the scissor alone; another shape marks the
        // stencil, and its content is cut to the shape's bounds (a turned square of 20: 30 x 30).
        {"a rectangular clip",
         [&] {
             auto* clip = engine::ClippingNode::create(LayerColor::create(red, 10, 10));
             clip->addChild(LayerColor::create(red, 64, 64));
             return clip;
         },
         100, 1},
        {"a turned clip",
         [&] {
             auto* clip = engine::ClippingNode::create(turnedSquare());
             clip->addChild(LayerColor::create(red, 64, 64));
             return clip;
         },
         400 + 900, 2},
        {"an inverted turned clip",
         [&] {
             auto* clip = engine::ClippingNode::create(turnedSquare());
             clip->setInverted(true);
             clip->addChild(LayerColor::create(red, 64, 64));
             return clip;
         },
         400 + 4096, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawCallsFor(c.make());
        EXPECT_NEAR(renderer().getLastFrameCost().pixels, c.pixels, 0.5);
        EXPECT_EQ(renderer().getLastFrameCost().drawCalls, c.drawCalls);
    }
}

// Drawing into a render target between frames is part of the next frame's cost.
TEST_F(RenderBatchingTest, RenderTargetsBetweenFramesCountInTheNextFrame)
{
    drawToImage(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 8, 8), 16, 16);
    drawCallsFor(Node::create());
    EXPECT_NEAR(renderer().getLastFrameCost().pixels, 64, 0.5);
    drawCallsFor(Node::create());
    EXPECT_EQ(renderer().getLastFrameCost().pixels, 0);
}

namespace {

// 32 x 32, transparent but for an 8 x 8 block in the middle; `cornerAlpha` at the four corners.
engine::Texture2D* blockTexture(uint8_t cornerAlpha)
{
    return rendertest::makeTexture(32, 32, [cornerAlpha](int x, int y) {
        if (x >= 12 && x < 20 && y >= 12 && y < 20)
            return engine::Color4B(uint8_t(x * 8), 200, uint8_t(y * 8), 220);
        const bool corner = (x == 0 || x == 31) && (y == 0 || y == 31);
        return engine::Color4B(0, 0, 0, corner ? cornerAlpha : 0);
    });
}

} // namespace

namespace {

// A mesh laid over the whole texture and a quarter beyond each edge (clamped there), which the renderer
// never cuts to the visible part.
class MeshNode : public Node {
public:
    static MeshNode* create(engine::Texture2D* texture)
    {
        MeshNode* node = engine::createAutoreleased<MeshNode>();
        node->_texture = texture;
        return node;
    }
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override
    {
        const engine::Color4B white(255, 255, 255, 255);
        const engine::Vertex corners[4] = {{nodeToWorld.apply({4, 6}), white, {-0.25f, 1.25f}},
                                           {nodeToWorld.apply({60, 2}), white, {1.25f, 1.25f}},
                                           {nodeToWorld.apply({2, 62}), white, {-0.25f, -0.25f}},
                                           {nodeToWorld.apply({58, 58}), white, {1.25f, -0.25f}}};
        const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(_texture.get(), corners, 4, indices, 6, BlendFunc::kPremultiplied);
    }

private:
    engine::RefPtr<engine::Texture2D> _texture;
};

} // namespace

// Only the visible block and a texel of margin go to the driver, and whatever samples the texture
// (here a mesh reaching past its edges) sees the same picture as with the whole texture uploaded.
TEST_F(RenderBatchingTest, OnlyThePartAroundTheVisiblePixelsIsUploaded)
{
    engine::Texture2D* trimmed = blockTexture(0);
    engine::Texture2D* whole = blockTexture(1);
    EXPECT_EQ(trimmed->getUploadedBytes(), 10u * 10u * 4u);
    EXPECT_EQ(whole->getUploadedBytes(), 32u * 32u * 4u);
    const engine::Color4F grey(0.4f, 0.4f, 0.4f, 1);
    engine::Image* expected = drawToImage(MeshNode::create(whole), 64, 64, grey);
    engine::Image* got = drawToImage(MeshNode::create(trimmed), 64, 64, grey);
    size_t differing = 0, block = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const engine::Color4B a = rendertest::pixelAt(*expected, x, y), b = rendertest::pixelAt(*got, x, y);
            differing += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
            block += b.g > 150;
        }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(block, 60u);
}

TEST_F(RenderBatchingTest, APictureKnowsItsLargestOpaqueRectangle)
{
    struct Case {
        const char* what;
        engine::Texture2D* texture;
        engine::Rect opaque;
    };
    // A plus sign: its bar across (20 x 6) is larger than its bar down (4 x 20).
    auto plus = [](int x, int y) {
        const bool across = y >= 7 && y < 13, down = x >= 8 && x < 12;
        return engine::Color4B(9, 9, 9, across || down ? 255 : 40);
    };
    const Case cases[] = {
        {"opaque", rendertest::quarterTexture(8), engine::Rect(0, 0, 8, 8)},
        {"a plus sign", rendertest::makeTexture(20, 20, plus), engine::Rect(0, 7, 20, 6)},
        {"nothing opaque", blockTexture(0), engine::Rect()},
        {"a render target's", engine::Texture2D::createWithRGBA(nullptr, 8, 8), engine::Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Rect& got = c.texture->getOpaqueRect();
        EXPECT_EQ(got.origin.x, c.opaque.origin.x);
        EXPECT_EQ(got.origin.y, c.opaque.origin.y);
        EXPECT_EQ(got.size.width, c.opaque.size.width);
        EXPECT_EQ(got.size.height, c.opaque.size.height);
    }
}

// A picture's fully transparent border is left out: the same drawing for a fraction of the pixels.
TEST_F(RenderBatchingTest, TransparentBordersAreNotFilled)
{
    auto turned = [](engine::Texture2D* texture) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(32, 32);
        sprite->setScale(1.25f);
        sprite->setRotation(30);
        sprite->setFlippedX(true);
        return sprite;
    };
    const engine::Color4F grey(0.4f, 0.4f, 0.4f, 1);
    engine::Image* whole = drawToImage(turned(blockTexture(1)), 64, 64, grey);
    const double wholePixels = renderer().getLastFrameCost().pixels;
    drawCallsFor(Node::create());
    const double wholeCost = renderer().getLastFrameCost().pixels;
    engine::Image* trimmed = drawToImage(turned(blockTexture(0)), 64, 64, grey);
    drawCallsFor(Node::create());
    const double trimmedCost = renderer().getLastFrameCost().pixels;
    EXPECT_EQ(wholePixels, 0); // counted with the next frame
    EXPECT_NEAR(wholeCost, 40.0 * 40.0, 1);
    EXPECT_NEAR(trimmedCost, 12.5 * 12.5, 1); // the block and a texel of margin, scaled
    // The corners' faint pixels aside, the two drawings are the same.
    EXPECT_EQ(rendertest::countPixels(*trimmed, [](engine::Color4B) { return true; }), 64u * 64u);
    size_t differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const engine::Color4B a = rendertest::pixelAt(*whole, x, y), b = rendertest::pixelAt(*trimmed, x, y);
            differing += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
        }
    EXPECT_EQ(differing, 0u);

    // A stencil of the whole shape still marks the transparent border.
    auto* clip = engine::ClippingNode::create(turned(blockTexture(0)));
    clip->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 64, 64));
    engine::Image* clipped = drawToImage(clip, 64, 64, grey);
    const size_t red = rendertest::countPixels(*clipped, [](engine::Color4B c) { return c.r > 200 && c.g < 50; });
    EXPECT_NEAR(double(red), 40.0 * 40.0, 80);

    // Nothing visible: nothing drawn.
    drawCallsFor(Node::create());
    drawCallsFor(
        Sprite::createWithTexture(rendertest::makeTexture(8, 8, [](int, int) { return engine::Color4B(0, 0, 0, 0); })));
    EXPECT_EQ(renderer().getLastFrameCost().drawCalls, 0u);
}

namespace {

// A translucent colour over the whole 64 x 64 frame, as a dialog's dimming.
Node* dimming(uint8_t opacity)
{
    return engine::LayerColor::create(engine::Color4B(40, 20, 50, opacity), 64, 64);
}

Sprite* placed(engine::Texture2D* texture, float x, float y, BlendFunc blend = BlendFunc::kPremultiplied)
{
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(x, y);
    sprite->setBlendFunc(blend);
    return sprite;
}

} // namespace

// The frame keeps its draws to its end: a translucent colour over the whole frame folds into the draws
// below it rather than filling the frame again, and an opaque picture over the whole frame hides what
// was drawn before it. The frame must look as it does drawn draw by draw (into a render target).
TEST_F(RenderBatchingTest, FullFrameColoursFoldAndHiddenDrawsAreDropped)
{
    engine::Texture2D* background = rendertest::makeTexture(
        64, 64, [](int x, int y) { return engine::Color4B(uint8_t(x * 4), uint8_t(y * 4), 120, 255); });
    engine::Texture2D* soft = rendertest::makeTexture(
        16, 16, [](int x, int y) { return engine::Color4B(250, 200, 20, uint8_t(std::min(255, (x + y) * 9))); });
    const BlendFunc multiply{0x0306, 0}; // GL_DST_COLOR, GL_ZERO
    engine::Texture2D* opaque = rendertest::makeTexture(
        32, 32, [](int x, int y) { return engine::Color4B(200, uint8_t(x * 8), uint8_t(y * 8), 255); });
    // Opaque within a 4-pixel transparent rim.
    engine::Texture2D* rimmed = rendertest::makeTexture(48, 48, [](int x, int y) {
        const bool inside = x >= 4 && x < 44 && y >= 4 && y < 44;
        return engine::Color4B(30, uint8_t(x * 5), 90, inside ? 255 : 0);
    });
    struct Case {
        const char* what;
        std::function<Node*()> make;
        double undrawnScreens; // full-frame draws folded or hidden, left out of the count
        int tolerance = 2;     // a fold rounds where the blend would; a cut leaves every pixel drawn as it was
    };
    const Case cases[] = {
        {"two dimmings with pictures below, between and above",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(background, 32, 32));
             root->addChild(placed(soft, 20, 20));
             root->addChild(placed(soft, 30, 44, BlendFunc::kStraightAlpha));
             root->addChild(dimming(160));
             root->addChild(placed(soft, 44, 44));
             root->addChild(dimming(140));
             root->addChild(placed(soft, 12, 50));
             return root;
         },
         2},
        {"a dimming over the clear colour alone", [&] { return dimming(100); }, 1},
        // Added light can pass white, where the dimming would clip it differently.
        {"a dimming over added light",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(background, 32, 32));
             root->addChild(placed(soft, 40, 30, BlendFunc::kAdditive));
             root->addChild(dimming(160));
             return root;
         },
         0},
        {"a dimming over a multiplying blend",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(background, 32, 32));
             root->addChild(placed(soft, 20, 20, multiply));
             root->addChild(dimming(160));
             return root;
         },
         0},
        {"a dimming over a draw that leaves the frame translucent",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(soft, 20, 20, BlendFunc::kDisabled));
             root->addChild(dimming(160));
             return root;
         },
         0},
        {"a dimming inside a clip",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(background, 32, 32));
             auto* clip = engine::ClippingNode::create(placed(soft, 32, 32));
             clip->setAlphaThreshold(0.5f);
             clip->addChild(dimming(160));
             root->addChild(clip);
             return root;
         },
         0},
        {"an opaque picture over the whole frame on top of others",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(soft, 20, 20));
             root->addChild(dimming(160));
             root->addChild(placed(background, 32, 32));
             root->addChild(placed(soft, 40, 40));
             return root;
         },
         1.0 + 16 * 16 / 4096.0},
    };
    const engine::Color4F clear(0.2f, 0.3f, 0.4f, 1);
    // What lies under the opaque part of a picture drawn later is cut out of the draws below, in whole
    // pixels: the 32 x 32 picture hides the background there and a 12 x 12 corner of the soft one.
    const Case cuts[] = {
        {"an opaque picture over part of the frame",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(background, 32, 32));
             root->addChild(placed(soft, 20, 20));
             root->addChild(placed(opaque, 32, 32));
             return root;
         },
         (32 * 32 + 12 * 12) / 4096.0, 0},
        // Its opaque middle, less a pixel that linear filtering mixes with the rim: 38 x 38 pixels.
        {"a picture opaque in its middle",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(background, 32, 32));
             root->addChild(placed(rimmed, 32, 32));
             return root;
         },
         38 * 38 / 4096.0, 0},
        // Edges on pixel centres (8.5 and 56.5): the rasteriser leaves a centre on an edge to one side
        // or the other, so only the 47 x 47 pixels within are cut; cutting the edges too shows the
        // clear colour along one of them.
        {"an opaque picture with its edges on pixel centres",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(background, 32, 32));
             Sprite* onCentres = placed(opaque, 32.5f, 32.5f);
             onCentres->setScale(1.5f);
             root->addChild(onCentres);
             return root;
         },
         47 * 47 / 4096.0, 0},
        {"a turned opaque picture hides nothing below it",
         [&] {
             Node* root = Node::create();
             root->addChild(placed(background, 32, 32));
             Sprite* turned = placed(opaque, 32, 32);
             turned->setRotation(30);
             root->addChild(turned);
             return root;
         },
         0},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(cuts), std::end(cuts));
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        Node* root = c.make();
        engine::Image* drawnOneByOne = drawToImage(root, 64, 64, clear);
        drawCallsFor(Node::create());
        const double oneByOneCost = renderer().getLastFrameCost().pixels;

        renderer().beginFrame(clear, engine::AffineTransform::identity());
        root->visit(renderer(), engine::AffineTransform::identity());
        renderer().endFrame();
        EXPECT_NEAR(renderer().getLastFrameCost().pixels, oneByOneCost - c.undrawnScreens * 4096, 1);
        engine::Image* frame = renderer().readFrame();
        EXPECT_LE(rendertest::largestDifference(*drawnOneByOne, *frame), c.tolerance);
    }
}
