#pragma once

#include <functional>

// Nothing leaves the game without a grown-up: the more-games and privacy pages and the e-mail share
// first ask the grown-up question (GrownUpGateDialog) over the running screen. The setting
// "grown_up_gate" set to false switches the question off (a kiosk with a grown-up by it).
class GrownUpGate {
public:
    static constexpr const char* kEnabledKey = "grown_up_gate";

    // Runs `leave` once the question is answered right (at once when the gate is off). A wrong answer
    // or a close returns to the game and `leave` never runs; so does a request while the question is
    // already open, or with no screen to ask on.
    static void ask(const std::function<void()>& leave);

    // The gate's own switch (on unless the settings say otherwise), kept in the settings.
    static bool isEnabled();
    static void setEnabled(bool enabled);
};
