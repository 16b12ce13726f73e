#pragma once

namespace engine::easing {

// Easing curves: progress in [0, 1] -> eased progress. Inputs outside [0, 1] are clamped, and every
// curve maps 0 to 0 and 1 to 1 exactly, so an eased action still ends exactly on its end value.
// Back and elastic curves overshoot in between.

float linear(float t);
float quadraticIn(float t);
float quadraticOut(float t);
float sineInOut(float t);
float exponentialOut(float t);
float backOut(float t);
float backInOut(float t);
float bounceOut(float t);
// `period` is the length of one oscillation as a share of the whole (0.3 is the usual choice).
float elasticIn(float t, float period);
float elasticOut(float t, float period);
// t raised to `rate`, and its mirror (t raised to 1 / rate).
float easeIn(float t, float rate);
float easeOut(float t, float rate);

} // namespace engine::easing
