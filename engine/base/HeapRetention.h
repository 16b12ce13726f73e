#pragma once

#include <cstddef>

namespace engine {

// Keeps up to `bytes` of freed memory at the top of the heap instead of handing it back to the
// system at once. Memory that is freed and taken again every frame then stays mapped rather than
// being faulted in afresh each time. Does nothing where the C library has no such setting.
void retainFreedHeapMemory(size_t bytes);

} // namespace engine
