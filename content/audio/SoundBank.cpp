/*
 * Renders sound recipes into sample buffers and gives them to the world's sound service.
 * InstallSounds reads the recipes, starts each tune as a task of its own and makes the cues itself
 * through RenderSounds, which takes the ratios of VariantRatios to derive a cue's pitch variants
 * from one base rendering. The service's recipes-read mark makes a second call for the same world
 * return at once.
 */
#include "content/audio/SoundBank.h"

#include "content/common/LoadedContent.h"

#include <chrono>
#include <cstdio>
#include <future>

#include "engine/audio/SoundService.h"
#include "engine/audio/Synth.h"
#include "engine/core/Threads.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"

namespace content {

std::vector<float> VariantRatios(const CueEntry& entry) {
    if (entry.recipe.loop || entry.variants <= 1 || entry.pitchSpread <= 0) return {1.0f};
    std::vector<float> ratios;
    // Three variants with a spread of 0.1 give 0.9, 1.0 and 1.1; two give 0.9 and 1.1, without the
    // recipe's own pitch. The return above also keeps the divisor, variants - 1, from being 0.
    for (int i = 0; i < entry.variants; ++i)
        ratios.push_back(1.0f + entry.pitchSpread * (2.0f * static_cast<float>(i) / static_cast<float>(entry.variants - 1) - 1.0f));
    return ratios;
}

RenderedSounds RenderSounds(const SoundRecipes& recipes, int sampleRate) {
    const engine::audio::Synth synth(sampleRate);
    RenderedSounds out;
    for (const CueEntry& entry : recipes.cues) {
        RenderedCue cue;
        // A pointer into `recipes`, which must therefore outlive the returned sounds.
        cue.entry = &entry;
        const engine::audio::SampleBuffer base = synth.renderCue(entry.recipe);
        for (float ratio : VariantRatios(entry))
            cue.variants.push_back(ratio == 1.0f ? base : engine::audio::Synth::repitch(base, ratio));
        out.cues.push_back(std::move(cue));
    }
    for (const engine::audio::TuneRecipe& tune : recipes.tunes) out.tunes.push_back(synth.renderTune(tune));
    return out;
}

void InstallSounds(engine::World& world) {
    engine::SoundService& service = engine::SoundService::Of(world);
    if (service.recipesRead()) return;
    // Read before the null device is ruled out, so a broken file throws on a headless run too, and
    // before the mark is set, so a throw leaves the mark unset.
    const SoundRecipes& recipes = SoundRecipesOf(LoadedContent::Of(world));
    service.markRecipesRead();
    engine::AudioDevice& device = service.device();
    if (device.isNull()) return;
    const auto started = std::chrono::steady_clock::now();
    // The tunes (tens of milliseconds of work) are made on threads of their own while the game starts
    // (where there are none, as in a browser, each on the main thread once the game is running); the
    // cues, wanted from the first frames on, here.
    const int rate = device.sampleRate();
    for (const engine::audio::TuneRecipe& tune : recipes.tunes)
        service.addTuneLater(tune.name, std::async(engine::kBackgroundLaunch, [tune, rate] { return engine::audio::Synth(rate).renderTune(tune); }));
    // Without tunes, RenderSounds does not make them a second time here. This copy must live until
    // the addCue loop is done, because the rendered cues point into it.
    SoundRecipes cuesOnly;
    cuesOnly.cues = recipes.cues;
    const RenderedSounds rendered = RenderSounds(cuesOnly, rate);
    for (const RenderedCue& cue : rendered.cues)
        service.addCue(cue.entry->recipe.name, cue.entry->settings, cue.variants, cue.entry->recipe.loop);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char line[160];
    std::snprintf(line, sizeof line, "Sounds: %zu cues made in %.1f ms, %zu tunes on their way, for ", rendered.cues.size(), ms,
                  recipes.tunes.size());
    engine::Log::info(line + device.describe());
}

}  // namespace content
