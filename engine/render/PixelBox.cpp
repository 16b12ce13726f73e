/*
 * Box arithmetic on whole pixels, and a merge that repeats until no two boxes in the list meet.
 */
#include "engine/render/PixelBox.h"

#include <algorithm>

namespace engine {

PixelBox PixelBox::intersection(const PixelBox& other) const
{
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
}

PixelBox PixelBox::unionWith(const PixelBox& other) const
{
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
}

bool PixelBox::meets(const PixelBox& other, bool orEdge) const
{
    // Boxes that only touch pass here: one ending at 4 and one starting at 4 meet, though their
    // intersection is empty.
    if (orEdge)
        return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
    return !intersection(other).empty();
}

void mergeMeetingBoxes(std::vector<PixelBox>& boxes, bool orEdge)
{
    // Each merge restarts the scan, since the grown box may meet one already passed over; each
    // also removes a box, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < boxes.size() && !merged; ++a)
            for (size_t b = a + 1; b < boxes.size() && !merged; ++b)
                if (boxes[a].meets(boxes[b], orEdge)) {
                    boxes[a] = boxes[a].unionWith(boxes[b]);
                    boxes.erase(boxes.begin() + long(b));
                    merged = true;
                }
    }
}

} // namespace engine
