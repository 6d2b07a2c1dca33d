#pragma once
// What every fuzz target shares: an entry takes one input and returns normally when the parser behaved,
// throws PropertyViolation when it broke a promise (a value outside the range the parser checks, a round
// trip that changes the data). Any other exception leaving an entry is a finding too: the parsers promise
// their own error types. The same entries run under libFuzzer and, over the committed inputs, as tests.
#include <string>
#include <string_view>

namespace fuzz {

using Entry = void (*)(std::string_view input);

// Not a std::exception, so a parser's own catch-all cannot swallow it.
struct PropertyViolation {
    std::string what;
};

[[noreturn]] void Fail(std::string what);
inline void Require(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// Runs an entry on one input: empty when it behaved, otherwise what went wrong.
std::string Check(Entry entry, std::string_view input);

// Silences the engine's log echo (parsers log every refused value; a fuzz run would print millions).
void QuietLog();

// A scratch folder made once per process and removed at its exit.
const std::string& ScratchFolder();
// Writes `bytes` to `path` (whole, replacing it); a failure is a broken set-up, not a finding.
void WriteFile(const std::string& path, std::string_view bytes);

// The entries, one per file under fuzz/targets/ (the file's name is the target's).
void SaveRecord(std::string_view input);
void Preferences(std::string_view input);
void HeadlessScript(std::string_view input);
void TileCode(std::string_view input);
void LevelCode(std::string_view input);
void SheetAnswer(std::string_view input);
void RemoteConfigAnswer(std::string_view input);
void ServiceSettings(std::string_view input);
void LevelAsset(std::string_view input);
void EconomyFile(std::string_view input);
void RestaurantFile(std::string_view input);
void LevelsFile(std::string_view input);
void CamerasFile(std::string_view input);
void MenuFile(std::string_view input);
void ModelsFile(std::string_view input);
void LooksFile(std::string_view input);
void EffectsFile(std::string_view input);
void UiThemeFile(std::string_view input);
void ScreenshotsFile(std::string_view input);
void SoundCuesFile(std::string_view input);
void SoundMusicFile(std::string_view input);

}  // namespace fuzz
