#pragma once

#include "bench/render/BunnyMark.h"

#include <string>
#include <vector>

namespace bench {

// One renderer under test, drawing into a 1080x1920 off-screen frame of its own. Every frame
// starts with a clear to the same colour; the harness waits for the frame (finish) and times it.
class DrawingSystem {
public:
    virtual ~DrawingSystem() = default;
    // False, with the reason in `why`, when the system cannot draw here.
    virtual bool open(std::string& why) = 0;
    virtual std::string describe() const = 0;
    virtual void drawBunnies(const std::vector<Bunny>& bunnies) = 0;
    // One quad the size of the frame: the rasteriser's fill rate. `opaque`: an opaque picture
    // drawn as the system draws opaque pictures (a background); otherwise blended at alpha 200.
    virtual void drawFrameQuad(bool opaque) = 0;
    // Waits until the drawing is done (glFinish).
    virtual void finish() = 0;
    // The frame as RGBA rows, for the check that a run drew at all.
    virtual std::vector<uint8_t> readFrame() = 0;
};

} // namespace bench
