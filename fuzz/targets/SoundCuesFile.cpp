// content/sound/cues.json: the cues read and made as the game makes them (at a low rate, to keep each
// input quick). A file that reads gives cues that last their recipe's length, hold no NaN and never peak
// above the ceiling, whatever the layers ask for.
#include <cmath>
#include <string>

#include "content/audio/SoundRecipes.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/Synth.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

void SoundCuesFile(std::string_view input) {
    ReadAsContent(content::kCuesFile, input, [] {
        const content::ContentFile file = content::ContentFile::Load(content::kCuesFile);
        const engine::audio::Synth synth(8000);
        for (const content::CueEntry& cue : content::ParseCues(file)) {
            const engine::audio::SampleBuffer b = synth.renderCue(cue.recipe);
            const auto frames = static_cast<std::size_t>(std::ceil(engine::audio::Synth::cueSeconds(cue.recipe) * 8000));
            Require(b.samples.size() == frames, cue.recipe.name + ": " + std::to_string(b.samples.size()) +
                                                     " samples, the recipe lasts " + std::to_string(frames));
            for (float s : b.samples)
                Require(std::isfinite(s) && std::fabs(s) <= engine::audio::kPeakCeiling + 1e-6f,
                        cue.recipe.name + ": a sample of " + std::to_string(s));
            Require(cue.settings.maxVoices >= 1 && cue.settings.minGap >= 0, cue.recipe.name + ": limits out of range");
        }
    });
}

}  // namespace fuzz
