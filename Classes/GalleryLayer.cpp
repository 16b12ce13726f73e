/*
 * Shows the photos of one folder singly, with a small cache of textures around the one on view.
 * Arrow taps and swipes go through step(), and a confirmed deletion through deleteShown(); both
 * end in show(), which settles the index, sets the buttons, fits the picture and has keepWindow()
 * trim the cache. _photos is listed once in init and afterwards only shrinks, so an index into it
 * can shift, while _loaded and _unreadable are keyed by path and stay right after an erase.
 */
#include "Classes/GalleryLayer.h"

#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/eat/FileUtility.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/Road.h"
#include "Classes/common/systemfunction/GrownUpGate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

DYN_IMPLEMENT_CLASS(GalleryLayer)

namespace {

// Kept clear above and below the photo for the buttons.
constexpr float kButtonBand = 150.0f;
constexpr float kSideMargin = 40.0f;
constexpr float kMatBorder = 14.0f;
// The photos on either side of the one shown that stay loaded, so a swipe shows the next at once.
constexpr int kWindowReach = 1;

} // namespace

// Also runs while the object is being constructed, because _library's member initializer calls it;
// it must therefore not depend on anything init sets up.
std::string GalleryLayer::albumFolder()
{
    return FileUtility::getStoragePath() + "/" + AblumLayer::mailTitle;
}

bool GalleryLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    slideButtons.clear();
    studioLayer = StudioLayer::create(kLayout);
    if (!studioLayer)
        return false;
    addChild(studioLayer);
    // A failed bind fails init, which is why the later methods use these nodes without null
    // checks.
    if (!LayoutNodes::bind(studioLayer, {{"gallery_empty", nodes.empty},
                                         {"photo_mat", nodes.mat},
                                         {"photo", nodes.frame},
                                         {"btn_photo_delete", nodes.remove},
                                         {"btn_photo_newer", nodes.newer},
                                         {"btn_photo_older", nodes.older}}))
        return false;
    _photos = _library.list();
    engine::log("GalleryLayer: %zu photos in %s", _photos.size(), _library.folder().c_str());
    show(0);
    return true;
}

void GalleryLayer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    addSwipeListener();
}

void GalleryLayer::addSwipeListener()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // It follows every touch without answering it, so buttons and the screen's tap answer stay as they are.
    listener->setWatching(true);
    // The touch has to be accepted here for onTouchEnded to be called for it.
    listener->onTouchBegan = [](engine::Touch*, engine::EventTouch*) { return true; };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::EventTouch*) { swiped(touch); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void GalleryLayer::swiped(const engine::Touch* touch)
{
    const engine::Vec2 move = touch->getLocation() - touch->getStartLocation();
    // A move of (-80, 30) counts and steps to the older photo; (79, 0) is too short, and (100,
    // 100) is ignored because a tie is not more across than up or down.
    if (std::abs(move.x) < kSwipeDistance || std::abs(move.x) <= std::abs(move.y))
        return;
    // The photo follows the finger: a swipe to the left brings the next (older) one in from the right.
    step(move.x < 0 ? 1 : -1);
}

// The delete branch captures the photo's path by value, not its index: the list may have changed
// by the time the question is answered, and deleteShown() acts on whatever is shown then.
// Comparing the paths first makes sure the grown-up's answer applies to the photo it was asked
// about.
void GalleryLayer::touchEnd(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    if (name == "btn_gallery_home")
        leave();
    else if (name == "btn_photo_newer")
        step(-1);
    else if (name == "btn_photo_older")
        step(1);
    else if (name == "btn_photo_delete" && !_photos.empty())
        GrownUpGate::ask([this, photo = _photos[size_t(_shown)]] {
            // The gate's dialog lives on this screen's scene, so the screen is still here.
            if (_shown < int(_photos.size()) && _photos[size_t(_shown)] == photo)
                deleteShown();
        });
}

void GalleryLayer::leave()
{
    if (_leaving)
        return;
    // Set before the road is taken, so a second press does nothing; cleared again when Road::leave
    // reports failure, or the house button would stay dead.
    _leaving = true;
    // Opened over the eating screen (after a save), the gallery goes back to it; else home.
    const bool overAnotherScreen = engine::Director::getInstance()->getSceneStackSize() > 1;
    if (!Road::leave(this, overAnotherScreen ? "back to eating" : "btn_gallery_home"))
        _leaving = false;
}

void GalleryLayer::step(int by)
{
    if (_photos.empty())
        return;
    // With three photos and the last one shown, 2 + 1 is clamped back to 2, so nothing is reloaded
    // at the ends.
    const int next = std::clamp(_shown + by, 0, int(_photos.size()) - 1);
    if (next != _shown)
        show(next);
}

void GalleryLayer::deleteShown()
{
    if (_photos.empty())
        return;
    // A copy, since the path is still needed for the log and the cache while its entry in _photos
    // is on the way out.
    const std::string photo = _photos[size_t(_shown)];
    // When the file cannot be removed, the list and the picture stay as they are.
    if (!_library.remove(photo))
        return;
    engine::log("GalleryLayer: deleted %s", photo.c_str());
    _loaded.erase(photo);
    _photos.erase(_photos.begin() + _shown);
    // The same index now means the next older photo. Deleting the last of three gives min(2, 1) =
    // 1, the new last one; deleting the only photo gives -1, which show() turns into the empty
    // state.
    show(std::min(_shown, int(_photos.size()) - 1));
}

// The index must be valid. The returned pointer is kept alive by _loaded, so it should not be held
// beyond the next keepWindow(), which may let it go.
engine::Texture2D* GalleryLayer::textureOf(int index)
{
    const std::string& photo = _photos[size_t(index)];
    if (auto kept = _loaded.find(photo); kept != _loaded.end())
        return kept->second.get();
    if (_unreadable.count(photo))
        return nullptr;
    engine::Image* preview = _library.loadPreview(photo);
    engine::Texture2D* texture = preview ? engine::Texture2D::createWithImage(preview) : nullptr;
    if (texture)
        _loaded.emplace(photo, texture);
    else
        _unreadable.insert(photo);
    return texture;
}

void GalleryLayer::show(int index)
{
    // A photo that cannot be read is dropped from the list (the library has logged its path); the one
    // after it takes its place.
    engine::Texture2D* texture = nullptr;
    while (!_photos.empty()) {
        // Clamped on every pass because an erase can leave the index past the end: if the last of
        // three is unreadable, index 2 becomes 1 and the photo before it is tried.
        index = std::clamp(index, 0, int(_photos.size()) - 1);
        if ((texture = textureOf(index)))
            break;
        _photos.erase(_photos.begin() + index);
    }
    _shown = _photos.empty() ? 0 : index;
    const bool empty = _photos.empty();
    nodes.empty->setVisible(empty);
    nodes.mat->setVisible(!empty);
    nodes.remove->setVisible(!empty);
    nodes.newer->setVisible(!empty && _shown > 0);
    nodes.older->setVisible(!empty && _shown + 1 < int(_photos.size()));
    if (empty) {
        _loaded.clear();
        return;
    }
    fitPhoto(texture);
    // Must come after _shown is set, as the window is measured from it; the texture just fitted
    // lies inside the window and so survives.
    keepWindow();
    const std::string& photo = _photos[size_t(_shown)];
    engine::log("GalleryLayer: showing %d of %zu: %s", _shown + 1, _photos.size(),
                photo.substr(photo.find_last_of('/') + 1).c_str());
}

void GalleryLayer::placeForNewArea()
{
    // The check protects the index, as _shown is 0 for an empty list too.
    if (!_photos.empty())
        if (engine::Texture2D* texture = textureOf(_shown))
            fitPhoto(texture);
}

void GalleryLayer::keepWindow()
{
    std::map<std::string, engine::RefPtr<engine::Texture2D>> window;
    // With ten photos and index 5 shown, the window is 4 to 6; at index 0 it is cut to 0 and 1.
    const int first = std::max(0, _shown - kWindowReach);
    const int last = std::min(int(_photos.size()) - 1, _shown + kWindowReach);
    for (int index = first; index <= last; ++index)
        if (auto kept = _loaded.find(_photos[size_t(index)]); kept != _loaded.end())
            window.insert(*kept);
    // The window holds its own references, so replacing the map frees only the textures outside
    // it.
    _loaded = std::move(window);
    // The neighbours are made ready after this frame, so the photo tapped to shows first.
    scheduleOnce(
        [this, first, last](float) {
            // The size is checked again because a deletion may have shortened the list meanwhile.
            // An unreadable neighbour is only noted here; it leaves _photos when show() reaches
            // it.
            for (int index = first; index <= last && index < int(_photos.size()); ++index)
                if (!_loaded.count(_photos[size_t(index)]))
                    textureOf(index);
        },
        0.0f, "GalleryLayer::neighbours");
}

void GalleryLayer::fitPhoto(engine::Texture2D* texture)
{
    engine::Node* mat = nodes.mat;
    engine::Node* frame = nodes.frame;
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    if (!picture)
        return;
    const engine::Size screen = mat->getParent()->getContentSize();
    const engine::Size size = picture->getContentSize();
    const float roomWidth = screen.width - 2 * kSideMargin - 2 * kMatBorder;
    const float roomHeight = screen.height - 2 * kButtonBand - 2 * kMatBorder;
    // The smaller ratio keeps the whole photo inside the room without distorting it, and it may
    // also enlarge a small one. On a 1000 x 800 parent the room is 892 x 472, so a 944 x 944 photo
    // gets scale 0.5, is shown at 472 x 472 and has a mat of 500 x 500.
    const float scale = std::min(roomWidth / size.width, roomHeight / size.height);
    const engine::Size shown{size.width * scale, size.height * scale};
    mat->setContentSize({shown.width + 2 * kMatBorder, shown.height + 2 * kMatBorder});
    mat->setPosition({screen.width / 2, screen.height / 2});
    frame->setContentSize(shown);
    frame->setPosition({kMatBorder, kMatBorder});
    // Takes away the previous picture, which would otherwise stay in the frame with the new one.
    frame->removeAllChildren();
    picture->setScale(scale);
    picture->setPosition({shown.width / 2, shown.height / 2});
    frame->addChild(picture);
}
