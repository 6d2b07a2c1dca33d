/*
 * Turns the cue and music data files into the recipes the synthesiser renders, refusing a bad
 * value with an error that names the field by its full path. ParseCues and ParseTunes walk the
 * named entries of their file and read each through a Fields view, which supplies defaults and
 * checks ranges. Both look up a loudness in the file's own list of kinds and share the layer and
 * echo readers; tunes also have their note text parsed and repeated to the tune's full length.
 * SoundRecipesOf joins the two results for a LoadedContent, while LoadSoundRecipes reads the files
 * directly.
 */
#include "content/audio/SoundRecipes.h"

#include "content/common/LoadedContent.h"

#include <cctype>
#include <map>
#include <cmath>
#include <sstream>

#include "engine/audio/SampleBuffer.h"
#include "engine/audio/Synth.h"
#include "engine/core/NumberText.h"

namespace content {

using nlohmann::json;
using namespace engine::audio;

namespace {

// Reads the optional fields of one object, each checked against its range, with messages naming the
// field by its full path ("cues.coins.layers[0].attack").
class Fields {
public:
    // Only references to the file and the node are kept, so both must outlive the view. The object
    // check comes first because the readers below look keys up by name.
    Fields(const ContentFile& file, const json& node, std::string path) : file_(file), node_(node), path_(std::move(path)) {
        if (!node_.is_object()) file_.fail(path_, "must be an object");
    }
    std::string path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    bool has(const char* key) const { return node_.contains(key); }
    const json& at(const char* key) const {
        if (!node_.contains(key)) file_.fail(path(key), "is missing");
        return node_[key];
    }
    // A missing key gives the fallback without a range check, so a fallback may lie outside min
    // and max. A value that is present must pass both the type and the range check.
    float number(const char* key, float fallback, float min, float max) const {
        if (!node_.contains(key)) return fallback;
        const float v = file_.toFloat(node_[key], path(key));
        file_.checkRange(path(key), v, min, max);
        return v;
    }
    int integer(const char* key, int fallback, int min, int max) const {
        if (!node_.contains(key)) return fallback;
        const json& v = node_[key];
        if (!v.is_number_integer()) file_.fail(path(key), "must be a whole number");
        // Read as 64 bits and range-checked before it is narrowed: 4294967297 is refused here,
        // where a direct read as int could wrap to 1 and pass.
        const auto n = v.get<std::int64_t>();
        file_.checkRange(path(key), static_cast<double>(n), min, max);
        return static_cast<int>(n);
    }
    bool flag(const char* key, bool fallback) const {
        if (!node_.contains(key)) return fallback;
        if (!node_[key].is_boolean()) file_.fail(path(key), "must be true or false");
        return node_[key].get<bool>();
    }
    // Unlike the number and flag readers this has no fallback: the key is required, so callers
    // with an optional text ask has() first.
    std::string text(const char* key) const {
        const json& v = at(key);
        if (!v.is_string()) file_.fail(path(key), "must be a text");
        return v.get<std::string>();
    }
    // A gain written in dB (0 is unity), as a linear factor.
    float decibels(const char* key) const { return decibelsToGain(number(key, 0.0f, -60.0f, 12.0f)); }
    const ContentFile& file() const { return file_; }
    const json& node() const { return node_; }
    const std::string& base() const { return path_; }

private:
    const ContentFile& file_;
    const json& node_;
    std::string path_;
};

// A layer without a wave is a sine; an unknown name is an error, so a misspelt wave does not
// quietly become the default. The function can end on fail because fail does not return.
Wave ParseWave(const Fields& f) {
    if (!f.has("wave")) return Wave::Sine;
    const std::string w = f.text("wave");
    if (w == "sine") return Wave::Sine;
    if (w == "triangle") return Wave::Triangle;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    if (w == "crackle") return Wave::Crackle;
    f.file().fail(f.path("wave"), "must be one of sine, triangle, square, saw, noise, crackle (is \"" + w + "\")");
}

// A pitch can be written as a note name or in hertz. The note wins when both are present, and the
// hertz key is then not read at all.
float Pitch(const Fields& f, const char* noteKey, const char* hzKey, float fallback) {
    if (f.has(noteKey)) {
        const std::string name = f.text(noteKey);
        const float hz = NoteFrequency(name);
        if (hz <= 0) f.file().fail(f.path(noteKey), "must be a note such as A4, C#5 or Bb3 (is \"" + name + "\")");
        return hz;
    }
    return f.number(hzKey, fallback, 0.0f, 20000.0f);
}

// One layer. In an instrument, pitches are ratios to the note ("ratio", "ratioEnd").
Layer ParseLayer(const ContentFile& file, const json& node, const std::string& path, bool instrument) {
    const Fields f(file, node, path);
    Layer l;
    l.wave = ParseWave(f);
    l.start = f.number("start", 0.0f, 0.0f, 30.0f);
    // An instrument's layer is written relative to the note played, so a ratio of 1 is the note
    // itself and 2 an octave above. The keys for fixed pitches are not read in that case, nor the
    // ratio keys in a cue.
    if (instrument) {
        l.frequency = f.number("ratio", 1.0f, 0.01f, 32.0f);
        l.frequencyEnd = f.number("ratioEnd", 0.0f, 0.0f, 32.0f);
    } else {
        l.frequency = Pitch(f, "note", "frequency", 440.0f);
        l.frequencyEnd = Pitch(f, "noteEnd", "frequencyEnd", 0.0f);
    }
    l.glide = f.number("glide", 0.0f, 0.0f, 30.0f);
    // The fallbacks inside this block count only when the object is there: an empty "vibrato"
    // gives a rate of 5 and a depth of 0.1, while leaving it out keeps the Layer's own initial
    // values. The "fm" block below works the same way.
    if (f.has("vibrato")) {
        const Fields v(file, f.at("vibrato"), f.path("vibrato"));
        l.vibratoRate = v.number("rate", 5.0f, 0.0f, 30.0f);
        l.vibratoDepth = v.number("depth", 0.1f, 0.0f, 2.0f);
    }
    if (f.has("fm")) {
        const Fields m(file, f.at("fm"), f.path("fm"));
        l.fmRatio = m.number("ratio", 2.0f, 0.01f, 32.0f);
        l.fmIndex = m.number("index", 1.0f, 0.0f, 20.0f);
        l.fmDecay = m.number("decay", 0.2f, 0.0f, 30.0f);
    }
    l.density = f.number("density", 60.0f, 0.1f, 5000.0f);
    l.gain = f.decibels("gain");
    // Attack, decay, release and curve fall back to the values a new Layer holds, so changing
    // those defaults changes each sound that omits the keys. Hold and sustain fall back to 0.
    l.envelope.attack = f.number("attack", l.envelope.attack, 0.0f, 30.0f);
    l.envelope.hold = f.number("hold", 0.0f, 0.0f, 30.0f);
    l.envelope.decay = f.number("decay", l.envelope.decay, 0.0f, 30.0f);
    l.envelope.sustain = f.number("sustain", 0.0f, 0.0f, 1.0f);
    l.envelope.release = f.number("release", l.envelope.release, 0.0f, 30.0f);
    l.envelope.curve = f.number("curve", l.envelope.curve, 0.2f, 8.0f);
    l.sustainTime = f.number("sustainTime", 0.0f, 0.0f, 30.0f);
    if (f.has("filter")) {
        const Fields flt(file, f.at("filter"), f.path("filter"));
        // The type is required once a filter object is given; the other filter keys have
        // fallbacks.
        const std::string type = flt.text("type");
        if (type == "lowpass") l.filter.type = FilterType::LowPass;
        else if (type == "highpass") l.filter.type = FilterType::HighPass;
        else if (type == "bandpass") l.filter.type = FilterType::BandPass;
        else file.fail(flt.path("type"), "must be lowpass, highpass or bandpass (is \"" + type + "\")");
        l.filter.cutoff = flt.number("cutoff", 2000.0f, 20.0f, 20000.0f);
        l.filter.cutoffEnd = flt.number("cutoffEnd", 0.0f, 0.0f, 20000.0f);
        // The range check above can only express 0 to 20000, so the gap is closed here: 0 is
        // accepted as a value of its own, but 5, for example, is refused.
        if (l.filter.cutoffEnd != 0 && l.filter.cutoffEnd < 20.0f) flt.file().failRange(flt.path("cutoffEnd"), l.filter.cutoffEnd, "0 or from 20 to 20000");
        l.filter.resonance = flt.number("resonance", 0.707f, 0.3f, 20.0f);
    }
    return l;
}

// The index goes into the path, so an error in the first layer of a cue reads
// "cues.coins.layers[0]". An empty list is refused, so a cue or an instrument has at least one
// layer.
std::vector<Layer> ParseLayers(const ContentFile& file, const json& node, const std::string& path, bool instrument) {
    if (!node.is_array() || node.empty()) file.fail(path, "must be a list of at least one layer");
    if (node.size() > 16) file.fail(path, "must hold at most 16 layers");
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < node.size(); ++i)
        layers.push_back(ParseLayer(file, node[i], path + "[" + std::to_string(i) + "]", instrument));
    return layers;
}

// Without an "echo" key the owner gets a default Echo. With one, omitted keys take the fallbacks
// here, and the delay's is 0, so a useful echo has to state its delay.
Echo ParseEcho(const Fields& owner) {
    Echo e;
    if (!owner.has("echo")) return e;
    const Fields f(owner.file(), owner.at("echo"), owner.path("echo"));
    e.delay = f.number("delay", 0.0f, 0.0f, 2.0f);
    e.feedback = f.number("feedback", 0.3f, 0.0f, 0.9f);
    e.mix = f.number("mix", 0.25f, 0.0f, 1.0f);
    e.damping = f.number("damping", 0.3f, 0.0f, 0.95f);
    return e;
}

// What a file's "kinds" entry sets for the sounds that name it, so their loudness can be changed
// together in one place.
struct Kind {
    float loudness;
};

std::map<std::string, Kind> ParseKinds(const ContentFile& file) {
    const json& node = file.at("kinds");
    if (!node.is_object() || node.empty()) file.fail("kinds", "must name at least one kind of sound");
    std::map<std::string, Kind> kinds;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const Fields f(file, it.value(), "kinds." + it.key());
        // Loudness is required. The check is needed because number() would otherwise fill in -20
        // without a word.
        if (!f.has("loudness")) file.fail(f.path("loudness"), "is missing");
        kinds[it.key()] = Kind{f.number("loudness", -20.0f, -60.0f, -6.0f)};
    }
    return kinds;
}

// Returns a copy, so the result does not depend on the map's lifetime. A name missing from the
// list is an error, not a default loudness.
Kind KindOf(const std::map<std::string, Kind>& kinds, const Fields& f) {
    const std::string name = f.text("kind");
    const auto k = kinds.find(name);
    if (k == kinds.end()) f.file().fail(f.path("kind"), "must be one of the kinds listed under \"kinds\" (is \"" + name + "\")");
    return k->second;
}

}  // namespace

// Gives the equal-tempered frequency of a note name, or 0 when the text is not one; a real note is
// above 0, so callers test for hz <= 0. A4 is 12 * (4 + 1) + 9 = 69, hence 440 Hz; Bb3 is 12 * (3
// + 1) + 10 = 58, about 233.1 Hz.
float NoteFrequency(const std::string& name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 4) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    std::size_t at = 1;
    // Only a lower-case b after the letter is a flat, while the letter itself may be in either
    // case. The semitone may leave 0 to 11: Cb4 gives -1 and so 59, the same pitch as B3.
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    int sign = 1;
    if (at < name.size() && name[at] == '-') sign = -1, ++at;
    // Exactly one digit must be left, so "A10" and "A#" are both refused. The length is compared
    // first, which keeps name[at] from being read past the end.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return 0;
    const int octave = sign * (name[at] - '0');
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Reads the cues in the order the JSON object iterates them. The first bad value throws, so the
// result is either the whole list or none.
std::vector<CueEntry> ParseCues(const ContentFile& file) {
    const auto kinds = ParseKinds(file);
    const json& node = file.at("cues");
    if (!node.is_object() || node.empty()) file.fail("cues", "must hold at least one cue");
    std::vector<CueEntry> cues;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const Fields f(file, it.value(), "cues." + it.key());
        CueEntry e;
        e.recipe.name = it.key();
        e.kind = f.text("kind");
        e.recipe.loudness = KindOf(kinds, f).loudness;
        e.recipe.loop = f.flag("loop", false);
        e.recipe.length = f.number("length", 0.0f, 0.0f, 30.0f);
        // The length's fallback is 0, so this also makes the length compulsory for a loop. A cue
        // that does not loop may leave it out.
        if (e.recipe.loop && e.recipe.length < 0.25f) file.failRange(f.path("length"), e.recipe.length, "at least 0.25 seconds for a loop");
        e.recipe.crossfade = f.number("crossfade", 0.08f, 0.005f, 2.0f);
        // A loop of 0.25 seconds allows a crossfade of up to 0.125, so the fallback of 0.08 fits
        // even the shortest loop; a crossfade of 2 seconds needs a loop of at least 4.
        if (e.recipe.loop && e.recipe.crossfade * 2 > e.recipe.length) file.failRange(f.path("crossfade"), e.recipe.crossfade, "at most half the loop's length");
        e.recipe.layers = ParseLayers(file, f.at("layers"), f.path("layers"), false);
        e.recipe.echo = ParseEcho(f);
        e.settings.maxVoices = f.integer("voices", 3, 1, 16);
        e.settings.minGap = f.number("minGap", 0.05f, 0.0f, 10.0f);
        e.settings.volumeSpread = f.number("volumeSpread", 0.1f, 0.0f, 0.5f);
        e.settings.important = f.flag("important", false);
        // Variants and spread work together: VariantRatios returns a single ratio of 1 while the
        // spread is at its fallback of 0, however many variants are asked for.
        e.variants = f.integer("variants", 1, 1, 8);
        e.pitchSpread = f.number("pitchSpread", 0.0f, 0.0f, 0.2f);
        // Measured once layers and echo are in the recipe, since cueSeconds works from the recipe
        // as a whole. Loops are exempt; their length is already capped at 30 seconds.
        if (!e.recipe.loop && engine::audio::Synth::cueSeconds(e.recipe) > 10.0)
            file.failRange(f.path("layers"), engine::audio::Synth::cueSeconds(e.recipe), "a cue of at most 10 seconds");
        cues.push_back(std::move(e));
    }
    return cues;
}

namespace {

// "E5:0.5 G5+B5:1 -:0.5 x:0.25@-6 |": pitch (or a chord joined by '+', '-' a rest, 'x' an unpitched hit)
// and length in beats, an optional accent in dB; '|' marks a bar line and must fall on one.
std::vector<Note> ParseNotes(const ContentFile& file, const std::string& path, const std::string& text, int beatsPerBar, double& length) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    // The running position in beats. "E5:0.5 G5+B5:1 -:0.5" puts E5 at 0 and the chord at 0.5,
    // lets the rest run from 1.5, and ends with a length of 2.
    double beat = 0;
    while (in >> token) {
        if (token == "|") {
            // With four beats to the bar, a line at beat 8 gives 2 and passes, one at beat 6 gives
            // 1.5 and is refused. The tolerance absorbs the rounding of summed lengths such as
            // 0.1, which binary fractions cannot hold exactly.
            const double bars = beat / beatsPerBar;
            if (std::fabs(bars - std::round(bars)) > 1e-6)
                file.fail(path, "has a bar line at beat " + engine::numberText(beat) + ", inside a bar");
            continue;
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos || colon == 0) file.fail(path, "has \"" + token + "\", which is not PITCH:BEATS");
        std::string pitch = token.substr(0, colon);
        std::string rest = token.substr(colon + 1);
        Note n;
        n.beat = beat;
        const std::size_t accent = rest.find('@');
        // std::stod throws on text that is no number and on one out of range, and stops quietly at
        // trailing characters; comparing `used` with the length catches those, as in "0.5z". All
        // of these end in the one catch, which names the field and the token.
        try {
            std::size_t used = 0;
            n.beats = std::stod(rest.substr(0, accent), &used);
            if (used != rest.substr(0, accent).size()) throw std::invalid_argument("beats");
            if (accent != std::string::npos) {
                const std::string db = rest.substr(accent + 1);
                const double g = std::stod(db, &used);
                if (used != db.size() || g < -40 || g > 6) throw std::invalid_argument("accent");
                n.gain = decibelsToGain(static_cast<float>(g));
            }
        } catch (const std::exception&) {
            file.fail(path, "has \"" + token + "\": the beats must be a number and an accent from -40 to 6 dB");
        }
        // Written as a negated comparison so that "nan", which std::stod accepts, is refused as
        // well.
        if (!(n.beats > 0) || n.beats > 64) file.fail(path, "has \"" + token + "\": a note lasts more than 0 and at most 64 beats");
        // A hit has no pitch but still needs an entry, because a note with no frequencies is
        // treated as a rest and dropped below; 1.0 fills that place.
        if (pitch == "x") {
            n.frequencies.push_back(1.0f);
        } else if (pitch != "-") {
            std::size_t start = 0;
            // Splits a chord at each plus: "G5+B5" gives two frequencies. The <= keeps a trailing
            // plus from passing, since "G5+" leaves an empty last name, which is not a note.
            while (start <= pitch.size()) {
                const std::size_t plus = pitch.find('+', start);
                const std::string one = pitch.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                const float hz = NoteFrequency(one);
                if (hz <= 0) file.fail(path, "has \"" + token + "\": \"" + one + "\" is not a note such as A4, C#5 or Bb3");
                n.frequencies.push_back(hz);
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
            if (n.frequencies.size() > 8) file.fail(path, "has \"" + token + "\": a chord of at most 8 notes");
        }
        // A rest moves the position on but is not stored, so silence exists only as the gap
        // between the beats of the stored notes.
        beat += n.beats;
        if (!n.frequencies.empty()) notes.push_back(std::move(n));
        if (notes.size() > 4096) file.fail(path, "holds more than 4096 notes");
    }
    // Taken from the position, not from the last note, so a closing rest counts towards the length
    // of the pattern.
    length = beat;
    return notes;
}

}  // namespace

// Builds each tune from its tempo and bar count, then its instruments, then its tracks. The
// instruments must be read first, because every track is checked against their names.
std::vector<TuneRecipe> ParseTunes(const ContentFile& file) {
    const auto kinds = ParseKinds(file);
    const json& node = file.at("tunes");
    if (!node.is_object() || node.empty()) file.fail("tunes", "must hold at least one tune");
    std::vector<TuneRecipe> tunes;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const Fields f(file, it.value(), "tunes." + it.key());
        TuneRecipe t;
        t.name = it.key();
        t.loudness = KindOf(kinds, f).loudness;
        t.tempo = f.number("tempo", 100.0f, 30.0f, 240.0f);
        t.beatsPerBar = f.integer("beatsPerBar", 4, 1, 16);
        t.bars = f.integer("bars", 8, 1, 64);
        if (t.lengthSeconds() > 90.0) file.failRange(f.path("bars"), t.bars, "bars making a tune of at most 90 seconds");
        t.echo = ParseEcho(f);
        // Passing true makes the layers use pitch ratios, since an instrument is played at the
        // pitches of the notes in its tracks.
        const Fields inst(file, f.at("instruments"), f.path("instruments"));
        for (auto i = inst.node().begin(); i != inst.node().end(); ++i)
            t.instruments.push_back(Instrument{i.key(), ParseLayers(file, i.value(), inst.path(i.key()), true)});
        const json& tracks = f.at("tracks");
        if (!tracks.is_array() || tracks.empty()) file.fail(f.path("tracks"), "must be a list of at least one track");
        const double tuneBeats = static_cast<double>(t.bars) * t.beatsPerBar;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const Fields tf(file, tracks[i], f.path("tracks") + "[" + std::to_string(i) + "]");
            Track track;
            track.instrument = tf.text("instrument");
            bool known = false;
            for (const Instrument& in : t.instruments) known = known || in.name == track.instrument;
            if (!known) file.fail(tf.path("instrument"), "must be one of the tune's instruments (is \"" + track.instrument + "\")");
            track.gain = tf.decibels("gain");
            double length = 0;
            const std::vector<Note> once = ParseNotes(file, tf.path("notes"), tf.text("notes"), t.beatsPerBar, length);
            // A shorter pattern repeats to fill the tune, so a one-bar beat is written once.
            const double repeats = length > 0 ? tuneBeats / length : 0;
            // Eight bars of four are 32 beats: a pattern of 4 beats repeats 8 times, one of 5
            // would need 6.4 and is refused, and so is one of 64, at 0.5. Empty notes have length
            // 0, which is caught here too.
            if (length <= 0 || std::fabs(repeats - std::round(repeats)) > 1e-6)
                file.fail(tf.path("notes"), "last " + engine::numberText(length) + " beats, which must divide the tune's " +
                                                engine::numberText(tuneBeats));
            // Rounded, not truncated: a quotient of 7.9999999 passes the tolerance above and must
            // still give 8 repeats.
            for (int r = 0; r < static_cast<int>(std::lround(repeats)); ++r)
                for (Note n : once) {
                    // Each n is a copy, so the pattern stays unshifted for the next round. A note
                    // at beat 1.5 of a 4-beat pattern lands at 9.5 when r is 2.
                    n.beat += r * length;
                    track.notes.push_back(n);
                }
            t.tracks.push_back(std::move(track));
        }
        tunes.push_back(std::move(t));
    }
    return tunes;
}

// Loads and parses both files anew on each call and returns the caller's own copy, without a
// LoadedContent.
SoundRecipes LoadSoundRecipes() {
    SoundRecipes r;
    r.cues = ParseCues(ContentFile::Load(kCuesFile));
    r.tunes = ParseTunes(ContentFile::Load(kMusicFile));
    return r;
}

// The recipes are built through the content's once(), and callers get a reference, so it must not
// be used after `content` is gone. Cues are parsed before tunes; if both files are bad, the error
// is the one from the cues.
const SoundRecipes& SoundRecipesOf(LoadedContent& content) {
    return content.once<SoundRecipes>([](LoadedContent& c) {
        SoundRecipes r;
        r.cues = ParseCues(c.file(kCuesFile));
        r.tunes = ParseTunes(c.file(kMusicFile));
        return r;
    });
}

}  // namespace content
