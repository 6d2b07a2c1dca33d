#pragma once
// Runs the headless game executable in a fresh temporary folder and collects what it left behind.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct HeadlessRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    nlohmann::json dump;  // empty when no dump was written
    std::string dumpText;
    std::filesystem::path folder;  // the run's folder (data dir, script, dump, log)
};

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// `args` are passed as they are; "{dir}" inside an argument is replaced by the run's folder.
HeadlessRun RunHeadless(const TempFolder& folder, const std::vector<std::string>& args);

// Each argument list is refused: the runner exits with status 2 and prints the expected message.
using RefusedRuns = std::vector<std::pair<std::vector<std::string>, std::string>>;
void ExpectEachRefused(const RefusedRuns& cases);

// Starts the runner (output discarded) and kills it with SIGKILL, as an app killed by the system would be,
// once `killNow` (polled every millisecond) says so. False when it ended on its own first or `killNow`
// never said so within a minute (it is killed then too).
bool RunHeadlessAndKill(const TempFolder& folder, const std::vector<std::string>& args,
                        const std::function<bool()>& killNow);

// Starts the runner (output discarded), sends it `signal` once `sendNow` says so and waits for it to end
// (it is killed after a minute). Returns the wait status, or -1 when it ended before the signal was sent.
int RunHeadlessAndSignal(const TempFolder& folder, const std::vector<std::string>& args, int signal,
                         const std::function<bool()>& sendNow);
