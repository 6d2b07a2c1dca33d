/*
 * Pins glibc's mmap threshold at 1 MiB; setting it explicitly also switches off glibc's own
 * adjustment of it.
 */
#include "engine/platform/HeapSettings.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

namespace engine {

bool keepLargeBlocksApart() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    constexpr int kLargeBlock = 1 << 20;
    return mallopt(M_MMAP_THRESHOLD, kLargeBlock) == 1;
#else
    return false;
#endif
}

}  // namespace engine
