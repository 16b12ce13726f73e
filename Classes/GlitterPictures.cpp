/*
 * Fills the glitter's number, and for a stream the colour's too, into fixed path patterns:
 * stream(3, 2) gives "png/2/box_glitter3_2.png". The numbers are not range-checked here.
 */
#include "Classes/GlitterPictures.h"

#include "Classes/common/scene/NumberedText.h"

std::string GlitterPictures::box(int glitter)
{
    return NumberedText::format("png/2/box_glitter%d.png", glitter);
}

std::string GlitterPictures::stream(int glitter, int colour)
{
    return NumberedText::format("png/2/box_glitter%d_%d.png", glitter, colour);
}

std::string GlitterPictures::cup(int glitter)
{
    return NumberedText::format("png/3/cup_glitter%d.png", glitter);
}

std::string GlitterPictures::coffee(int glitter)
{
    return NumberedText::format("png/6/cup_coffee%d.png", glitter);
}
