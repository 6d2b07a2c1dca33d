/*
 * Serves requests by moving an offset through one fixed buffer, so blocks handed out stay valid
 * only until the next reset().
 */
#include "engine/nav/detail/NavTileAllocator.h"

namespace engine::navdetail {

NavTileAllocator::NavTileAllocator(std::size_t capacity)
    : buffer_(std::make_unique<std::byte[]>(capacity)), capacity_(capacity) {}

void NavTileAllocator::reset() {
    top_ = 0;
    overflow_.clear();
}

void* NavTileAllocator::alloc(const size_t size) {
    constexpr std::size_t kAlign = 16;
    // Rounds up to a multiple of 16, so 20 bytes take 32 and the offset stays a multiple of 16.
    const std::size_t rounded = (size + kAlign - 1) & ~(kAlign - 1);
    if (rounded <= capacity_ - top_) {
        void* p = buffer_.get() + top_;
        top_ += rounded;
        return p;
    }
    overflow_.push_back(std::make_unique<std::byte[]>(rounded));
    return overflow_.back().get();
}

void NavTileAllocator::free(void* /*ptr*/) {
    // Everything is released together in reset().
}

}  // namespace engine::navdetail
