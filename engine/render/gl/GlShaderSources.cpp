/*
 * Builds the GLSL text for the mesh, shadow, billboard and UI programs. A stage is put together in
 * order: the version prefix, then a #define line for the stages that have variants, then the
 * shader body. The bodies carry no #version line and the variant functions do not add one, so the
 * prefix has to go in front of whatever they return. The shadow pair lays down the depths that the
 * mesh pair later compares against, so those two vertex stages must place geometry alike. The
 * functions keep no state and return a new string on each call.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

// The result must be the first text of a stage, because GLSL allows only white space and comments
// before #version. A #define placed ahead of it would stop the shader from building.
std::string shaderPrefix(ShaderDialect dialect) {
    // GLSL ES fragment stages have no default precision for float, and sampler2DShadow has none in
    // either stage, so leaving those lines out breaks the build. int and sampler2D do have
    // fragment defaults, but lower ones than highp.
    if (dialect == ShaderDialect::Es300)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    // Any dialect other than Es300 ends here. Desktop GLSL needs no precision statements.
    return "#version 330 core\n";
}

// Attribute locations are fixed so that one vertex layout serves every program.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
#if MESH_SHADOWS
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;  // world units
out vec4 vLight;
#endif
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor * aTint;
    vUv = aUv;
#if MESH_SHADOWS
    // Looked up a little off the surface along its normal, so a surface does not shadow itself.
    vLight = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Sunlight is scaled by the shadow term while ambient light is not, so a shadowed surface keeps
// its ambient colour. With strength 0.6, a fully shadowed point gets mix(1, 0, 0.6) = 0.4 of the
// sun. Points outside the map count as lit, and surfaces facing away skip the lookup since their
// sun term is already zero. Soft taps sit at 0.75 and 2.25 texels either side of the point. Fog
// also covers unlit meshes and leaves alpha alone: with a range of 10 to 30, distance 15 gives
// 0.25. The 1e-4 floor prevents a division by zero when start equals end.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uBaseColor;
uniform sampler2D uTexture;
uniform int uUnlit;
#if MESH_SHADOWS
in vec4 vLight;
uniform sampler2DShadow uShadowMap;
uniform int uReceiveShadows;
uniform int uShadowType;      // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform float uShadowTexel;   // one texel of the shadow map in its coordinates
#endif
uniform vec3 uToSun;          // unit vector towards the light
uniform vec3 uSunColor;       // colour times intensity; zero without a sun
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end
uniform vec3 uCameraPosition;
out vec4 fragColor;

#if MESH_SHADOWS
float shadowAt(vec3 p, float bias) {
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float ref = p.z - bias;
    if (uShadowType == 1) return texture(uShadowMap, vec3(p.xy, ref));
    // Soft: a 4x4 grid of filtered taps (each one already blends 2x2 texels).
    float sum = 0.0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            vec2 offset = (vec2(float(x), float(y)) - 1.5) * uShadowTexel * 1.5;
            sum += texture(uShadowMap, vec3(p.xy + offset, ref));
        }
    return sum / 16.0;
}
#endif

void main() {
    vec4 albedo = vColor * uBaseColor * texture(uTexture, vUv);
    vec3 color = albedo.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float lambert = max(dot(n, uToSun), 0.0);
        float lit = 1.0;
#if MESH_SHADOWS
        if (uShadowType != 0 && uReceiveShadows != 0 && lambert > 0.0) {
            vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
            float bias = uShadowTexel;
            lit = mix(1.0, shadowAt(p, bias), uShadowStrength);
        }
#endif
        color = albedo.rgb * (uAmbient + uSunColor * lambert * lit);
    }
    if (uFog != 0) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, albedo.a);
}
)";

// The model matrix is read from the same locations, 4 to 7, and applied as in kMeshVertex. A
// change to how meshes are placed there must be made here too, or shadows will come away from the
// meshes that cast them.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The depth comes from gl_Position, so the colour written carries no information. No texture is
// read and nothing is discarded, so transparent texels cast a shadow like opaque ones.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// There is no model matrix: positions must already be in world space, with the quad's corners
// worked out before upload. Position, colour and UV keep the locations they have in kMeshVertex,
// and location 1, the normal there, is left unused.
const char* const kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The dot expects UVs from 0 to 1 across the quad, which become -1 to 1 around its centre. Alpha
// is whole up to radius 0.6, halved at 0.8 and zero from 1.0, so the corners (about 1.41) vanish.
// They are not discarded, so they would still write depth if depth writes were on.
const char* const kBillboardFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uDot;   // no texture: a soft round dot
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uDot != 0) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.6, 1.0, r);
    } else {
        c *= texture(uTexture, vUv);
    }
    fragColor = c;
}
)";

// One program draws every UI quad: each vertex says its shade, which of the command's textures it reads
// and its clip rectangle, so panels, text and icons share one draw call in painter's order. The fragment
// stage is built once per count of textures read (UI_TEXTURES, defined before it, 0 to 4).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec4 aClip;   // x, y, width, height in UI pixels; no width or height: none
layout(location = 5) in uvec2 aMode;  // shade, texture slot
uniform vec2 uScreen;       // the UI screen in pixels
uniform vec2 uTargetScale;  // target pixels per UI pixel, across and up
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
flat out vec4 vClip;        // target pixels x0, y0, x1, y1, whole pixels as a scissor box; x1 < x0: none
flat out uvec2 vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    vMode = aMode;
    if (aClip.z > 0.0 && aClip.w > 0.0)
        vClip = vec4(floor(aClip.xy * uTargetScale), ceil((aClip.xy + aClip.zw) * uTargetScale));
    else
        vClip = vec4(0.0, 0.0, -1.0, -1.0);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Slot n reads uTextures[n - 1]; slot 0 leaves texel white, so shade 0 then gives a plain colour.
// For a rounded box, vUv is the offset from its centre in UI pixels and vParams holds half width,
// half height, corner radius and border width (0 fills the box). The radius is cut to the shorter
// half side: 30 on a 20 by 10 half size becomes 10. At uPixelScale 2, aa is 0.25, so an edge fades
// over half a UI pixel, which is one target pixel. The floor on soft keeps the two smoothstep
// edges apart, as equal edges are undefined.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
flat in vec4 vClip;
flat in uvec2 vMode;       // shade (0 textured, 1 distance-field text, 2 rounded box), texture slot (0: none)
uniform sampler2D uTextures[4];
uniform float uPixelScale; // target pixels per UI pixel
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    if (vClip.z >= vClip.x &&
        (gl_FragCoord.x < vClip.x || gl_FragCoord.x >= vClip.z || gl_FragCoord.y < vClip.y || gl_FragCoord.y >= vClip.w))
        discard;
    // Every texture the program reads is sampled at once, outside any branch (a software rasteriser runs
    // all branches anyway, so a program reads only as many textures as its command uses: UI_TEXTURES).
    vec4 texel = vec4(1.0);
#if UI_TEXTURES >= 1
    vec4 t0 = texture(uTextures[0], vUv);
    if (vMode.y == 1u) texel = t0;
#endif
#if UI_TEXTURES >= 2
    vec4 t1 = texture(uTextures[1], vUv);
    if (vMode.y == 2u) texel = t1;
#endif
#if UI_TEXTURES >= 3
    vec4 t2 = texture(uTextures[2], vUv);
    if (vMode.y == 3u) texel = t2;
#endif
#if UI_TEXTURES >= 4
    vec4 t3 = texture(uTextures[3], vUv);
    if (vMode.y == 4u) texel = t3;
#endif
    if (vMode.x == 1u) {
        float soft = max(vParams.x, 1e-3);
        float fill = smoothstep(0.5 - soft, 0.5 + soft, texel.a);
        fragColor = vec4(vColor.rgb, vColor.a * fill);
    } else if (vMode.x == 2u) {
        float r = min(vParams.z, min(vParams.x, vParams.y));
        float d = roundedBox(vUv, vParams.xy, r);
        float aa = 0.5 / max(uPixelScale, 1e-3);
        float inside = 1.0 - smoothstep(-aa, aa, d);
        if (vParams.w > 0.0) inside *= smoothstep(-aa, aa, d + vParams.w);
        fragColor = vec4(vColor.rgb, vColor.a * inside);
    } else {
        fragColor = vColor * texel;
    }
}
)";

// Pass the same flag to meshFragment for one program: a fragment stage that reads vLight does not
// link with a vertex stage that lacks it.
std::string meshVertex(bool shadows) { return std::string("#define MESH_SHADOWS ") + (shadows ? "1" : "0") + "\n" + kMeshVertex; }

// Without shadows, the shadow sampler and its uniforms are not declared at all and lit stays 1.0,
// so the sun term is used in full.
std::string meshFragment(bool shadows) {
    return std::string("#define MESH_SHADOWS ") + (shadows ? "1" : "0") + "\n" + kMeshFragment;
}

// The count must reach the highest slot used by the vertices drawn: with 2, slots 3 and 4 match no
// block and come out white instead of textured. Counts above 4 act as 4. With 0, uTextures is
// never read, so the driver may drop it and glGetUniformLocation may return -1.
std::string uiFragment(int textures) {
    return "#define UI_TEXTURES " + std::to_string(textures) + "\n" + kUiFragment;
}

}  // namespace engine::gl
