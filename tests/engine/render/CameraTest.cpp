/*
 * Checks the camera's mapping between screen pixels, rays, world points and matrices, over several
 * screen shapes and fields of view. Most mapping tests go one way and come back, or compare two
 * independent routes to the same result, instead of relying on stored numbers. Pixels count from
 * the bottom left, and the third screen coordinate is the depth along the view direction. The
 * remaining tests cover where the screen size comes from, how unusable settings are corrected and
 * which camera counts as the main one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

namespace {

struct Screen {
    const char* name;
    Vec2 size;
};
const std::vector<Screen> kScreens{
    {"portrait", {1080, 1920}},
    {"landscape", {1920, 1080}},
    {"square", {1000, 1000}},
    {"odd", {333, 2777}},
};
// Vertical angles in degrees, from a narrow view to a very wide one.
const std::vector<float> kFovs{20, 60, 90, 140};

std::string Trace(const Screen& s, float fov) {
    return std::string(s.name) + " " + std::to_string(static_cast<int>(s.size.x)) + "x" +
           std::to_string(static_cast<int>(s.size.y)) + " fov " + std::to_string(fov);
}

// A camera up and behind the origin looking down at the ground, turned a little to the side.
Camera& MakeCamera(engine::World& world, Vec2 screen, float fov) {
    engine::SceneObject& o = world.createObject("Camera");
    o.transform().setPosition({3, 12, -9});
    // A pitch of 55 degrees points the view down; the yaw of 20 keeps it off the world axes, so
    // swapped or mirrored axes show up in the results.
    o.transform().setEulerAngles({55, 20, 0});
    Camera& cam = o.addComponent<Camera>();
    cam.setScreenSize(screen);
    cam.setFieldOfView(fov);
    return cam;
}

float AngleDeg(Vec3 a, Vec3 b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // the clamp prevents that. Neither vector may have zero length.
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * math::kRadToDeg;
}

}  // namespace

TEST(CameraTest, ScreenToWorldAndBackAtEveryAspectAndFieldOfView) {
    for (const Screen& s : kScreens)
        for (float fov : kFovs) {
            SCOPED_TRACE(Trace(s, fov));
            engine::World world;
            Camera& cam = MakeCamera(world, s.size, fov);
            // Includes both borders of the screen, 0 and 1, as well as points off the centre that
            // would expose a flipped axis.
            for (float fx : {0.0f, 0.1f, 0.5f, 0.93f, 1.0f})
                for (float fy : {0.0f, 0.27f, 0.5f, 1.0f})
                    for (float depth : {0.5f, 7.0f, 300.0f}) {
                        const Vec3 pixel{fx * s.size.x, fy * s.size.y, depth};
                        const Vec3 world3 = cam.screenToWorldPoint(pixel);
                        const Vec3 back = cam.worldToScreenPoint(world3);
                        // The allowed pixel error grows with screen size and depth, as float
                        // rounding does: on 1080x1920 it is about 0.22 pixels at depth 7 and 1.34
                        // at depth 300.
                        const float tol = 1e-4f * std::max(s.size.x, s.size.y) * (1 + depth / 50);
                        EXPECT_NEAR(back.x, pixel.x, tol);
                        EXPECT_NEAR(back.y, pixel.y, tol);
                        EXPECT_NEAR(back.z, depth, 1e-4f * depth);
                        // The ray through the pixel passes through that point.
                        const engine::Ray ray = cam.screenPointToRay({pixel.x, pixel.y});
                        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
                        const Vec3 toPoint = world3 - ray.origin;
                        // With a unit direction, the length of the cross product is the point's
                        // distance from the ray's line. The dot product below then puts the point
                        // ahead of the origin and not behind it.
                        EXPECT_LT(glm::length(glm::cross(toPoint, ray.direction)), 1e-3f * (1 + depth));
                        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
                    }
        }
}

TEST(CameraTest, GroundPointUnderAPixelProjectsBackOntoThatPixel) {
    for (const Screen& s : kScreens)
        for (float fov : kFovs) {
            SCOPED_TRACE(Trace(s, fov));
            engine::World world;
            Camera& cam = MakeCamera(world, s.size, fov);
            for (float fx : {0.0f, 0.3f, 0.5f, 1.0f})
                for (float fy : {0.0f, 0.2f, 0.5f}) {  // the lower half of the view meets the ground
                    const Vec2 pixel{fx * s.size.x, fy * s.size.y};
                    // Even at 140 degrees these rows hit the ground: the bottom edge looks 55 + 70
                    // = 125 degrees below level, which is backwards under the camera but still
                    // downward.
                    const auto hit = cam.screenToWorldPointOnPlane(pixel, 0.5f);
                    ASSERT_TRUE(hit.has_value()) << fx << "," << fy;
                    // Compared exactly: the hit must carry the plane's own height, not one
                    // recomputed along the ray with rounding.
                    EXPECT_EQ(hit->y, 0.5f);
                    const Vec3 back = cam.worldToScreenPoint(*hit);
                    EXPECT_NEAR(back.x, pixel.x, 0.05f);
                    EXPECT_NEAR(back.y, pixel.y, 0.05f);
                    EXPECT_GT(back.z, 0.0f);
                }
        }
}

TEST(CameraTest, FieldOfViewIsVerticalAndTheWidthFollowsTheAspect) {
    for (const Screen& s : kScreens)
        for (float fov : kFovs) {
            SCOPED_TRACE(Trace(s, fov));
            engine::World world;
            Camera& cam = MakeCamera(world, s.size, fov);
            const Vec3 forward = cam.transform().forward();
            const Vec3 up = cam.transform().up();
            const Vec3 right = cam.transform().right();
            // The centre pixel looks straight ahead, which makes forward the reference for the
            // angles that follow.
            EXPECT_LT(AngleDeg(cam.screenPointToRay(s.size * 0.5f).direction, forward), 1e-2f);
            // Top and bottom edges are half the field of view away from the centre, upward and downward.
            const Vec3 top = cam.screenPointToRay({s.size.x * 0.5f, s.size.y}).direction;
            const Vec3 bottom = cam.screenPointToRay({s.size.x * 0.5f, 0}).direction;
            EXPECT_NEAR(AngleDeg(top, forward), fov / 2, 1e-2f);
            EXPECT_NEAR(AngleDeg(bottom, forward), fov / 2, 1e-2f);
            // The angle alone has no sign, so these two checks tell top from bottom; a flipped
            // screen would pass the angle checks.
            EXPECT_GT(glm::dot(top, up), 0.0f);
            EXPECT_LT(glm::dot(bottom, up), 0.0f);
            // The right edge: tan(half width angle) = aspect x tan(half fov), toward the camera's right.
            const Vec3 edge = cam.screenPointToRay({s.size.x, s.size.y * 0.5f}).direction;
            // For 1080x1920 at 60 degrees: tan(30) * 0.5625 = 0.325, so the right edge is 18
            // degrees off centre, while the landscape screen gives about 46.
            const float expected = std::atan(std::tan(fov / 2 * math::kDegToRad) * s.size.x / s.size.y);
            EXPECT_NEAR(AngleDeg(edge, forward), expected * math::kRadToDeg, 1e-2f);
            EXPECT_GT(glm::dot(edge, right), 0.0f);
            EXPECT_FLOAT_EQ(cam.aspect(), s.size.x / s.size.y);
        }
}

TEST(CameraTest, RayStartsOnTheNearPlane) {
    engine::World world;
    Camera& cam = MakeCamera(world, {1080, 1920}, 60);
    // A near plane at 2 sets the ray's start clearly apart from the camera's own position.
    cam.setClipPlanes(2.0f, 100.0f);
    const engine::Ray ray = cam.screenPointToRay({100, 1700});
    const Vec3 inView = cam.worldToScreenPoint(ray.origin);
    // Depth is measured along the view direction, not along the ray, so a pixel far from the
    // centre also reads exactly the near distance.
    EXPECT_NEAR(inView.z, 2.0f, 1e-4f);
    EXPECT_NEAR(inView.x, 100.0f, 1e-2f);
    EXPECT_NEAR(inView.y, 1700.0f, 1e-2f);
}

TEST(CameraTest, MatricesAgreeWithThePointMapping) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        engine::World world;
        Camera& cam = MakeCamera(world, s.size, 50);
        cam.setClipPlanes(0.5f, 200.0f);
        const engine::Mat4 view = cam.viewMatrix();
        const engine::Mat4 proj = cam.projectionMatrix();
        const Vec3 eye = cam.transform().position();
        // The view matrix must carry the camera's position to the origin of view space.
        const engine::Vec4 atEye = view * engine::Vec4(eye, 1);
        EXPECT_LT(glm::length(Vec3(atEye)), 1e-4f);
        const engine::Vec4 ahead = view * engine::Vec4(eye + cam.transform().forward() * 3.0f, 1);
        // Ahead is positive z in view space here, where the usual OpenGL convention has it
        // negative.
        EXPECT_NEAR(ahead.z, 3.0f, 1e-4f);
        EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);

        for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{4, 1, 2}, Vec3{-6, 0, 5}}) {
            const engine::Vec4 clip = proj * view * engine::Vec4(p, 1);
            const Vec3 screen = cam.worldToScreenPoint(p);
            // The projection leaves the view depth in w, so dividing by w makes distant things
            // smaller.
            EXPECT_NEAR(clip.w, screen.z, 1e-3f);
            // Turns the range -1 to 1 into pixels: 0 becomes 540 on a screen 1080 wide, and 1
            // becomes the right edge.
            EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * s.size.x, screen.x, 0.05f);
            EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * s.size.y, screen.y, 0.05f);
        }
        // Depth runs from -1 on the near plane to +1 on the far plane.
        for (auto [d, ndc] : {std::pair{0.5f, -1.0f}, std::pair{200.0f, 1.0f}}) {
            // The point is already in view space, so the view matrix is left out.
            const engine::Vec4 clip = proj * engine::Vec4(0, 0, d, 1);
            EXPECT_NEAR(clip.z / clip.w, ndc, 1e-4f);
        }
    }
}

TEST(CameraTest, PointsBehindTheCameraHaveNoPositiveDepth) {
    engine::World world;
    Camera& cam = MakeCamera(world, {1080, 1920}, 60);
    const Vec3 behind = cam.transform().position() - cam.transform().forward() * 4.0f;
    // A point behind keeps its signed depth, which lets a caller tell it from one in front
    // although x and y alone look like a normal pixel.
    EXPECT_NEAR(cam.worldToScreenPoint(behind).z, -4.0f, 1e-4f);
    // One unit to the right of the camera, the point has depth 0, where the perspective division
    // would give infinity; x must stay finite all the same.
    const Vec3 beside = cam.worldToScreenPoint(cam.transform().position() + cam.transform().right());
    EXPECT_NEAR(beside.z, 0.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(beside.x));
}

TEST(CameraTest, PlaneHitNeedsARayThatReachesThePlaneInFront) {
    engine::World world;
    Camera& cam = MakeCamera(world, {1080, 1920}, 60);
    // Replaces the tilted pose of MakeCamera: 5 units up and level, so the centre row runs
    // parallel to the ground.
    cam.transform().setPosition({0, 5, 0});
    cam.transform().setEulerAngles({0, 0, 0});  // looking level
    EXPECT_FALSE(cam.screenToWorldPointOnPlane({540, 960}, 0).has_value()) << "parallel to the ground";
    EXPECT_FALSE(cam.screenToWorldPointOnPlane({540, 1920}, 0).has_value()) << "upward ray, ground below";
    EXPECT_TRUE(cam.screenToWorldPointOnPlane({540, 1920}, 9).has_value()) << "upward ray, ceiling above";
    // Row 0 is the bottom edge, so the ray meets the ground 5 / 0.577 = 8.66 units ahead.
    const auto ground = cam.screenToWorldPointOnPlane({540, 0}, 0);
    ASSERT_TRUE(ground.has_value());
    // Bottom edge 30 degrees below level from 5 units up.
    EXPECT_NEAR(ground->z, 5.0f / std::tan(30 * math::kDegToRad), 1e-3f);
    EXPECT_NEAR(ground->x, 0.0f, 1e-4f);
}

// Follows the order of precedence: a size set on the camera, then the size in the world's UI, then
// the reference screen.
TEST(CameraTest, ScreenSizeFollowsTheWorldUnlessSetOnTheCamera) {
    engine::World world;
    Camera& cam = world.createObject("Camera").addComponent<Camera>();
    EXPECT_EQ(cam.screenSize(), engine::kReferenceScreenSize) << "no UI yet: the reference screen";
    world.subsystem<engine::UiSystem>().setScreenSize({2400, 1080});
    EXPECT_EQ(cam.screenSize(), Vec2(2400, 1080));
    EXPECT_FLOAT_EQ(cam.aspect(), 2400.0f / 1080.0f);
    // The ray through the right edge moves with the window.
    const float wide = AngleDeg(cam.screenPointToRay({2400, 540}).direction, cam.transform().forward());
    world.subsystem<engine::UiSystem>().setScreenSize({1080, 2400});
    // The right edge is now x = 1080 at mid height. With the default 60 degrees it lies 14.6
    // degrees off centre, against 52.1 on the wide window.
    const float narrow = AngleDeg(cam.screenPointToRay({1080, 1200}).direction, cam.transform().forward());
    EXPECT_GT(wide, narrow);

    cam.setScreenSize({640, 480});
    EXPECT_TRUE(cam.hasOwnScreenSize());
    EXPECT_EQ(cam.screenSize(), Vec2(640, 480));
    cam.useWorldScreenSize();
    // Going back to the world's size gives its present value, not one remembered from when the
    // camera got its own.
    EXPECT_EQ(cam.screenSize(), Vec2(1080, 2400));

    cam.setScreenSize({0, -5});
    EXPECT_EQ(cam.screenSize(), Vec2(1, 1)) << "a degenerate screen is one pixel, not a division by zero";
    // Set while the camera still has its own size; once that is dropped, the world's size must be
    // raised to one pixel as well.
    world.subsystem<engine::UiSystem>().setScreenSize({0, 0});
    cam.useWorldScreenSize();
    EXPECT_EQ(cam.screenSize(), Vec2(1, 1));
    EXPECT_TRUE(std::isfinite(cam.screenPointToRay({0.5f, 0.5f}).direction.x));
}

TEST(CameraTest, FieldOfViewAndClipPlanesStayUsable) {
    engine::World world;
    Camera& cam = world.createObject("Camera").addComponent<Camera>();
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 60.0f);
    cam.setFieldOfView(0);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), Camera::kMinFieldOfView);
    cam.setFieldOfView(400);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), Camera::kMaxFieldOfView);
    // Comparisons with NaN are false, so an ordinary clamp would let it through. The maximum set
    // just before must still be what is read back.
    cam.setFieldOfView(std::nanf(""));
    EXPECT_FLOAT_EQ(cam.fieldOfView(), Camera::kMaxFieldOfView);

    // Both values are unusable and in the wrong order; near is raised to its minimum and far kept
    // beyond it.
    cam.setClipPlanes(-1, -2);
    EXPECT_GE(cam.nearClipPlane(), Camera::kMinNearClip);
    EXPECT_GT(cam.farClipPlane(), cam.nearClipPlane());
    // Equal planes would make far minus near zero, a divisor in the projection. Near is kept as
    // asked and far is moved.
    cam.setClipPlanes(5, 5);
    EXPECT_FLOAT_EQ(cam.nearClipPlane(), 5.0f);
    EXPECT_GT(cam.farClipPlane(), 5.0f);
    const engine::Mat4 p = cam.projectionMatrix();
    // Checks the matrix with the widest field of view and the tight clip range left by the calls
    // above; glm takes the column index first.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
}

TEST(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    engine::World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    world.createObject("Untagged").addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), nullptr) << "a camera without the tag is not the main one";

    // Each of the next three objects misses one condition: Hidden is inactive, Off has its camera
    // disabled and TagOnly has no camera at all.
    engine::SceneObject& hidden = world.createObject("Hidden");
    hidden.setTag("MainCamera");
    hidden.addComponent<Camera>();
    hidden.setActive(false);
    engine::SceneObject& off = world.createObject("Off");
    off.setTag("MainCamera");
    off.addComponent<Camera>().setEnabled(false);
    engine::SceneObject& tagOnly = world.createObject("TagOnly");
    tagOnly.setTag("MainCamera");
    EXPECT_EQ(Camera::main(world), nullptr);

    engine::SceneObject& first = world.createObject("First");
    first.setTag("MainCamera");
    Camera& a = first.addComponent<Camera>();
    engine::SceneObject& second = world.createObject("Second");
    second.setTag("MainCamera");
    Camera& b = second.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &a);
    // The step comes before the call without an argument, which asks the current world.
    world.step(1.f / 60);
    EXPECT_EQ(Camera::main(), &a) << "the current world's";
    first.setActive(false);
    // No step is needed in between: the lookup goes by the state at the time of the call.
    EXPECT_EQ(Camera::main(world), &b);
    hidden.setActive(true);
    // Hidden was created before First and Second, so it takes over as soon as it is active,
    // however late that happens.
    EXPECT_EQ(Camera::main(world), hidden.getComponent<Camera>()) << "earlier in creation order";
}
