/*
 * Runs a photo pop-up from its opening animation to its removal, with touch switched off at the
 * event dispatcher while it opens, closes or saves. setRender needs the frame bound by init and
 * reads the mask path and scale, so those are set before it. A tap on keep or share only asks for
 * the permission; a granted answer queues an action that picks the work by its request code. The
 * outcome of a save goes to a dialog, and the hint then moves on according to photoKept.
 */
#include "Classes/common/eat/AblumLayer.h"

#include "Classes/common/RuntimePermission/RuntimePermissionManager.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/eat/FileUtility.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/Road.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/runtime/RuntimeState.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

DYN_IMPLEMENT_CLASS(AblumLayer)

// Set by the launch steps.
std::string AblumLayer::mailTitle;
const engine::RuntimeState mailTitleState(AblumLayer::mailTitle);
std::string AblumLayer::mailcontent;

namespace {

// "btn_ablum", "btn_share" and "btn_close" are nine characters each. touchEnd drops names of
// another length before comparing them, so a longer or shorter button name needs its own branch
// ahead of that test, as "btn_gallery" has.
constexpr size_t kButtonNameLength = 9;
constexpr float kOpeningDelay = 0.01f;
constexpr float kMaskAlphaThreshold = 0.05f;

void setTouch(bool enabled)
{
    // This acts on the director's dispatcher and not just on the pop-up, so each path that
    // switches touch off has to switch it on again.
    engine::Director::getInstance()->getEventDispatcher().setEnabled(enabled);
}

int64_t nowInMilliseconds()
{
    using namespace std::chrono;
    // One clock reading is split into whole seconds and the microseconds left over: 12.345678 s
    // gives 12 * 1000 + 345678 / 1000 = 12345.
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const int64_t secondsPart = duration_cast<seconds>(sinceEpoch).count();
    const int64_t micros = duration_cast<microseconds>(sinceEpoch).count() - secondsPart * 1000000;
    return secondsPart * 1000 + micros / 1000;
}

} // namespace

AblumLayer* AblumLayer::create(const std::string& layoutPath)
{
    // The path is stored before init, which loads the layout from it.
    return engine::createConfigured<AblumLayer>([&layoutPath](AblumLayer& layer) { layer.layoutPath = layoutPath; });
}

bool AblumLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    studioLayer = StudioLayer::create(layoutPath);
    if (!studioLayer || studioLayer->getChildrenCount() == 0) {
        engine::log("AblumLayer: no pop-up without its layout %s", layoutPath.c_str());
        studioLayer = nullptr;
        return false;
    }
    addChild(studioLayer);
    return LayoutNodes::bind(studioLayer, {{"container", container}});
}

void AblumLayer::setRender(engine::RenderTexture* target)
{
    // The old photo goes first, so a null target leaves none and share then reports a failure.
    photo = nullptr;
    if (!target)
        return;
    // The image serves saving and sharing, while the sprite below shows the target's texture. An
    // early return further down leaves the frame without the picture but keeps the photo for the
    // buttons.
    photo = target->newImage();
    engine::Sprite* picture = engine::Sprite::createWithTexture(target->getSprite()->getTexture());
    if (!picture)
        return;
    // For a frame of 400 by 300 and a photo of 800 by 400 the ratios are 0.5 and 0.75. The scale
    // 0.75 gives 600 by 300, which fills the height and reaches 200 past the width.
    const engine::Size frame = container->getContentSize();
    const engine::Size size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    // Cover the whole frame: the larger ratio, so the photo reaches past the frame on one axis.
    picture->setScale(std::max(frame.width / size.width, frame.height / size.height));
    // The render target's picture is upside down.
    picture->setFlippedY(true);
    const engine::Vec2 centre{frame.width * 0.5f, frame.height * 0.5f};
    if (maskPath.empty()) {
        picture->setPosition(centre);
        container->addChild(picture);
        return;
    }
    // When a mask path is set but no mask or clipper can be made, the photo is not shown at all,
    // rather than shown unmasked.
    engine::Sprite* mask = engine::Sprite::create(maskPath);
    engine::ClippingNode* clipper = mask ? engine::ClippingNode::create(mask) : nullptr;
    if (!clipper)
        return;
    mask->setScale(maskScale);
    clipper->setAlphaThreshold(kMaskAlphaThreshold);
    // Mask and picture keep their own positions inside the clipper, so moving the clipper to the
    // centre moves both together.
    clipper->setPosition(centre);
    clipper->addChild(picture);
    container->addChild(clipper);
}

void AblumLayer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    // Touch stays off until the "in" animation has ended, or comes back at once when there is
    // none.
    setTouch(false);
    engine::Timeline* timeline = studioLayer->getAction();
    if (!timeline || !timeline->hasAnimation("in")) {
        // Nothing would ever switch touch on again.
        engine::log("AblumLayer: %s has no \"in\" animation", layoutPath.c_str());
        setTouch(true);
        return;
    }
    ActionHelper::delayFunc(kOpeningDelay, this, [this] {
        studioLayer->playNodeSound("showAudio");
        studioLayer->playAction(
            "in",
            [this] {
                setTouch(true);
                coachTowardsWhatGoesOn();
            },
            false);
    });
}

void AblumLayer::coachTowardsWhatGoesOn()
{
    // Keep the photo first; once it is kept, close the pop-up to go on with the meal. The buttons
    // invite by themselves: the hand first comes when the child has waited.
    engine::Node* button = studioLayer->getNodeByName(photoKept ? "btn_close" : "btn_ablum");
    if (button)
        hintCoach.waitFor(Hints::tap(*this, button), false);
    else
        hintCoach.waitForNothing();
}

void AblumLayer::onExitTransitionDidStart()
{
    engine::Layer::onExitTransitionDidStart();
    // The handler set in touchEnd captures this layer without holding it, so it is taken away as
    // the layer leaves.
    RuntimePermissionManager::getInstance()->removeResultHandler();
}

void AblumLayer::touchEnd(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    // The photos kept so far, over the eating screen; back from them the pop-up is still here.
    if (name == "btn_gallery") {
        Road::leave(this, name);
        return;
    }
    if (name.size() != kButtonNameLength)
        return;
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    if (name == "btn_ablum" || name == "btn_share") {
        // The handler is in place before the request goes out, so an immediate answer would also
        // find it.
        permissions->setResultHandler(
            [this](int requestCode, bool granted) { onPermissionGrantedResult(requestCode, granted); });
        permissions->requestRuntimePermissions(name == "btn_ablum" ? kAlbumRequest : kShareRequest, kStoragePermission);
    } else if (name == "btn_close") {
        close();
    }
}

void AblumLayer::close()
{
    // With touch off, a second tap cannot start another close while "out" is playing.
    setTouch(false);
    engine::Timeline* timeline = studioLayer->getAction();
    auto closed = [this] {
        // Removal from the parent may drop the last reference, yet closeCallback is a member still
        // to be called. The extra reference lasts until it has returned; after release only the
        // free function setTouch is used, which needs no layer.
        retain();
        removeFromParent();
        if (closeCallback)
            closeCallback();
        release();
        setTouch(true);
    };
    if (!timeline || !timeline->hasAnimation("out")) {
        closed();
        return;
    }
    studioLayer->playAction("out", closed, false);
}

void AblumLayer::onPermissionGrantedResult(int requestCode, bool granted)
{
    // A refusal is only logged. Touch was not switched off for the request, so the buttons still
    // work.
    if (!granted) {
        engine::log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.0f), engine::CallFunc::create([this, requestCode] {
                                           if (requestCode == kAlbumRequest)
                                               saveToAlbum();
                                           else if (requestCode == kShareRequest)
                                               share();
                                       })));
    engine::log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
}

void AblumLayer::saveToAlbum()
{
    setTouch(false);
    // The answer comes some frames later; the pop-up is held until then.
    systemFunction.saveToAlbum(
        photo.get(),
        [self = engine::RefPtr<AblumLayer>(this)](bool saved) {
            // Once true this stays true: a later failed save does not send the hint back to the
            // keep button.
            self->photoKept = self->photoKept || saved;
            // photoKept is updated before the dialog is made, because the dialog's callback
            // chooses the next hint by it.
            self->tellTheChild(saved ? SystemFunction::savedPhotoMessage() : self->failureMessage());
            setTouch(true);
        },
        mailTitle);
}

void AblumLayer::share()
{
    // The path is stored only after a successful write, so later shares send the same file without
    // writing it again.
    if (sharePath.empty()) {
        const std::string path = newSharePath();
        // A picture that was not written must not be mailed; the next share tries again.
        if (!photo || !photo->saveToFile(path, false)) {
            engine::log("AblumLayer: the share picture %s could not be written", path.c_str());
            tellTheChild(failureMessage());
            return;
        }
        sharePath = path;
    }
    systemFunction.sendEmailAndFilePic(mailTitle, mailcontent, sharePath);
}

void AblumLayer::tellTheChild(const char* message)
{
    // The save callback keeps the layer alive even outside a scene; without a scene there is no
    // dialog.
    engine::Scene* scene = getScene();
    MyDialog* dialog = MyDialog::create(message, MyDialog::oneBtnPath);
    if (!scene || !dialog)
        return;
    dialog->callback = [this](MyDialog*, int) { coachTowardsWhatGoesOn(); };
    scene->addChild(dialog, MyDialog::kZOrder);
}

const char* AblumLayer::failureMessage()
{
    // The message follows the permission state at the time of asking, not a cause reported by the
    // failed save or write.
    return systemFunction.lacksStoragePermission(mailTitle) ? kFailedMessage : kNotSavedMessage;
}

std::string AblumLayer::newSharePath()
{
    const std::string storage = FileUtility::getStoragePath();
    const std::string cache = storage + "/" + "shareCache";
    const std::string folder = cache + "/" + "share";
    // The parent folder is made first, because the second folder lies inside it.
    FileUtility::createDirectory(cache);
    FileUtility::createDirectory(folder);
    char name[64];
    // A 64-bit number takes at most 20 characters with its sign, so with ".png" and the terminator
    // 25 of the 64 bytes suffice.
    std::snprintf(name, sizeof name, "%lld.png", static_cast<long long>(nowInMilliseconds()));
    return folder + "/" + name;
}
