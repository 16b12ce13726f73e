#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil node draws pixels with alpha above the threshold
// (inverted: only where it does not). The stencil is drawn in this node's space but is not a
// child; it enters and exits with this node. Clipping nodes nest, up to eight deep.
// With no (or a hidden) stencil nothing shows, or everything when inverted.
class ClippingNode : public Node {
public:
    [[nodiscard]] static ClippingNode* create();
    [[nodiscard]] static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil.get(); }
    // 1 (the default) counts every drawn pixel of the stencil, transparent ones too.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    void visitContent(Renderer& renderer, const AffineTransform& nodeToWorld);

    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
};

} // namespace engine
