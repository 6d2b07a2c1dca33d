#pragma once
// How the C library's allocator treats large blocks, set once by a program before it starts any thread.

namespace engine {

// Blocks of a megabyte or more get pages of their own, given back to the system as soon as they are freed.
// glibc otherwise raises that bound to the largest such block freed so far (a renderer's target dropped on
// a resize is several megabytes), after which large blocks come from the arenas instead: a worker thread
// that made one (a tune, a picture to encode) leaves its arena holding the pages for the whole session, as
// the allocator gives back neither the top of a thread's arena nor, without a trim, the middle of the main
// one. Blocks under a megabyte (a frame's vertex data) stay in the arenas, so a frame maps nothing anew.
// False where the allocator takes no such setting (not glibc, or a sanitizer's allocator).
bool keepLargeBlocksApart();

}  // namespace engine
