/*
 * Holds the frame loop and the state that hosts share: whether the game started, ended or is in
 * the background, and how many frames have run.
 */
#include "Host.h"

#include "Application.h"
#include "AudioEngine.h"
#include "Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At 60 steps a second, 2.5 seconds give 150 frames; 0.001 seconds round to 0 and are raised to 1.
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

// The music pauses before the application is told, and bringToForeground() resumes it after.
bool Host::sendToBackground(Application& application)
{
    if (!_started || _inBackground)
        return false;
    _inBackground = true;
    AudioEngine::getInstance()->pauseMusic();
    application.applicationDidEnterBackground();
    return true;
}

bool Host::bringToForeground(Application& application)
{
    if (!_started || !_inBackground)
        return false;
    _inBackground = false;
    application.applicationWillEnterForeground();
    AudioEngine::getInstance()->resumeMusic();
    return true;
}

bool Host::advanceFrame()
{
    Director* director = Director::getInstance();
    if (director->isAnimating())
        director->mainLoop(kFrameStep);
    // Counted even while the director is not animating, so a time limit still ends run() in the
    // background.
    ++_frames;
    if (!director->isEndRequested())
        return true;
    // The next main-loop pass exits and releases every scene.
    director->mainLoop(kFrameStep);
    _gameEnded = true;
    return false;
}

} // namespace engine
