#include "engine/base/HeapRetention.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>

// A block of the size the driver takes every frame must come from the heap afterwards, not from a
// mapping of its own that is unmapped again when freed.
TEST(HeapRetentionTest, FrameSizedBlocksComeFromTheHeap)
{
    engine::keepFrameMemoryOnTheHeap();
    size_t mappedBefore = mallinfo2().hblks;
    void* block = std::malloc(512 * 1024);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore);
    std::free(block);
}
#endif
