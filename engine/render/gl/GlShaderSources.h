#pragma once
// The backend's shaders, written once in the common subset of GLSL 3.30 core and GLSL ES 3.00; a prefix
// (version line, precisions) makes each one for the context at hand.
#include <string>

namespace engine::gl {

enum class ShaderDialect { Desktop330, Es300 };

// The version line and precision statements that go in front of every shader.
std::string shaderPrefix(ShaderDialect dialect);

// Lit (or unlit) vertex-coloured meshes, instanced: model matrix and tint per instance. Both stages need
// MESH_SHADOWS defined (1: the shadow map is read; 0: none of its code is there): meshVertex() and
// meshFragment() give them whole.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
std::string meshVertex(bool shadows);
std::string meshFragment(bool shadows);
// Position-only depth pass from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing squares, built on the CPU.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
// The UI list: textured quads, distance-field text, rounded boxes computed per pixel, the shade, texture
// and clip given per vertex. kUiFragment needs UI_TEXTURES defined: uiFragment() gives it whole.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// The UI's fragment stage reading `textures` (0 to 4) of a command's textures.
std::string uiFragment(int textures);

}  // namespace engine::gl
