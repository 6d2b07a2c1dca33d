/*
 * Validates a setting's name and value as text, then writes the parsed value where it belongs.
 * Query picks the parser by name: an on/off word, a number within a range, or a quality. Apply
 * parses the same text again and dereferences the result without a test, so it depends on Query
 * having accepted these very arguments. Full screen goes to the platform; the other settings go to
 * the world's PlayerSettings, which is then marked as changed.
 */
#include "game/actions/SetSettingAction.h"

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/data/PlayerSettings.h"
#include "game/data/QualityPreference.h"
#include "game/services/QualitySettingsAndroid.h"

namespace {

// An empty result means the word was not understood, while "off" is a held false; a caller that
// checks a word must therefore use has_value and not the bool itself.
std::optional<bool> OnOff(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

// Both ends are allowed: for a volume, "0" and "1" pass and "1.01" gives nullopt.
std::optional<float> InRange(const std::string& word, float low, float high) {
    const std::optional<float> v = ActionWords::ParseNumber(word);
    if (!v || *v < low || *v > high) return std::nullopt;
    return v;
}

// A name not listed here is refused before its value is looked at. A new setting needs an entry
// here, a value check in Query and a branch in Apply.
bool IsName(const std::string& name) {
    for (const char* n : {SetSettingAction::kMusic, SetSettingAction::kEffectVolume, SetSettingAction::kMusicVolume,
                          SetSettingAction::kUiScale, SetSettingAction::kColourBlind, SetSettingAction::kQuality,
                          SetSettingAction::kFullScreen})
        if (name == n) return true;
    return false;
}

}  // namespace

ActionQuery SetSettingAction::Query(const GameState&, const engine::World& world, const ActionArgs& args) const {
    if (args.size() != 2 || !IsName(args[0]))
        return ActionQuery::No(ActionRefusal::BadArguments,
                               "takes a setting (music, effect-volume, music-volume, ui-scale, colour-blind, quality, "
                               "full-screen) and its value");
    const std::string& name = args[0];
    const std::string& value = args[1];
    // Stays false unless a branch below accepts the value, so a listed name without a branch is
    // refused.
    bool good = false;
    if (name == kMusic || name == kColourBlind || name == kFullScreen) good = OnOff(value).has_value();
    else if (name == kEffectVolume || name == kMusicVolume) good = InRange(value, 0, 1).has_value();
    else if (name == kUiScale) good = InRange(value, PlayerSettings::kMinUiScale, PlayerSettings::kMaxUiScale).has_value();
    else if (name == kQuality) good = QualityPreference::Parse(value).has_value();
    if (!good) return ActionQuery::No(ActionRefusal::BadArguments, "'" + value + "' is not a value of " + name);
    if (name == kFullScreen && !world.platform().canSetFullscreen())
        return ActionQuery::No(ActionRefusal::NotReady, "no window that can fill the screen");
    return ActionQuery::Yes();
}

bool SetSettingAction::Apply(GameState&, engine::World& world, const ActionArgs& args, const ActionQuery&) {
    const std::string& name = args[0];
    const std::string& value = args[1];
    if (name == kFullScreen) {
        // The window's own setting, remembered with its placement (window.json), not in settings.json.
        world.platform().setFullscreen(*OnOff(value));
        return true;
    }
    PlayerSettings& settings = PlayerSettings::Of(world);
    if (name == kMusic) settings.MusicOn = *OnOff(value);
    else if (name == kColourBlind) settings.ColourBlindPalette = *OnOff(value);
    else if (name == kEffectVolume) settings.EffectVolume = *ActionWords::ParseNumber(value);
    else if (name == kMusicVolume) settings.MusicVolume = *ActionWords::ParseNumber(value);
    else if (name == kUiScale) settings.UiScale = *ActionWords::ParseNumber(value);
    else if (name == kQuality) settings.Quality = *QualityPreference::Parse(value);
    // Reached only for the values held in PlayerSettings, as full screen has already returned.
    settings.MarkChanged();
    // No restart: the tier, its render scale and frame rate change now.
    if (name == kQuality)
        if (QualitySettingsAndroid* quality = QualitySettingsAndroid::Instance.get()) quality->ApplyPlayerSetting();
    return true;
}
