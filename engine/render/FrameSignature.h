#pragma once
// A 64-bit digest of everything a backend reads to draw a frame: the frame's own data (target size,
// camera, lights, quality, every batch's matrices and tints, billboards, the UI list) and the assets'
// change count. Two frames with the same signature draw the same picture, so a frame equal to the one on
// screen need not be drawn again.
#include <cstdint>

namespace engine {

struct RenderFrame;
class RenderAssets;

std::uint64_t frameSignature(const RenderFrame& frame, const RenderAssets& assets);
// The same without the batches' instance matrices (their counts stay in): for comparing where things
// stand with a tolerance of its own (RedrawFilter).
std::uint64_t frameSignatureWithoutMatrices(const RenderFrame& frame, const RenderAssets& assets);

}  // namespace engine
