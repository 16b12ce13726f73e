#pragma once

#include "engine/base/RefPtr.h"
#include "engine/layout/TimelineTrack.h"
#include "engine/timing/Action.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// The animations of a layout file: key-frame tracks over numbered frames, shown at a number of
// frames per second, and named animations, each a range of frames. It runs as an action of the
// layout's root (root->runAction(timeline)) and never ends by itself; it finds the nodes of its
// tracks below that root when it starts.
//
// Frames advance with time (frame = start + floor(seconds * fps)); the nodes are set to the values
// of the current frame. When an animation reaches its end frame the last-frame callback is called
// (once per run, or once per round when looping); it stays set until replaced or cleared, so an
// animation played without a new callback reports to the earlier one.
class Timeline : public Action {
public:
    struct Animation {
        std::string name;
        int start = 0;
        int end = 0;
    };

    // fps above 0.
    [[nodiscard]] static Timeline* create(float fps);
    bool init(float fps);

    // `origin` names the file in messages.
    void setOrigin(const std::string& origin) { _origin = origin; }
    void addAnimation(const Animation& animation);
    void addTrack(TimelineTrack track);
    // The end of the whole timeline: the last key frame or animation end, or more when set.
    void setLastFrame(int frame);
    int getLastFrame() const { return _lastFrame; }
    float getFps() const { return _fps; }
    const std::vector<TimelineTrack>& getTracks() const { return _tracks; }
    // The tracks whose node cannot be found below `root`.
    std::vector<const TimelineTrack*> tracksWithoutTarget(Node* root) const;

    // Plays the named animation from its start frame; an unknown name is logged, stops the
    // timeline and never calls the last-frame callback.
    void play(const std::string& name, bool loop);
    bool hasAnimation(const std::string& name) const;
    const Animation* getAnimation(const std::string& name) const;
    // Frames are clamped to 0 ... the last frame. resume() goes on from the frame.
    void gotoFrameAndPause(int frame);
    // Plays from the frame to the last frame of the timeline; a loop starts again at that frame.
    void gotoFrameAndPlay(int frame, bool loop);
    void pause();
    void resume();
    bool isPlaying() const { return _playing; }
    int getCurrentFrame() const { return _currentFrame; }

    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    void startRange(int start, int end, int from, bool loop);
    void showFrame(int frame);
    void reachedEnd();

    std::string _origin;
    float _fps = 60.0f;
    int _lastFrame = 0;
    std::vector<Animation> _animations;
    std::vector<TimelineTrack> _tracks;
    // The node of each track while running (null when not found), held so that a node taken out
    // of the tree by the game stays valid to set.
    std::vector<RefPtr<Node>> _targets;

    int _rangeStart = 0;
    int _rangeEnd = 0;
    bool _loop = false;
    bool _playing = false;
    // Frames since the range start, fractional.
    double _position = 0.0;
    int _currentFrame = 0;
    // A frame chosen before the timeline started is shown when it starts.
    bool _frameToShow = false;
    std::function<void()> _lastFrameCallback;
};

} // namespace engine
