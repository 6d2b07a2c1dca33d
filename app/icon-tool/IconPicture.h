#pragma once
// The game's desktop icon: a chef's hat over a plate with a burger, built from the game's own models
// (data/models.json) in the shared palette (data/looks.json), on a round badge, drawn by the GL backend
// into an off-screen target with a transparent background. Each picture is drawn at several times its
// size and averaged down (weighted by coverage), so the outline stays smooth and clean at 48 pixels.
#include <string>

#include "engine/io/PixelImage.h"

namespace engine {
class GlRenderBackend;
}

namespace icon {

// The icon at `size` x `size` pixels, drawn with `backend` (its context current). False with the reason.
bool Draw(engine::GlRenderBackend& backend, int size, engine::PixelImage& out, std::string* error);

// `big` averaged down by `factor` on each side; colours are weighted by their alpha, so the transparent
// background does not darken the edges.
engine::PixelImage Downsample(const engine::PixelImage& big, int factor);

}  // namespace icon
