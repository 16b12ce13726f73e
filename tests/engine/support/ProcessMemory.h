#pragma once

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VELLUTO_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLUTO_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(VELLUTO_TEST_ADDRESS_SANITIZER)
// The sanitizer's runtime has it; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace processmemory {

#if defined(VELLUTO_TEST_ADDRESS_SANITIZER)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Resident memory of this process in KiB, from /proc; -1 where there is none.
inline long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// What the process holds, in KiB: its resident memory, or under the address sanitizer (whose
// quarantine keeps freed blocks resident on purpose) the bytes its allocator has handed out and not
// had back, the driver's included.
inline long heldKilobytes()
{
#if defined(VELLUTO_TEST_ADDRESS_SANITIZER)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return residentKilobytes();
#endif
}

} // namespace processmemory
