#include "engine/director/NodePicture.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/PixelBox.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Draws nothing; keeps the pixel bounds of each draw handed to it, in a picture of `width` x `height`
// pixels that are `scale` to a world point.
class DrawnBounds : public NullRenderer {
public:
    DrawnBounds(float scale, int width, int height) : _scale(scale), _width(width), _height(height) {}

    void drawQuads(Texture2D*, const Quad* quads, size_t count, BlendFunc) override
    {
        std::vector<Vec2> points;
        for (size_t index = 0; index < count; ++index)
            for (const Vertex& vertex :
                 {quads[index].bottomLeft, quads[index].bottomRight, quads[index].topLeft, quads[index].topRight})
                points.push_back(vertex.position);
        add(points);
    }
    void drawTriangles(Texture2D*, const Vertex* vertices, size_t vertexCount, const uint16_t*, size_t,
                       BlendFunc) override
    {
        std::vector<Vec2> points;
        for (size_t index = 0; index < vertexCount; ++index)
            points.push_back(vertices[index].position);
        add(points);
    }

    // The boxes, those that touch merged into one.
    std::vector<PixelBox> merged() const
    {
        std::vector<PixelBox> boxes = _boxes;
        mergeMeetingBoxes(boxes, true);
        return boxes;
    }

private:
    void add(const std::vector<Vec2>& points)
    {
        if (points.empty())
            return;
        float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
        for (const Vec2& point : points) {
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
            minY = std::min(minY, point.y);
            maxY = std::max(maxY, point.y);
        }
        // Every pixel whose centre the draw may reach, within the picture.
        const PixelBox box{std::max(0, int(std::floor(minX * _scale))), std::max(0, int(std::floor(minY * _scale))),
                           std::min(_width, int(std::ceil(maxX * _scale))),
                           std::min(_height, int(std::ceil(maxY * _scale)))};
        if (!box.empty())
            _boxes.push_back(box);
    }

    float _scale;
    int _width, _height;
    std::vector<PixelBox> _boxes;
};

// Whether the frame maps world points to its pixels as the picture does: `scale` pixels a point, no offset.
bool frameMapsLike(const Director& director, float scale)
{
    const View* view = director.getView();
    const AffineTransform frame = view ? view->getDesignToFrameTransform() : AffineTransform::identity();
    constexpr float kPixelTolerance = 1e-3f;
    return frame.b == 0 && frame.c == 0 && std::abs(frame.a - scale) <= 1e-6f * scale &&
           std::abs(frame.d - scale) <= 1e-6f * scale && std::abs(frame.tx) <= kPixelTolerance &&
           std::abs(frame.ty) <= kPixelTolerance;
}

// The parts of the frame that show something other than the picture: where the left-out nodes and
// the scene's other children drew. Empty boxes and a false result when the frame cannot stand in.
bool framePartsToRedraw(const RenderTexture& picture, Node& layer, float scale, const std::vector<Node*>& leftOut,
                        std::vector<PixelBox>& parts)
{
    Director& director = layer.getServices().director();
    Scene* scene = director.getRunningScene();
    if (!scene || layer.getParent() != scene || !director.isLastFrameCurrent() || !frameMapsLike(director, scale))
        return false;
    DrawnBounds bounds(scale, picture.getPixelsWide(), picture.getPixelsHigh());
    scene->draw(bounds, AffineTransform::identity());
    for (Node* child : scene->getChildren())
        if (child != &layer)
            child->visit(bounds, AffineTransform::identity());
    for (Node* node : leftOut)
        if (node && node->getParent())
            node->visit(bounds, node->getParent()->getNodeToWorldTransform());
    parts = bounds.merged();
    return true;
}

} // namespace

void drawNodePicture(RenderTexture& picture, Node& layer, float scale, const std::vector<Node*>& leftOut)
{
    Renderer& renderer = layer.getServices().renderer();
    const Color4F background = layer.getServices().director().getClearColor();
    std::vector<PixelBox> parts;
    const bool fromFrame =
        framePartsToRedraw(picture, layer, scale, leftOut, parts) && renderer.copyFrame(*picture.getRenderTarget());

    std::vector<Node*> hidden;
    for (Node* node : leftOut)
        if (node && node->isVisible()) {
            node->setVisible(false);
            hidden.push_back(node);
        }
    picture.begin();
    if (!fromFrame) {
        renderer.clear(background);
        picture.render(&layer, scale);
        parts.clear();
    }
    for (const PixelBox& part : parts) {
        // A rectangle on the pixel grid clips by the scissor alone.
        if (!renderer.beginClipStencil(1.0f, false)) {
            renderer.clear(background);
            picture.render(&layer, scale);
            break;
        }
        const Color4B white{255, 255, 255, 255};
        const float left = float(part.left), right = float(part.right);
        const float bottom = float(part.bottom), top = float(part.top);
        const Quad box{{{left, bottom}, white, {0, 0}},
                       {{right, bottom}, white, {1, 0}},
                       {{left, top}, white, {0, 1}},
                       {{right, top}, white, {1, 1}}};
        renderer.drawQuads(nullptr, &box, 1, BlendFunc::kPremultiplied);
        renderer.beginClipContent();
        renderer.clear(background);
        picture.render(&layer, scale);
        renderer.endClip();
    }
    picture.end();
    for (Node* node : hidden)
        node->setVisible(true);
}

} // namespace engine
