// Cold start of the headless runner, offline with no settings: from process start through the boot scene
// to the restaurant's main menu (a tenth of a game second, then the quit path), timed as a whole process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_ColdStartToMainMenu(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("cold-start-" + std::to_string(::getpid()));
    std::vector<std::string> args = {GAME_HEADLESS_BIN, "--seconds", "0.1", "--data-dir", folder.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the runner");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the runner failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
