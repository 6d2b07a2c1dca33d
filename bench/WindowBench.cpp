// The windowed game on a virtual X display of its own (Xvfb, Mesa's software GL): the cold start from
// process start to the first drawn frame of the main menu (offline, no settings, a fresh data folder),
// and the CPU time the game takes per wall second while it plays the fully expanded restaurant on a
// 30 fps quality tier, with the frame rate it holds. Whole processes, timed from outside.
#include <benchmark/benchmark.h>

#ifdef GAME_WINDOW_BIN

#include <fcntl.h>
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

#include "tests/support/XvfbDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using WindowClock = std::chrono::steady_clock;

// The game started with the display's variables added to this process's environment, its output quiet.
class WindowGame {
public:
    WindowGame(const std::string& display, std::vector<std::string> args) {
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
        if (posix_spawn(&pid_, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~WindowGame() { stop(); }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    bool started() const { return pid_ > 0; }
    // CPU seconds the process has used (user and system), from /proc.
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

// The fully expanded restaurant played on quality tier 1 (30 fps, render scale 0.6) in a window of the
// given width (0: the default, fitted to the 1280x1024 desktop); CPU is sampled over 15 s after 5 s.
void BM_WindowPlayingAt30Fps(benchmark::State& state) {
    testsupport::XvfbDisplay display("1280x1024x24");
    const fs::path folder = ScratchFolder("window-30fps");
    {
        std::ofstream(folder / "play.script") << "at 1 tap 540 960\n";
    }
    const std::string dump = (folder / "dump.json").string();
    double cpuPerSecond = 0, fps = 0;
    for (auto _ : state) {
        std::vector<std::string> args{"--data-dir", (folder / "data").string(), "--quality", "1", "--full-record",
                                      "--owner", "--script", (folder / "play.script").string(), "--dump", dump};
        if (state.range(0) > 0) args.insert(args.end(), {"--width", std::to_string(state.range(0))});
        WindowGame game(display.name(), args);
        if (!game.started()) {
            state.SkipWithError("cannot start the game");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double cpu0 = game.cpuSeconds();
        const auto wall0 = WindowClock::now();
        std::this_thread::sleep_for(std::chrono::seconds(15));
        const double cpu1 = game.cpuSeconds();
        const double wall = std::chrono::duration<double>(WindowClock::now() - wall0).count();
        game.stop();
        state.SetIterationTime(wall);
        cpuPerSecond = (cpu1 - cpu0) / wall;
        std::ifstream in(dump);
        const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
        if (d.is_object() && d["stats"]["unscaledTime"].is_number() && d["stats"]["unscaledTime"].get<double>() > 0)
            fps = d["stats"]["frames"].get<double>() / d["stats"]["unscaledTime"].get<double>();
    }
    state.counters["cpuPerWallSecond"] = cpuPerSecond;
    state.counters["fps"] = fps;
    fs::remove_all(folder);
}
BENCHMARK(BM_WindowPlayingAt30Fps)->Arg(0)->Arg(270)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

#endif
