#pragma once
// Draws a UI draw list into a picture on the CPU, with the meaning the GPU backend gives each shade
// (see UiDrawList.h): textured quads, distance-field text with its softness, and rounded boxes
// (filled, or a ring when the border width is above 0), alpha-blended in order and clipped per quad.
// For headless screenshots of the UI and for tests that look at pixels; it is not fast.
#include "engine/io/PixelImage.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Draws over `target` (rows top to bottom) whose size is the list's screen in pixels; the list's
// y axis points up.
void rasterizeUi(const UiDrawList& list, const RenderAssets& assets, PixelImage& target);

}  // namespace engine
