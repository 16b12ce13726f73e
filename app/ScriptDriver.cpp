/*
 * Plays a parsed script against the host: run hands each command to execute, which sends touches
 * and keys, lets frames pass or checks what the game shows, logs, plays and stores. Game time
 * passes only through advanceFrame, which sets _stopped once the host can step no more; helpers
 * then return false and run ends the script. A failed command is counted and printed, and the
 * script goes on. One finger is tracked in _touching and _touchPoint across commands, so down,
 * move and up can stand on separate lines. The log cursor and the sound mark also last from
 * command to command, so each expectation looks past what earlier ones consumed.
 */
#include "app/ScriptDriver.h"

#include "Classes/FoodData.h"
#include "app/SceneQuery.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionScene.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/common/Host.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextSource.h"

#include <fnmatch.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <sstream>

using engine::Vec2;

namespace {

constexpr int kFingerId = 0;
constexpr double kTransitionWaitSeconds = 5.0;
// At 6 degrees a move, 15 moves make a quarter turn and 60 a full one.
constexpr float kTurnDegreesPerMove = 6.0f;
// How far from the pivot a turn goes round when the node gives no size to measure.
constexpr float kFallbackTurnRadius = 50.0f;

int framesFor(double seconds)
{
    // Rounded, not cut off, so that a quotient just below a whole number does not lose a frame.
    // With a step of 1/60 s, 0.5 s gives 30 frames, and anything under half a step gives none.
    return int(std::llround(seconds / engine::Host::kFrameStep));
}

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string formatSeconds(double seconds)
{
    // A stream writes 2.0 as "2", where std::to_string would write "2.000000".
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

// Why a node is not on screen, for reports.
std::string hiddenReason(const engine::Node* node)
{
    // The node must be off screen already, as both callers make sure; otherwise hidden would be
    // null and the code below would dereference it.
    const engine::Node* hidden = SceneQuery::firstHidden(node);
    if (hidden == node)
        return "it is hidden";
    return "its ancestor " + inQuotes(hidden->getName().empty() ? SceneQuery::className(hidden) : hidden->getName()) +
           " is hidden";
}

std::string missingNode(const std::string& name)
{
    return "no node named " + inQuotes(name) + " in the running scene";
}

} // namespace

ScriptDriver::ScriptDriver(engine::Host& host, const std::string& shotsDirectory, const std::string& storageDirectory,
                           std::ostream& out)
    : _host(host), _shotsDirectory(shotsDirectory), _storageDirectory(storageDirectory), _out(out)
{
    // Lines are collected from construction on, so anything logged before the first command can
    // still be matched by expect log. The observer captures this, so it must be removed before the
    // driver goes away, which the destructor does.
    _logObserver = engine::Log::addObserver([this](const std::string& line) { _logLines.push_back(line); });
    _soundMark = engine::AudioEngine::getInstance()->mark();
}

ScriptDriver::~ScriptDriver()
{
    engine::Log::removeObserver(_logObserver);
}

ScriptReport ScriptDriver::run(const std::vector<ScriptCommand>& commands)
{
    for (const ScriptCommand& command : commands) {
        // Tested before each command because the last frame of the previous one may have ended the
        // game or used up the time without any later step being refused.
        if (!_host.canStep())
            _stopped = true;
        if (_stopped) {
            _out << (_host.hasGameEnded() ? "the game ended" : "the time limit was reached") << " before line "
                 << command.line << "; the rest of the script was not run\n";
            break;
        }
        execute(command);
    }
    _report.gameEnded = _host.hasGameEnded();
    // The end of the game takes precedence, so gameEnded and timeUp are never both set.
    _report.timeUp = !_report.gameEnded && !_host.canStep();
    _out << _report.passed << " passed, " << _report.failed << " failed\n";
    return _report;
}

void ScriptDriver::pass()
{
    ++_report.passed;
}

void ScriptDriver::fail(const ScriptCommand& command, const std::string& found)
{
    // Counts and prints without stopping the run. The helpers that return false after calling this
    // rely on their callers to give up the command without reporting it again.
    ++_report.failed;
    _out << "FAIL line " << command.line << ": " << command.source << " -- " << found << "\n";
}

bool ScriptDriver::advanceFrame()
{
    if (!_host.canStep()) {
        _stopped = true;
        return false;
    }
    _host.step();
    return true;
}

bool ScriptDriver::advance(double seconds)
{
    // Zero frames count as success, so a wait of 0 s returns true without stepping.
    for (int frame = framesFor(seconds); frame > 0; --frame)
        if (!advanceFrame())
            return false;
    return true;
}

bool ScriptDriver::resolve(const ScriptCommand& command, const ScriptPoint& point, Vec2& world)
{
    // Without a node name the offset is itself the world point. With one, it is added after the
    // centre has been converted, so the node's scale and rotation do not affect it.
    if (point.node.empty()) {
        world = point.offset;
        return true;
    }
    engine::Node* node = SceneQuery::findNode(SceneQuery::visibleScene(), point.node);
    if (!node) {
        fail(command, missingNode(point.node));
        return false;
    }
    world = SceneQuery::worldCentre(node) + point.offset;
    return true;
}

void ScriptDriver::execute(const ScriptCommand& command)
{
    using Kind = ScriptCommandKind;
    Vec2 first;
    Vec2 second;
    switch (command.kind) {
    case Kind::Wait:
        advance(command.seconds);
        break;
    case Kind::WaitFor:
        waitFor(command);
        break;
    case Kind::Tap:
        // Each link of the chain returns false after reporting its failure or after the host has
        // stopped, so nothing more is reported here. The frame between down and up lets the game
        // run once with the finger down.
        if (resolve(command, command.points[0], first) && touchDown(command, first) && advanceFrame())
            touchUp();
        break;
    case Kind::Down:
        if (resolve(command, command.points[0], first))
            touchDown(command, first);
        break;
    case Kind::Move:
        // A move continues the touch left by an earlier down, so without one there is no starting
        // point.
        if (!_touching)
            fail(command, "no touch is down");
        else if (resolve(command, command.points[0], first))
            touchMoveTo(first, command.seconds);
        break;
    case Kind::Up:
        if (_touching)
            touchUp();
        else
            fail(command, "no touch is down");
        break;
    case Kind::Drag:
        // Both ends are resolved before the finger goes down, so a missing target leaves no touch
        // behind. The target is a fixed point and is not followed if its node moves. The extra
        // frame lets the game run with the finger at the target before it lifts.
        if (resolve(command, command.points[0], first) && resolve(command, command.points[1], second) &&
            touchDown(command, first) && touchMoveTo(second, command.seconds) && advanceFrame())
            touchUp();
        break;
    case Kind::Hold:
        // The finger stays down for the given time in whole frames; a hold of 0 s sends down and
        // up with no frame between.
        if (resolve(command, command.points[0], first) && touchDown(command, first) && advance(command.seconds))
            touchUp();
        break;
    case Kind::Turn:
        turn(command);
        break;
    case Kind::KeyBack:
        pressBack();
        break;
    case Kind::Shot:
        shot(command);
        break;
    case Kind::ExpectScene:
        expectScene(command);
        break;
    case Kind::ExpectTransition:
        expectTransition(command);
        break;
    case Kind::ExpectVisible:
    case Kind::ExpectHidden:
        expectShown(command, command.kind == Kind::ExpectVisible);
        break;
    case Kind::ExpectText:
        expectText(command);
        break;
    case Kind::ExpectLog:
        expectLog(command);
        break;
    case Kind::ExpectSound:
        expectSound(command);
        break;
    case Kind::ExpectFile:
        expectFile(command);
        break;
    case Kind::ExpectChoice:
        expectChoice(command);
        break;
    case Kind::Echo:
        _out << command.text << "\n";
        break;
    }
}

// --- touches and keys -----------------------------------------------------------------------

bool ScriptDriver::touchDown(const ScriptCommand& command, const Vec2& point)
{
    // All touches share one finger id, so a second down is refused and the first touch stays as it
    // was.
    if (_touching) {
        fail(command, "a touch is already down (lift it with up first)");
        return false;
    }
    _touching = true;
    _touchPoint = point;
    _host.sendInput(engine::InputEvent::driverFinger(engine::FingerPhase::Down, kFingerId, point));
    return true;
}

// One move per frame along the straight line, the last one on the target.
bool ScriptDriver::touchMoveTo(const Vec2& target, double seconds)
{
    // Copied because _touchPoint is overwritten by each move, while the line has to be measured
    // from where it began.
    const Vec2 start = _touchPoint;
    // At least one move is sent even for 0 s, so the target is always reached unless the host
    // stops. At 1/60 s a frame, 0.1 s makes 6 moves: a drag from x = 0 to x = 60 sends 10, 20 and
    // so on up to 60.
    const int moves = std::max(1, framesFor(seconds));
    for (int move = 1; move <= moves; ++move) {
        // Stepping ahead of each move gives the preceding down or move a frame of its own. The
        // last move gets none here, which is why drag steps once more.
        if (!advanceFrame())
            return false;
        float share = float(move) / float(moves);
        _touchPoint = start + (target - start) * share;
        _host.sendInput(engine::InputEvent::driverFinger(engine::FingerPhase::Move, kFingerId, _touchPoint));
    }
    return true;
}

void ScriptDriver::touchUp()
{
    _touching = false;
    // The finger lifts where the last down or move left it.
    _host.sendInput(engine::InputEvent::driverFinger(engine::FingerPhase::Up, kFingerId, _touchPoint));
}

// Goes down above the pivot, inside the node, then round the pivot: clockwise for positive counts.
void ScriptDriver::turn(const ScriptCommand& command)
{
    engine::Node* node = SceneQuery::findNode(SceneQuery::visibleScene(), command.name);
    if (!node) {
        fail(command, missingNode(command.name));
        return;
    }
    // Taken once, so the circle stays in place even if the node moves while it is being turned.
    const Vec2 pivot = SceneQuery::worldPivot(node);
    const Vec2 corner = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    const Vec2 origin = node->convertToWorldSpace({0, 0});
    // The smaller world extent times 0.35 keeps the circle well within the node: an unscaled,
    // unrotated node of 200 by 100 points gives a radius of 35. A size near zero gives less than 1
    // and falls back to 50.
    float radius = std::min(std::fabs(corner.x - origin.x), std::fabs(corner.y - origin.y)) * 0.35f;
    if (radius < 1.0f)
        radius = kFallbackTurnRadius;

    auto pointAt = [&](float degreesClockwiseFromUp) {
        float radians = degreesClockwiseFromUp * std::numbers::pi_v<float> / 180.0f;
        // Sine goes to x and cosine to y, so 0 degrees is straight above the pivot and 90 degrees
        // is to its right. With a radius of 35, 90 degrees gives the pivot plus (35, 0).
        return pivot + Vec2{std::sin(radians), std::cos(radians)} * radius;
    };
    if (!touchDown(command, pointAt(0.0f)))
        return;
    const float direction = command.count >= 0 ? 1.0f : -1.0f;
    // The sign sets the direction and the size the number of moves: a count of -15 ends 90 degrees
    // anticlockwise, left of the pivot. A count of 0 just presses and lifts at the top point.
    for (int move = 1; move <= std::abs(command.count); ++move) {
        if (!advanceFrame())
            return;
        _touchPoint = pointAt(direction * kTurnDegreesPerMove * float(move));
        _host.sendInput(engine::InputEvent::driverFinger(engine::FingerPhase::Move, kFingerId, _touchPoint));
    }
    if (advanceFrame())
        touchUp();
}

void ScriptDriver::pressBack()
{
    _host.sendInput(engine::InputEvent::driverKey(engine::KeyCode::Back, true));
    // The key stays down for one frame; if the host can step no more, no release is sent.
    if (advanceFrame())
        _host.sendInput(engine::InputEvent::driverKey(engine::KeyCode::Back, false));
}

// --- expectations ---------------------------------------------------------------------------

void ScriptDriver::waitFor(const ScriptCommand& command)
{
    const int frames = framesFor(command.seconds);
    // The node is looked up anew for each frame, since scenes and nodes may change during the
    // wait. The first look comes before any step, so a node already on screen passes at once, and
    // a wait of 30 frames makes up to 31 looks.
    for (int frame = 0;; ++frame) {
        engine::Node* node = SceneQuery::findNode(SceneQuery::visibleScene(), command.name);
        if (SceneQuery::isOnScreen(node)) {
            pass();
            return;
        }
        if (frame == frames || !advanceFrame()) {
            // A wait cut short by the end of the run counts as neither passed nor failed.
            if (_stopped)
                return;
            fail(command, "not on screen after " + formatSeconds(command.seconds) + ": " +
                              (node ? hiddenReason(node) : missingNode(command.name)));
            return;
        }
    }
}

void ScriptDriver::expectScene(const ScriptCommand& command)
{
    // A running transition gets up to 5 s to finish, so a script can expect the next screen right
    // after the tap that leads to it.
    for (int frame = framesFor(kTransitionWaitSeconds); SceneQuery::isTransitionRunning() && frame > 0; --frame)
        if (!advanceFrame())
            return;
    if (SceneQuery::isTransitionRunning()) {
        fail(command, "a transition was still running after 5 s");
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::string found = SceneQuery::screenLayerClassName(scene);
    if (found == command.name)
        pass();
    else
        fail(command, !scene          ? "no scene is running"
                      : found.empty() ? "the running scene holds no layer"
                                      : "the screen layer is " + found);
}

void ScriptDriver::expectTransition(const ScriptCommand& command)
{
    auto* transition = dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
    // The transition is judged as it is now, without waiting. The name "none" passes only when no
    // transition is running.
    if (command.name == "none") {
        if (transition)
            fail(command, "a " + SceneQuery::className(transition) + " is running");
        else
            pass();
        return;
    }
    if (!transition) {
        fail(command, "no transition is running");
        return;
    }
    std::string found = SceneQuery::className(transition);
    // Lengths are written to a tenth or a hundredth of a second; floats carry them with a small error.
    bool lengthMatches = std::abs(transition->getDuration() - command.seconds) < 0.001;
    // Stays empty unless the transition is a fade, so a script that asks for a colour fails on
    // other kinds. The text must match exactly, as in "255,255,255" for white; with no text, any
    // colour will do.
    std::string colour;
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(transition))
        colour = std::to_string(fade->getFadeColor().r) + "," + std::to_string(fade->getFadeColor().g) + "," +
                 std::to_string(fade->getFadeColor().b);
    if (found == command.name && lengthMatches && (command.text.empty() || command.text == colour)) {
        pass();
        return;
    }
    std::ostringstream running;
    running << "a " << found << " of " << transition->getDuration() << " s";
    if (!colour.empty())
        running << " through " << colour;
    running << " is running";
    fail(command, running.str());
}

void ScriptDriver::expectShown(const ScriptCommand& command, bool shown)
{
    engine::Node* node = SceneQuery::findNode(SceneQuery::visibleScene(), command.name);
    // A missing node fails both forms, so expecting a node to be hidden also requires that it
    // exists. As findNode prefers a node on screen, that form passes only when no node of this
    // name is showing.
    if (!node)
        fail(command, missingNode(command.name));
    else if (SceneQuery::isOnScreen(node) == shown)
        pass();
    else
        fail(command, shown ? hiddenReason(node) : "it is on screen");
}

void ScriptDriver::expectText(const ScriptCommand& command)
{
    engine::Node* node = SceneQuery::findNode(SceneQuery::visibleScene(), command.name);
    // The cast gives null for a missing node as well, so the node is tested first below to report
    // the right reason.
    auto* source = dynamic_cast<engine::TextSource*>(node);
    if (!node)
        fail(command, missingNode(command.name));
    else if (!source)
        fail(command, inQuotes(command.name) + " is a " + SceneQuery::className(node) + ", which shows no text");
    else if (std::string shown = source->getTextString(); shown == command.text)
        pass();
    else
        fail(command, "it shows " + inQuotes(shown));
}

// A match consumes the log up to the matching line, so several lines of one moment can be
// expected one after the other.
void ScriptDriver::expectLog(const ScriptCommand& command)
{
    // Any logged line containing the text matches. If the second of three new lines matches, the
    // cursor moves to the third, and the first can no longer be matched.
    for (size_t index = _logCursor; index < _logLines.size(); ++index)
        if (_logLines[index].find(command.text) != std::string::npos) {
            _logCursor = index + 1;
            pass();
            return;
        }
    size_t looked = _logLines.size() - _logCursor;
    // A failure consumes everything logged so far too, so the next expect log sees only later
    // lines.
    _logCursor = _logLines.size();
    fail(command, "no such line among the " + std::to_string(looked) + " logged since the previous expect log");
}

// Consumes the record up to the matching call, as expect log does.
void ScriptDriver::expectSound(const ScriptCommand& command)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Remembers a request for this file that did not start, so the report can tell a sound that
    // failed to play from one never asked for.
    bool askedButNotStarted = false;
    std::string started;
    for (const engine::AudioCall& call : audio->getCalls()) {
        bool play = call.kind == engine::AudioCall::Kind::PlayMusic || call.kind == engine::AudioCall::Kind::PlayEffect;
        // _soundMark is the lowest sequence number still to be looked at: a match at 7 sets it to
        // 8. Calls that do not play music or an effect are passed over.
        if (call.sequence < _soundMark || !play)
            continue;
        if (call.file == command.name && call.started) {
            _soundMark = call.sequence + 1;
            pass();
            return;
        }
        askedButNotStarted = askedButNotStarted || call.file == command.name;
        if (call.started)
            started += (started.empty() ? "" : ", ") + call.file;
    }
    // As with the log, a failed search uses up everything recorded so far.
    _soundMark = audio->mark();
    if (askedButNotStarted)
        fail(command, "it was played but could not be found or decoded");
    else
        fail(command, started.empty() ? "no sound was started since the previous expect sound"
                                      : "the sounds started since the previous expect sound: " + started);
}

void ScriptDriver::expectFile(const ScriptCommand& command)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root(_storageDirectory);
    // A pattern with a slash is matched against the path below the storage folder, one without
    // against file names at any depth.
    const bool matchWholePath = command.name.find('/') != std::string::npos;
    // Errors go into the error code instead of being thrown, so a storage folder that does not
    // exist ends the loop and is reported as no match.
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        if (!entry->is_regular_file(error))
            continue;
        std::string candidate = matchWholePath ? entry->path().lexically_relative(root).generic_string()
                                               : entry->path().filename().string();
        if (fnmatch(command.name.c_str(), candidate.c_str(), FNM_PATHNAME) == 0) {
            pass();
            return;
        }
    }
    fail(command, "no file under " + inQuotes(_storageDirectory) + " matches");
}

void ScriptDriver::expectChoice(const ScriptCommand& command)
{
    // Any name other than the first three reads the extras index.
    const int recorded = command.name == "glitter"   ? FoodData::getGlitterIndex()
                         : command.name == "garland" ? FoodData::getGarlandIndex()
                         : command.name == "cup"     ? FoodData::getCupIndex()
                                                     : FoodData::getExtrasIndex();
    if (recorded == command.count)
        pass();
    else
        fail(command, "the " + command.name + " chosen is " + std::to_string(recorded));
}

void ScriptDriver::shot(const ScriptCommand& command)
{
    // The parser keeps the name inside the shots folder.
    std::filesystem::path path = std::filesystem::path(_shotsDirectory) / command.name;
    // The name may contain a subfolder, so the parent folder is created first. A shot that
    // succeeds adds nothing to the passed count; only a failure is counted.
    if (!engine::FileUtils::getInstance()->createDirectory(path.parent_path().string())) {
        fail(command, "cannot create the folder " + inQuotes(path.parent_path().string()));
        return;
    }
    std::string error;
    if (!_host.captureFrame(path.string(), error))
        fail(command, error);
}
