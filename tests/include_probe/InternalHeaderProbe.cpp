// Compiled as game code by the engine.internal_header tests, which expect it to fail: the header named
// by VELLUTO_PROBE_HEADER is internal to the engine and must not be on the game's include path.
#include VELLUTO_PROBE_HEADER
