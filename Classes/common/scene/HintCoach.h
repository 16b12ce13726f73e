#pragma once

#include "Classes/common/scene/TargetGlow.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <optional>

namespace engine {
class Node;
}

class BaseStepLayer;
class TargetDragComponent;

// Keeps a waiting screen's hint alive. The screen names what it waits for (a Hint); the hint plays at
// once, and whenever nothing has moved on for kIdleSeconds it plays again if it has stopped. After a
// second idle period it grows: the thing to move wiggles, where it goes glows and a soft cue sounds, and
// it grows again every kGrowSeconds after that. A touch that begins anywhere on the screen stops the
// hint and holds the count; the count starts again when the finger lifts, on progress and on a miss.
// While a dialog stands over the screen, the screen's hint waits (the dialog coaches the child).
class HintCoach {
public:
    static constexpr float kIdleSeconds = 5.0f;
    static constexpr float kGrowSeconds = 2.0f * kIdleSeconds;
    static constexpr const char* kCueSound = "sound/general/hint_cue.mp3";
    static constexpr int kWiggleTag = 0x776967;

    struct Hint {
        // Plays the hint: the hand's glide, bob or press, or the turning arrow.
        std::function<void()> show;
        // Whether the hint still plays; empty: whether the prompt hand has actions running.
        std::function<bool()> showing;
        // What wiggles when the hint grows; empty or null: nothing.
        std::function<engine::Node*()> object;
        // Where it goes or what to press, in world points; it glows when the hint grows. Empty: nothing glows.
        std::function<engine::Rect()> target;
    };

    // Where the coach plays: the node whose touches it watches (a screen, or the coach node of a
    // dialog), its prompt hand (read when needed: a screen finds its hand after making its coach) and
    // how a running prompt is stopped.
    struct Stage {
        engine::Node& node;
        engine::Node* const& hand;
        std::function<void()> stopPrompt;
    };

    explicit HintCoach(BaseStepLayer& screen);
    explicit HintCoach(Stage stage);
    ~HintCoach();
    HintCoach(const HintCoach&) = delete;
    HintCoach& operator=(const HintCoach&) = delete;

    // Watches the screen's touches and time from now on; the watcher lives and pauses with the screen.
    void install();

    // The screen now waits for this: it plays now (or, without `showNow`, first when the count runs out,
    // for a wait whose own invitation is already on screen, like a pulsing button) and the count starts from 0.
    void waitFor(Hint hint, bool showNow = true);
    // A chain of the screen plays: no hint, no count, until the next waitFor.
    void waitForNothing();
    // Something moved on, or a drop missed: the count starts from 0 and a grown hint is plain again.
    void restartCount();
    // The hint plays at once (a tap where a press must be held is answered with the hold hint).
    void showNow();

    // While `drag` carries its thing within kNearDistance of its drop area, the area glows.
    void glowWhenNear(TargetDragComponent* drag);
    static constexpr float kNearDistance = 150.0f;

    bool isWaiting() const { return hint.has_value(); }
    bool isGrown() const { return grown; }
    bool isFingerDown() const { return touchesDown > 0; }
    float idleSeconds() const { return idle; }
    // The light of the grown hint (its sprite is null until it first shows).
    const TargetGlow& glowOfGrownHint() const { return glow; }
    const TargetGlow& glowOfNearTarget() const { return nearGlow; }

private:
    void play();
    void tick(float elapsed);
    void touchBegan();
    void touchEnded();
    bool hintShowing() const;
    void grow();
    void plain();
    void wiggle(engine::Node* object);
    void stopWiggle();
    void showGlow(TargetGlow& light, const engine::Rect& area);
    bool dialogAbove() const;

    Stage stage;
    std::optional<Hint> hint;
    engine::RefPtr<engine::Node> watcher;
    TargetGlow glow;
    TargetGlow nearGlow;
    float idle = 0.0f;
    float nextGrowAt = kGrowSeconds;
    bool replayed = false;
    bool grown = false;
    int touchesDown = 0;
    // The prompt hand's scale before any hint pressed with it.
    std::optional<float> fingerScale;
    engine::RefPtr<engine::Node> wiggling;
    float wiggleRotation = 0.0f;
};
