#pragma once
// A perspective camera on a scene object. It looks along its object's forward (+z) with its up (+y); the
// object's scale is ignored.
//
// Spaces:
//   view space   x right, y up, z forward (depth in world units in front of the camera)
//   clip space   projectionMatrix() * view point; x, y and z in -1..1 after dividing by w (= view depth),
//                z -1 on the near plane and +1 on the far plane
//   screen space pixels, origin at the bottom-left corner, y up (as ScreenSpace.h)
// The screen is the size set on the camera, or else the world's screen (Screen.h), so the aspect follows
// the window or the headless screen unless a size is given. The field of view is vertical: a wider
// screen sees more to the sides, a taller one less, unless the camera keeps a width: on a screen narrower
// than keepWidthFromAspect (width over height) it sees as far to the sides as on a screen of that shape
// and more above and below, so what fits across a phone of that shape fits across a taller one too.
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class World;

class Camera : public Behaviour<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr float kMinFieldOfView = 0.01f;
    static constexpr float kMaxFieldOfView = 179.0f;
    static constexpr float kMinNearClip = 1e-4f;

    // Vertical field of view in degrees, kept within kMinFieldOfView..kMaxFieldOfView (NaN is ignored).
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    // The shape (width over height) below which the camera keeps its width; 0: never (as authored).
    float keepWidthFromAspect() const { return keepWidthFrom_; }
    void setKeepWidthFromAspect(float aspect) { keepWidthFrom_ = aspect > 0 ? aspect : 0; }
    // The vertical field of view the camera draws with on its screen now (degrees): fieldOfView, or
    // wider on a screen narrower than keepWidthFromAspect.
    float effectiveFieldOfView() const { return effectiveFieldOfView(aspect()); }
    // The same on a target of another shape (a frame drawn at another size than the screen).
    float effectiveFieldOfView(float aspect) const;
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    // The near plane is at least kMinNearClip; a far plane not beyond it is moved just past it.
    void setClipPlanes(float nearPlane, float farPlane);

    // The screen this camera draws on, in pixels.
    Vec2 screenSize() const;
    // Gives the camera a screen of its own (off-screen shots, tests); sides below one pixel become one.
    void setScreenSize(Vec2 pixels);
    // Back to the world's screen.
    void useWorldScreenSize() { hasOwnScreen_ = false; }
    bool hasOwnScreenSize() const { return hasOwnScreen_; }
    float aspect() const;

    // World to view space.
    Mat4 viewMatrix() const;
    // View to clip space (see above).
    Mat4 projectionMatrix() const;

    // The ray from the near plane through a screen pixel; its direction is unit length.
    Ray screenPointToRay(Vec2 screenPixels) const;
    // Pixels (x, y) and depth in front of the camera (z). A depth of 0 or less means the point is not in
    // front of the camera; x and y are then not a place on the screen.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // Inverse of worldToScreenPoint: the world point at pixel (x, y) and depth z.
    Vec3 screenToWorldPoint(const Vec3& screenPixelsAndDepth) const;
    // Where the line of sight through a pixel meets the horizontal plane at height planeY; none when it
    // runs parallel to the plane or meets it behind the camera.
    std::optional<Vec3> screenToWorldPointOnPlane(Vec2 screenPixels, float planeY) const;

    // The first active-and-enabled camera on an active object tagged "MainCamera", in creation order;
    // none when there is none.
    static Camera* main();
    static Camera* main(const World& world);

private:
    // Half-extents of the view at depth 1 (tan of half the fields of view).
    Vec2 halfExtentAtUnitDepth() const;
    // Screen pixel to the view-space point at depth 1.
    Vec3 pixelToViewAtUnitDepth(Vec2 pixels) const;

    float fieldOfView_ = 60.0f;
    float keepWidthFrom_ = 0;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Vec2 ownScreen_{1, 1};
    bool hasOwnScreen_ = false;
};

}  // namespace engine
