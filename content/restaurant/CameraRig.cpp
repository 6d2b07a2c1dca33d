#include "content/restaurant/CameraRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/common/ContentFile.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraParentController.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/FollowCameraPro.h"
#include "game/camera/FollowCameraProAxis.h"
#include "game/camera/FollowCameraRotation.h"
#include "game/camera/FollowRotatorCamera.h"
#include "game/camera/RotatorCamera.h"
#include "game/camera/SimpleFollow.h"
#include "game/camera/SmoothCamera.h"
#include "game/camera/SmoothCameraRotate.h"

namespace content {

namespace {

constexpr const char* kCamerasFile = "data/cameras.json";
constexpr const char* kLayoutFile = "data/restaurant.json";
constexpr int kCameraStateCount = 7;

// Walks the target rig's target round a loop of points at a steady speed (game time), so the rig has
// something to follow in a scene that uses it.
class CameraTargetTour : public engine::Behaviour<CameraTargetTour> {
public:
    std::vector<engine::Vec3> points;
    float speed = 2;

    void update() override {
        if (points.size() < 2 || speed <= 0) return;
        engine::Transform& t = transform();
        float step = speed * engine::Time::deltaTime();
        // Several corners may pass in one long frame.
        for (int guard = 0; guard < 8 && step > 0; ++guard) {
            const engine::Vec3 goal = points[next_];
            const engine::Vec3 toGoal = goal - t.position();
            const float distance = glm::length(toGoal);
            if (distance <= step) {
                t.setPosition(goal);
                step -= distance;
                next_ = (next_ + 1) % points.size();
            } else {
                t.setPosition(t.position() + toGoal * (step / distance));
                step = 0;
            }
        }
    }

private:
    std::size_t next_ = 1;
};

bool HasField(const ContentFile& entry, const char* key) {
    return entry.root().is_object() && entry.root().contains(key);
}

float NumberOr(const ContentFile& entry, const char* key, float fallback) {
    return HasField(entry, key) ? entry.number(key) : fallback;
}

engine::Vec3 Vec3Or(const ContentFile& entry, const char* key, engine::Vec3 fallback) {
    return HasField(entry, key) ? entry.vec3(key) : fallback;
}

// Element `index` of the array at `path`, as a file of its own so its errors name the element.
ContentFile Element(const ContentFile& file, const std::string& path, std::size_t index) {
    return ContentFile(file.name() + " " + path + "[" + std::to_string(index) + "]", file.at(path)[index]);
}

// The asset of camera state `index`, as listed in cameras.json under targetCamera.states. Offsets and
// speeds an entry leaves out are the rig's own (targetCamera.posOffset, lookOffset, followSpeed,
// lookSpeed), so the running state and a first record agree.
std::shared_ptr<BaseCameraState> MakeCameraState(int index) {
    const ContentFile file = ContentFile::Load(kCamerasFile);
    const nlohmann::json& list = file.at("targetCamera.states");
    if (!list.is_array() || static_cast<int>(list.size()) != kCameraStateCount)
        file.fail("targetCamera.states", "must list " + std::to_string(kCameraStateCount) +
                                             " camera states, in order MainMenu .. PlayerUnZoomed");
    const ContentFile entry = Element(file, "targetCamera.states", static_cast<std::size_t>(index));
    const std::string expected = ToString(static_cast<CameraState>(index));
    if (entry.text("state") != expected) entry.fail("state", "must be \"" + expected + "\"");
    const std::string kind = entry.text("kind");

    const engine::Vec3 posOffset = Vec3Or(entry, "posOffset", file.vec3("targetCamera.posOffset"));
    const engine::Vec3 lookOffset = Vec3Or(entry, "lookOffset", file.vec3("targetCamera.lookOffset"));
    const float followSpeed = NumberOr(entry, "followSpeed", file.positive("targetCamera.followSpeed"));
    const float lookSpeed = NumberOr(entry, "lookSpeed", file.positive("targetCamera.lookSpeed"));

    std::shared_ptr<BaseCameraState> state;
    auto followAndLook = [&](auto made) {
        made->followSpeed = followSpeed;
        made->lookSpeed = lookSpeed;
        state = made;
    };
    auto orbit = [&](auto made) {
        made->rotateSpeed = NumberOr(entry, "rotateSpeed", made->rotateSpeed);
        made->angleLerpSpeed = NumberOr(entry, "angleLerpSpeed", made->angleLerpSpeed);
        made->rotateOffset = Vec3Or(entry, "rotateOffset", made->rotateOffset);
        state = made;
    };
    if (kind == "SimpleFollow") {
        followAndLook(std::make_shared<SimpleFollow>());
    } else if (kind == "FollowCamera") {
        followAndLook(std::make_shared<FollowCamera>());
    } else if (kind == "FollowCameraPro") {
        followAndLook(std::make_shared<FollowCameraPro>());
    } else if (kind == "FollowCameraRotation") {
        followAndLook(std::make_shared<FollowCameraRotation>());
    } else if (kind == "FollowCameraProAxis") {
        auto made = std::make_shared<FollowCameraProAxis>();
        const int axis = HasField(entry, "axis") ? entry.integer("axis") : 7;
        if (axis < 1 || axis > 7) entry.fail("axis", "must combine X = 1, Y = 2, Z = 4 (1 to 7)");
        made->_axis = static_cast<FollowCameraProAxis::AxisMask>(axis);
        followAndLook(made);
    } else if (kind == "FollowRotatorCamera") {
        auto made = std::make_shared<FollowRotatorCamera>();
        made->followSpeed = followSpeed;
        orbit(made);
    } else if (kind == "RotatorCamera") {
        orbit(std::make_shared<RotatorCamera>());
    } else if (kind == "SmoothCameraRotate") {
        auto made = std::make_shared<SmoothCameraRotate>();
        made->distance = NumberOr(entry, "distance", made->distance);
        made->height = NumberOr(entry, "height", made->height);
        made->heightDamping = NumberOr(entry, "heightDamping", made->heightDamping);
        made->rotationDamping = NumberOr(entry, "rotationDamping", made->rotationDamping);
        state = made;
    } else {
        entry.fail("kind", "is \"" + kind + "\", not a camera state kind");
    }
    if (index == static_cast<int>(CameraState::Running) && kind != "SimpleFollow")
        entry.fail("kind", "must be SimpleFollow for the running state (a first record copies its values)");

    state->PosOffset(posOffset);
    state->LookOffset(lookOffset);
    state->changeFOV = HasField(entry, "targetFOV");
    if (state->changeFOV) state->targetFOV = entry.number("targetFOV");
    state->deafultFOV = NumberOr(entry, "fieldOfView", file.number("targetCamera.fieldOfView"));
    return state;
}

std::string AssetPath(int index) { return kCameraStateAssetPrefix + ToString(static_cast<CameraState>(index)); }

// The rectangle the free rig may pan over: the floors of the restaurant, shrunk by the margin.
struct PanArea {
    float xMin, xMax, zMin, zMax;
};

PanArea ReadPanArea(float margin) {
    const ContentFile layout = ContentFile::Load(kLayoutFile);
    PanArea area{1e9f, -1e9f, 1e9f, -1e9f};
    for (const char* floor : {"diningFloor", "kitchenFloor"}) {
        const engine::Vec3 c = layout.vec3(std::string(floor) + ".center");
        const engine::Vec3 s = layout.vec3(std::string(floor) + ".size");
        area.xMin = std::min(area.xMin, c.x - s.x / 2);
        area.xMax = std::max(area.xMax, c.x + s.x / 2);
        area.zMin = std::min(area.zMin, c.z - s.z / 2);
        area.zMax = std::max(area.zMax, c.z + s.z / 2);
    }
    // A margin wider than the area leaves its middle line.
    const float mx = std::min(margin, (area.xMax - area.xMin) / 2);
    const float mz = std::min(margin, (area.zMax - area.zMin) / 2);
    return {area.xMin + mx, area.xMax - mx, area.zMin + mz, area.zMax - mz};
}

engine::Transform& MakeLimit(engine::World& world, engine::Transform& parent, const char* name, engine::Vec3 at) {
    engine::SceneObject& limit = world.createObject(name, &parent);
    limit.transform().setPosition(at);
    return limit.transform();
}

}  // namespace

void RegisterCameraAssets(engine::World& world) {
    for (int i = 0; i < kCameraStateCount; ++i)
        world.resources().registerAsset<BaseCameraState>(AssetPath(i), [i] { return MakeCameraState(i); });
}

CameraRig BuildCameraRig(engine::World& world, bool useTargetCamera) {
    const ContentFile cams = ContentFile::Load(kCamerasFile);
    engine::Resources& resources = world.resources();
    if (!resources.has(AssetPath(0))) RegisterCameraAssets(world);

    // Free rig: the parent pans, the camera below it follows the parent.
    engine::SceneObject& freeRoot = world.createObject("FreeCamera");
    freeRoot.transform().setPosition(cams.vec3("freeCamera.startPosition"));
    auto& parent = freeRoot.addComponent<CameraParentController>();
    parent.CameraMoveFactor = cams.number("freeCamera.cameraMoveFactor");

    const float margin = cams.number("freeCamera.panMargin");
    if (!(margin >= 0)) cams.fail("freeCamera.panMargin", "must be 0 or more");
    const PanArea area = ReadPanArea(margin);
    engine::SceneObject& limits = world.createObject("CameraLimits");
    const float midX = (area.xMin + area.xMax) / 2;
    const float midZ = (area.zMin + area.zMax) / 2;
    parent.XUpperLimit = &MakeLimit(world, limits.transform(), "XUpperLimit", {area.xMax, 0, midZ});
    parent.XLowerLimit = &MakeLimit(world, limits.transform(), "XLowerLimit", {area.xMin, 0, midZ});
    parent.ZupperLimit = &MakeLimit(world, limits.transform(), "ZupperLimit", {midX, 0, area.zMax});
    parent.ZlowerLimit = &MakeLimit(world, limits.transform(), "ZlowerLimit", {midX, 0, area.zMin});

    engine::SceneObject& freeCameraObject = world.createObject("Main Camera", &freeRoot.transform());
    auto& follow = freeCameraObject.addComponent<CameraFollow>();
    follow.Target = &freeRoot.transform();
    follow.PositionOffset = cams.vec3("freeCamera.positionOffset");
    follow.Angles = cams.vec3("freeCamera.angles");
    follow.Speed = cams.positive("freeCamera.speed");
    auto& freeCamera = freeCameraObject.addComponent<engine::Camera>();
    freeCamera.setFieldOfView(cams.number("freeCamera.fieldOfView", 1, 179));
    // Start on the goal rather than easing in from the origin.
    follow.SetOffsetAndAngleFromEditor();

    // Target rig: root follows the target, the pivot carries the offset, the camera sits below the pivot.
    engine::SceneObject& target = world.createObject("CameraTarget");
    target.setTag(kCameraTargetTag);
    const nlohmann::json& tourPoints = cams.at("targetCamera.tour.points");
    if (!tourPoints.is_array() || tourPoints.size() < 2)
        cams.fail("targetCamera.tour.points", "must list at least two points");
    auto& tour = target.addComponent<CameraTargetTour>();
    for (std::size_t i = 0; i < tourPoints.size(); ++i)
        tour.points.push_back(ContentFile(cams.name() + " targetCamera.tour.points[" + std::to_string(i) + "]",
                                          nlohmann::json{{"point", tourPoints[i]}})
                                  .vec3("point"));
    tour.speed = cams.positive("targetCamera.tour.speed");
    target.transform().setPosition(tour.points.front());
    tour.setEnabled(useTargetCamera);

    engine::SceneObject& targetRoot = world.createObject("TargetCamera");
    targetRoot.transform().setPosition(tour.points.front());
    engine::SceneObject& pivot = world.createObject("Pivot", &targetRoot.transform());
    engine::SceneObject& targetCameraObject = world.createObject("Target Camera", &pivot.transform());
    targetCameraObject.transform().setLocalEulerAngles(cams.vec3("targetCamera.cameraAngles"));
    auto& targetCamera = targetCameraObject.addComponent<engine::Camera>();
    targetCamera.setFieldOfView(cams.number("targetCamera.fieldOfView", 1, 179));

    auto& smooth = targetRoot.addComponent<SmoothCamera>();
    const int updateType = cams.integer("targetCamera.updateType");
    if (updateType < 0 || updateType > 2)
        cams.fail("targetCamera.updateType", "must be 0 (every frame), 1 (physics step) or 2 (after every frame)");
    smooth.updateType = static_cast<SmoothCamera::UpdateType>(updateType);
    smooth.pivot = &pivot.transform();
    smooth.autoFindPlayer = true;
    smooth.targetTag = kCameraTargetTag;

    std::vector<std::shared_ptr<BaseCameraState>> states;
    for (int i = 0; i < kCameraStateCount; ++i) {
        std::shared_ptr<BaseCameraState> state = resources.loadAsset<BaseCameraState>(AssetPath(i));
        if (!state) cams.fail("targetCamera.states", "camera state asset " + AssetPath(i) + " is missing");
        smooth.cameraStates.push_back({state, static_cast<CameraState>(i)});
        states.push_back(state);
    }
    auto running = std::dynamic_pointer_cast<SimpleFollow>(states[static_cast<int>(CameraState::Running)]);
    // The pivot starts at the running offset, so states without a pivot ease still see from above.
    pivot.transform().setLocalPosition(running->PosOffset());

    // The manager and which rig is live.
    engine::SceneObject& managerObject = world.createObject("CameraManager");
    auto& manager = managerObject.addComponent<CameraManager>();
    manager.FreeCamera = &freeRoot;
    manager.TargetCamera = &targetRoot;
    manager.CameraType = useTargetCamera ? CameraManager::CameraTypes::TARGET_CAMERA
                                         : CameraManager::CameraTypes::FREE_CAMERA;
    engine::SceneObject& live = useTargetCamera ? targetCameraObject : freeCameraObject;
    live.setTag(engine::Camera::kMainCameraTag);
    freeRoot.setActive(!useTargetCamera);
    targetRoot.setActive(useTargetCamera);

    return CameraRig{manager,      freeRoot,     parent, follow,  freeCamera, targetRoot,
                     smooth,       targetCamera, target, states, running};
}

}  // namespace content
