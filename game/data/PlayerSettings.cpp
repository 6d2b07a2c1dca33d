/*
 * Reads the player's settings from a JSON file field by field, keeps them in range and writes them
 * back. Of loads a store once per world and installs it as a subsystem. Callers change the public
 * fields, then call MarkChanged, which leaves the write to endFrame, or Save, which writes at
 * once. Both clamp first and raise version_; dirty_ marks a change that endFrame, Flush or the
 * destructor still has to write.
 */
#include "game/data/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <variant>

#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"
#include "game/data/QualityPreference.h"

namespace {

using nlohmann::json;

constexpr const char* kMusicOn = "musicOn";
constexpr const char* kEffectVolume = "effectVolume";
constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kUiScale = "uiScale";
constexpr const char* kColourBlind = "colourBlindPalette";
constexpr const char* kQuality = "quality";
constexpr const char* kKnown[] = {kMusicOn, kEffectVolume, kMusicVolume, kUiScale, kColourBlind, kQuality};

void Refuse(const char* field, const json& value, const std::string& wanted, const std::string& fallback) {
    std::string shown = value.dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    engine::Log::warning(std::string(PlayerSettings::kFileName) + ": '" + field + "' = " + shown + " is not " +
                         wanted + "; using " + fallback);
}

// Only a JSON true or false counts; 1 or "true" is refused. An absent or refused field leaves
// `out` at the default it came with.
void ReadBool(const json& file, const char* field, bool& out) {
    if (!file.contains(field)) return;
    const json& v = file[field];
    if (v.is_boolean()) out = v.get<bool>();
    else Refuse(field, v, "true or false", out ? "true" : "false");
}

void ReadRange(const json& file, const char* field, float low, float high, float& out) {
    if (!file.contains(field)) return;
    const json& v = file[field];
    if (v.is_number()) {
        // Refused rather than clamped: a uiScale of 2 gives the default 1 here, while Normalise
        // would turn the same value into 1.5.
        const double d = v.get<double>();
        if (std::isfinite(d) && d >= low && d <= high) {
            out = static_cast<float>(d);
            return;
        }
    }
    char range[64];
    std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
    char fallback[32];
    std::snprintf(fallback, sizeof fallback, "%g", out);
    Refuse(field, v, range, fallback);
}

// "auto", a tier number 0 to 3, or the same as text ("2").
bool ReadQuality(const json& v, int& out) {
    if (v.is_number_integer()) {
        // Read as 64 bits so that the range check comes before the narrowing: 4294967298 is
        // refused, where a 32-bit int could wrap it to 2. 2.0 is no JSON integer and is refused
        // too.
        const auto n = v.get<std::int64_t>();
        if (n < PlayerSettings::kQualityAuto || n > PlayerSettings::kHighestQuality) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_string()) {
        if (const std::optional<int> q = QualityPreference::Parse(v.get<std::string>())) {
            out = *q;
            return true;
        }
    }
    return false;
}

}  // namespace

PlayerSettings& PlayerSettings::Of(engine::World& world) {
    if (PlayerSettings* made = world.findSubsystem<PlayerSettings>()) return *made;
    PlayerSettings loaded = Load(world.dataDir(), &world.preferences());
    PlayerSettings& settings = world.subsystem<PlayerSettings>();
    settings = std::move(loaded);
    return settings;
}

PlayerSettings& PlayerSettings::Current() { return Of(engine::World::current()); }

const char* PlayerSettings::QualityName(int quality) {
    switch (quality) {
    case 0: return "0";
    case 1: return "1";
    case 2: return "2";
    case 3: return "3";
    default: return "auto";
    }
}

PlayerSettings PlayerSettings::Load(const std::string& dataDir, engine::Preferences* preferences) {
    PlayerSettings s;
    s.dataDir_ = dataDir;
    const std::string path = dataDir.empty() ? std::string() : engine::fs::join(dataDir, kFileName);
    json file = json::object();
    if (!path.empty() && engine::fs::exists(path)) {
        std::string error;
        if (const std::optional<std::string> text = engine::fs::readFile(path, kMaxFileBytes, &error)) {
            // With exceptions off, a parse error gives a discarded value instead of throwing; an
            // empty object then takes its place, so the readers below find no field and keep the
            // defaults.
            file = json::parse(*text, nullptr, false);
            if (file.is_discarded() || !file.is_object()) {
                engine::Log::warning(std::string(kFileName) + " is not a JSON object; every setting takes its default");
                file = json::object();
            }
        } else {
            engine::Log::warning(std::string(kFileName) + " not read (" + error + "); every setting takes its default");
        }
    }

    ReadBool(file, kMusicOn, s.MusicOn);
    ReadRange(file, kEffectVolume, 0, 1, s.EffectVolume);
    ReadRange(file, kMusicVolume, 0, 1, s.MusicVolume);
    ReadRange(file, kUiScale, kMinUiScale, kMaxUiScale, s.UiScale);
    ReadBool(file, kColourBlind, s.ColourBlindPalette);
    bool takeOverQuality = false;
    if (file.contains(kQuality)) {
        if (!ReadQuality(file[kQuality], s.Quality)) Refuse(kQuality, file[kQuality], "auto or 0 to 3", "auto");
    } else if (preferences && preferences->hasKey(QualityPreference::kKey)) {
        // The setting's old home: taken over once, so a later reset of the preferences cannot lose it.
        s.Quality = QualityPreference::Load(*preferences);
        takeOverQuality = true;
    }
    for (const auto& item : file.items()) {
        const std::string& key = item.key();  // a named copy: clang 14 lambdas cannot capture a structured binding
        if (std::find_if(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return key == k; }) == std::end(kKnown))
            s.unknown_[key] = item.value();
    }

    // Has to follow the loop over unknown fields: Save replaces the whole file, and fields not yet
    // in unknown_ would be lost.
    if (takeOverQuality) {
        engine::Log::info(std::string("Quality setting ") + QualityName(s.Quality) + " taken over from the preference " +
                          QualityPreference::kKey + " into " + kFileName);
        // The preference goes only once the file holds the value, so a failed write leaves it for
        // the next load. Save also returns true with no folder, hence the second test.
        if (s.Save() && !dataDir.empty()) {
            preferences->deleteKey(QualityPreference::kKey);
            preferences->save();
        }
        // Save raised it to 1; a loaded store starts at 0 either way.
        s.version_ = 0;
    }
    return s;
}

void PlayerSettings::Normalise() {
    auto unit = [](float& v, float low, float high, float fallback) {
        // NaN needs the test, as clamp would hand it back unchanged; infinities take the fallback
        // too, not the nearer limit.
        v = std::isfinite(v) ? std::clamp(v, low, high) : fallback;
    };
    unit(EffectVolume, 0, 1, 1);
    unit(MusicVolume, 0, 1, 1);
    unit(UiScale, kMinUiScale, kMaxUiScale, 1);
    if (Quality < kQualityAuto || Quality > kHighestQuality) Quality = kQualityAuto;
}

json PlayerSettings::ToJson() const {
    // The unknown fields go in first, and none bears a known name, so the settings below never
    // overwrite one.
    json out = unknown_;
    out[kMusicOn] = MusicOn;
    out[kEffectVolume] = EffectVolume;
    out[kMusicVolume] = MusicVolume;
    out[kUiScale] = UiScale;
    out[kColourBlind] = ColourBlindPalette;
    if (Quality == kQualityAuto) out[kQuality] = "auto";
    else out[kQuality] = Quality;
    return out;
}

PlayerSettings::~PlayerSettings() {
    if (dirty_) Write();
}

void PlayerSettings::MarkChanged() {
    Normalise();
    ++version_;
    dirty_ = true;
}

bool PlayerSettings::Save() {
    Normalise();
    ++version_;
    return Write();
}

bool PlayerSettings::Flush() { return !dirty_ || Write(); }

void PlayerSettings::endFrame(engine::World& world) {
    if (!dirty_) return;
    const double now = world.time().unscaledTime;
    // lastWrite_ starts far in the past, so the first change is written in its own frame. After a
    // write at 10.0 s, a change at 10.2 stays dirty until the first frame at or after 10.5, which
    // writes the latest values.
    if (now - lastWrite_ < kWriteInterval) return;
    lastWrite_ = now;
    Write();
}

bool PlayerSettings::Write() {
    // Cleared before the attempt and left clear on failure, so an unwritable file gives one
    // warning per change, not one every half second; the next change tries again.
    dirty_ = false;
    if (dataDir_.empty()) return true;
    const std::string path = engine::fs::join(dataDir_, kFileName);
    std::string error;
    if (engine::fs::writeFileAtomic(path, ToJson().dump(2) + "\n", &error)) return true;
    engine::Log::warning("Cannot save the settings to " + path + (error.empty() ? "" : ": " + error) +
                         "; they stay in effect for this run");
    return false;
}

bool PlayerSettings::RestoreDefaults() {
    // Copied field by field because assigning a whole fresh store would also blank dataDir_, after
    // which Write writes nothing, drop the unknown fields and set version_ back.
    const PlayerSettings defaults;
    MusicOn = defaults.MusicOn;
    EffectVolume = defaults.EffectVolume;
    MusicVolume = defaults.MusicVolume;
    UiScale = defaults.UiScale;
    ColourBlindPalette = defaults.ColourBlindPalette;
    Quality = defaults.Quality;
    return Save();
}
