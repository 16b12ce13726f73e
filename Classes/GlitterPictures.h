#pragma once

#include <string>

// The pictures that show the glitter chosen in step 2 (its index g) on the later making steps.
class GlitterPictures {
public:
    // "png/2/box_glitter%d.png": the glitter inside its box.
    static std::string box(int glitter);
    // "png/2/box_glitter%d_%d.png": the stream texture of one colour of the glitter.
    static std::string stream(int glitter, int colour);
    // "png/3/cup_glitter%d.png": the glitter lying in the goblet.
    static std::string cup(int glitter);
    // "png/6/cup_coffee%d.png": the coffee brewed over it.
    static std::string coffee(int glitter);
};
