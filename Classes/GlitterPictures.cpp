#include "GlitterPictures.h"

#include <cstdio>

namespace {

// `pattern` holds one or two "%d".
std::string numbered(const char* pattern, int first, int second = 0)
{
    char path[96];
    std::snprintf(path, sizeof path, pattern, first, second);
    return path;
}

} // namespace

std::string GlitterPictures::box(int glitter)
{
    return numbered("png/2/box_glitter%d.png", glitter);
}

std::string GlitterPictures::stream(int glitter, int colour)
{
    return numbered("png/2/box_glitter%d_%d.png", glitter, colour);
}

std::string GlitterPictures::cup(int glitter)
{
    return numbered("png/3/cup_glitter%d.png", glitter);
}

std::string GlitterPictures::coffee(int glitter)
{
    return numbered("png/6/cup_coffee%d.png", glitter);
}
