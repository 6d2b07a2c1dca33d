#pragma once
// Plain text log lines. Development lines are written only while development logging is switched on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    // Written only in development builds of the game.
    static void dev(std::string_view message);
    // Writes `message` only the first time this exact text is logged through it.
    static void once(LogLevel level, std::string_view message);

    static void write(LogLevel level, std::string_view message);
    static void setDevelopment(bool on);
    static bool development();
    static void setEcho(bool toStderr);      // default: on
    static void setMinimumLevel(LogLevel level);
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Keeps the last lines in memory (tests read them).
    static const std::vector<std::string>& recent();
    static void clearRecent();
    static bool contains(std::string_view fragment);

    // A secret (a service key) is never written: from now on every line has each occurrence of it, as it
    // stands or percent-encoded as in an address, replaced by "***" before any sink, the echo or the
    // recent lines see it. Values shorter than four bytes are no key and are not taken.
    static void addSecret(std::string_view value);
    // `text` with every secret replaced, for text a program prints itself.
    static std::string masked(std::string_view text);
    static const char* levelName(LogLevel level);
};

}  // namespace engine
