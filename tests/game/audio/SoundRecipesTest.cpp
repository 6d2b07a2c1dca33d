/*
 * Checks the game's sounds as data, without a world or a device. The shipped recipes are loaded
 * once, rendered at two sample rates and measured for length, peak, loudness and the join at their
 * ends. Note names are checked against known frequencies. A table of broken recipes is then parsed
 * from memory, and each must fail with an error that says where the fault lies.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <algorithm>
#include <cmath>

#include "content/audio/SoundBank.h"
#include "content/audio/SoundRecipes.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/Synth.h"

using namespace engine::audio;

namespace {

const content::SoundRecipes& Shipped() {
    // Loaded at the first call and kept for the whole run, so the recipes and the sounds rendered
    // from them can be matched by index without loading again.
    static const content::SoundRecipes recipes = content::LoadSoundRecipes();
    return recipes;
}

// The largest jump between neighbouring samples, used as the measure for a loop's seam: for 0,
// 0.5, 0.2 it is 0.5. A buffer of fewer than two samples gives 0.
float largestStep(const std::vector<float>& s) {
    float most = 0;
    for (std::size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
    return most;
}

// The loudest |sample| among the first (or last) `seconds` of a buffer.
float edgePeak(const std::vector<float>& s, double seconds, int rate, bool end) {
    // Cut to whole samples and to the buffer's size: 1 ms at 44100 is 44.1, so 44 samples. The cap
    // also keeps the backward index below from passing the start of a short buffer.
    const auto n = std::min(s.size(), static_cast<std::size_t>(seconds * rate));
    float most = 0;
    for (std::size_t i = 0; i < n; ++i) most = std::max(most, std::fabs(end ? s[s.size() - 1 - i] : s[i]));
    return most;
}

}  // namespace

// Every cue the game ships, at both rates a device asks for: its length, its ceiling, its loudness, and
// no click where it starts and ends (a loop: where it comes round).
TEST(ShippedSounds, EveryCueMeetsTheRulesOfItsKind) {
    // Written out here and not taken from the recipes, so that a cue renamed or dropped from the
    // content fails. Shipped cues outside this list are still measured below.
    const std::vector<std::string> used = {"click", "door", "order", "sizzle", "dish", "serve", "coins", "angry",
                                           "mergeFly", "mergePop", "upgrade", "upgradeMax", "refused", "complete", "fail"};
    for (const std::string& name : used)
        EXPECT_TRUE(std::any_of(Shipped().cues.begin(), Shipped().cues.end(), [&](const auto& c) { return c.recipe.name == name; }))
            << "the game raises " << name;
    for (int rate : {44100, 48000}) {
        const content::RenderedSounds rendered = content::RenderSounds(Shipped(), rate);
        for (const content::RenderedCue& cue : rendered.cues) {
            const CueRecipe& recipe = cue.entry->recipe;
            SCOPED_TRACE(recipe.name + " at " + std::to_string(rate));
            // One ratio for each variant, in the same order. The counts are asserted to be equal
            // because the loop below indexes both.
            const std::vector<float> ratios = content::VariantRatios(*cue.entry);
            ASSERT_EQ(cue.variants.size(), ratios.size());
            // Each variant lasts the recipe's length at its own pitch (higher is shorter).
            const auto frames = static_cast<std::size_t>(std::ceil(Synth::cueSeconds(recipe) * rate));
            // A variant steps through the frames by its ratio, from index 0 up to the last one.
            // With 101 frames, a ratio of 1.25 gives floor(100 / 1.25) + 1 = 81 samples and a
            // ratio of 0.5 gives 201.
            for (std::size_t v = 0; v < ratios.size(); ++v)
                EXPECT_EQ(cue.variants[v].samples.size(),
                          ratios[v] == 1.0f ? frames : static_cast<std::size_t>(std::floor((frames - 1) / ratios[v])) + 1);
            // Rendered afresh at the recipe's own pitch: length, loudness and edges are judged on
            // this buffer, while the variants are held to their lengths and the peak ceiling.
            const SampleBuffer b = Synth(rate).renderCue(recipe);
            // Asserted, not just expected, because the seam and edge checks below read the
            // samples.
            ASSERT_EQ(b.samples.size(), frames);
            const LoudnessReading r = measureLoudness(b);
            EXPECT_LE(r.peak, kPeakCeiling);
            // Whether the cue loops is passed on, as it decides which loudness of the reading is
            // compared; either may miss the recipe's figure by up to 2.
            EXPECT_NEAR(loudnessOf(r, recipe.loop), recipe.loudness, 2.0f);
            if (recipe.loop) {
                // When a loop comes round, the last sample is followed by the first. That jump may
                // be no larger than one already inside the sound: with a largest step of 0.05, a
                // seam of 0.04 passes and one of 0.2 would click.
                EXPECT_LE(std::fabs(b.samples.front() - b.samples.back()), largestStep(b.samples));
            } else {
                EXPECT_LT(recipe.loop ? 0.0 : b.seconds(), 3.0) << "a cue is short";
                // Rising from silence and falling back to it over at least 5 ms: the first and last
                // millisecond stay far under the cue's peak.
                EXPECT_LT(edgePeak(b.samples, 0.001, rate, false), 0.1f * r.peak);
                // The bound moves with the cue's own peak, so a quiet cue is held to the same
                // shape as a loud one: a peak of 0.5 allows less than 0.05 here.
                EXPECT_LT(edgePeak(b.samples, 0.001, rate, true), 0.1f * r.peak);
            }
            for (const SampleBuffer& v : cue.variants) EXPECT_LE(measureLoudness(v).peak, kPeakCeiling);
        }
        // The tunes are matched to their recipes by index below, so a different count must stop
        // the test here.
        ASSERT_EQ(rendered.tunes.size(), 2u);
        for (std::size_t i = 0; i < rendered.tunes.size(); ++i) {
            const TuneRecipe& tune = Shipped().tunes[i];
            SCOPED_TRACE(tune.name + " at " + std::to_string(rate));
            const SampleBuffer& b = rendered.tunes[i];
            // A rendered tune has a whole number of samples, so its length may differ slightly
            // from the recipe's; a millisecond is about 44 samples at 44100.
            EXPECT_NEAR(b.seconds(), tune.lengthSeconds(), 1e-3);
            const LoudnessReading r = measureLoudness(b);
            EXPECT_LE(r.peak, kPeakCeiling);
            EXPECT_NEAR(r.integrated, tune.loudness, 2.0f);
            // The seam: the last sample runs on into the first as neighbours do, and the sound carries on
            // over it (the end's tails ring into the start; nothing falls silent there).
            EXPECT_LE(std::fabs(b.samples.front() - b.samples.back()), largestStep(b.samples));
            // A small seam alone would also pass if both ends were silent, so some sound is
            // required within 50 ms on each side of it.
            EXPECT_GT(edgePeak(b.samples, 0.05, rate, true), 1e-3f);
            EXPECT_GT(edgePeak(b.samples, 0.05, rate, false), 1e-3f);
        }
    }
    // The count of two would not notice a renamed tune, so both names are asked for as well.
    EXPECT_TRUE(std::any_of(Shipped().tunes.begin(), Shipped().tunes.end(), [](const auto& t) { return t.name == "menu"; }));
    EXPECT_TRUE(std::any_of(Shipped().tunes.begin(), Shipped().tunes.end(), [](const auto& t) { return t.name == "play"; }));
}

TEST(SoundRecipes, NotesAreNamedAsMusiciansNameThem) {
    EXPECT_FLOAT_EQ(content::NoteFrequency("A4"), 440.0f);
    EXPECT_NEAR(content::NoteFrequency("C4"), 261.626f, 0.01f);
    EXPECT_NEAR(content::NoteFrequency("C#5"), content::NoteFrequency("Db5"), 0.01f);
    // The minus belongs to the octave: five octaves below A4, so 440 / 32 = 13.75.
    EXPECT_NEAR(content::NoteFrequency("A-1"), 13.75f, 0.01f);
    // A frequency of 0 is the answer for a name that cannot be read, and no real note has it. Each
    // of these breaks the form of one capital letter from A to G, at most one sharp or flat, and
    // an octave.
    for (const char* bad : {"", "H4", "A", "A44", "C##4", "a#"}) EXPECT_EQ(content::NoteFrequency(bad), 0.0f) << bad;
}

struct BadRecipe {
    const char* what;
    const char* json;
    const char* message;  // a part of the error, which names the file and the field
};
// GoogleTest finds this by the argument's type and prints the case's short label when a case
// fails, instead of the struct's raw bytes.
void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.what; }

class SoundRecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SoundRecipeErrors, NameTheFileAndTheField) {
    const BadRecipe& c = GetParam();
    // Nothing is read from disk: the path is only the name the error must repeat. It is built
    // outside the try block, so a row whose JSON is itself malformed fails the test instead of
    // passing as a refused recipe.
    const content::ContentFile file("content/sound/test.json", nlohmann::json::parse(c.json));
    try {
        // The row's own content picks the parser: a "tunes" key means a tune, anything else is
        // read as cues.
        if (file.root().contains("tunes")) content::ParseTunes(file);
        else content::ParseCues(file);
        // Reached only if the parser threw nothing; without it an accepted recipe would pass
        // silently.
        FAIL() << "accepted " << c.what;
    } catch (const content::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("content/sound/test.json"), std::string::npos) << e.what();
        // Only a part is compared, so the wording may change as long as the field, or the rule
        // where the row names one, is still in it.
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

// Each row is meant to fail at one place, so keep the rest of its JSON valid or another error may
// come first. In the tune rows the number after a note's colon is its length in beats, four to a
// bar: "C4:1 | D4:3" puts the bar line after one beat, and "C4:3" cannot be repeated to fill the 8
// beats of two bars.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundRecipeErrors,
    ::testing::Values(
        BadRecipe{"an unknown kind", R"({"kinds":{"ui":{"loudness":-20}},"cues":{"c":{"kind":"loud","layers":[{}]}}})",
                  "cues.c.kind"},
        BadRecipe{"an unknown wave",
                  R"({"kinds":{"ui":{"loudness":-20}},"cues":{"c":{"kind":"ui","layers":[{"wave":"buzz"}]}}})",
                  "cues.c.layers[0].wave"},
        BadRecipe{"a bad note",
                  R"({"kinds":{"ui":{"loudness":-20}},"cues":{"c":{"kind":"ui","layers":[{"note":"H2"}]}}})",
                  "cues.c.layers[0].note"},
        BadRecipe{"a level above the ceiling's reach", R"({"kinds":{"ui":{"loudness":-2}},"cues":{}})",
                  "kinds.ui.loudness"},
        BadRecipe{"no layers", R"({"kinds":{"ui":{"loudness":-20}},"cues":{"c":{"kind":"ui","layers":[]}}})",
                  "cues.c.layers"},
        BadRecipe{
            "a loop too short",
            R"({"kinds":{"ui":{"loudness":-20}},"cues":{"c":{"kind":"ui","loop":true,"length":0.1,"layers":[{}]}}})",
            "cues.c.length"},
        BadRecipe{"a cue of a minute",
                  R"({"kinds":{"ui":{"loudness":-20}},"cues":{"c":{"kind":"ui","layers":[{"hold":60}]}}})",
                  "cues.c.layers[0].hold"},
        BadRecipe{
            "a filter of no kind",
            R"({"kinds":{"ui":{"loudness":-20}},"cues":{"c":{"kind":"ui","layers":[{"filter":{"type":"comb"}}]}}})",
            "cues.c.layers[0].filter.type"},
        BadRecipe{"too many voices",
                  R"({"kinds":{"ui":{"loudness":-20}},"cues":{"c":{"kind":"ui","voices":40,"layers":[{}]}}})",
                  "cues.c.voices"},
        BadRecipe{
            "a bar line inside a bar",
            R"({"kinds":{"m":{"loudness":-28}},"tunes":{"t":{"kind":"m","bars":1,"instruments":{"i":[{}]},"tracks":[{"instrument":"i","notes":"C4:1 | D4:3"}]}}})",
            "tunes.t.tracks[0].notes"},
        BadRecipe{
            "a pattern that does not fill the tune",
            R"({"kinds":{"m":{"loudness":-28}},"tunes":{"t":{"kind":"m","bars":2,"instruments":{"i":[{}]},"tracks":[{"instrument":"i","notes":"C4:3"}]}}})",
            "must divide the tune's 8"},
        BadRecipe{
            "a track of no instrument",
            R"({"kinds":{"m":{"loudness":-28}},"tunes":{"t":{"kind":"m","instruments":{"i":[{}]},"tracks":[{"instrument":"j","notes":"C4:32"}]}}})",
            "tunes.t.tracks[0].instrument"},
        BadRecipe{
            "a note of no length",
            R"({"kinds":{"m":{"loudness":-28}},"tunes":{"t":{"kind":"m","instruments":{"i":[{}]},"tracks":[{"instrument":"i","notes":"C4:x"}]}}})",
            "C4:x"}),
    testsupport::CaseName());
