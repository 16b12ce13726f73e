#pragma once

#include "Classes/common/gallery/PhotoLibrary.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "engine/base/RefPtr.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
class Touch;
} // namespace engine

// The photos the album has kept, one at a time and large, newest first: a swipe or the arrows step
// through them, the house goes back. A grown-up (behind the gate) may delete the one shown. Only the
// photo shown and its neighbours are in memory.
class GalleryLayer : public BaseStepLayer {
    DYN_DECLARE_CLASS(GalleryLayer)

public:
    static constexpr const char* kLayout = "GalleryLayer.csb";
    // A swipe is a horizontal move of at least this many points that is more across than up or down.
    static constexpr float kSwipeDistance = 80.0f;

    // The folder the album writes into.
    static std::string albumFolder();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;
    // The photo shown fits the new area between the button bands.
    void placeForNewArea() override;

    // Steps `by` photos towards the older ones (negative: the newer), stopping at either end.
    void step(int by);
    // Deletes the photo shown, without asking: the caller has asked the grown-up.
    void deleteShown();

    const std::vector<std::string>& photos() const { return _photos; }
    int shownIndex() const { return _shown; }
    // The photos whose pictures are in memory.
    size_t loadedCount() const { return _loaded.size(); }

private:
    // The layout's nodes the screen uses, bound in init.
    struct Nodes {
        engine::Node* empty = nullptr;
        engine::Node* mat = nullptr;
        engine::Node* frame = nullptr;
        engine::Node* remove = nullptr;
        engine::Node* newer = nullptr;
        engine::Node* older = nullptr;
    };

    void show(int index);
    // The photo's picture, loaded now unless it is in memory; null when it cannot be read.
    engine::Texture2D* textureOf(int index);
    // Keeps the photo shown and its neighbours in memory and lets go of the others.
    void keepWindow();
    void fitPhoto(engine::Texture2D* texture);
    void addSwipeListener();
    void swiped(const engine::Touch* touch);
    void leave();

    Nodes nodes;
    PhotoLibrary _library{albumFolder()};
    std::vector<std::string> _photos;
    int _shown = 0;
    std::map<std::string, engine::RefPtr<engine::Texture2D>> _loaded;
    // Read once and failed: not tried (nor logged) again while the screen lives.
    std::set<std::string> _unreadable;
    bool _leaving = false;
};
