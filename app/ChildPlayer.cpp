/*
 * Plays the game through its host by following hints, and reports how that went. run() steps
 * frames until the HintWatcher gives a hint, and act() turns it into one gesture. Game time passes
 * in frame() alone, which steps the host, notices screen changes, feeds the watchers, keeps the
 * waiting clocks and decides when the run is over. Gestures call it between touches and return as
 * soon as it gives false.
 */
#include "app/ChildPlayer.h"

#include "app/SceneQuery.h"
#include "engine/event/EventTouch.h"
#include "engine/platform/common/Host.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>

using engine::Vec2;

namespace {

constexpr int kFingerId = 0;
// The road ends where it began: step 1 again, after the eating screen.
constexpr const char* kFirstStep = "MakeStep1Layer";
constexpr const char* kEating = "EatLayer";

std::string seconds(double value)
{
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << value << " s";
    return text.str();
}

} // namespace

double ChildReport::seconds() const
{
    // Simulated time, not the clock on the wall: at 1/60 s a frame, 1800 frames are 30 s however
    // fast they ran.
    return double(frames) * engine::Host::kFrameStep;
}

const ChildScreenTime* ChildReport::longestWait() const
{
    // Null when no screen was met; on a tie the earlier screen stays.
    const ChildScreenTime* longest = nullptr;
    for (const ChildScreenTime& screen : screens)
        if (!longest || screen.longestWait > longest->longestWait)
            longest = &screen;
    return longest;
}

ChildPlayer::ChildPlayer(engine::Host& host, uint32_t seed, std::ostream& out) : _host(host), _out(out), _random(seed)
{
}

ChildReport ChildPlayer::run()
{
    while (frame()) {
        if (SceneQuery::isTransitionRunning())
            continue;
        std::optional<Hint> hint = _watcher.takeHint();
        if (!hint)
            continue;
        // A moment to take in what was shown.
        if (!frames(uniform(0.2, 0.5)))
            break;
        act(*hint);
        _watcher.forget();
    }
    if (_touching)
        lift();
    return _report;
}

double ChildPlayer::uniform(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(_random);
}

Vec2 ChildPlayer::aim(const Vec2& point)
{
    // The square root spreads the points evenly over the disc: a draw of 0.25 gives radius 15, and
    // a quarter of the disc lies within 15. A plain draw would crowd them at the centre.
    const double radius = kAimNoise * std::sqrt(uniform(0.0, 1.0));
    const double angle = uniform(0.0, 2.0 * std::numbers::pi);
    return point + Vec2{float(radius * std::cos(angle)), float(radius * std::sin(angle))};
}

void ChildPlayer::act(const Hint& hint)
{
    _out << "child: at " << seconds(now()) << ": " << describe(hint) << "\n";
    ++_report.gestures;
    _gestureScreen = _screen;
    switch (hint.kind) {
    case Hint::Kind::Drag:
        drag(hint.from, hint.to);
        break;
    case Hint::Kind::Tap:
    case Hint::Kind::Button:
        tap(hint.at);
        break;
    case Hint::Kind::Hold:
        hold(hint.at);
        break;
    case Hint::Kind::Turn:
        turn(hint);
        break;
    }
    // The gestures leave the finger down, whether they finished or were cut short, so it is lifted
    // here for all of them.
    if (_touching)
        lift();
    // Cleared before the pause: while it is set, frame() gives false on a changed screen, which
    // would also end the loop in run().
    _gestureScreen.clear();
    // The child watches what its gesture did before looking for the next hint.
    frames(uniform(0.3, 0.8));
}

void ChildPlayer::tap(const Vec2& point)
{
    touch(engine::TouchPhase::Began, aim(point));
    frames(uniform(0.05, 0.15));
}

// Picks the object up, pulls it along the hand's path and lets go at the path's end.
void ChildPlayer::drag(const Vec2& from, const Vec2& to)
{
    const Vec2 start = aim(from);
    const Vec2 end = aim(to);
    touch(engine::TouchPhase::Began, start);
    if (!frames(uniform(0.1, 0.2)))
        return;
    // At 1/60 s a frame this makes 36 to 66 moves. The last one has the fraction 1, so the finger
    // arrives exactly at `end`.
    const int moves = std::max(1, int(std::lround(uniform(0.6, 1.1) / engine::Host::kFrameStep)));
    for (int move = 1; move <= moves; ++move) {
        if (!frame())
            return;
        touch(engine::TouchPhase::Moved, start + (end - start) * (float(move) / float(moves)));
    }
    frames(uniform(0.1, 0.2));
}

// Presses and keeps the finger down as long as a child's patience lasts.
void ChildPlayer::hold(const Vec2& point)
{
    touch(engine::TouchPhase::Began, aim(point));
    frames(uniform(5.0, 8.0));
}

// Finger on the arrow's ring, round its centre the way it turns, for a few seconds.
void ChildPlayer::turn(const Hint& hint)
{
    const Vec2 centre = aim(hint.at);
    const float radius = std::max(hint.radius, 20.0f);
    // Angles grow anticlockwise, so a clockwise turn counts down. At 1/60 s a frame the finger
    // advances 4 to 6 degrees each time.
    const double direction = hint.clockwise ? -1.0 : 1.0;
    const double degreesPerFrame = uniform(240.0, 360.0) * engine::Host::kFrameStep;
    double angle = uniform(0.0, 360.0);
    auto pointAt = [&](double degrees) {
        const double radians = degrees * std::numbers::pi / 180.0;
        return centre + Vec2{float(std::cos(radians) * radius), float(std::sin(radians) * radius)};
    };
    touch(engine::TouchPhase::Began, pointAt(angle));
    const int moves = int(std::lround(uniform(4.0, 8.0) / engine::Host::kFrameStep));
    for (int move = 0; move < moves; ++move) {
        if (!frame())
            return;
        angle += direction * degreesPerFrame;
        touch(engine::TouchPhase::Moved, pointAt(angle));
    }
}

void ChildPlayer::touch(engine::TouchPhase phase, const Vec2& point)
{
    _touching = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
    _touchPoint = point;
    _host.sendInput(engine::InputEvent::driverFinger(engine::fingerPhaseOf(phase), kFingerId, point));
}

void ChildPlayer::lift()
{
    touch(engine::TouchPhase::Ended, _touchPoint);
}

double ChildPlayer::now() const
{
    return _report.seconds();
}

bool ChildPlayer::frames(double seconds)
{
    // At least one frame passes, however short the time: 0.05 s at 1/60 s a frame is 3 frames.
    const int count = std::max(1, int(std::lround(seconds / engine::Host::kFrameStep)));
    for (int n = 0; n < count; ++n)
        if (!frame())
            return false;
    return true;
}

bool ChildPlayer::frame()
{
    if (_over)
        return false;
    if (!_host.canStep()) {
        closeWait(now());
        stop("stuck on " + _screen + ": the time is up after " + seconds(now()));
        return false;
    }
    _host.step();
    ++_report.frames;
    if (_host.hasGameEnded()) {
        stop("the game ended itself on " + _screen);
        return false;
    }
    const std::string screen = SceneQuery::screenLayerClassName(SceneQuery::visibleScene());
    // An empty name keeps the last screen, so a moment without a screen layer is not taken for a
    // change.
    if (!screen.empty() && screen != _screen) {
        enterScreen(screen);
        if (_over)
            return false;
    }
    _watcher.observe(SceneQuery::visibleScene(), now());
    const bool moving = _motion.observe(SceneQuery::visibleScene());
    // The order matters. A finger down holds both clocks at now; a hint in view closes the wait at
    // the moment it appeared, but never before the wait began. Movement comes last and restarts
    // only the still clock, so an animated screen without hints still runs into the give-up limit.
    if (_touching) {
        _waitStart = now();
        _stillStart = now();
    } else if (_watcher.isHintShowing())
        closeWait(std::max(_waitStart, _watcher.hintShownSince()));
    else if (now() - _waitStart > kGiveUpSeconds) {
        closeWait(now());
        stop("stuck on " + _screen + ": no hint for " + seconds(kGiveUpSeconds));
        return false;
    } else if (moving)
        closeStill();
    // Counts even while hints show and gestures go on, which catches a screen where following the
    // hints leads nowhere.
    if (now() - _screenStart > kScreenLimitSeconds) {
        stop("stuck on " + _screen + ": still there after " + seconds(kScreenLimitSeconds));
        return false;
    }
    return _gestureScreen.empty() || _gestureScreen == _screen;
}

void ChildPlayer::enterScreen(const std::string& screen)
{
    if (!_report.screens.empty())
        _report.screens.back().seconds = now() - _screenStart;
    _out << "child: " << screen << " at " << seconds(now()) << "\n";
    // The game moved on by itself or after a gesture: the time since the last hint was no wait.
    _screen = screen;
    _screenStart = now();
    _waitStart = now();
    _stillStart = now();
    _report.screens.push_back({screen, 0.0, 0.0});
    _sawEating = _sawEating || screen == kEating;
    // Step 1 before the eating screen is just another screen; only after it does the run count as
    // completed.
    if (_sawEating && screen == kFirstStep) {
        _report.completed = true;
        _over = true;
    }
}

void ChildPlayer::closeWait(double end)
{
    if (!_report.screens.empty()) {
        ChildScreenTime& screen = _report.screens.back();
        // With _waitStart 10, _stillStart 12 and `end` 15, this offers 5 s without a hint and 3 s
        // of stillness. If something moved after `end`, the second difference is negative and the
        // maximum keeps the old value.
        screen.longestHintless = std::max(screen.longestHintless, end - _waitStart);
        screen.longestWait = std::max(screen.longestWait, end - _stillStart);
    }
    _waitStart = now();
    _stillStart = now();
}

void ChildPlayer::closeStill()
{
    if (!_report.screens.empty()) {
        double& longest = _report.screens.back().longestWait;
        longest = std::max(longest, now() - _stillStart);
    }
    _stillStart = now();
}

void ChildPlayer::stop(const std::string& problem)
{
    if (!_report.screens.empty())
        _report.screens.back().seconds = now() - _screenStart;
    _report.problem = problem;
    _over = true;
}
