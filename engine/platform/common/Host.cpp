/*
 * Carries a game from launch to end through the runtime's director, while derived hosts provide
 * the surface and step(). launch() sets the view and marks the host started; each advanceFrame()
 * then delivers queued input, runs the main loop if the director is animating, and counts the
 * frame. _started, _gameEnded and the frame limit decide whether stepping goes on, while
 * _inBackground and the event's source decide whether input counts. _finger ties touch events
 * together across frames and background changes.
 */
#include "engine/platform/common/Host.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventTouch.h"
#include "engine/platform/common/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Members initialise in declaration order: _frameSize is read before the platform is moved from,
// and the runtime is built from the stored _platform, not from the emptied parameter.
Host::Host(Application& application, Platform platform)
    : _frameSize(platform.surface.frameSize), _application(&application), _platform(std::move(platform)),
      _ownRuntime(std::make_unique<Runtime>(_platform)), _runtime(*_ownRuntime)
{
}

Host::Host() : _runtime(Runtime::current()) {}

// The derived host has given back its surface and device by now; the runtime goes last.
Host::~Host() = default;

void Host::openAudio()
{
    if (_platform.audio)
        _runtime.audio().openDevice(_platform.audio);
    else
        _runtime.audio().useSilentBackend();
}

// The limit is kept in whole frames: 0.5 s becomes 30, while 0.001 s rounds to 0 and is raised to
// 1.
void Host::setTimeLimit(double seconds)
{
    // Any positive time runs at least one frame: 0 would mean no limit at all.
    _frameLimit = seconds > 0.0 ? std::max<uint64_t>(1, uint64_t(std::llround(seconds / kFrameStep))) : 0;
}

void Host::run()
{
    while (canStep())
        step();
}

bool Host::canStep() const
{
    return _started && !_gameEnded && (_frameLimit == 0 || _frames < _frameLimit);
}

void Host::changeFrameSize(const Size& frameSize)
{
    // Set before the others are told, since deliverFinger() tests a player's touch against it.
    _frameSize = frameSize;
    if (View* view = _runtime.director().getView())
        view->setFrameSize(frameSize);
    application().applicationFrameSizeChanged();
}

bool Host::launch(const std::string& viewName)
{
    _runtime.director().setView(View::create(viewName, _frameSize));
    // Set before the launch hook, so that releaseDirector() still cleans up when the hook fails.
    _started = true;
    if (application().applicationDidFinishLaunching())
        return true;
    _startError = "the application did not finish launching";
    log("Host: %s", _startError.c_str());
    return false;
}

void Host::releaseDirector()
{
    if (!_started)
        return;
    // Cleared first, which makes a second call do nothing. The director is reset while it still
    // has its view and renderer.
    _started = false;
    Director* director = &_runtime.director();
    director->reset();
    director->setView(nullptr);
    director->setRenderer(nullptr);
}

void Host::enterBackground()
{
    if (!_started || _inBackground)
        return;
    // With _finger back at -1, a late Up from the same finger is refused, so the game does not
    // hear the touch end twice.
    if (_finger >= 0) {
        _runtime.eventDispatcher().dispatchTouch(TouchPhase::Cancelled, _finger, {});
        _finger = -1;
    }
    _inBackground = true;
    _runtime.audio().pauseMusic();
    application().applicationDidEnterBackground();
}

void Host::enterForeground()
{
    if (!_started || !_inBackground)
        return;
    _inBackground = false;
    application().applicationWillEnterForeground();
    _runtime.audio().resumeMusic();
}

bool Host::takesInput() const
{
    return _started && !_scripted && !_inBackground;
}

void Host::postInput(const InputEvent& event)
{
    _input.push(event);
}

void Host::deliverInput()
{
    // The whole queue is taken before any event is handled, so input that a handler posts waits
    // for the next delivery.
    for (const InputEvent& event : _input.takeAll())
        deliver(event);
}

void Host::sendInput(const InputEvent& event)
{
    postInput(event);
    deliverInput();
}

bool Host::deliver(const InputEvent& event)
{
    // Decided on delivery, not on posting: an event queued in the foreground is dropped if the
    // host has gone to the background since.
    const bool counts = event.source == InputEvent::Source::Driver ? !_inBackground : takesInput();
    if (!counts)
        return false;
    if (event.kind == InputEvent::Kind::Finger)
        return deliverFinger(event);
    _runtime.eventDispatcher().dispatchKey(event.key, event.pressed);
    return true;
}

bool Host::deliverFinger(const InputEvent& event)
{
    const FingerPhase phase = event.phase;
    // While finger 0 is down, a Down from finger 1 is refused, and so are its moves and its Up,
    // because 1 is not _finger. With no finger down, a stray Move or Up fails the same comparison
    // with -1.
    if (phase == FingerPhase::Down ? _finger >= 0 : event.finger != _finger)
        return false;
    // A driver aims at nodes by their world centres, and a node still sliding in may have its centre
    // beyond the frame's edge: only the player's finger must go down inside the frame.
    const bool driven = event.source == InputEvent::Source::Driver;
    if (phase == FingerPhase::Down && !driven && !Rect(Vec2(0, 0), _frameSize).containsPoint(event.point))
        return false;
    Director* director = &_runtime.director();
    View* view = director->getView();
    // A driver's point is already in world coordinates, so converting it would shift it.
    const Vec2 world = driven || !view ? event.point : view->convertFramePixelToWorld(event.point);
    EventDispatcher& dispatcher = director->getEventDispatcher();
    switch (phase) {
    case FingerPhase::Down:
        _finger = event.finger;
        dispatcher.dispatchTouch(TouchPhase::Began, event.finger, world);
        break;
    case FingerPhase::Move:
        dispatcher.dispatchTouch(TouchPhase::Moved, event.finger, world);
        break;
    case FingerPhase::Up:
        // _finger is updated before the dispatch, so a handler that sends the host to the
        // background does not get a Cancelled for a touch that has just ended.
        _finger = -1;
        dispatcher.dispatchTouch(TouchPhase::Ended, event.finger, world);
        break;
    case FingerPhase::Cancel:
        _finger = -1;
        dispatcher.dispatchTouch(TouchPhase::Cancelled, event.finger, world);
        break;
    }
    return true;
}

bool Host::writeFrame(Image* frame, const char* source, const std::string& path, std::string& error)
{
    if (!frame) {
        error = "cannot write " + path + ": there is no " + source;
        return false;
    }
    if (!frame->saveWithoutAlphaAndEmpty(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Host::advanceFrame(bool draw)
{
    deliverInput();
    Director* director = &_runtime.director();
    if (director->isAnimating())
        director->mainLoop(kFrameStep, draw);
    // Counted even when the director is not animating, so a time limit still runs out.
    ++_frames;
    if (!director->isEndRequested())
        return true;
    // The next main-loop pass exits and releases every scene.
    director->mainLoop(kFrameStep);
    // From here canStep() answers false and run() stops.
    _gameEnded = true;
    return false;
}

} // namespace engine
