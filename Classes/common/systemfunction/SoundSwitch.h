#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"

// The desktop's sound switch: the M key (the host's KeyCode::SoundSwitch) or a tap on the small
// indicator "sound_switch" in the bottom-left corner of every screen switches effects and music off
// and on together; the parents' corner switches each alone. The state is the sound player's two
// volumes, kept in its settings keys ("game_sound", "game_music": 0 when off, removed for the
// defaults when on) and applied at start-up. The indicator shows "on" while either plays. The
// screens' own sound calls are untouched: they play at volume 0 while the sound is off.
class SoundSwitch : public engine::Ref {
public:
    static constexpr const char* kIndicatorName = "sound_switch";
    // Sent (a custom event) after every switch, for a screen that shows the state.
    static constexpr const char* kChangedEvent = "SoundSwitch: changed";

    static SoundSwitch* getInstance();
    // The bottom-left corner of the visible area the indicator takes, its margins included, in world
    // points. It is the switch's own at every frame size: no screen puts a button, a list or a drop
    // area there.
    static engine::Rect cornerBox();

    // Applies the stored volumes, listens for the key, and keeps the indicator on the running scene.
    // Once per launch (again after the director was reset).
    void install();
    void toggle();
    bool isOn() const;
    bool areEffectsOn() const;
    bool isMusicOn() const;
    void setEffectsOn(bool on);
    void setMusicOn(bool on);
    // Shows the sound player's volumes on the indicator (after they were changed elsewhere).
    void refresh();

private:
    SoundSwitch() = default;
    // Stores one volume's state (0 when off, the default when on) without touching the other.
    static void store(const char* key, bool on);
    void applyVolumes();
    void announce();
    void followRunningScene();

    engine::RefPtr<engine::ui::Button> _indicator;
};
