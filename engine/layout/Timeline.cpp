/*
 * Plays a range of numbered frames over time and sets nodes from key-frame tracks. play and the
 * goto methods choose a range and show a frame of it; step turns elapsed time into a frame number
 * and, at the end of the range, loops or stops and calls the callback. startWithTarget finds the
 * node of each track, and a frame chosen before that waits in _frameToShow until the nodes are
 * known.
 */
#include "engine/layout/Timeline.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Step times are sums of float intervals: 60 steps of 1/60 s must make 60 frames.
constexpr double kFrameEpsilon = 1e-4;

} // namespace

Timeline* Timeline::create(float fps)
{
    return createAutoreleased<Timeline>(fps);
}

bool Timeline::init(float fps)
{
    // Written as a negated test so that NaN is refused along with zero and negative rates.
    if (!(fps > 0.0f))
        return false;
    _fps = fps;
    return true;
}

void Timeline::addAnimation(const Animation& animation)
{
    _animations.push_back(animation);
    _lastFrame = std::max(_lastFrame, animation.end);
}

// Tracks have to be added before the action starts: showFrame uses a track's index to look up its
// node in _targets, which is filled at the start. Adding one may also move the others, which ends
// the pointers given out by tracksWithoutTarget.
void Timeline::addTrack(TimelineTrack track)
{
    _lastFrame = std::max(_lastFrame, track.lastFrame());
    _tracks.push_back(std::move(track));
}

void Timeline::setLastFrame(int frame)
{
    _lastFrame = std::max(_lastFrame, frame);
}

std::vector<const TimelineTrack*> Timeline::tracksWithoutTarget(Node* root) const
{
    std::vector<const TimelineTrack*> missing;
    for (const TimelineTrack& track : _tracks)
        if (!track.findTarget(root))
            missing.push_back(&track);
    return missing;
}

const Timeline::Animation* Timeline::getAnimation(const std::string& name) const
{
    // When two animations share a name, the one added first is found.
    for (const Animation& animation : _animations)
        if (animation.name == name)
            return &animation;
    return nullptr;
}

bool Timeline::hasAnimation(const std::string& name) const
{
    return getAnimation(name) != nullptr;
}

void Timeline::play(const std::string& name, bool loop)
{
    const Animation* animation = getAnimation(name);
    if (!animation) {
        log("timeline %s: no animation named '%s'", _origin.c_str(), name.c_str());
        _playing = false;
        return;
    }
    startRange(animation->start, animation->end, animation->start, loop);
}

void Timeline::gotoFrameAndPlay(int frame, bool loop)
{
    frame = std::clamp(frame, 0, _lastFrame);
    startRange(frame, _lastFrame, frame, loop);
}

void Timeline::gotoFrameAndPause(int frame)
{
    frame = std::clamp(frame, 0, _lastFrame);
    _playing = false;
    // resume() goes on from this frame: to the end of the current range when the frame lies in it,
    // else to the timeline's end.
    if (frame < _rangeStart || frame > _rangeEnd) {
        _rangeStart = frame;
        _rangeEnd = _lastFrame;
        _loop = false;
    }
    _position = frame - _rangeStart;
    showFrame(frame);
}

void Timeline::pause()
{
    _playing = false;
}

void Timeline::resume()
{
    // A range that does not loop and stands on its last frame has nothing left to play, so it
    // stays paused.
    if (_currentFrame < _rangeEnd || _loop)
        _playing = true;
}

void Timeline::startRange(int start, int end, int from, bool loop)
{
    _rangeStart = start;
    // An end before the start is raised to the start, which makes a range of one frame that
    // finishes on the next step.
    _rangeEnd = std::max(start, end);
    _loop = loop;
    _position = from - start;
    _playing = true;
    showFrame(from);
}

void Timeline::showFrame(int frame)
{
    _currentFrame = frame;
    if (!_target) {
        _frameToShow = true;
        return;
    }
    for (size_t i = 0; i < _tracks.size(); ++i)
        if (Node* node = _targets[i].get())
            _tracks[i].apply(*node, frame);
}

void Timeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _targets.clear();
    for (const TimelineTrack& track : _tracks) {
        Node* node = track.findTarget(target);
        if (!node)
            log("timeline %s: %s: no node found by %s", _origin.c_str(), track.place().c_str(),
                track.describeTarget().c_str());
        // A null is stored for a track without a node, to keep _targets in line with _tracks;
        // showFrame passes over it.
        _targets.emplace_back(node);
    }
    if (std::exchange(_frameToShow, false))
        showFrame(_currentFrame);
}

void Timeline::stop()
{
    // Lets go of the held nodes. The range and position remain, but after another start nothing
    // moves until play, resume or gotoFrameAndPlay is called.
    _targets.clear();
    _playing = false;
    Action::stop();
}

void Timeline::step(float dt)
{
    if (!_playing || !_target)
        return;
    _position += double(dt) * _fps;
    // At 30 fps, half a second into a range that starts at 10, the position is 15 and the frame
    // 25. A long step skips the frames between and shows only the newest.
    const int frame = _rangeStart + int(std::floor(_position + kFrameEpsilon));
    if (frame < _rangeEnd) {
        if (frame != _currentFrame)
            showFrame(frame);
        return;
    }
    // The end frame is shown even when the step went past it, so the nodes rest on their final
    // values.
    showFrame(_rangeEnd);
    if (const double length = _rangeEnd - _rangeStart; _loop && length > 0) {
        // Subtracted, not wrapped: the position may lie just short of the end.
        _position -= length;
        // Reached when a step covers more than a whole extra round: with a length of 30, position
        // 95 becomes 65 and then 5. The callback is still called once for that step.
        if (_position >= length)
            _position = std::fmod(_position, length);
    } else {
        _playing = false;
    }
    // Comes last, when the state is settled, so that a callback may start another animation
    // without this step overwriting its range or position.
    reachedEnd();
}

void Timeline::reachedEnd()
{
    if (!_lastFrameCallback)
        return;
    // The callback may replace or clear itself, or drop the layout holding this timeline.
    RefPtr<Timeline> keepAlive(this);
    std::function<void()> callback = _lastFrameCallback;
    callback();
}

} // namespace engine
