#pragma once

#include "engine/director/PageCurl.h"
#include "engine/director/SceneCapture.h"
#include "engine/director/TransitionScene.h"

#include <memory>

namespace engine {

// Turns the outgoing scene away like a page to show the incoming one; backwards, the incoming
// scene is turned in over the outgoing one. The page is a picture of its scene drawn off-screen,
// bent over a cylinder (PageCurl): taken once of an outgoing page (from the last frame that showed
// it, where that can be kept), every frame of an incoming one.
class TransitionPageTurn : public TransitionScene {
public:
    [[nodiscard]] static TransitionPageTurn* create(float duration, Scene* incoming, bool backwards);
    bool init(float duration, Scene* incoming, bool backwards);

    bool isBackwards() const { return _backwards; }
    void keepFrameBefore(Renderer& renderer, const Scene& shown) override;

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) override;

private:
    void drawPage(Renderer& renderer, const AffineTransform& toWorld, const PageCurl& curl) const;
    void drawShadow(Renderer& renderer, const AffineTransform& toWorld, const PageCurl& curl, float turned) const;

    bool _backwards = false;
    SceneCapture _page;
    std::unique_ptr<PageCurl> _curl;
};

} // namespace engine
