#pragma once
// The game's sound: every frame it applies the record's sound switch and the player's volumes to the
// world's sound service, it silences the game while the app is paused, it plays the tune of each game
// state (a calm one on the main menu, a lighter one in play, crossfaded) and the level's complete and
// fail cues. Game code raises a cue where it knows the moment, in one line:
//
//   SoundController::Play(*this, "coins");
//
// Cosmetic only: nothing here reads the game's generator or writes the game's state.
#include <string_view>

#include "engine/audio/SoundService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/gamestates/GameStateDependency.h"

class SoundController : public engine::DerivedBehaviour<SoundController, VornGames::GameStatesFactory::GameStateDependency> {
public:
    static inline engine::Ref<SoundController> Instance;

    // Tunes of content/sound/music.json.
    static constexpr const char* kMenuTune = "menu";
    static constexpr const char* kPlayTune = "play";

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    void OnStateChangeMainMenuCallback() override;
    void OnStateChangePlayingCallback() override;
    void OnStateChangeLevelCompleteCallback() override;
    void OnStateChangeLevelFailCallback() override;

    // A one-shot cue of the world `from` lives in.
    static void Play(const engine::Component& from, std::string_view cue);
    // A loop held by `from` (a busy stove) until StopLoop.
    static void StartLoop(const engine::Component& from, std::string_view cue, engine::LoopId& loop);
    static void StopLoop(const engine::Component& from, engine::LoopId& loop);

    // Applies the switch and the volumes now (the frame does it too).
    void ApplySettings();
};
