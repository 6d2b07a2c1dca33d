#include "game/services/SoundController.h"

#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/data/GameSession.h"
#include "game/data/PlayerSettings.h"

namespace {

engine::SoundService& ServiceOf(const engine::Component& c) { return engine::SoundService::Of(c.sceneObject().scene().world()); }

}  // namespace

void SoundController::awake() { Instance = this; }

void SoundController::update() { ApplySettings(); }

void SoundController::ApplySettings() {
    engine::World& world = sceneObject().scene().world();
    engine::SoundService& sound = engine::SoundService::Of(world);
    if (!sound.loaded()) return;
    // The record's switch silences everything at once; without a record (the boot) the sound stays as it was.
    if (const GameData* data = GameSession::RecordOf(world)) sound.setSoundOn(data->Settings.Sounds);
    // The player's volumes and music switch (settings.json, kept by the reset of all progress).
    const PlayerSettings& player = PlayerSettings::Of(world);
    sound.setBusVolume(engine::AudioBus::Effects, player.EffectVolume);
    sound.setBusVolume(engine::AudioBus::Music, player.MusicVolume);
    sound.setMusicOn(player.MusicOn);
}

void SoundController::onApplicationPause(bool paused) { ServiceOf(*this).setPaused(paused); }

void SoundController::onDestroy() {
    // A pause that never ended with this scene (a reload from the pause) must not leave the game silent.
    if (auto* sound = sceneObject().scene().world().findSubsystem<engine::SoundService>()) sound->setPaused(false);
    GameStateDependency::onDestroy();
}

// Each state's sound starts under the switch as it stands now (the record may have been loaded this very
// frame, before this controller's first update): a player who switched sound off hears nothing at all.
void SoundController::OnStateChangeMainMenuCallback() {
    ApplySettings();
    ServiceOf(*this).playMusic(kMenuTune);
}

void SoundController::OnStateChangePlayingCallback() {
    ApplySettings();
    ServiceOf(*this).playMusic(kPlayTune);
}

void SoundController::OnStateChangeLevelCompleteCallback() {
    ApplySettings();
    Play(*this, "complete");
    ServiceOf(*this).playMusic(kMenuTune);
}

void SoundController::OnStateChangeLevelFailCallback() {
    ApplySettings();
    Play(*this, "fail");
    ServiceOf(*this).playMusic(kMenuTune);
}

void SoundController::Play(const engine::Component& from, std::string_view cue) { ServiceOf(from).play(cue); }

void SoundController::StartLoop(const engine::Component& from, std::string_view cue, engine::LoopId& loop) {
    if (loop.valid()) return;
    loop = ServiceOf(from).startLoop(cue);
}

void SoundController::StopLoop(const engine::Component& from, engine::LoopId& loop) {
    if (loop.valid()) ServiceOf(from).stopLoop(loop);
}
