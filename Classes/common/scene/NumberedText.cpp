/*
 * Fills an index or two into a pattern, in a 256-byte buffer.
 */
#include "Classes/common/scene/NumberedText.h"

#include <cstdio>

std::string NumberedText::format(const std::string& pattern, int first, int second)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern.c_str(), first, second);
    return text;
}
