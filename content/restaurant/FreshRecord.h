#pragma once
// What a first game record looks like in this restaurant: the camera values of the scene's two rigs
// (the authored ones of data/cameras.json for a rig that is not there) and, for unattended runs that ask
// for it, a fully expanded restaurant. The save controller calls its fresh record factory when there is no
// usable save file. The economy of a new record is seeded by the tuning panel.
#include <functional>
#include <memory>

class CameraFollow;
class CameraParentController;
class GameData;
class SimpleFollow;

namespace content {

struct CamerasContent;

class FreshRecord {
public:
    FreshRecord() = delete;

    // A first record with the authored camera values: of the current world's content, or with no world
    // of the content folder as it is now.
    static std::shared_ptr<GameData> Make();
    static std::shared_ptr<GameData> Make(const CamerasContent& cameras);
    // A first record with the camera values the rigs hold: the free rig's pan controller gives the camera
    // move factor and the current pan factor, its follow component the position offset, angles and
    // speed, the target rig's running state its offsets and speeds. A missing one gives the authored
    // values of its part.
    static std::shared_ptr<GameData> FromRigs(const CameraParentController* parent, const CameraFollow* follow,
                                              const SimpleFollow* target);
    // A factory that reads the rigs when it is called (the save controller's first frame), so the record
    // takes what they hold then; a rig destroyed by then counts as missing.
    static std::function<std::shared_ptr<GameData>()> FactoryOf(CameraParentController& parent, CameraFollow& follow,
                                                                std::shared_ptr<SimpleFollow> target);
    // Turns a first record into one that has bought everything (the runner's --full-record).
    static void Expand(GameData& record);
};

}  // namespace content
