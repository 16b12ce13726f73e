#include "engine/base/HeapRetention.h"

#include <cstddef> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void keepFrameMemoryOnTheHeap()
{
#if defined(__GLIBC__)
    constexpr int kOwnMappingFromBytes = 16 << 20;
    constexpr int kKeptFreeBytes = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
#endif
}

void releaseFreeHeapPages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine
