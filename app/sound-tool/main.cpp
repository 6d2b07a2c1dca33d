// The designers' sound tool: every cue and tune of content/sound/ rendered as the game renders them.
//
//   sound-tool check                  # each sound's length, peak and loudness against its kind's level
//   sound-tool render DIR [NAME...]   # NAME.wav (and NAME-2.wav... for pitch variants) into DIR
//   sound-tool play NAME...           # through the machine's audio device, one after another
//
// Exit status 0 when all is well, 1 when a sound breaks a rule (check), 2 on bad input.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/common/ProgramVersion.h"
#include "content/common/ContentFile.h"
#include "content/audio/SoundBank.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/io/Log.h"
#include "engine/platform/mixer/MixerAudioDevice.h"

namespace {

using engine::audio::SampleBuffer;

// The --help text, laid out as help2man reads it for the man page.
std::string Usage(const std::string& program) {
    return "Usage: " + program + " check\n"
           "  or:  " + program + " render DIR [NAME...]\n"
           "  or:  " + program + " play NAME...\n"
           "Checks, renders and plays the sounds of the Idle Restaurant game as the game renders them.\n"
           "\n"
           "Commands:\n"
           "  check            each sound's length, peak and loudness against its kind's level\n"
           "  render DIR [NAME...]\n"
           "                   NAME.wav (and NAME-2.wav... for pitch variants) into DIR\n"
           "  play NAME...     through the machine's audio device, one after another\n"
           "\n"
           "Options:\n"
           "  --help           this text\n"
           "  --version        the game's version\n"
           "\n"
           "Exit status: 0 when all is well, 1 when a sound breaks a rule (check), 2 on bad input.\n";
}

// One cue or one tune, rendered. buffers must hold at least one entry, because Check and Play take
// the first without asking.
struct Sound {
    // The name a user types and the stem of the WAV file; tunes carry the prefix "tune.".
    std::string name;
    std::string kind;
    // The loudness the recipe asks for, which Check compares with the measured one.
    float target = 0;
    // Passed on to loudnessOf when the loudness is worked out; set for every tune, and for a cue
    // as its recipe says.
    bool loop = false;
    std::vector<SampleBuffer> buffers;
    double milliseconds = 0;  // to render, variants included
};

// Each sound rendered on its own, as the game renders them all, and timed.
std::vector<Sound> Everything(const content::SoundRecipes& recipes, int rate) {
    std::vector<Sound> out;
    // Runs one render and returns its result with the milliseconds it took, on a steady clock so
    // that a change of the system time cannot distort the figure.
    const auto timed = [](auto&& render) {
        const auto start = std::chrono::steady_clock::now();
        content::RenderedSounds r = render();
        return std::make_pair(std::move(r), std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (const content::CueEntry& entry : recipes.cues) {
        // A recipe set holding just this entry, so the time belongs to it alone and the result is
        // the front of the returned cues.
        content::SoundRecipes one;
        one.cues = {entry};
        auto [r, ms] = timed([&] { return content::RenderSounds(one, rate); });
        out.push_back({entry.recipe.name, entry.kind, entry.recipe.loudness, entry.recipe.loop, r.cues.front().variants, ms});
    }
    for (const engine::audio::TuneRecipe& tune : recipes.tunes) {
        content::SoundRecipes one;
        one.tunes = {tune};
        auto [r, ms] = timed([&] { return content::RenderSounds(one, rate); });
        // The prefix keeps a tune apart from a cue of the same name, and "music" is the kind Play
        // looks for when it chooses the bus.
        out.push_back({"tune." + tune.name, "music", tune.loudness, true, {r.tunes.front()}, ms});
    }
    return out;
}

// An empty list stands for all sounds; otherwise the name must match exactly.
bool Wanted(const std::vector<std::string>& names, const std::string& name) {
    if (names.empty()) return true;
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

// Prints a row for each sound, good or bad, and only then reports failure through the status.
// Pitch variants after the first are rendered and timed but not measured.
int Check(const std::vector<Sound>& sounds) {
    bool ok = true;
    std::printf("%-14s %-8s %8s %9s %9s %8s %8s  %s\n", "sound", "kind", "seconds", "peak dB", "loudness", "target", "ms", "");
    double total = 0;
    for (const Sound& s : sounds) {
        const SampleBuffer& b = s.buffers.front();
        const engine::audio::LoudnessReading r = engine::audio::measureLoudness(b);
        const float loud = engine::audio::loudnessOf(r, s.loop);
        std::string problems;
        if (r.peak > engine::audio::kPeakCeiling) problems += " peaks above -1 dBFS;";
        // The tolerance runs both ways and includes its edge: for a target of -20, a reading of
        // -22 passes, while -22.5 or -17.5 does not.
        if (std::fabs(loud - s.target) > 2.0f) problems += " loudness off its kind's level by more than 2 dB;";
        ok = ok && problems.empty();
        std::printf("%-14s %-8s %8.3f %9.1f %9.1f %8.1f %8.2f %s\n", s.name.c_str(), s.kind.c_str(), b.seconds(), r.peakDecibels,
                    loud, s.target, s.milliseconds, problems.empty() ? "ok" : problems.c_str());
        total += s.milliseconds;
    }
    std::printf("made in %.1f ms\n", total);
    return ok ? 0 : 1;
}

int Render(const std::vector<Sound>& sounds, const std::string& dir, const std::vector<std::string>& names) {
    std::error_code ec;
    // The error code is not examined; if the folder cannot be made, the first writeWav fails and
    // gives the message.
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (const Sound& s : sounds) {
        if (!Wanted(names, s.name)) continue;
        for (std::size_t i = 0; i < s.buffers.size(); ++i) {
            // Numbering starts at 2 for the second variant: three variants of "click" give
            // click.wav, click-2.wav and click-3.wav.
            const std::string file = dir + "/" + s.name + (i == 0 ? "" : "-" + std::to_string(i + 1)) + ".wav";
            std::string error;
            if (!engine::audio::writeWav(file, s.buffers[i], &error)) {
                std::cerr << "sound-tool: cannot write " << file << ": " << error << "\n";
                return 2;
            }
            ++written;
        }
    }
    // Nothing written means that none of the names matched. A list with at least one match
    // succeeds.
    if (written == 0) {
        std::cerr << "sound-tool: no sound of those names\n";
        return 2;
    }
    std::cout << written << " files written to " << dir << "\n";
    return 0;
}

// The device is opened before anything is rendered, because the sounds must be made at its sample
// rate, not at the 44100 the other commands use.
int Play(const content::SoundRecipes& recipes, const std::vector<std::string>& names) {
    std::string error;
    auto device = engine::MixerAudioDevice::open(&error);
    if (!device) {
        std::cerr << "sound-tool: no audio device: " << error << "\n";
        return 2;
    }
    const std::vector<Sound> sounds = Everything(recipes, device->sampleRate());
    // Names are looked up one by one as their turn comes, so the sounds before an unknown name
    // have already been played when it ends the run.
    for (const std::string& name : names) {
        const Sound* found = nullptr;
        // Points into sounds, which must not change while found is in use.
        for (const Sound& s : sounds)
            if (s.name == name) found = &s;
        if (!found) {
            std::cerr << "sound-tool: no sound named " << name << "\n";
            return 2;
        }
        const SampleBuffer& b = found->buffers.front();
        engine::VoiceRequest request;
        request.buffer = device->addBuffer(b.samples);
        request.bus = found->kind == "music" ? engine::AudioBus::Music : engine::AudioBus::Effects;
        device->play(request);
        std::cout << name << " (" << b.seconds() << " s)\n";
        // Waits out the sound plus a gap of 0.2 seconds, so a sound of 1.5 seconds holds the loop
        // for 1.7. Without the wait the sounds would overlap and the last would be cut off when
        // the device closes on return.
        std::this_thread::sleep_for(std::chrono::duration<double>(b.seconds() + 0.2));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEcho(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program = app::ProgramName(argv[0], "sound-tool");
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << Usage(program);
        // The usage text is the answer to --help but a complaint when there are no arguments,
        // hence the two statuses.
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::cout << app::VersionLine(program);
        return 0;
    }
    content::SoundRecipes recipes;
    // Recipes are loaded before the command is looked at, so broken content is reported even for a
    // mistyped command.
    try {
        recipes = content::LoadSoundRecipes();
    } catch (const content::ContentError& e) {
        std::cerr << "sound-tool: " << e.what() << "\n";
        return 2;
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // A command with the wrong number of words matches none of these lines and ends at the usage
    // text with status 2; "check" followed by a name is such a case.
    if (command == "check" && rest.empty()) return Check(Everything(recipes, 44100));
    // The first word after render is the folder and the rest are names; with no names, every sound
    // is written.
    if (command == "render" && !rest.empty())
        return Render(Everything(recipes, 44100), rest[0], std::vector<std::string>(rest.begin() + 1, rest.end()));
    if (command == "play" && !rest.empty()) return Play(recipes, rest);
    std::cerr << Usage(program);
    return 2;
}
