/*
 * Turns three argument words into one touch step for the camera manager. Query checks that the
 * words parse, that a manager exists and that the game is being played. Apply parses the same
 * words again and dereferences the results unchecked, so it may run only after Query has said yes
 * to those words.
 */
#include "game/actions/CameraDragAction.h"

#include <optional>

#include "engine/input/Touch.h"
#include "game/camera/CameraManager.h"
#include "game/data/ActionWords.h"
#include "game/flow/GameStateAdapter.h"

namespace {

std::optional<engine::TouchPhase> PhaseNamed(const std::string& word) {
    if (word == "began") return engine::TouchPhase::Began;
    if (word == "moved") return engine::TouchPhase::Moved;
    if (word == "ended") return engine::TouchPhase::Ended;
    return std::nullopt;
}

}  // namespace

ActionQuery CameraDragAction::Query(const GameState&, const engine::World&, const ActionArgs& args) const {
    // The count is tested first so that the three indexes exist: "began 120" stops there.
    if (args.size() != 3 || !PhaseNamed(args[0]) || !ActionWords::ParseNumber(args[1]) ||
        !ActionWords::ParseNumber(args[2]))
        return ActionQuery::No(ActionRefusal::BadArguments, "takes began|moved|ended X Y");
    if (!CameraManager::Instance) return ActionQuery::No(ActionRefusal::NotReady, "no camera manager in the scene");
    if (!GameStateAdapter().CheckGameState(GameStates::PLAYING))
        return ActionQuery::No(ActionRefusal::WrongState, "the camera pans only while playing");
    return ActionQuery::Yes();
}

bool CameraDragAction::Apply(GameState&, engine::World&, const ActionArgs& args, const ActionQuery&) {
    // The manager is fetched afresh, so if it has gone since Query the action returns false.
    CameraManager* cameras = CameraManager::Instance.get();
    if (!cameras) return false;
    const engine::Vec3 point{*ActionWords::ParseNumber(args[1]), *ActionWords::ParseNumber(args[2]), 0};
    cameras->CameraInput(*PhaseNamed(args[0]), point, false);
    return true;
}
