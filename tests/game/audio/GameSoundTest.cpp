// The restaurant heard: a world on a device that plays (it only counts), the cues the game raises as it
// plays, and the switches that silence it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/restaurant/FreshRecord.h"
#include "engine/audio/SoundService.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/GameData.h"
#include "game/data/GameSession.h"
#include "game/data/GlobalVariables.h"
#include "game/data/PlayerSettings.h"
#include "game/data/SaveLoadController.h"
#include "game/data/saveload/DataManager.h"
#include "game/flow/GameStateManager.h"
#include "game/services/SoundController.h"
#include "game/tools/ToggleButtonAudio.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps the null device's counting but says it is not null, so the game can be watched as if it
// had a real output. It adds two readings taken as each voice starts.
class PlayingDevice : public engine::NullAudioDevice {
public:
    bool isNull() const override { return false; }
    int loops = 0;
    float loudestMasterAtAPlay = 0;  // the master gain any voice started under
    engine::VoiceId play(const engine::VoiceRequest& r) override {
        // The bus is checked so that music never counts here, only looping effects such as the
        // stove's sizzle.
        if (r.loop && r.bus == engine::AudioBus::Effects) ++loops;
        // Read at the moment of the start and kept as a maximum, so one voice started under an
        // open master stays visible even if the gain falls to 0 later.
        loudestMasterAtAPlay = std::max(loudestMasterAtAPlay, masterGain());
        return NullAudioDevice::play(r);
    }
};

// Each test calls open() first: the device and the world are null until then.
class HeardRestaurant : public ::testing::Test {
protected:
    // The process id in the folder's name keeps test processes running side by side out of each
    // other's saves.
    HeardRestaurant()
        : dataDir_(std::filesystem::temp_directory_path() / ("game-sound-test-" + std::to_string(::getpid()))) {}
    // Opens the restaurant; `saved` is written first as a returning player's record.
    void open(const GameData* saved = nullptr) {
        engine::Log::setEcho(false);
        // heard() searches the recent log, so a cue left over from an earlier test would pass for
        // one of this test's.
        engine::Log::clearRecent();
        // This record is static and outlives a world; it is dropped so that each opening starts
        // without the last test's.
        GlobalVariables::GameData.reset();
        std::filesystem::remove_all(dataDir_);
        auto owned = std::make_unique<PlayingDevice>();
        // The plain pointer is taken before the move. The platform owns the device from then on,
        // and the tests only look through the pointer.
        device = owned.get();
        platform.setAudio(std::move(owned));
        engine::WorldConfig config;
        // A fixed seed keeps the world's random choices the same from run to run.
        config.seed = 5;
        config.dataDir = dataDir_.string();
        config.platform = &platform;
        world = std::make_unique<engine::World>(config);
        content::ContentOptions options;
        options.autoOwner = true;
        content::RegisterGameContent(*world, options);
        // Written after the data folder is configured and before the boot scene loads, so that the
        // game finds it as it starts.
        if (saved) VornGames::SaveLoadManager::DataManager().SaveData(*saved, SaveLoadController::kFileName);
        // heard() depends on the lines this switches on, so it comes before the scene can raise
        // its first cue.
        engine::SoundService::Of(*world).setCueLog(true);
        world->loadSceneNow(content::kBootScene);
        // The tunes ready before the restaurant's first frame, as on a quick machine: the opening's tune
        // then starts in the very frame the menu does.
        for (int i = 0; i < 600 && !sound().recipesRead(); ++i) world->step(kFrame);
        sound().finishPending();
        run(1);
    }
    // The world goes first, while the platform and its device still live, and only then the folder
    // it was given. A test that never opened has nothing to clear.
    ~HeardRestaurant() override {
        if (!world) return;
        world.reset();
        std::filesystem::remove_all(dataDir_);
    }
    void run(double seconds) {
        // Runs at least one frame for any positive time: run(kFrame) steps at 0, then stops
        // because t equals kFrame, so it is exactly one frame.
        for (double t = 0; t < seconds; t += kFrame) world->step(kFrame);
    }
    void play() {
        if (GameStateManager* states = GameStateManager::Instance.get()) states->ChangeState(GameStates::PLAYING);
        run(kFrame);
    }
    // The " at " after the name matters: without it "upgrade" would also be found in a line for
    // "upgradeMax".
    static bool heard(const std::string& cue) { return engine::Log::contains("Sound: " + cue + " at "); }
    engine::SoundService& sound() { return engine::SoundService::Of(*world); }

    std::filesystem::path dataDir_;
    engine::HeadlessPlatform platform;
    PlayingDevice* device = nullptr;
    // Declared after the platform it points to, so it is also destroyed before it.
    std::unique_ptr<engine::World> world;
};

}  // namespace

TEST_F(HeardRestaurant, EveryMomentOfAnOpeningIsHeardAndTheTunesFollowTheState) {
    open();
    EXPECT_TRUE(sound().hasCue("coins"));
    EXPECT_EQ(sound().musicWanted(), SoundController::kMenuTune);
    play();
    EXPECT_EQ(sound().musicWanted(), SoundController::kPlayTune);
    run(90);
    const GameData* data = GameSession::RecordOf(*world);
    ASSERT_TRUE(data);
    // Asked before the cues, so that an idle restaurant is reported as such and not as a list of
    // missing sounds.
    ASSERT_GT(world->stats().get("customersServed"), 0) << "the opening serves customers";
    for (const char* cue : {"door", "order", "dish", "serve", "coins", "upgrade"}) EXPECT_TRUE(heard(cue)) << cue;
    EXPECT_GT(device->loops, 0) << "a busy stove sizzles";
    EXPECT_LE(sound().peakBound(), 0.8912509f);
}

TEST_F(HeardRestaurant, TheSoundSwitchEveryWayItIsSetAndTheAppsPauseSilenceEverything) {
    open();
    play();
    ActionDispatcher& actions = ActionDispatcher::Of(*world);
    ASSERT_TRUE(actions.Execute("toggle-sound", {"off"}).ok());
    // The switch reaches the device at a frame, so one must pass before the gain is read. The
    // application's pause further down acts at once and needs none.
    run(kFrame);
    EXPECT_EQ(device->masterGain(), 0.0f);
    const auto played = sound().counts().played;
    run(30);
    EXPECT_EQ(sound().counts().played, played) << "nothing starts while the switch is off";
    ASSERT_TRUE(actions.Execute("toggle-sound", {"on"}).ok());
    run(kFrame);
    EXPECT_EQ(device->masterGain(), 1.0f);
    // The tuning panel's toggle writes the same switch.
    ToggleButtonAudio* toggle = world->findObjectOfType<ToggleButtonAudio>(true);
    ASSERT_TRUE(toggle);
    toggle->Toggle();
    run(kFrame);
    // The toggle's own state decides what is expected, so the test need not assume where it stood;
    // the second toggle must bring the sound back.
    EXPECT_EQ(device->masterGain(), toggle->isOn ? 1.0f : 0.0f);
    toggle->Toggle();
    run(kFrame);
    EXPECT_EQ(device->masterGain(), 1.0f);
    world->sendApplicationPause(true);
    EXPECT_EQ(device->masterGain(), 0.0f);
    world->sendApplicationPause(false);
    EXPECT_EQ(device->masterGain(), 1.0f);
}

TEST_F(HeardRestaurant, ThePlayersVolumesAndMusicSwitchTakeEffectAtTheNextFrame) {
    open();
    play();
    PlayerSettings& settings = PlayerSettings::Of(*world);
    settings.EffectVolume = 0.25f;
    settings.MusicVolume = 0.5f;
    settings.MusicOn = false;
    run(kFrame);
    EXPECT_EQ(device->busGain(engine::AudioBus::Effects), 0.25f);
    EXPECT_EQ(device->busGain(engine::AudioBus::Music), 0.5f);
    EXPECT_FALSE(sound().musicOn());
    // Counted after the frame that switched the music off, so only stops caused by switching it on
    // again would show.
    const int stopsBefore = device->stopCount();
    settings.MusicOn = true;
    run(kFrame);
    EXPECT_TRUE(sound().musicOn());
    EXPECT_EQ(device->stopCount(), stopsBefore) << "the tune starts again without stopping anything";
    EXPECT_EQ(sound().musicWanted(), SoundController::kPlayTune);
}

TEST_F(HeardRestaurant, APlayerWhoSwitchedSoundOffHearsNothingFromTheFirstFrameOn) {
    std::shared_ptr<GameData> saved = content::FreshRecord::Make();
    saved->Settings.Sounds = false;
    open(saved.get());
    play();
    run(30);
    // Without a voice started, the next check would pass for want of anything to measure.
    EXPECT_GT(device->playCount(), 0) << "the tunes and loops go on, silently";
    EXPECT_EQ(device->loudestMasterAtAPlay, 0.0f) << "no voice ever started under an open master";
    EXPECT_EQ(device->masterGain(), 0.0f);
}
