#pragma once

#include <string>

// Picture paths and node names that carry an index: "png/6/cup/cup%d.png" and the like.
class NumberedText {
public:
    // `pattern` with its "%d" (or its two, "%d_%d") replaced by `first` and `second`.
    static std::string format(const std::string& pattern, int first, int second = 0);
};
