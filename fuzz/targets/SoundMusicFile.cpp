// content/sound/music.json: the tunes read as the game reads them. A file that reads gives tracks whose
// notes all lie inside the tune (a pattern repeats to fill it exactly), at audible, finite pitches.
#include <cmath>
#include <string>

#include "content/audio/SoundRecipes.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

void SoundMusicFile(std::string_view input) {
    ReadAsContent(content::kMusicFile, input, [] {
        const content::ContentFile file = content::ContentFile::Load(content::kMusicFile);
        for (const engine::audio::TuneRecipe& tune : content::ParseTunes(file)) {
            const double beats = static_cast<double>(tune.bars) * tune.beatsPerBar;
            Require(tune.lengthSeconds() > 0 && tune.lengthSeconds() <= 90.0, tune.name + ": a length out of range");
            for (const engine::audio::Track& track : tune.tracks)
                for (const engine::audio::Note& n : track.notes) {
                    Require(n.beat >= 0 && n.beats > 0 && n.beat + n.beats <= beats + 1e-6,
                            tune.name + ": a note at beat " + std::to_string(n.beat) + " outside the tune");
                    for (float f : n.frequencies)
                        Require(std::isfinite(f) && f > 0 && f < 30000, tune.name + ": a pitch of " + std::to_string(f));
                    Require(std::isfinite(n.gain) && n.gain > 0, tune.name + ": an accent out of range");
                }
        }
    });
}

}  // namespace fuzz
