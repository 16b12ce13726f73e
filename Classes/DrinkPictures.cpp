/*
 * Puts a choice's number into a fixed picture path without checking it: cup 3 gives
 * "png/6/cup/cup3.png", and -1 for no choice has to be caught by the caller.
 */
#include "Classes/DrinkPictures.h"

#include "Classes/common/scene/NumberedText.h"

std::string DrinkPictures::garland(int garlandIndex)
{
    return NumberedText::format("png/6/cup_garland%d.png", garlandIndex);
}

std::string DrinkPictures::cupFront(int cupIndex)
{
    return NumberedText::format("png/6/cup/cup%d.png", cupIndex);
}

std::string DrinkPictures::extra(int extrasIndex)
{
    return NumberedText::format("png/6/extras/extras%d.png", extrasIndex);
}
