#pragma once
// Scratch memory for building one tile: a bump allocator reset between tiles, so the tile-cache
// build steps allocate without touching the heap. Requests that do not fit go to the heap and are
// released on the next reset.
#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::navdetail {

class NavTileAllocator final : public dtTileCacheAlloc {
public:
    explicit NavTileAllocator(std::size_t capacity = 512 * 1024);

    void reset() override;
    void* alloc(const size_t size) override;
    void free(void* ptr) override;

private:
    std::unique_ptr<std::byte[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t top_ = 0;
    std::vector<std::unique_ptr<std::byte[]>> overflow_;
};

}  // namespace engine::navdetail
