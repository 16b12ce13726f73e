#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/common/InputQueue.h"
#include "engine/runtime/Platform.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Application;
class Image;
class Runtime;

// What runs the frame loop for an application: the headless, window or web host. A host builds the
// runtime the game runs in from its platform's pieces (Platform): that runtime is the current one
// while the host lives and goes with it. The script driver steps the game through this.
class Host {
public:
    // Every host advances the game by fixed steps of this length; the window and browser hosts keep
    // them with the wall clock by leaving out the drawing of late frames (FramePacer).
    static constexpr float kFrameStep = 1.0f / 60.0f;

    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Stops after this many simulated seconds (0: no limit).
    void setTimeLimit(double seconds);
    // While a script drives the game, the host's own input (pointer, keys, focus) is not passed on,
    // so the outcome does not depend on the desk or the page. Set before the start.
    void setScripted(bool scripted) { _scripted = scripted; }
    // Steps until canStep() says no.
    void run();

    // False before the start, once the game has ended itself, or when the time limit is reached.
    virtual bool canStep() const;
    // One frame of kFrameStep (nothing runs while the frame loop is stopped for the background).
    virtual void step() = 0;
    virtual bool hasGameEnded() const { return _gameEnded; }
    uint64_t getFramesRun() const { return _frames; }
    // Writes the current frame as PNG; on failure `error` says why.
    virtual bool captureFrame(const std::string& path, std::string& error) = 0;
    // Why the start failed (empty when it did not).
    const std::string& getStartError() const { return _startError; }

    // The device leaves / regains the foreground: a finger still down is cancelled (none goes down
    // while the game is away), the music pauses / resumes and the application hears of it, once per
    // change.
    virtual void enterBackground();
    virtual void enterForeground();

    using FingerPhase = engine::FingerPhase;

    // Input for the game, from any thread; it reaches the game at the start of the next frame.
    void postInput(const InputEvent& event);
    // Hands what is queued to the game, oldest first, under the finger rule and the input switch
    // (takesInput; a driver's input counts while the game is in the foreground). The game is played
    // with one finger: the first that goes down (a player's inside the frame) is followed until it
    // lifts or is cancelled, and no other is taken. Runs at the start of every frame. Main thread only.
    void deliverInput();
    // Posts and delivers at once: for a driver on the main thread between frames, whose next check
    // must see the effect.
    void sendInput(const InputEvent& event);

protected:
    // A host of `application` on `platform`, drawing a frame of the platform's surface's size.
    Host(Application& application, Platform platform);
    // A stand-in that steps the game itself (tests, benchmarks) in the current runtime: it has no
    // application, so it never launches and the background and the finger are nothing to it.
    Host();

    const Platform& platform() const { return _platform; }
    // The platform's sound device on the runtime's audio engine, or silence when it has none (or it
    // does not open: logged).
    void openAudio();

    // The view, then the application's launch hook; false (in the start error and the log) when
    // the application does not finish launching.
    bool launch(const std::string& viewName);
    // Gives back what the start gave the director: its scenes, the view and the renderer.
    void releaseDirector();

    bool isInBackground() const { return _inBackground; }
    bool isScripted() const { return _scripted; }
    // The host's own pointer and keys count: started, not scripted, not in the background.
    bool takesInput() const;
    // Writes `frame` (a read-back, emptied by the writing) as PNG without alpha; a null frame means
    // there is no `source` to read it from.
    static bool writeFrame(Image* frame, const char* source, const std::string& path, std::string& error);

    // Runs one frame of the game (drawn unless `draw` is false), or lets the ending game release its
    // scenes; false once it has ended.
    bool advanceFrame(bool draw = true);

    Application& application() const { return *_application; }
    // The runtime the host runs the game in: its own, or the current one for a stand-in.
    Runtime& runtime() const { return _runtime; }

    // The frame is now of this size: the view and the application are told. The host remakes what
    // it draws the frame into first.
    void changeFrameSize(const Size& frameSize);

    Size _frameSize{};
    std::string _startError;
    bool _started = false;
    bool _gameEnded = false;
    uint64_t _frames = 0;
    uint64_t _frameLimit = 0;

private:
    // False when the input is refused.
    bool deliver(const InputEvent& event);
    bool deliverFinger(const InputEvent& event);

    Application* _application = nullptr;
    Platform _platform;
    std::unique_ptr<Runtime> _ownRuntime;
    Runtime& _runtime;
    InputQueue _input;
    bool _inBackground = false;
    bool _scripted = false;
    // The finger that went down first, while it is down; -1 when none.
    int _finger = -1;
};

} // namespace engine
