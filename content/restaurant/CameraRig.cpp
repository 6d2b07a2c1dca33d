/*
 * Reads and checks the camera settings, turns the seven camera states into assets, and builds two
 * camera rigs of which one is live. CamerasContent::Read takes the rigs from data/cameras.json and
 * works out the panning area from the floors in data/restaurant.json. BuildCameraRig registers the
 * state assets if they are absent, builds the free rig, then the target rig with its touring
 * target, and last the manager that refers to both. The states are kept in the order of the
 * CameraState enum throughout, in the file, the asset paths and the rig, so an index means the
 * same state everywhere.
 */
#include "content/restaurant/CameraRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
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

// The shape the restaurant is framed for (width over height): the 1080x1920 portrait phone.
constexpr float kDesignAspect = 1080.0f / 1920.0f;

constexpr const char* kCamerasFile = "data/cameras.json";
constexpr const char* kLayoutFile = "data/restaurant.json";
// Must match the number of CameraState values and of entries in the file; the loops below cast 0
// to 6 straight to the enum.
constexpr int kCameraStateCount = 7;

// Walks the target rig's target round a loop of points at a steady speed (game time), so the rig has
// something to follow in a scene that uses it.
class CameraTargetTour : public engine::Behaviour<CameraTargetTour> {
public:
    std::vector<engine::Vec3> points;
    float speed = 2;

    void update() override {
        // With fewer than two points there is no leg to walk, and the modulo below would divide by
        // zero on an empty list.
        if (points.size() < 2 || speed <= 0) return;
        engine::Transform& t = transform();
        // The distance left to walk this frame. At speed 2 and a frame of 0.1 s it is 0.2; if the
        // next corner is 0.05 away, the target lands on it and walks the other 0.15 along the next
        // leg.
        float step = speed * engine::Time::deltaTime();
        // Several corners may pass in one long frame.
        for (int guard = 0; guard < 8 && step > 0; ++guard) {
            const engine::Vec3 goal = points[next_];
            const engine::Vec3 toGoal = goal - t.position();
            const float distance = glm::length(toGoal);
            // A distance of zero also lands here, so the division in the other branch has a
            // distance greater than `step`, which is above zero. Points that coincide use up no
            // step, and the limit of 8 turns ends the loop if the whole tour is one spot.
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
    // Starts at the second point because BuildCameraRig puts the target on the first.
    std::size_t next_ = 1;
};

// Looks for the key directly in the entry, and an entry that is not an object has no fields.
bool HasField(const ContentFile& entry, const char* key) {
    return entry.root().is_object() && entry.root().contains(key);
}

// Empty means the field was left out. Callers then take the rig's value or leave the default of
// the state class alone, so a missing field differs from one written as 0.
std::optional<float> NumberIf(const ContentFile& entry, const char* key) {
    return HasField(entry, key) ? std::optional<float>(entry.number(key)) : std::nullopt;
}

// Reads one state and fills what it leaves out from the target rig, so `rig` must be read in full
// before this is called.
CameraStateLook ReadCameraState(const ContentFile& file, const CamerasContent::TargetRig& rig, int index) {
    const ContentFile entry = file.element("targetCamera.states", static_cast<std::size_t>(index));
    // The position in the list decides which state an entry is; the written name has to agree,
    // which catches entries that were swapped or left out.
    const std::string expected = ToString(static_cast<CameraState>(index));
    if (entry.text("state") != expected) entry.fail("state", "must be \"" + expected + "\"");
    CameraStateLook look;
    look.kind = entry.text("kind");
    look.posOffset = HasField(entry, "posOffset") ? entry.vec3("posOffset") : rig.posOffset;
    look.lookOffset = HasField(entry, "lookOffset") ? entry.vec3("lookOffset") : rig.lookOffset;
    look.followSpeed = NumberIf(entry, "followSpeed").value_or(rig.followSpeed);
    look.lookSpeed = NumberIf(entry, "lookSpeed").value_or(rig.lookSpeed);
    // Keep this list in step with the branches of MakeCameraState: its last branch takes whatever
    // is left as SmoothCameraRotate, so a kind added here alone would become that one.
    static const char* const kKinds[] = {"SimpleFollow",         "FollowCamera",        "FollowCameraPro",
                                         "FollowCameraRotation", "FollowCameraProAxis", "FollowRotatorCamera",
                                         "RotatorCamera",        "SmoothCameraRotate"};
    if (std::find(std::begin(kKinds), std::end(kKinds), look.kind) == std::end(kKinds))
        entry.fail("kind", "is \"" + look.kind + "\", not a camera state kind");
    if (look.kind == "FollowCameraProAxis") {
        // A sum of bits, one per axis: 5 is X and Z, and the default 7 is all three.
        look.axis = HasField(entry, "axis") ? entry.integer("axis") : 7;
        if (look.axis < 1 || look.axis > 7) entry.fail("axis", "must combine X = 1, Y = 2, Z = 4 (1 to 7)");
    }
    if (look.kind == "FollowRotatorCamera" || look.kind == "RotatorCamera") {
        // These stay optional, with no fallback from the rig, so that MakeCameraState can keep the
        // values the state class was made with.
        look.rotateSpeed = NumberIf(entry, "rotateSpeed");
        look.angleLerpSpeed = NumberIf(entry, "angleLerpSpeed");
        if (HasField(entry, "rotateOffset")) look.rotateOffset = entry.vec3("rotateOffset");
    }
    if (look.kind == "SmoothCameraRotate") {
        look.distance = NumberIf(entry, "distance");
        look.height = NumberIf(entry, "height");
        look.heightDamping = NumberIf(entry, "heightDamping");
        look.rotationDamping = NumberIf(entry, "rotationDamping");
    }
    // BuildCameraRig casts the running state to SimpleFollow and starts the pivot from its offset.
    if (index == static_cast<int>(CameraState::Running) && look.kind != "SimpleFollow")
        entry.fail("kind", "must be SimpleFollow for the running state (a first record copies its values)");
    // No fallback on purpose: leaving targetFOV out means that the state does not change the field
    // of view, while fieldOfView falls back to the rig's.
    look.targetFOV = NumberIf(entry, "targetFOV");
    look.fieldOfView = NumberIf(entry, "fieldOfView").value_or(rig.fieldOfView);
    return look;
}

// The asset of camera state `index`, made from its look.
std::shared_ptr<BaseCameraState> MakeCameraState(const CameraStateLook& look) {
    std::shared_ptr<BaseCameraState> state;
    // Generic because followSpeed and lookSpeed are set on the concrete type, before the pointer
    // is kept as a plain BaseCameraState.
    auto followAndLook = [&](auto made) {
        made->followSpeed = look.followSpeed;
        made->lookSpeed = look.lookSpeed;
        state = made;
    };
    // For the orbiting kinds: a value missing from the file reads back the object's own default
    // and so leaves it as it was.
    auto orbit = [&](auto made) {
        made->rotateSpeed = look.rotateSpeed.value_or(made->rotateSpeed);
        made->angleLerpSpeed = look.angleLerpSpeed.value_or(made->angleLerpSpeed);
        made->rotateOffset = look.rotateOffset.value_or(made->rotateOffset);
        state = made;
    };
    const std::string& kind = look.kind;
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
        made->_axis = static_cast<FollowCameraProAxis::AxisMask>(look.axis);
        followAndLook(made);
    } else if (kind == "FollowRotatorCamera") {
        // Takes its follow speed from the look and the rest from `orbit`; it does not use the look
        // speed.
        auto made = std::make_shared<FollowRotatorCamera>();
        made->followSpeed = look.followSpeed;
        orbit(made);
    } else if (kind == "RotatorCamera") {
        orbit(std::make_shared<RotatorCamera>());
    } else {
        auto made = std::make_shared<SmoothCameraRotate>();
        made->distance = look.distance.value_or(made->distance);
        made->height = look.height.value_or(made->height);
        made->heightDamping = look.heightDamping.value_or(made->heightDamping);
        made->rotationDamping = look.rotationDamping.value_or(made->rotationDamping);
        state = made;
    }
    // From here on the steps are common to every kind, so each branch above must have set `state`.
    state->PosOffset(look.posOffset);
    state->LookOffset(look.lookOffset);
    state->changeFOV = look.targetFOV.has_value();
    if (state->changeFOV) state->targetFOV = *look.targetFOV;
    state->deafultFOV = look.fieldOfView;
    return state;
}

// Registering and loading both build the path here, so the two cannot drift apart.
std::string AssetPath(int index) { return kCameraStateAssetPrefix + ToString(static_cast<CameraState>(index)); }

// Finds the rectangle around both floors and draws it in by `margin` on each side. Floors that
// together reach from x = -3 to 7 with a margin of 1 give -2 to 6; a margin of 8 is cut to 5, half
// the width, and both limits become 2.
CamerasContent::PanArea ReadPanArea(const ContentFile& layout, float margin) {
    // Starts inside out, lowest at 1e9 and highest at -1e9, so the first floor replaces all four
    // values.
    CamerasContent::PanArea area{1e9f, -1e9f, 1e9f, -1e9f};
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

// The position is set in world space after parenting, so the limit stands at `at` wherever its
// parent is.
engine::Transform& MakeLimit(engine::World& world, engine::Transform& parent, const char* name, engine::Vec3 at) {
    engine::SceneObject& limit = world.createObject(name, &parent);
    limit.transform().setPosition(at);
    return limit.transform();
}

}  // namespace

CamerasContent CamerasContent::Read(const ContentFile& cams, const ContentFile& layout) {
    CamerasContent out;
    FreeRig& free = out.free;
    free.startPosition = cams.vec3("freeCamera.startPosition");
    free.cameraMoveFactor = cams.number("freeCamera.cameraMoveFactor");
    free.moveFactor = cams.number("freeCamera.moveFactor");
    free.panMargin = cams.number("freeCamera.panMargin");
    // Written as a negation so that a value that is not a number fails too. It is tested before
    // ReadPanArea, where a negative margin would widen the area past the floors.
    if (!(free.panMargin >= 0)) cams.fail("freeCamera.panMargin", "must be 0 or more");
    out.panArea = ReadPanArea(layout, free.panMargin);
    free.positionOffset = cams.vec3("freeCamera.positionOffset");
    free.angles = cams.vec3("freeCamera.angles");
    free.speed = cams.positive("freeCamera.speed");
    free.fieldOfView = cams.number("freeCamera.fieldOfView", 1, 179);

    TargetRig& target = out.target;
    target.posOffset = cams.vec3("targetCamera.posOffset");
    target.lookOffset = cams.vec3("targetCamera.lookOffset");
    target.followSpeed = cams.positive("targetCamera.followSpeed");
    target.lookSpeed = cams.positive("targetCamera.lookSpeed");
    target.cameraAngles = cams.vec3("targetCamera.cameraAngles");
    target.fieldOfView = cams.number("targetCamera.fieldOfView", 1, 179);
    target.updateType = cams.integer("targetCamera.updateType");
    if (target.updateType < 0 || target.updateType > 2)
        cams.fail("targetCamera.updateType", "must be 0 (every frame), 1 (physics step) or 2 (after every frame)");
    // The tour stands still with fewer than two points, and BuildCameraRig places the target on
    // the first one.
    const nlohmann::json& tourPoints = cams.at("targetCamera.tour.points");
    if (!tourPoints.is_array() || tourPoints.size() < 2)
        cams.fail("targetCamera.tour.points", "must list at least two points");
    for (std::size_t i = 0; i < tourPoints.size(); ++i)
        target.tourPoints.push_back(cams.toVec3(tourPoints[i], "targetCamera.tour.points[" + std::to_string(i) + "]"));
    target.tourSpeed = cams.positive("targetCamera.tour.speed");

    const nlohmann::json& list = cams.at("targetCamera.states");
    if (!list.is_array() || static_cast<int>(list.size()) != kCameraStateCount)
        cams.fail("targetCamera.states", "must list " + std::to_string(kCameraStateCount) +
                                             " camera states, in order MainMenu .. PlayerUnZoomed");
    // Comes after the target rig has been filled in, because the states inherit its offsets,
    // speeds and field of view.
    for (int i = 0; i < kCameraStateCount; ++i) out.states.push_back(ReadCameraState(cams, target, i));
    return out;
}

const CamerasContent& CamerasContent::Of(LoadedContent& content) {
    // The layout is read here as well, because the pan area follows the floors: moving a floor
    // moves the camera limits with it.
    return content.once<CamerasContent>(
        [](LoadedContent& c) { return Read(c.file(kCamerasFile), c.file(kLayoutFile)); });
}

void RegisterCameraAssets(engine::World& world) {
    const CamerasContent& cameras = CamerasContent::Of(LoadedContent::Of(world));
    for (int i = 0; i < kCameraStateCount; ++i) {
        // A copy, which the lambda copies again, so the asset's maker does not depend on the
        // loaded content staying in place.
        const CameraStateLook look = cameras.states[static_cast<std::size_t>(i)];
        world.resources().registerAsset<BaseCameraState>(AssetPath(i), [look] { return MakeCameraState(look); });
    }
}

// Builds both rigs whatever `useTargetCamera` says and then deactivates one, so the manager has
// both to refer to.
CameraRig BuildCameraRig(engine::World& world, bool useTargetCamera) {
    const CamerasContent& cams = CamerasContent::Of(LoadedContent::Of(world));
    engine::Resources& resources = world.resources();
    // The first state's path stands for all seven, since they are registered together.
    if (!resources.has(AssetPath(0))) RegisterCameraAssets(world);

    // Free rig: the parent pans, the camera below it follows the parent.
    engine::SceneObject& freeRoot = world.createObject("FreeCamera");
    freeRoot.transform().setPosition(cams.free.startPosition);
    auto& parent = freeRoot.addComponent<CameraParentController>();
    parent.CameraMoveFactor = cams.free.cameraMoveFactor;

    const CamerasContent::PanArea& area = cams.panArea;
    engine::SceneObject& limits = world.createObject("CameraLimits");
    // Each limit object matters for one axis; on the other it sits halfway along the area, at
    // height 0.
    const float midX = (area.xMin + area.xMax) / 2;
    const float midZ = (area.zMin + area.zMax) / 2;
    parent.XUpperLimit = &MakeLimit(world, limits.transform(), "XUpperLimit", {area.xMax, 0, midZ});
    parent.XLowerLimit = &MakeLimit(world, limits.transform(), "XLowerLimit", {area.xMin, 0, midZ});
    parent.ZupperLimit = &MakeLimit(world, limits.transform(), "ZupperLimit", {midX, 0, area.zMax});
    parent.ZlowerLimit = &MakeLimit(world, limits.transform(), "ZlowerLimit", {midX, 0, area.zMin});

    engine::SceneObject& freeCameraObject = world.createObject("Main Camera", &freeRoot.transform());
    auto& follow = freeCameraObject.addComponent<CameraFollow>();
    follow.Target = &freeRoot.transform();
    follow.PositionOffset = cams.free.positionOffset;
    follow.Angles = cams.free.angles;
    follow.Speed = cams.free.speed;
    auto& freeCamera = freeCameraObject.addComponent<engine::Camera>();
    freeCamera.setFieldOfView(cams.free.fieldOfView);
    // The restaurant's width is laid out for the portrait phone: a taller phone sees the same width.
    freeCamera.setKeepWidthFromAspect(kDesignAspect);
    // Start on the goal rather than easing in from the origin.
    follow.SetOffsetAndAngleFromEditor();

    // Target rig: root follows the target, the pivot carries the offset, the camera sits below the pivot.
    engine::SceneObject& target = world.createObject("CameraTarget");
    // SmoothCamera is not given the target directly but looks it up by this tag, so both must use
    // the same constant.
    target.setTag(kCameraTargetTag);
    auto& tour = target.addComponent<CameraTargetTour>();
    tour.points = cams.target.tourPoints;
    tour.speed = cams.target.tourSpeed;
    target.transform().setPosition(tour.points.front());
    // With the free rig live the tour is off, and the target rests on its first point.
    tour.setEnabled(useTargetCamera);

    engine::SceneObject& targetRoot = world.createObject("TargetCamera");
    // The root starts where the target starts, so the rig has no distance to catch up at the
    // beginning.
    targetRoot.transform().setPosition(tour.points.front());
    engine::SceneObject& pivot = world.createObject("Pivot", &targetRoot.transform());
    engine::SceneObject& targetCameraObject = world.createObject("Target Camera", &pivot.transform());
    targetCameraObject.transform().setLocalEulerAngles(cams.target.cameraAngles);
    auto& targetCamera = targetCameraObject.addComponent<engine::Camera>();
    targetCamera.setFieldOfView(cams.target.fieldOfView);
    targetCamera.setKeepWidthFromAspect(kDesignAspect);

    auto& smooth = targetRoot.addComponent<SmoothCamera>();
    // The cast relies on CamerasContent::Read having limited the number to 0, 1 or 2.
    smooth.updateType = static_cast<SmoothCamera::UpdateType>(cams.target.updateType);
    smooth.pivot = &pivot.transform();
    smooth.autoFindPlayer = true;
    smooth.targetTag = kCameraTargetTag;

    std::vector<std::shared_ptr<BaseCameraState>> states;
    for (int i = 0; i < kCameraStateCount; ++i) {
        std::shared_ptr<BaseCameraState> state = resources.loadAsset<BaseCameraState>(AssetPath(i));
        // Reports a missing asset by file, field and path here, rather than leaving an empty state
        // in the camera's list.
        if (!state)
            throw ContentError({"content/" + std::string(kCamerasFile), "field 'targetCamera.states'",
                                "camera state asset " + AssetPath(i) + " is missing"});
        smooth.cameraStates.push_back({state, static_cast<CameraState>(i)});
        states.push_back(state);
    }
    // The cast holds because ReadCameraState accepts no other kind for this state. `states` is in
    // enum order, so the enum value is its index.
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
    // One camera gets the main camera tag, the one whose rig is left active, so a lookup by tag
    // does not find the idle one.
    engine::SceneObject& live = useTargetCamera ? targetCameraObject : freeCameraObject;
    live.setTag(engine::Camera::kMainCameraTag);
    freeRoot.setActive(!useTargetCamera);
    targetRoot.setActive(useTargetCamera);

    // `states` keeps the enum order, and `running` is the same object as its Running entry, so a
    // change through one shows in the other.
    return CameraRig{manager,      freeRoot,     parent, follow,  freeCamera, targetRoot,
                     smooth,       targetCamera, target, states, running};
}

}  // namespace content
