#pragma once
// The game's sounds made at start: the recipes of content/sound/ rendered by the synthesiser at the
// device's rate and handed to the world's sound service. A headless run's null device plays nothing, so
// for it the recipes are only read (a broken file still stops the program) and nothing is rendered.
#include <string>
#include <vector>

#include "content/audio/SoundRecipes.h"
#include "engine/audio/SampleBuffer.h"

namespace engine {
class World;
}

namespace content {

struct RenderedCue {
    const CueEntry* entry = nullptr;
    std::vector<engine::audio::SampleBuffer> variants;  // the pitch variants, lowest first
};

struct RenderedSounds {
    std::vector<RenderedCue> cues;
    std::vector<engine::audio::SampleBuffer> tunes;  // in the order of SoundRecipes::tunes
};

// Every cue and tune of `recipes` at `sampleRate`.
RenderedSounds RenderSounds(const SoundRecipes& recipes, int sampleRate);

// The pitch of each of a cue's variants relative to the recipe (evenly over +-pitchSpread).
std::vector<float> VariantRatios(const CueEntry& entry);

// Reads the recipes and, unless the world's device is the null one, renders them into its sound service;
// once per world (a scene loaded again keeps the sounds made).
void InstallSounds(engine::World& world);

}  // namespace content
