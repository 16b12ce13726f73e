#include "Host.h"

#include "Director.h"

#include <cmath>

namespace engine {

void Host::setTimeLimit(double seconds)
{
    _frameLimit = seconds > 0.0 ? uint64_t(std::llround(seconds / kFrameStep)) : 0;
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

bool Host::advanceFrame()
{
    Director* director = Director::getInstance();
    if (director->isAnimating())
        director->mainLoop(kFrameStep);
    ++_frames;
    if (!director->isEndRequested())
        return true;
    // The next main-loop pass exits and releases every scene.
    director->mainLoop(kFrameStep);
    _gameEnded = true;
    return false;
}

} // namespace engine
