// Drawings compared with checked-in pictures (tests/fixtures/golden); VELLUTO_UPDATE_GOLDEN=1
// rewrites them. Look at a changed picture before committing it.

#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/RenderTestSupport.h"

#include <cmath>

using engine::ClippingNode;
using engine::Color3B;
using engine::Color4B;
using engine::LayerColor;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using rendertest::matchesGolden;

namespace {

// The empty body only names the suite; set-up and tear-down come from GLTest.
class RenderGoldenTest : public rendertest::GLTest {};

// The layer sits with its bottom-left corner at (x, y), y counting upwards, while pixelAt counts
// rows from the top. So in a picture of height h a point at y is found in row h - 1 - y: y 5 of a
// 48 high picture is row 42.
LayerColor* rect(Color4B color, float x, float y, float w, float h)
{
    LayerColor* layer = LayerColor::create(color, w, h);
    layer->setPosition(x, y);
    return layer;
}

// Alpha 1 at the centre, falling linearly to 0 at the radius.
engine::Texture2D* softDisc(int size)
{
    // Distances are measured from pixel centres, hence the added 0.5, so the disc is symmetric for
    // an even size. For size 32 the radius is 16 and pixel (16, 16) lies 0.707 from the middle: d
    // is 0.044 and the alpha 244.
    return rendertest::makeTexture(size, size, [size](int x, int y) {
        float r = size * 0.5f;
        float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
        // Corners lie beyond the radius (d is about 1.37 at a corner of a 32 pixel disc). Without
        // the fmax their negative alpha would wrap round to a visible value in the uint8_t.
        return Color4B(255, 255, 255, uint8_t(std::lround(255.0f * std::fmax(0.0f, 1.0f - d))));
    });
}

} // namespace

TEST_F(RenderGoldenTest, SpriteAnchorScaleRotationAndFlip)
{
    Node* root = Node::create();
    engine::Texture2D* quarters = rendertest::quarterTexture(16);
    struct Case {
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        bool flipX, flipY;
    };
    // The picture is 96x72 with y upwards. The first three cases differ in position and anchor but
    // fill the same band, y 44 to 60: the second covers x 28 to 44, the third x 44 to 60. The
    // sprite turned by 45 degrees reaches 11.3 from its centre instead of 8 and still clears its
    // neighbours.
    const Case cases[] = {
        {{12, 52}, {0.5f, 0.5f}, 1, 1, 0, false, false}, // as loaded
        {{28, 44}, {0, 0}, 1, 1, 0, false, false},       // bottom-left corner at the position
        {{60, 60}, {1, 1}, 1, 1, 0, false, false},       // top-right corner at the position
        {{80, 52}, {0.5f, 0.5f}, 1.5f, 0.5f, 0, false, false},
        {{12, 20}, {0.5f, 0.5f}, 1, 1, 90, false, false}, // clockwise
        {{36, 20}, {0.5f, 0.5f}, 1, 1, 45, false, false},
        {{60, 20}, {0.5f, 0.5f}, 1, 1, 0, true, false},
        {{84, 20}, {0.5f, 0.5f}, 1, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(quarters);
        sprite->setPosition(c.position);
        sprite->setAnchorPoint(c.anchor);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        root->addChild(sprite);
    }
    // The first sprite covers columns 4 to 19 and, as 72 - 60 is 12, rows 12 to 27. Pixel (8, 16)
    // is therefore inside its top-left quarter; the other seven cases are checked by the golden
    // picture alone.
    engine::Image* image = drawToImage(root, 96, 72);
    // The picture's top-left quarter (red) shows top-left when nothing turns it.
    EXPECT_EQ(rendertest::pixelAt(*image, 8, 16), Color4B(255, 0, 0, 255));
    EXPECT_TRUE(matchesGolden(*image, "sprite_transforms"));
}

TEST_F(RenderGoldenTest, ChildrenDrawByZOrderThenArrival)
{
    Node* root = Node::create();
    Node* parent = rect(Color4B(128, 128, 128, 255), 8, 8, 32, 32);
    root->addChild(parent);
    // Child positions count from the parent's bottom-left corner, so this square covers 4 to 20 in
    // the picture and sticks out 4 pixels to the left of and below the grey parent, which starts
    // at 8.
    parent->addChild(rect(Color4B(255, 0, 0, 255), -4, -4, 16, 16), -1); // behind the parent
    parent->addChild(rect(Color4B(0, 255, 0, 255), 12, 12, 16, 16), 2);
    parent->addChild(rect(Color4B(0, 0, 255, 255), 20, 20, 16, 16), 1);  // below green despite arriving later
    parent->addChild(rect(Color4B(255, 255, 0, 255), 4, 20, 12, 12), 2); // above green: same z, later
    engine::Image* image = drawToImage(root, 48, 48);
    // Row 42 is y 5, where only the red child reaches. The next pixel, at (10, 9), is covered by
    // red and grey both, so grey there proves that a negative z goes behind the parent itself.
    EXPECT_EQ(rendertest::pixelAt(*image, 6, 42), Color4B(255, 0, 0, 255));
    EXPECT_EQ(rendertest::pixelAt(*image, 10, 38), Color4B(128, 128, 128, 255));
    // Column 30, row 18 is the point (30, 29), inside both green (20 to 36) and blue (28 to 44).
    // Green wins by its higher z although blue was added after it.
    EXPECT_EQ(rendertest::pixelAt(*image, 30, 18), Color4B(0, 255, 0, 255));
    EXPECT_TRUE(matchesGolden(*image, "z_order"));
}

TEST_F(RenderGoldenTest, OpacityCascadesOnlyWhenEnabled)
{
    Node* root = Node::create();
    // The same parent is built twice, at x 4 without cascade and at x 36 with it. The parent has
    // opacity 128 both times, so the flag is the only thing that can make the children differ.
    for (bool cascade : {false, true}) {
        Node* parent = Node::create();
        parent->setPosition(cascade ? 36 : 4, 8);
        parent->setOpacity(128);
        parent->setCascadeOpacityEnabled(cascade);
        parent->addChild(rect(Color4B(255, 0, 0, 255), 4, 4, 20, 16));
        Sprite* sprite = Sprite::createWithTexture(rendertest::quarterTexture(16));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(6, 22);
        // The sprite has its own opacity and tint, which apply in both halves; with cascade the
        // parent's 128 multiplies with it to about a quarter. Only the golden picture checks this.
        sprite->setOpacity(128);
        sprite->setColor(Color3B{255, 255, 0});
        parent->addChild(sprite);
        root->addChild(parent);
    }
    engine::Image* image = drawToImage(root, 68, 56);
    // Without cascade the child is opaque red; with it, half red over the black clear.
    EXPECT_EQ(rendertest::pixelAt(*image, 12, 40), Color4B(255, 0, 0, 255));
    // The cascaded red rectangle covers x 40 to 60 and y 12 to 28, and row 40 is y 15. The
    // tolerance of 2 leaves room for rounding in the blend.
    Color4B faded = rendertest::pixelAt(*image, 44, 40);
    EXPECT_NEAR(faded.r, 128, 2);
    EXPECT_EQ(faded.g, 0);
    EXPECT_TRUE(matchesGolden(*image, "opacity_cascade"));
}

TEST_F(RenderGoldenTest, ClippingNormalInvertedAndNested)
{
    Node* root = Node::create();
    auto circleStencil = [](float size) {
        Sprite* stencil = Sprite::createWithTexture(softDisc(32));
        stencil->setScale(size / 32.0f);
        stencil->setPosition(20, 20);
        return stencil;
    };
    // Panels are 40 wide and 44 apart, which gives 3 x 40 + 2 x 4 = 128 columns. Panel 0 clips
    // normally, panel 1 is inverted and panel 2 holds a second clip.
    for (int panel = 0; panel < 3; ++panel) {
        ClippingNode* clip = ClippingNode::create(circleStencil(32));
        // Alpha falls by 1/16 per pixel from the centre, so 0.05 keeps what is nearer than about
        // 15.2 pixels to (20, 20).
        clip->setAlphaThreshold(0.05f);
        clip->setPosition(panel * 44.0f, 0);
        clip->setInverted(panel == 1);
        clip->addChild(rect(Color4B(255, 0, 0, 255), 0, 0, 40, 20));
        clip->addChild(rect(Color4B(0, 0, 255, 255), 0, 20, 40, 20));
        if (panel == 2) {
            // Inside the circle, only where a second, offset square lets through as well.
            ClippingNode* inner = ClippingNode::create(rect(Color4B(), 14, 0, 26, 26));
            inner->addChild(rect(Color4B(0, 255, 0, 255), 0, 0, 40, 40));
            clip->addChild(inner);
        }
        root->addChild(clip);
    }
    engine::Image* image = drawToImage(root, 128, 40);
    EXPECT_EQ(rendertest::pixelAt(*image, 20, 30), Color4B(255, 0, 0, 255));    // normal: inside shows
    EXPECT_EQ(rendertest::pixelAt(*image, 1, 38), Color4B(0, 0, 0, 255));       // normal: corner clipped
    EXPECT_EQ(rendertest::pixelAt(*image, 44 + 20, 30), Color4B(0, 0, 0, 255)); // inverted: inside hidden
    EXPECT_EQ(rendertest::pixelAt(*image, 44 + 1, 38), Color4B(255, 0, 0, 255));
    // Row 24 is y 15. Column 24 is about 6 from the circle's centre and right of the inner
    // square's left edge at 14; column 8 is about 12 from the centre but left of that edge; column
    // 39 is in the square but over 19 from the centre.
    EXPECT_EQ(rendertest::pixelAt(*image, 88 + 24, 24), Color4B(0, 255, 0, 255)); // both clips open
    EXPECT_EQ(rendertest::pixelAt(*image, 88 + 8, 24), Color4B(255, 0, 0, 255));  // outer only
    EXPECT_EQ(rendertest::pixelAt(*image, 88 + 39, 24), Color4B(0, 0, 0, 255));   // inner only
    EXPECT_TRUE(matchesGolden(*image, "clipping"));
}

TEST_F(RenderGoldenTest, AlphaThresholdChoosesTheStencilArea)
{
    size_t areas[2] = {0, 0};
    const float thresholds[2] = {0.01f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        // Each threshold gets its own root, so the second picture holds nothing of the first.
        Node* root = Node::create();
        Sprite* stencil = Sprite::createWithTexture(softDisc(40));
        stencil->setPosition(20, 20);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(thresholds[i]);
        // The white content fills the whole 40x40 picture, so the number of white pixels is
        // exactly the area the stencil lets through.
        clip->addChild(rect(Color4B(255, 255, 255, 255), 0, 0, 40, 40));
        root->addChild(clip);
        engine::Image* image = drawToImage(root, 40, 40);
        // The background is cleared to black, so a full red channel is enough to tell a shown
        // pixel from a clipped one.
        areas[i] = rendertest::countPixels(*image, [](Color4B c) { return c.r == 255; });
        EXPECT_TRUE(matchesGolden(*image, i == 0 ? "alpha_threshold_001" : "alpha_threshold_050"));
    }
    // A disc whose alpha falls to 0 at radius 20: above 0.01 is nearly all of it (about
    // 19.8^2 pi), above 0.5 about the inner half radius (10^2 pi).
    EXPECT_NEAR(double(areas[0]), 1231.0, 40.0);
    EXPECT_NEAR(double(areas[1]), 314.0, 25.0);
}
