#include "engine/platform/HeapSettings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <thread>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

namespace {

// Bytes the allocator holds in its arenas (all threads'), as opposed to blocks mapped on their own.
std::size_t ArenaBytes() { return mallinfo2().arena; }

void Touch(char* block, std::size_t size) {
    std::memset(block, 1, size);
    // Keeps the writes (and the block) from being optimised away.
    asm volatile("" : : "r"(block) : "memory");
}

}  // namespace

// A worker that makes and frees a block of a few megabytes, after a larger block was freed (which raises
// glibc's own bound past it), leaves no arena holding the pages.
TEST(HeapSettings, ALargeBlockFreedOnAWorkerThreadLeavesNoArenaBehind) {
    ASSERT_TRUE(engine::keepLargeBlocksApart());
    {
        constexpr std::size_t kLarger = 12u << 20;
        std::unique_ptr<char[]> larger(new char[kLarger]);
        Touch(larger.get(), kLarger);
    }
    const std::size_t before = ArenaBytes();
    std::size_t during = 0;
    std::thread worker([&] {
        constexpr std::size_t kBlock = 6u << 20;
        std::unique_ptr<char[]> block(new char[kBlock]);
        Touch(block.get(), kBlock);
        during = ArenaBytes();
    });
    worker.join();
    EXPECT_LT(during, before + (1u << 20));
    EXPECT_LT(ArenaBytes(), before + (1u << 20));
}

#else

TEST(HeapSettings, AnAllocatorWithoutTheSettingSaysSo) { EXPECT_FALSE(engine::keepLargeBlocksApart()); }

#endif
