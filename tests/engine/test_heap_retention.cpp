#include "engine/base/HeapRetention.h"
#include "tests/engine/support/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Blocks freed below one still in use leave holes the heap's top trimming never reaches; the
// release hands their pages back all the same.
TEST(HeapRetentionTest, FreedHolesBelowTheTopLeaveResidentMemory)
{
    if (processmemory::kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's allocator keeps freed blocks in its quarantine";
    engine::keepFrameMemoryOnTheHeap();
    constexpr size_t kBlocks = 64, kBlockBytes = 256 * 1024;
    std::vector<void*> blocks;
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlockBytes));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 1, kBlockBytes);
    }
    void* top = std::malloc(4096);
    for (void* block : blocks)
        std::free(block);
    const long holding = processmemory::residentKilobytes();
    engine::releaseFreeHeapPages();
    const long released = processmemory::residentKilobytes();
    std::free(top);
    EXPECT_GT(holding - released, long(kBlocks * kBlockBytes / 1024 / 2))
        << "resident " << holding << " KiB before the release, " << released << " KiB after";
}
#endif
