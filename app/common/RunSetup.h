#pragma once
// What both programs do the same way before and around a run: read the script, send the log to a file,
// and turn an error while a scene is built into one message.
#include <exception>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/headless/Script.h"

// The script of --script, or the reason it cannot be used ("FILE: script line 3: ..."). An empty path
// gives an empty script.
struct ScriptLoad {
    std::optional<engine::Script> script;
    std::string error;
};
ScriptLoad LoadScriptFile(const std::string& path);

// Empty when a file can be written at `path` (its folder exists and is writable, it names no folder);
// otherwise why not ("folder 'x' does not exist").
std::string CheckOutputFile(const std::string& path);

// Sends every log line to a file for as long as it lives (nothing with an empty path): a new file of this
// run (never one planted at that name), each line flushed so that a run killed by a signal keeps its log.
class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();
    // False, with the reason in `error` where there is one, when the file cannot be made.
    bool open(const std::string& path, std::string* error = nullptr);

private:
    std::FILE* file_ = nullptr;
    int sink_ = -1;
};

// A data folder of the run's own (a replay's), made fresh with mkdtemp in the temporary folder and removed
// with everything in it when the run ends. path() is empty when it could not be made.
class ScratchDataDir {
public:
    ScratchDataDir();
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Exit status of a run stopped by bad content or another error while a scene was built.
inline constexpr int kContentErrorExit = 2;

// One line for the player: a content error names its file and field as it stands; anything else says
// that the game could not build its scene, and why.
std::string DescribeRunError(const std::exception& error);
