#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A box of whole pixels of a target, from its bottom-left corner; right and top exclusive.
struct PixelBox {
    int left = 0, bottom = 0, right = 0, top = 0;

    bool empty() const { return right <= left || top <= bottom; }
    int64_t area() const { return empty() ? 0 : int64_t(right - left) * (top - bottom); }
    PixelBox intersection(const PixelBox& other) const;
    // The smallest box holding both.
    PixelBox unionWith(const PixelBox& other) const;
    // Whether the two share a pixel, or (with `orEdge`) at least an edge or a corner.
    bool meets(const PixelBox& other, bool orEdge) const;
    bool operator==(const PixelBox&) const = default;
};

// Makes one of every two boxes that meet (see PixelBox::meets), also of those a merge makes meet.
void mergeMeetingBoxes(std::vector<PixelBox>& boxes, bool orEdge);

} // namespace engine
