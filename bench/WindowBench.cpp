// The windowed game on a virtual X display of its own (Xvfb, Mesa's software GL): the cold start from
// process start to the first drawn frame of the main menu (offline, no settings, a fresh data folder);
// the CPU time per wall second of the idle main menu; and while it plays the fully expanded restaurant at
// full load, the CPU time per wall second, the frame rate and the resident memory, per quality tier and
// on the automatic one with and without dynamic resolution, at the default size and at 1080x1920, on all
// cores and on two. Whole processes, timed from outside.
#include <benchmark/benchmark.h>

#ifdef GAME_WINDOW_BIN

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/restaurant/FreshRecord.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/data/saveload/DataManager.h"
#include "tests/support/XvfbDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using WindowClock = std::chrono::steady_clock;

// The game started with the display's variables added to this process's environment, its output quiet.
class WindowGame {
public:
    // `cores` above 0: the game runs on the first that many cores only (as under taskset -c 0,1).
    WindowGame(const std::string& display, std::vector<std::string> args, int cores = 0) {
        args.insert(args.begin(), GAME_WINDOW_BIN);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0) env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child inherits this thread's cores; they are given back once it is started.
        cpu_set_t all, few;
        const bool pinned = cores > 0 && ::sched_getaffinity(0, sizeof all, &all) == 0;
        if (pinned) {
            CPU_ZERO(&few);
            for (int c = 0; c < cores; ++c) CPU_SET(c, &few);
            ::sched_setaffinity(0, sizeof few, &few);
        }
        if (posix_spawn(&pid_, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        if (pinned) ::sched_setaffinity(0, sizeof all, &all);
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~WindowGame() { stop(); }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    bool started() const { return pid_ > 0; }
    // Resident memory of the process in MiB, from /proc.
    double residentMiB() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/statm");
        long long pages = 0, resident = 0;
        in >> pages >> resident;
        return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    }
    // Its proportional and unique set sizes in MiB (/proc/PID/smaps_rollup): a shared library's pages count
    // whole in the resident figure, in proportion to the processes mapping them in the first and not at all
    // in the second, which is what ending the game would give back.
    struct SetSizes {
        double proportional = 0, unique = 0;
    };
    SetSizes setSizesMiB() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/smaps_rollup");
        SetSizes out;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string key;
            double kib = 0;
            if (!(fields >> key >> kib)) continue;  // the first line names the range
            if (key == "Pss:") out.proportional = kib / 1024.0;
            if (key == "Private_Clean:" || key == "Private_Dirty:") out.unique += kib / 1024.0;
        }
        return out;
    }
    // CPU seconds the process has used (user and system, every thread), from /proc.
    double cpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) return -1;
        std::istringstream fields(text.substr(close + 2));
        std::string skip;
        for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
        long long user = 0, system = 0;
        fields >> user >> system;
        return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    // Stops it through its quit path (SIGTERM); true when it ended with the signal's status.
    bool stop() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM;
    }

private:
    pid_t pid_ = -1;
};

bool LogHas(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

fs::path ScratchFolder(const char* what) {
    const fs::path folder = fs::temp_directory_path() / (std::string(what) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void BM_WindowColdStartToMainMenu(benchmark::State& state) {
    testsupport::XvfbDisplay display("1280x1024x24");
    const fs::path folder = ScratchFolder("window-cold-start");
    const std::string log = (folder / "log.txt").string();
    for (auto _ : state) {
        fs::remove_all(folder / "data");
        fs::remove(log);
        const auto start = WindowClock::now();
        WindowGame game(display.name(), {"--data-dir", (folder / "data").string(), "--log", log});
        if (!game.started()) {
            state.SkipWithError("cannot start the game");
            break;
        }
        bool drawn = false;
        while (!drawn && WindowClock::now() - start < std::chrono::seconds(30)) {
            drawn = LogHas(log, "First frame of the main menu drawn");
            if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double seconds = std::chrono::duration<double>(WindowClock::now() - start).count();
        if (!drawn) {
            state.SkipWithError("no main menu within 30 s");
            break;
        }
        state.SetIterationTime(seconds);
        state.PauseTiming();
        game.stop();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_WindowColdStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The last line of the log holding `text`, or "".
std::string LogLine(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    std::string line, found;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos) found = line;
    return found;
}

// The number after `key` in `line` (0 when it is not there).
double NumberAfter(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key);
    return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + key.size());
}

// Quality argument of the benchmarks: 0 to 3 a tier the player chose; -1 the automatic tier with dynamic
// resolution; -2 the automatic tier with its render scale held (--fixed-resolution).
void AddQuality(std::vector<std::string>& args, long quality) {
    if (quality >= 0) args.insert(args.end(), {"--quality", std::to_string(quality)});
    if (quality == -2) args.push_back("--fixed-resolution");
}

struct WindowSample {
    double cpuPerSecond = 0, fps = 0, drawnFps = 0, residentMiB = 0, proportionalMiB = 0, uniqueMiB = 0, renderScale = 0;
    bool ok = false;
};

// A late game in the data folder, as the long session opens it: every stove, table and waiter, chefs of
// every level and thirty chefs bought, so customers come as fast as the line takes them from the start.
void WriteLateGame(const fs::path& dataDir) {
    engine::Log::setEcho(false);
    engine::WorldConfig config;
    config.dataDir = dataDir.string();
    engine::World world(config);
    std::shared_ptr<GameData> lateGame = content::FreshRecord::Make();
    content::FreshRecord::Expand(*lateGame);
    lateGame->currChefAmount = 30;
    VornGames::SaveLoadManager::DataManager().SaveData(*lateGame, "GameData");
}

// Starts the game, waits `warm` seconds, samples CPU time over `seconds`, stops it through its quit path
// and reads the frames it stepped (the dump) and drew (the log).
WindowSample SampleWindow(const std::string& display, const fs::path& folder, std::vector<std::string> args, int cores,
                          int warm, int seconds, bool lateGame) {
    WindowSample out;
    const std::string dump = (folder / "dump.json").string();
    const std::string log = (folder / "log.txt").string();
    fs::remove_all(folder / "data");
    if (lateGame) WriteLateGame(folder / "data");
    fs::remove(dump);
    args.insert(args.end(), {"--data-dir", (folder / "data").string(), "--dump", dump, "--log", log});
    WindowGame game(display, args, cores);
    if (!game.started()) return out;
    std::this_thread::sleep_for(std::chrono::seconds(warm));
    const double cpu0 = game.cpuSeconds();
    const auto wall0 = WindowClock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu1 = game.cpuSeconds();
    const double wall = std::chrono::duration<double>(WindowClock::now() - wall0).count();
    out.residentMiB = game.residentMiB();
    const WindowGame::SetSizes sizes = game.setSizesMiB();
    out.proportionalMiB = sizes.proportional;
    out.uniqueMiB = sizes.unique;
    game.stop();
    out.cpuPerSecond = (cpu1 - cpu0) / wall;
    std::ifstream in(dump);
    const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    if (d.is_object() && d["stats"]["unscaledTime"].is_number() && d["stats"]["unscaledTime"].get<double>() > 0) {
        const double time = d["stats"]["unscaledTime"].get<double>();
        out.fps = d["stats"]["frames"].get<double>() / time;
        out.drawnFps = NumberAfter(LogLine(log, "Frames drawn: "), "Frames drawn: ") / time;
        out.ok = true;
    }
    const std::string scale = LogLine(log, "Dynamic resolution: ");
    out.renderScale = scale.empty() ? 0.0 : NumberAfter(scale, "render scale ");
    return out;
}

// The main menu left alone (nothing walks; the figures breathe by a fraction of a pixel): what a
// window costs while nobody plays. Argument: the quality (AddQuality).
void BM_WindowIdleMainMenu(benchmark::State& state) {
    testsupport::XvfbDisplay display("1280x1024x24");
    const fs::path folder = ScratchFolder("window-idle");
    WindowSample s;
    for (auto _ : state) {
        std::vector<std::string> args;
        AddQuality(args, state.range(0));
        s = SampleWindow(display.name(), folder, args, 0, 5, 20, false);
        if (!s.ok) {
            state.SkipWithError("the game did not run");
            break;
        }
        state.SetIterationTime(20);
    }
    state.counters["cpuPerWallSecond"] = s.cpuPerSecond;
    state.counters["drawnFps"] = s.drawnFps;
    state.counters["residentMiB"] = s.residentMiB;
    state.counters["pssMiB"] = s.proportionalMiB;
    state.counters["ussMiB"] = s.uniqueMiB;
    fs::remove_all(folder);
}
BENCHMARK(BM_WindowIdleMainMenu)->Arg(-1)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The fully expanded restaurant at full load (a late-game save, WriteLateGame; sampled for 20 s after
// 15 s of play). Arguments: the quality (AddQuality); the window's width in points (0: the default, fitted to
// the 1280x1024 desktop, 518x922; 1080: 1080x1920 on a taller desktop); the cores (0 all, 2 the first two).
void BM_WindowPlaying(benchmark::State& state) {
    const bool large = state.range(1) > 0;
    testsupport::XvfbDisplay display(large ? "1200x2000x24" : "1280x1024x24");
    const fs::path folder = ScratchFolder("window-playing");
    {
        std::ofstream(folder / "play.script") << "at 1 tap 540 960\n";
    }
    WindowSample s;
    for (auto _ : state) {
        std::vector<std::string> args{"--script", (folder / "play.script").string()};
        AddQuality(args, state.range(0));
        if (large) args.insert(args.end(), {"--width", "1080", "--height", "1920"});
        s = SampleWindow(display.name(), folder, args, static_cast<int>(state.range(2)), 15, 20, true);
        if (!s.ok) {
            state.SkipWithError("the game did not run");
            break;
        }
        state.SetIterationTime(20);
    }
    state.counters["cpuPerWallSecond"] = s.cpuPerSecond;
    state.counters["fps"] = s.fps;
    state.counters["drawnFps"] = s.drawnFps;
    state.counters["residentMiB"] = s.residentMiB;
    state.counters["pssMiB"] = s.proportionalMiB;
    state.counters["ussMiB"] = s.uniqueMiB;
    state.counters["renderScale"] = s.renderScale;
    fs::remove_all(folder);
}
BENCHMARK(BM_WindowPlaying)
    ->ArgNames({"quality", "width", "cores"})
    ->ArgsProduct({{-1, -2, 0, 1, 2, 3}, {0, 1080}, {0}})
    ->ArgsProduct({{-1, -2, 1}, {0, 1080}, {2}})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

#endif
