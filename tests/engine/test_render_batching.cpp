#include "LayerColor.h"
#include "Sprite.h"
#include "support/RenderTestSupport.h"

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
    engine::Texture2D* first = rendertest::quarterTexture(8);
    engine::Texture2D* second = rendertest::quarterTexture(8);
    struct Case {
        const char* what;
        std::function<void(Sprite*, int)> setUp;
        size_t drawCalls;
    };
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
    EXPECT_EQ(drawCallsFor(root), 1u);
}
