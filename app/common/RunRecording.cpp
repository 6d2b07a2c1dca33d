/*
 * Records a run into a replay file and plays such a file back while checking that the game behaves
 * the same. Recording stores the starting conditions in a header, then hooks on the world add a
 * line for each executed action, clock reading, network answer and periodic state hash. For a
 * replay, Load checks the file, PrepareDataDir recreates the starting folder, and Attach puts the
 * recorded clock and answers in place of the real ones. CheckAfter then compares actions and
 * hashes frame by frame, and CheckEnd catches what the last frame left over. Both sides must hook
 * the same sources, or the recorded readings go to the wrong reader.
 */
#include "app/common/RunRecording.h"

#include "app/common/HeadlessOptions.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "content/common/ContentFile.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/NumberText.h"
#include "engine/core/StateHasher.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/replay/ReplayHttpClients.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/SaveLoadState.h"
#include "game/replay/GameStateHash.h"
#include "game/services/ServiceSettings.h"

namespace {

namespace fsys = std::filesystem;

// The data folder's files that the game reads at its start: the save and its backups, the preferences,
// the player's settings.
// The service settings are kept apart (resolved, with the key masked), the window's placement is not the
// game's, and the analytics outbox only feeds the collector.
constexpr const char* kStartFiles[] = {"GameData.vorn", "GameData.vorn.1", "GameData.vorn.2", "GameData.vorn.3",
                                       "preferences.json", "settings.json"};
// PrepareDataDir removes these variables from the process's environment.
constexpr const char* kServiceVariables[] = {"IDLE_REMOTE_CONFIG_ADDRESS", "IDLE_ANALYTICS_ADDRESS",
                                             "IDLE_SHEETS_ADDRESS", "IDLE_SHEETS_API_KEY"};
// Written in place of a key that is set. PrepareDataDir copies it into the replay's settings, so
// the key is non-empty there too.
constexpr const char* kMaskedKey = "***";

// HeaderProblem checks these names and Load reads them back, so a renamed or added key has to be
// changed in all three places. The habit is stored by its name, which PlayerHabit::Parse has to
// accept on replay.
nlohmann::json OptionsJson(const RecordedRunSetup& s) {
    return {{"checkInvariants", s.content.checkInvariants}, {"owner", s.content.autoOwner},
            {"player", s.content.habit.Name()},
            {"fullRecord", s.content.fullRecord},           {"targetCamera", s.content.targetCamera},
            {"quality", s.content.quality},                 {"autosaveSeconds", s.content.autosaveSeconds},
            {"level", s.content.level},                     {"timeScale", s.timeScale},
            {"release", s.content.release}};
}

std::int64_t MillisecondsOf(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Both the recorded and the replayed action go through this, so they are compared and reported as
// the same kind of text.
std::string ShownAction(const std::string& name, const std::vector<std::string>& args) {
    std::string out = name;
    for (const std::string& a : args) out += " " + a;
    return out;
}

}  // namespace

// Hashes names and bytes of the content files into sixteen hex digits. Names are taken relative to
// the content root with forward slashes, so the folder the game is installed in does not change
// the result. A missing folder is skipped and adds nothing.
std::string ContentDataHash() {
    const fsys::path root = content::ContentFile::Root();
    std::vector<std::pair<std::string, fsys::path>> files;
    std::error_code ec;
    // What shapes the game; the sound recipes (sound/) are cosmetic and stay out, so a recording replays
    // whatever the sounds are.
    for (const char* folder : {"data", "LevelScriptable"}) {
        const fsys::path dir = root / folder;
        if (!fsys::is_directory(dir, ec)) continue;
        // Spelled out instead of a range-for, whose increment would throw on an error; here an
        // error ends the walk of this folder.
        for (auto it = fsys::recursive_directory_iterator(dir, ec); !ec && it != fsys::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec)) files.emplace_back(fsys::relative(it->path(), root, ec).generic_string(), it->path());
    }
    // Directory order is unspecified, so without the sort the same files could hash differently on
    // another machine.
    std::sort(files.begin(), files.end());
    engine::StateHasher h;
    for (const auto& [name, path] : files) {
        // The name goes in as well as the bytes, so renaming a file changes the hash.
        h.add(std::string_view(name));
        const std::optional<std::string> bytes = engine::fs::readFile(path.string());
        // A file that cannot be read still counts, through this fixed text.
        h.add(bytes ? std::string_view(*bytes) : std::string_view("(unreadable)"));
    }
    return engine::toHex64(h.digest());
}

// ---------------------------------------------------------------------------------------------------------
// Recording

namespace {

// Runs in the constructor's initialiser list and reads the data folder at that moment. The
// RunRecording therefore has to be built before the game changes those files, or the replay would
// start from a later state.
nlohmann::json HeaderFor(engine::World& world, const RecordedRunSetup& setup) {
    nlohmann::json header;
    header["program"] = setup.program;
    header["seed"] = setup.seed;
    header["contentHash"] = ContentDataHash();
    header["options"] = OptionsJson(setup);
    header["memoryMiB"] = setup.memoryMiB;
    // A note for the reader of the file: CheckAfter finds the hashes by the frame number on their
    // lines, not by this interval.
    header["hashEvery"] = RunRecording::kHashEvery;
    const ServiceSettings services = ServiceSettings::Load(world.dataDir());
    header["services"] = {{"remoteConfigAddress", services.remoteConfigAddress},
                          {"analyticsAddress", services.analyticsAddress},
                          {"sheetsAddress", services.sheetsAddress},
                          // Never the key itself: a replay sends no request, it only needs to know one was set.
                          {"sheetsApiKey", services.sheetsApiKey.empty() ? "" : kMaskedKey}};
    nlohmann::json files = nlohmann::json::object();
    for (const char* name : kStartFiles) {
        const std::string path = engine::fs::join(world.dataDir(), name);
        std::error_code ec;
        // A file that is not there is left out of the header, and the replay then starts without
        // it as well.
        if (!fsys::is_regular_file(path, ec)) continue;
        // Stored as hex because JSON text cannot carry arbitrary bytes.
        if (const std::optional<std::string> bytes = engine::fs::readFile(path))
            files[name] = engine::ReplayFile::toHex(*bytes);
    }
    header["files"] = files;
    return header;
}

}  // namespace

RunRecording::RunRecording(engine::World& world, const RecordedRunSetup& setup)
    : world_(world), recorder_(world, HeaderFor(world, setup)) {
    // The hooks below hold this pointer to a member, so the RunRecording must stay at its address
    // for as long as a hook can still be called.
    engine::RunRecorder* recorder = &recorder_;
    recorder_.setAfterFrame([recorder](engine::World& w) {
        // With an interval of 60, frames 60 and 120 are hashed and frame 61 is not.
        if (w.time().frameCount % kHashEvery != 0) return;
        nlohmann::json parts = nlohmann::json::array();
        const std::vector<StatePart> p = GameStateHash::Parts(w);
        for (const StatePart& part : p) parts.push_back({part.name, engine::toHex64(part.hash)});
        // The combined hash covers the whole state; the parts, each a pair of name and hash, let
        // CheckAfter say where a difference lies.
        recorder->add({{"hash", engine::toHex64(GameStateHash::Combine(p))}, {"parts", std::move(parts)}});
    });
    actionListener_ = ActionDispatcher::Of(world).AddListener(
        [recorder](const ExecutedAction& a) { recorder->add({{"action", a.name}, {"args", a.args}}); });
    // Calendar clock readings, through the platform (a fixed instant headless unless --now says): the
    // saves' time stamps, time away, the backups' spacing and the analytics time stamps.
    engine::World* w = &world;
    // Each reading becomes a line, in the order the game asks. A replay hands the readings back by
    // position, so one extra or missing call would shift those after it.
    auto wall = [recorder, w] {
        // To the millisecond the recording keeps, so the recorded run sees what its replay will.
        const auto now = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::floor<std::chrono::milliseconds>(w->platform().wallClock()));
        recorder->add({{"clock", "wall"}, {"ms", MillisecondsOf(now)}});
        return now;
    };
    // The saves and the analytics share one stream of readings. Attach replaces the same two
    // clocks; a third reader added here has to be added there too.
    world.subsystem<SaveLoadState>().clock = wall;
    world.subsystem<engine::Analytics>().recorder().setClock(wall);
}

// The listener points into recorder_, so it must be gone before that member is. The dispatcher is
// looked up again and may no longer exist.
RunRecording::~RunRecording() {
    if (ActionDispatcher* d = world_.findSubsystem<ActionDispatcher>()) d->RemoveListener(actionListener_);
}

// The caller owns the returned client, which reports to recorder_ and so must not outlive this
// object. A line holds the request's number and its answer, not what was asked. The failure is
// stored by name, and the body as hex since it can be any bytes.
std::unique_ptr<engine::HttpClient> RunRecording::wrapHttp(std::unique_ptr<engine::HttpClient> inner) {
    engine::RunRecorder* recorder = &recorder_;
    return std::make_unique<engine::RecordingHttpClient>(
        std::move(inner), [recorder](std::uint64_t request, const engine::HttpResponse& r) {
            recorder->add({{"net", request},
                           {"failure", engine::httpFailureName(r.failure)},
                           {"status", r.status},
                           {"body", engine::ReplayFile::toHex(r.body)},
                           {"error", r.error}});
        });
}

// Stops listening before the recording is finished, so that actions done later, while the program
// shuts down, add no lines.
bool RunRecording::write(const std::string& path, std::string* error) {
    if (ActionDispatcher* d = world_.findSubsystem<ActionDispatcher>()) d->RemoveListener(actionListener_);
    // Cleared so that the destructor does not pass the removed id a second time.
    actionListener_ = 0;
    return engine::fs::writeFileAtomic(path, recorder_.finish().text(), error);
}

// ---------------------------------------------------------------------------------------------------------
// Replay

std::string ReplayMismatch::text() const {
    std::ostringstream out;
    out << "frame " << frame << " differs first in " << part << " (recorded " << recorded << ", replayed " << replayed
        << ")";
    return out.str();
}

// Kept on the heap apart from RunReplay, because the hooks Attach installs point to it and must
// stay valid when the RunReplay itself is moved. The action pointers lead into the loaded
// recording, which has to live as long.
struct RunReplay::State {
    // Recorded actions in order, and how many the replay has done so far.
    std::vector<const nlohmann::json*> actions;
    std::size_t nextAction = 0;
    std::optional<ReplayMismatch> actionMismatch;
    std::vector<std::int64_t> clock;
    std::size_t nextClock = 0;
    int listener = 0;
    engine::World* world = nullptr;
};

namespace {

// What is wrong with the header's fields, each checked for its type and, for the options that shape the
// game, its range exactly as the command line checks the option it stands for; empty when nothing is.
std::string HeaderProblem(const nlohmann::json& h) {
    auto field = [](const std::string& name) { return "\"" + name + "\""; };
    // The command line's own check of `flag` given `value` (a number as JSON writes it).
    auto asOption = [&](const std::string& name, const char* flag, const std::string& value) -> std::string {
        // The other options keep their defaults, which pass the parser's closing checks, so an
        // error here comes from this one value.
        const HeadlessOptionsResult parsed = ParseHeadlessOptions({flag, value});
        if (parsed.options) return {};
        return field(name) + " " + value + " is refused as " + flag + " would be: " + parsed.error;
    };
    if (!h.contains("program") || !h["program"].is_string() || h["program"].get_ref<const std::string&>().empty() ||
        h["program"].get_ref<const std::string&>().size() > 64)
        return field("program") + " needs the name of the program that recorded the run";
    // The JSON type for unsigned numbers already excludes negative values and fractions, including
    // 1.0.
    if (!h.contains("seed") || !h["seed"].is_number_unsigned()) return "no \"seed\" (a whole number >= 0)";
    if (const std::string bad = asOption("seed", "--seed", h["seed"].dump()); !bad.empty()) return bad;
    // Just the length is looked at; whether the hash matches is left to ContentDifference.
    if (!h.contains("contentHash") || !h["contentHash"].is_string() || h["contentHash"].get_ref<const std::string&>().size() != 16)
        return "no \"contentHash\" (sixteen hex digits)";
    if (!h.contains("hashEvery") || !h["hashEvery"].is_number_unsigned() || h["hashEvery"].get<std::uint64_t>() == 0)
        return field("hashEvery") + " needs a whole number of frames from 1";

    if (!h.contains("options") || !h["options"].is_object()) return "no \"options\"";
    const nlohmann::json& o = h["options"];
    for (const char* flag : {"checkInvariants", "owner", "fullRecord", "targetCamera"})
        if (!o.contains(flag) || !o[flag].is_boolean()) return field(std::string("options.") + flag) + " needs true or false";
    // Recordings from before the build type was recorded are of development runs.
    if (o.contains("release") && !o["release"].is_boolean()) return field("options.release") + " needs true or false";
    if (!o.contains("player") || !o["player"].is_string()) return field("options.player") + " needs a player's habit";
    if (const std::string bad = asOption("options.player", "--player", o["player"].get<std::string>()); !bad.empty())
        return bad;
    if (!o.contains("quality") || !o["quality"].is_number_integer()) return field("options.quality") + " needs -1 (auto) or 0 to 3";
    // The file keeps auto as -1, while the command line knows it by its word, so it is translated
    // before the check. Other numbers go through as they are: 4 is refused.
    const std::string quality = o["quality"] == -1 ? std::string("auto") : o["quality"].dump();
    if (const std::string bad = asOption("options.quality", "--quality", quality); !bad.empty()) return bad;
    if (!o.contains("autosaveSeconds") || !o["autosaveSeconds"].is_number()) return field("options.autosaveSeconds") + " needs seconds";
    if (const std::string bad = asOption("options.autosaveSeconds", "--autosave", o["autosaveSeconds"].dump()); !bad.empty())
        return bad;
    if (!o.contains("level") || !o["level"].is_string()) return field("options.level") + " needs a level name, or \"\"";
    // An empty name means that no level was asked for, so there is nothing to hold against the
    // option's rule.
    if (const std::string& level = o["level"].get_ref<const std::string&>(); !level.empty())
        if (const std::string bad = asOption("options.level", "--level", level); !bad.empty()) return bad;
    // 0: the run's speed was not forced.
    if (!o.contains("timeScale") || !o["timeScale"].is_number()) return field("options.timeScale") + " needs a speed, or 0";
    // Zero has to skip the check, since --time-scale starts at 0.1.
    if (o["timeScale"].get<double>() != 0)
        if (const std::string bad = asOption("options.timeScale", "--time-scale", o["timeScale"].dump()); !bad.empty()) return bad;

    // The device's memory: 0 when the recording machine could not tell.
    if (!h.contains("memoryMiB") || !h["memoryMiB"].is_number() || h["memoryMiB"].get<double>() < 0) return "no \"memoryMiB\"";
    // The header counts in MiB and the option in GiB: 8192 MiB are checked as 8. Zero is left out
    // because --memory-gib refuses it.
    if (const double mib = h["memoryMiB"].get<double>(); mib > 0)
        if (const std::string bad = asOption("memoryMiB", "--memory-gib", engine::numberText(mib / 1024)); !bad.empty()) return bad;

    if (!h.contains("files") || !h["files"].is_object()) return "no \"files\"";
    for (const auto& item : h["files"].items()) {
        const std::string& name = item.key();  // a plain name: clang 14 lets no lambda see a structured binding
        const nlohmann::json& hex = item.value();
        // PrepareDataDir joins this name to the data folder and writes there, so a name outside
        // the known list, a path with folders in it for instance, is refused here.
        if (std::find_if(std::begin(kStartFiles), std::end(kStartFiles), [&](const char* n) { return name == n; }) ==
            std::end(kStartFiles))
            return "unknown starting file '" + name + "'";
        // PrepareDataDir decodes the text again and uses the result without a test, relying on
        // this check.
        if (!hex.is_string() || !engine::ReplayFile::fromHex(hex.get<std::string>())) return "file '" + name + "' is not hex";
    }
    if (!h.contains("services") || !h["services"].is_object()) return "no \"services\"";
    // The four keys must be there even when their text is empty; an empty text says the setting
    // was not set.
    for (const char* key : {"remoteConfigAddress", "analyticsAddress", "sheetsAddress", "sheetsApiKey"})
        if (!h["services"].contains(key) || !h["services"][key].is_string())
            return "\"services\" lacks \"" + std::string(key) + "\"";
    return {};
}

}  // namespace

// Reads and checks the file, then copies the header into the setup the caller starts the game
// from. The folder, the world and the content files are not touched yet; PrepareDataDir, Attach
// and ContentDifference see to those.
engine::ParseResult<RunReplay> RunReplay::Load(const std::string& path) {
    engine::ParseResult<engine::ReplayFile> read = engine::ReplayFile::read(path);
    if (!read) return read.error();
    // Held by shared pointer so that the file keeps its address when the RunReplay is returned; h
    // refers into it.
    auto file = std::make_shared<engine::ReplayFile>(std::move(*read));
    const nlohmann::json& h = file->header;
    auto bad = [&](const std::string& why) -> engine::ParseResult<RunReplay> {
        return engine::ParseError{path, "line 1 (the header)", why};
    };
    // Has to come before the reads below: they take fields without testing that they exist or have
    // the right type.
    if (const std::string problem = HeaderProblem(h); !problem.empty()) return bad(problem);

    RunReplay replay;
    replay.file_ = file;
    replay.player_ = std::make_shared<engine::RunPlayer>(*replay.file_);
    if (replay.player_->frameCount() == 0) return bad("the run has no frames");
    const nlohmann::json& o = h["options"];
    RecordedRunSetup& s = replay.setup_;
    s.program = h["program"].get<std::string>();
    s.seed = h["seed"].get<std::uint64_t>();
    s.content.checkInvariants = o["checkInvariants"].get<bool>();
    s.content.autoOwner = o["owner"].get<bool>();
    // HeaderProblem has already parsed this text, so the fallback merely satisfies the optional.
    s.content.habit = content::PlayerHabit::Parse(o["player"].get<std::string>()).value_or(content::PlayerHabit{});
    s.content.fullRecord = o["fullRecord"].get<bool>();
    s.content.targetCamera = o["targetCamera"].get<bool>();
    s.content.quality = o["quality"].get<int>();
    s.content.autosaveSeconds = o["autosaveSeconds"].get<float>();
    s.content.level = o["level"].get<std::string>();
    s.content.release = o.value("release", false);
    s.timeScale = o["timeScale"].get<float>();
    s.memoryMiB = h["memoryMiB"].get<double>();
    // Empty until Attach fills it.
    replay.state_ = std::make_shared<State>();
    return replay;
}

// An empty text means that the content is the same. The current hash is worked out anew from the
// disk at each call.
std::string RunReplay::ContentDifference() const {
    const std::string recorded = file_->header["contentHash"].get<std::string>();
    const std::string now = ContentDataHash();
    if (recorded == now) return {};
    return "the content data files differ from those the run was recorded with (content hash " + now +
           ", recorded " + recorded + "): the replay cannot play back the same game";
}

// Checks that the folder is empty, then writes the starting files and the service settings. It has
// to run before the game reads the folder. On failure it returns false, and files already written
// stay.
bool RunReplay::PrepareDataDir(const std::string& dir, std::string* error) const {
    std::error_code ec;
    // A failure here is not tested at once; the directory walk below reuses ec and fails on a
    // folder that does not exist.
    fsys::create_directories(dir, ec);
    // The replay writes the recorded starting files and the game then writes its own (backups, settings,
    // the outbox): a folder holding anything of a player's would lose it, so only an empty one will do.
    for (auto it = fsys::directory_iterator(dir, ec); !ec && it != fsys::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The lock file does not count, so a folder that has already been locked still passes as
        // empty.
        if (name == engine::DataFolderLock::kFileName) continue;
        if (error)
            *error = "the data folder " + dir + " already holds " + name +
                     "; a replay starts from the recorded files in an empty folder";
        return false;
    }
    // The loop also ends on an error, which must not be taken for an empty folder.
    if (ec) {
        if (error) *error = "cannot read the data folder " + dir + ": " + ec.message();
        return false;
    }
    for (const auto& [name, hex] : file_->header["files"].items()) {
        if (!engine::fs::writeFileAtomic(engine::fs::join(dir, name), *engine::ReplayFile::fromHex(hex.get<std::string>()), error))
            return false;
    }
    nlohmann::json services = nlohmann::json::object();
    // Settings without a value are left out instead of being written as empty texts.
    for (const auto& [key, value] : file_->header["services"].items())
        if (!value.get<std::string>().empty()) services[key] = value;
    // The recorded settings alone: the environment of the replaying process does not count.
    for (const char* variable : kServiceVariables) ::unsetenv(variable);
    return engine::fs::writeFileAtomic(engine::fs::join(dir, ServiceSettings::kFileName), services.dump(2) + "\n", error);
}

// Installs the action listener and the recorded clock, and returns the client that gives the
// recorded network answers. Call it once, before the first frame: the clock readings are appended,
// and the positions in the lists start at zero. The client refers to the world, so the world must
// outlive it.
std::unique_ptr<engine::HttpClient> RunReplay::Attach(engine::World& world) {
    State* state = state_.get();
    state->world = &world;
    state->actions = player_->linesOf("action");
    for (const nlohmann::json* l : player_->linesOf("clock")) state->clock.push_back(l->at("ms").get<std::int64_t>());
    state->listener = ActionDispatcher::Of(world).AddListener([state](const ExecutedAction& a) {
        // The first difference is kept; later ones mostly follow from it and would hide the cause.
        if (state->actionMismatch) return;
        const std::string replayed = ShownAction(a.name, a.args);
        // The replay did more than the recording holds, so the recorded side reads "none".
        if (state->nextAction >= state->actions.size()) {
            state->actionMismatch = ReplayMismatch{a.frame, "action", "none", replayed};
            return;
        }
        const nlohmann::json& r = *state->actions[state->nextAction++];
        const std::string recorded = ShownAction(r["action"].get<std::string>(), r["args"].get<std::vector<std::string>>());
        const std::uint64_t at = r["f"].get<std::uint64_t>();
        // The same action in another frame is a difference too. If it was recorded at frame 120
        // and replayed at 118, the report names 118, the earlier frame, where the runs parted.
        if (recorded != replayed || at != a.frame)
            state->actionMismatch = ReplayMismatch{std::min(at, a.frame), "action",
                                                   recorded + " at frame " + std::to_string(at),
                                                   replayed + " at frame " + std::to_string(a.frame)};
    });
    // Hands out the recorded readings in order, without regard to which of the two clocks asks.
    auto wall = [state] {
        if (state->nextClock < state->clock.size())
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(state->clock[state->nextClock++]));
        // Past the recording's end (the quit path after its last frame): the clock stands where it was last
        // read, as a run's clock stood for the moments it took.
        if (!state->clock.empty())
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(state->clock.back()));
        // Reached when the recording holds no clock line at all.
        return state->world->platform().wallClock();
    };
    world.subsystem<SaveLoadState>().clock = wall;
    world.subsystem<engine::Analytics>().recorder().setClock(wall);

    std::map<std::uint64_t, engine::ReplayHttpClient::Answer> answers;
    for (const nlohmann::json* l : player_->linesOf("net")) {
        engine::ReplayHttpClient::Answer a;
        a.frame = l->at("f").get<std::uint64_t>();
        // A failure name this build does not know becomes Other instead of stopping the replay.
        a.response.failure = engine::httpFailureFromName(l->at("failure").get<std::string>()).value_or(engine::HttpFailure::Other);
        a.response.status = l->at("status").get<int>();
        a.response.body = *engine::ReplayFile::fromHex(l->at("body").get<std::string>());
        a.response.error = l->at("error").get<std::string>();
        // Keyed by the request's number, so the game has to send its requests in the recorded
        // order to get the right answers.
        answers[l->at("net").get<std::uint64_t>()] = std::move(a);
    }
    // The answers carry the frame they arrived in, so the client is given a way to ask for the
    // current one.
    return std::make_unique<engine::ReplayHttpClient>(std::move(answers), [&world] { return world.time().frameCount; });
}

// Call it after each frame with rising frame numbers, because the position in the hash list moves
// forward and does not go back. Actions are judged first, then the state hash if this frame has
// one. An empty result means that no difference has been found so far.
std::optional<ReplayMismatch> RunReplay::CheckAfter(engine::World& world, std::uint64_t frame) {
    State& state = *state_;
    // An action recorded in this frame that the replay did not do.
    if (!state.actionMismatch && state.nextAction < state.actions.size()) {
        // The test below is strictly less than, so an action recorded in frame 10 and not done is
        // reported by the call for frame 11, not by the one for 10.
        const nlohmann::json& r = *state.actions[state.nextAction];
        if (r["f"].get<std::uint64_t>() < frame)
            state.actionMismatch = ReplayMismatch{r["f"].get<std::uint64_t>(), "action",
                                                  ShownAction(r["action"].get<std::string>(), r["args"].get<std::vector<std::string>>()),
                                                  "none"};
    }
    // Comes before the hashes, since a differing action names the cause where a hash shows just
    // its effect.
    if (state.actionMismatch) return state.actionMismatch;
    const std::vector<const nlohmann::json*>& hashes = player_->linesOf("hash");
    while (nextHash_ < hashes.size() && hashes[nextHash_]->at("f").get<std::uint64_t>() < frame) ++nextHash_;
    // With hashes at 60 and 120, a call for frame 61 leaves here without the cost of hashing the
    // world.
    if (nextHash_ >= hashes.size() || hashes[nextHash_]->at("f").get<std::uint64_t>() != frame) return std::nullopt;
    const nlohmann::json& recorded = *hashes[nextHash_++];
    // Counts a comparison that is about to fail as well.
    ++hashesChecked_;
    const std::vector<StatePart> parts = GameStateHash::Parts(world);
    const std::string combined = engine::toHex64(GameStateHash::Combine(parts));
    // Part by part first, so the message names the first part that differs.
    const nlohmann::json& recordedParts = recorded["parts"];
    // Runs to the longer of the two lists, so a part that exists on one side alone is reported
    // against "nothing". Parts are matched by position with their names, so a changed order is a
    // difference too.
    for (std::size_t i = 0; i < std::max(parts.size(), recordedParts.size()); ++i) {
        const std::string name = i < parts.size() ? parts[i].name : recordedParts[i][0].get<std::string>();
        const std::string mine = i < parts.size() ? parts[i].name + " " + engine::toHex64(parts[i].hash) : "nothing";
        const std::string theirs = i < recordedParts.size()
                                       ? recordedParts[i][0].get<std::string>() + " " + recordedParts[i][1].get<std::string>()
                                       : "nothing";
        if (mine != theirs) return ReplayMismatch{frame, name, theirs, mine};
    }
    // Reached when the parts agree one by one; the combined hash is still compared as a last
    // check.
    if (combined == recorded["hash"].get<std::string>()) return std::nullopt;
    return ReplayMismatch{frame, "state hash", recorded["hash"].get<std::string>(), combined};
}

// Asks for one frame past the last, so that a recorded action missing from the final frame is
// reported: with 600 frames, an action at 600 is below 601.
std::optional<ReplayMismatch> RunReplay::CheckEnd(engine::World& world) {
    if (auto m = CheckAfter(world, frameCount() + 1)) return m;
    return std::nullopt;
}
