/*
 * Holds the logger's one shared state and sends lines through it. The level helpers, dev() and
 * once() all end in write(), which drops lines below the minimum level, masks secrets once, and
 * hands the same masked text to stderr, the recent lines and the sinks. A secret is masked only in
 * lines written after addSecret() took it.
 */
#include "engine/io/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <set>

namespace engine {

namespace {
struct LogState {
    bool development = false;
    bool echo = true;
    LogLevel minimum = LogLevel::Debug;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSink = 0;
    std::vector<std::string> recent;
    // The transparent comparison lets once() look up a string_view without building a string
    // first.
    std::set<std::string, std::less<>> onceSeen;
    std::vector<std::string> secrets;
};
// Built on first use, so logging works even from another file's static initialisers.
LogState& state() {
    static LogState s;
    return s;
}
constexpr std::size_t kRecentLines = 4000;
}  // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::addSecret(std::string_view value) {
    if (value.size() < 4) return;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char ch : value) {
        // isalnum is undefined for negative values, and plain char may be signed.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += ch;
        } else {
            // For example "a/b+" becomes "a%2Fb%2B": '/' is 0x2F, so the high four bits pick '2'
            // and the low four 'F'.
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    auto& secrets = state().secrets;
    // A value with nothing to encode gives two equal forms; the search keeps only one, and also
    // ignores a secret added twice.
    for (std::string form : {std::string(value), encoded})
        if (std::find(secrets.begin(), secrets.end(), form) == secrets.end()) secrets.push_back(std::move(form));
    // The longest first, so a secret inside another is never half masked.
    std::sort(secrets.begin(), secrets.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string Log::masked(std::string_view text) {
    std::string out(text);
    for (const std::string& secret : state().secrets)
        for (std::size_t at = 0; (at = out.find(secret, at)) != std::string::npos; at += 3) out.replace(at, secret.size(), "***");
    return out;
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    if (level < s.minimum) return;
    std::string line = s.secrets.empty() ? std::string(message) : masked(message);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    if (s.recent.size() >= kRecentLines) s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentLines / 2);
    s.recent.push_back(line);
    const auto sinks = s.sinks;  // a sink may remove itself
    for (const auto& [id, sink] : sinks) sink(level, line);
}

void Log::dev(std::string_view message) {
    if (state().development) write(LogLevel::Debug, message);
}

void Log::once(LogLevel level, std::string_view message) {
    auto& seen = state().onceSeen;
    if (seen.find(message) != seen.end()) return;
    seen.emplace(message);
    write(level, message);
}

void Log::setDevelopment(bool on) { state().development = on; }
bool Log::development() { return state().development; }
void Log::setEcho(bool toStderr) { state().echo = toStderr; }
void Log::setMinimumLevel(LogLevel level) { state().minimum = level; }

int Log::addSink(Sink sink) {
    LogState& s = state();
    // Ids start at 1 and are not reused after a removal.
    s.sinks.emplace_back(++s.nextSink, std::move(sink));
    return s.nextSink;
}

void Log::removeSink(int id) {
    std::erase_if(state().sinks, [id](const auto& e) { return e.first == id; });
}

const std::vector<std::string>& Log::recent() { return state().recent; }
void Log::clearRecent() {
    state().recent.clear();
    // Forgetting these texts lets once() write them again.
    state().onceSeen.clear();
}
bool Log::contains(std::string_view fragment) {
    const auto& r = state().recent;
    return std::any_of(r.begin(), r.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace engine
