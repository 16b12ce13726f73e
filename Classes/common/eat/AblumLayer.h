#pragma once

#include "Classes/common/scene/BaseStepLayer.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class RenderTexture;
} // namespace engine

// The photo pop-up of the eating screen: the photo in a frame, and buttons to keep it in the album, share
// it by e-mail or close. Saving and sharing ask for the storage permission each time; the work follows
// the answer in the next update.
class AblumLayer : public BaseStepLayer {
    DYN_DECLARE_CLASS(AblumLayer)

public:
    static constexpr int kAlbumRequest = 1;
    static constexpr int kShareRequest = 2;
    static constexpr long kStoragePermission = 8388608;
    // A failure for want of the storage permission, and any other (a full disk, a broken folder).
    static constexpr const char* kFailedMessage = "Failed, Please enable photo access in Privacy Setting!";
    static constexpr const char* kNotSavedMessage = "Sorry, the image could not be saved!";

    // Set at start-up: the album's name and the e-mail's subject, and the e-mail's text.
    static std::string mailTitle;
    static std::string mailcontent;

    // Null when the layout cannot be loaded: a pop-up without its buttons could never be closed.
    static AblumLayer* create(const std::string& layoutPath = "popLayer/albumLayer.csb");
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void touchEnd(engine::ui::Widget* widget) override;

    virtual std::string getMaskPath() const { return maskPath; }
    virtual void setMaskPath(const std::string& path) { maskPath = path; }
    virtual float getScaleMask() const { return maskScale; }
    virtual void setScaleMask(float scale) { maskScale = scale; }

    // Takes the photo from the render target and shows it covering the frame "container".
    void setRender(engine::RenderTexture* target);
    void onPermissionGrantedResult(int requestCode, bool granted);
    // A new file name in the storage folder's share cache, named by the time in milliseconds.
    std::string newSharePath();

    engine::Image* getPhoto() const { return photo.get(); }
    const std::string& getSharePath() const { return sharePath; }

    std::function<void()> closeCallback;

private:
    void saveToAlbum();
    void share();
    void tellTheChild(const char* message);
    const char* failureMessage();
    void close();
    // The hint that comes back: the keep button until a photo is kept, then the close button.
    void coachTowardsWhatGoesOn();

    std::string maskPath;
    float maskScale = 1.0f;
    engine::RefPtr<engine::Image> photo;
    std::string sharePath;
    std::string layoutPath = "popLayer/albumLayer.csb";
    // The layout's frame the photo covers, bound in init.
    engine::Node* container = nullptr;
    bool photoKept = false;
};
