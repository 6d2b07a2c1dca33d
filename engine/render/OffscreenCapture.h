#pragma once
// One picture of a camera's view at a given size, drawn off-screen by the platform's renderer, whatever
// the window's size (screenshots at authored resolutions). No main camera: none is drawn and it fails.
#include <string>

#include "engine/io/PixelImage.h"

namespace engine {

class World;

// Draws the main camera's view (the render system's frame, at this size) into a `width` x `height`
// off-screen target and reads it back into `out`. The camera's screen size and the render system's target
// size are put back afterwards; the UI is laid out for the shot's size meanwhile. The shot is drawn at render scale 1 whatever the quality level. False, with the reason in
// `error`, when the renderer draws nothing (the null renderer), the size is not a positive size the GPU
// takes, or the picture cannot be read back.
bool captureMainCamera(World& world, int width, int height, PixelImage& out, std::string* error = nullptr);

}  // namespace engine
