/*
 * Draws small scenes of plain colours into render textures, and once into the frame, then reads
 * the pixels back to check orientation, stencil use, coverage and saved files. Each drawing goes
 * through begin, render and end before newImage reads it. Scene coordinates have y upwards while
 * the images read back have row 0 at the top, so most expectations hinge on that turn.
 */
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/headless/OffscreenSurface.h"
#include "engine/render/Image.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/RenderTestSupport.h"

#include <GLES2/gl2.h>

#include <filesystem>

using engine::Color4B;
using engine::Director;
using engine::LayerColor;
using engine::Node;
using engine::RenderTexture;
using rendertest::pixelAt;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

class RenderTargetTest : public rendertest::GLTest {
protected:
    // A 32x32 drawing: red top half, blue bottom half.
    Node* redOverBlue()
    {
        // Red is added first and so is child 0, which SavesPngWithAlphaAndJpegWithout relies on
        // when it fades getChildren()[0].
        Node* root = Node::create();
        LayerColor* top = LayerColor::create(kRed, 32, 16);
        top->setPosition(0, 16);
        root->addChild(top);
        root->addChild(LayerColor::create(kBlue, 32, 16));
        return root;
    }
};

} // namespace

TEST_F(RenderTargetTest, ReadBackHasRowsInDisplayOrderAndTheSpriteIsUpsideDown)
{
    RenderTexture* target = RenderTexture::create(32, 32);
    ASSERT_NE(target, nullptr);
    // Clearing to transparent leaves anything not drawn at alpha 0, so it can be told from black
    // content.
    target->beginWithClear(0, 0, 0, 0);
    target->render(redOverBlue());
    target->end();
    engine::Image* image = target->newImage();
    ASSERT_EQ(image->width(), 32);
    EXPECT_EQ(pixelAt(*image, 16, 0), kRed);
    EXPECT_EQ(pixelAt(*image, 16, 31), kBlue);

    // Shown through its sprite the picture is upside down; flipping it puts it right.
    RenderTexture* shown = RenderTexture::create(32, 32);
    // The render texture is drawn around its position, so (16, 16) makes it fill the 32x32 target
    // exactly.
    target->setPosition(16, 16);
    shown->beginWithClear(0, 0, 0, 1);
    shown->render(target);
    shown->end();
    // OpenGL keeps the bottom row of a texture first while loaded pictures have their top row
    // first, so an unflipped sprite shows blue at the top. newImage turns the rows itself, which
    // is why the direct read above was already upright.
    EXPECT_EQ(pixelAt(*shown->newImage(), 16, 0), kBlue);
    target->getSprite()->setFlippedY(true);
    // The target is cleared and drawn again so that the second picture comes from the flipped
    // sprite alone.
    shown->beginWithClear(0, 0, 0, 1);
    shown->render(target);
    shown->end();
    EXPECT_EQ(pixelAt(*shown->newImage(), 16, 0), kRed);
}

// Rows are turned in place: with an odd count the middle one stays where it is.
TEST_F(RenderTargetTest, ReadBackOfAnOddNumberOfRowsKeepsEachInItsPlace)
{
    const Color4B green(0, 255, 0, 255);
    Node* root = Node::create();
    const Color4B rowsTopDown[] = {kRed, green, kBlue};
    for (int row = 0; row < 3; ++row) {
        LayerColor* layer = LayerColor::create(rowsTopDown[row], 2, 1);
        // Row 0 of the display is the highest, so it goes to y 2, row 1 to y 1 and row 2 to y 0.
        // Turning three rows swaps the outer two and must leave green in the middle.
        layer->setPosition(0, float(2 - row));
        root->addChild(layer);
    }
    RenderTexture* target = RenderTexture::create(2, 3);
    target->beginWithClear(0, 0, 0, 0);
    target->render(root);
    target->end();
    engine::Image* image = target->newImage();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(pixelAt(*image, 1, row), rowsTopDown[row]) << "row " << row;
}

// A frame-sized stencil buffer is megabytes, and most pictures never clip: a scene change's is a
// copy of the frame.
TEST_F(RenderTargetTest, APictureGetsAStencilOnlyOnceSomethingClipsInIt)
{
    // Asks GL what is attached as stencil to the target's framebuffer. The query works on the
    // bound framebuffer, so the target is bound for it and the earlier binding put back, or later
    // drawing would land in the wrong place. An attachment type of GL_NONE means there is no
    // stencil.
    auto hasStencil = [](engine::RenderTarget& target) {
        GLint bound = 0, type = GL_NONE;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_FRAMEBUFFER, target.getFramebuffer());
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        return type != GL_NONE;
    };
    RenderTexture* target = RenderTexture::create(32, 32);
    target->beginWithClear(0, 0, 0, 0);
    target->render(redOverBlue());
    target->end();
    // Plain rectangles were drawn and nothing clipped, so no stencil may have been made yet.
    EXPECT_FALSE(hasStencil(*target->getRenderTarget()));

    // A turned square is no rectangle the scissor could clip to: it marks the stencil.
    LayerColor* stencil = LayerColor::create(Color4B(), 16, 16);
    // With the anchor respected, position and rotation both refer to the square's centre. Its
    // corners then reach 8 x 1.414 = 11.3 from (16, 16), which covers the middle pixel and leaves
    // pixel (1, 1) well outside.
    stencil->setIgnoreAnchorPointForPosition(false);
    stencil->setAnchorPoint({0.5f, 0.5f});
    stencil->setPosition(16, 16);
    stencil->setRotation(45);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->addChild(LayerColor::create(kBlue, 32, 32));
    // The same target is used again, so the stencil has to be added to a framebuffer that was
    // already drawn to without one.
    target->beginWithClear(0, 0, 0, 0);
    target->render(clip);
    target->end();
    EXPECT_TRUE(hasStencil(*target->getRenderTarget()));
    engine::Image* image = target->newImage();
    EXPECT_EQ(pixelAt(*image, 16, 16), kBlue);
    EXPECT_EQ(pixelAt(*image, 1, 1).a, 0);
}

TEST_F(RenderTargetTest, CountsExactlyTheOpaquePixelsOfAKnownDrawing)
{
    // Two overlapping rectangles on whole pixels, the second cut by an inverted clip whose
    // stencil is a 4x4 square: 10x7 + 6x5 - 2x2 (overlap) - 3x4 (cut away).
    Node* root = Node::create();
    LayerColor* first = LayerColor::create(kRed, 10, 7);
    first->setPosition(2, 3);
    root->addChild(first);
    LayerColor* stencil = LayerColor::create(Color4B(), 4, 4);
    // The stencil covers x 13 to 17 and y 9 to 13, the second rectangle x 10 to 16 and y 8 to 13.
    // They share 3 columns and 4 rows, so one stencil column hangs over the edge and cuts nothing.
    stencil->setPosition(13, 9);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    LayerColor* second = LayerColor::create(kBlue, 6, 5);
    second->setPosition(10, 8);
    clip->addChild(second);
    root->addChild(clip);

    RenderTexture* target = RenderTexture::create(24, 16);
    target->beginWithClear(0, 0, 0, 0);
    target->render(root);
    target->end();
    engine::Image* image = target->newImage();
    // The overlap with the first rectangle, x 10 to 12 and y 8 to 10, lies clear of the cut, so
    // both can be subtracted separately: 70 + 30 - 4 - 12 = 84.
    size_t opaque = rendertest::countPixels(*image, [](Color4B c) { return c.a > 10; });
    EXPECT_EQ(opaque, size_t(70 + 30 - 4 - 12));
}

TEST_F(RenderTargetTest, FrameUsesTheDesignToFrameTransformAndReadsBackInDisplayOrder)
{
    // A 32x32 design shown on the 64x64 frame: every design point is 2x2 pixels.
    engine::View* view = engine::View::create("test", engine::Size(64, 64));
    view->setDesignResolutionSize(32, 32, engine::ResolutionPolicy::ExactFit);
    // The design transform is given once to beginFrame, so the drawing itself is visited with the
    // identity; passing it in both places would scale twice.
    renderer().beginFrame(engine::Color4F(0, 0, 0, 1), view->getDesignToFrameTransform());
    redOverBlue()->visit(renderer(), engine::AffineTransform::identity());
    renderer().endFrame();
    engine::Image* frame = renderer().readFrame();
    ASSERT_EQ(frame->width(), 64);
    EXPECT_EQ(pixelAt(*frame, 0, 0), kRed);
    // Red starts at design y 16, which is 32 frame pixels from the bottom, so rows 0 to 31 are red
    // and row 32 is the first blue one.
    EXPECT_EQ(pixelAt(*frame, 63, 31), kRed);
    EXPECT_EQ(pixelAt(*frame, 0, 32), kBlue);
}

TEST_F(RenderTargetTest, SavesPngWithAlphaAndJpegWithout)
{
    RenderTexture* target = RenderTexture::create(32, 32);
    target->beginWithClear(0, 0, 0, 0);
    Node* root = redOverBlue();
    // Faded red over a transparent clear is the case where straight and premultiplied alpha
    // differ: premultiplied, the red would be stored as about 128.
    root->getChildren()[0]->setOpacity(128);
    target->render(root);
    target->end();
    std::string dir = ::testing::TempDir();
    ASSERT_TRUE(target->saveToFile(dir + "render_target.png"));
    ASSERT_TRUE(target->saveToFile(dir + "render_target.jpg", false));
    engine::RefPtr<engine::Image> png = engine::Image::create();
    ASSERT_TRUE(png->initWithFile(dir + "render_target.png"));
    Color4B halfRed = pixelAt(*png, 16, 0);
    EXPECT_NEAR(halfRed.a, 128, 1);
    EXPECT_EQ(halfRed.r, 255); // straight alpha in the file
    engine::RefPtr<engine::Image> jpeg = engine::Image::create();
    ASSERT_TRUE(jpeg->initWithFile(dir + "render_target.jpg"));
    EXPECT_EQ(pixelAt(*jpeg, 16, 31).a, 255);
    // JPEG is lossy, so blue is only required to be close to 255.
    EXPECT_GT(pixelAt(*jpeg, 16, 31).b, 230);
}
