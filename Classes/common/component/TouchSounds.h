#pragma once

// The answers a touch gets wherever it lands: picking an object up, putting it down on its target, a
// missed drop springing back, and a tap on an object that nothing else answers. Quiet on purpose:
// they sound under the screens' own sounds.
namespace TouchSounds {

inline constexpr const char* pickUp = "sound/general/pick_up.mp3";
inline constexpr const char* drop = "sound/general/drop.mp3";
inline constexpr const char* springBack = "sound/general/boing.mp3";
inline constexpr const char* tap = "sound/general/tap.mp3";

} // namespace TouchSounds
