#pragma once
// The designers' sounds: content/sound/cues.json (the effects, each a recipe for the synthesiser with how
// often and how many at once it may sound) and content/sound/music.json (the tunes, tracks of notes for
// instruments). Read at start; a field that is missing or wrong is a ContentError naming the file and
// the field, as for every data file.
#include <string>
#include <vector>

#include "content/common/ContentFile.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundService.h"

namespace content {

struct CueEntry {
    engine::audio::CueRecipe recipe;
    engine::CueSettings settings;
    std::string kind;
    int variants = 1;          // pitch variants rendered, spread evenly over +-pitchSpread
    float pitchSpread = 0.0f;  // share of the pitch (0.03: three per cent)
};

struct SoundRecipes {
    std::vector<CueEntry> cues;
    std::vector<engine::audio::TuneRecipe> tunes;
};

inline constexpr const char* kCuesFile = "sound/cues.json";
inline constexpr const char* kMusicFile = "sound/music.json";

std::vector<CueEntry> ParseCues(const ContentFile& file);
std::vector<engine::audio::TuneRecipe> ParseTunes(const ContentFile& file);
// Both files read afresh from the content folder (the sound tool, tests).
SoundRecipes LoadSoundRecipes();
class LoadedContent;
// Both files of a world's content, read and checked once.
const SoundRecipes& SoundRecipesOf(LoadedContent& content);

// A pitch name ("A4", "C#5", "Bb3") as a frequency in Hz, or 0 when it is not one.
float NoteFrequency(const std::string& name);

}  // namespace content
