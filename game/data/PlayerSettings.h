#pragma once
// The player's own settings, kept apart from the game record so that a reset of all progress leaves them
// as the player chose them: music on or off, the effect and music volumes, the UI scale, the colour-blind
// palette and the quality setting. Sound and vibration stay fields of the record (SettingsData); full
// screen stays in the window's placement file.
//
// One store per world (a world subsystem, so it outlives scene loads), read from "settings.json" in the
// data folder the first time it is asked for:
//
//   PlayerSettings& settings = PlayerSettings::Of(world);   // or PlayerSettings::Current()
//   float gain = settings.MusicOn ? settings.MusicVolume : 0;
//   settings.UiScale = 1.25f;
//   settings.MarkChanged();   // clamps, bumps Version(); the file is written at the end of the frame
//   settings.Save();          // the same, written now
//
// The file is JSON, written atomically like every other file of the game. Missing fields take their
// defaults, unknown ones are kept as they were when the file is written again, and a field of the wrong
// type or outside its range takes its default with one log line naming it. A file that cannot be read or
// parsed gives every default (one log line) and is replaced at the next save.
//
// The quality setting used to be the preference "QualityLevel": while the file holds no quality, that
// preference is taken over once (written into the file and deleted from the preferences).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Subsystem.h"

namespace engine {
class Preferences;
class World;
}  // namespace engine

class PlayerSettings : public engine::Subsystem {
public:
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Services;
    static constexpr const char* kFileName = "settings.json";
    static constexpr std::size_t kMaxFileBytes = 64u << 10;

    static constexpr float kMinUiScale = 0.75f;
    static constexpr float kMaxUiScale = 1.5f;
    static constexpr int kQualityAuto = -1;  // the device's memory picks the tier
    static constexpr int kHighestQuality = 3;

    bool MusicOn = true;
    float EffectVolume = 1.0f;  // 0 silent to 1 full
    float MusicVolume = 1.0f;   // 0 silent to 1 full
    float UiScale = 1.0f;       // kMinUiScale to kMaxUiScale, every canvas
    bool ColourBlindPalette = false;
    int Quality = kQualityAuto;  // kQualityAuto or a tier 0 (very low) to 3 (high)

    // A store with every default that belongs to no folder (Save writes nothing); for tests and tools.
    PlayerSettings() = default;

    // The store of a world, read on first use from its data folder (and its preferences, for the old
    // quality setting).
    static PlayerSettings& Of(engine::World& world);
    static PlayerSettings& Current();

    // Reads `dataDir`/settings.json; `preferences` (may be null) gives the old quality setting when the
    // file has none.
    static PlayerSettings Load(const std::string& dataDir, engine::Preferences* preferences);

    PlayerSettings(const PlayerSettings&) = default;
    PlayerSettings& operator=(const PlayerSettings&) = default;
    // A store with a change not yet written writes it as it goes (the world closing).
    ~PlayerSettings() override;

    // Clamps every field into its range and counts a change; the file follows at the end of the frame,
    // at most every kWriteInterval seconds (a slider dragged across writes a few times, not every frame).
    void MarkChanged();
    // Clamps every field into its range, writes the file now and counts a change. False (with one log
    // line) when the file cannot be written; the values stay in effect for this run.
    bool Save();
    // Writes a change still waiting; true when nothing waits or the write succeeded.
    bool Flush();
    bool HasUnsavedChange() const { return dirty_; }
    static constexpr double kWriteInterval = 0.5;

    void endFrame(engine::World& world) override;
    // Every default, written at once (the settings screen's reset of the settings, tests).
    bool RestoreDefaults();

    // Rises by one with every Save: a reader that keeps what it last applied polls this.
    std::uint64_t Version() const { return version_; }
    // The folder the store writes to (empty: none).
    const std::string& DataDir() const { return dataDir_; }
    // The file's contents as Save writes them.
    nlohmann::json ToJson() const;

    static const char* QualityName(int quality);  // "auto", "0" ... "3"

private:
    void Normalise();
    bool Write();

    std::string dataDir_;
    nlohmann::json unknown_ = nlohmann::json::object();  // fields of a newer build, written back as they were
    std::uint64_t version_ = 0;
    bool dirty_ = false;
    double lastWrite_ = -1e9;  // unscaled seconds of the last write
};
