#pragma once

#include "engine/event/Event.h"

namespace engine {

// Key codes as the hosts report them. The device back key (Escape or Backspace on a desktop) is 6;
// the desktop's sound switch (M) has no device key and a code of its own.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    SoundSwitch = 1000,
};

// A key going down or coming up.
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode keyCode, bool pressed) : _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

} // namespace engine
