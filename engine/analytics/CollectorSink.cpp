/*
 * Queues analytics events and posts them in batches to a collector URL, keeping a copy of the
 * queue in a file so that unsent events can outlast the run. write only appends to the queue in
 * memory; flush saves it when it has changed and starts a request if none is pending and the retry
 * time has come. The reply either removes the batch from the front of the queue or sets a later
 * retry time. inFlight_ ties these together: it counts the events at the front that belong to the
 * open request.
 */
#include "engine/analytics/CollectorSink.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {
// Takes twelve hex digits from the low 48 bits of one random number, lowest digit first: a number
// ending in 2f gives an id starting with "f2".
std::string makeRunId(std::mt19937_64& rng) {
    static const char* hex = "0123456789abcdef";
    std::string id;
    std::uint64_t v = rng();
    for (int i = 0; i < 12; ++i, v >>= 4) id += hex[v & 15];
    return id;
}
}  // namespace

CollectorSink::CollectorSink(HttpClient& http, std::string collectorUrl, std::string outboxPath, Options options)
    : http_(http),
      url_(std::move(collectorUrl)),
      outboxPath_(std::move(outboxPath)),
      options_(std::move(options)),
      jitter_(std::random_device{}()) {
    // Both limits are raised to at least 1: a batch size of 0 would post empty batches, and a
    // queue limit of 0 would discard each event as it is written. This comes before load(), which
    // trims to maxQueued.
    options_.maxQueued = std::max<std::size_t>(1, options_.maxQueued);
    options_.batchSize = std::max<std::size_t>(1, options_.batchSize);
    runId_ = makeRunId(jitter_);
    load();
}

// The steady clock does not jump when the system time is changed, so retry waits keep their
// length. Its values mean something only relative to each other.
double CollectorSink::now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Entries keep the id and text they were saved with, so an event sent again after a restart
// carries the same id.
void CollectorSink::load() {
    if (outboxPath_.empty() || !fs::exists(outboxPath_)) return;
    std::string error;
    const auto text = fs::readFile(outboxPath_, &error);
    if (!text) {
        Log::warning("Analytics outbox not read: " + error);
        return;
    }
    std::size_t bad = 0;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // A last line without a newline is still read; start then passes the end of the text and
        // the loop stops.
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // Parsing without exceptions yields a discarded value for bad text, so a damaged line
        // costs only itself.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("id") || !j["id"].is_string()) {
            ++bad;
            continue;
        }
        outbox_.push_back({j["id"].get<std::string>(), line});
    }
    // The oldest events go first: with a limit of 100 and 103 lines read, the first three are
    // dropped and counted.
    while (outbox_.size() > options_.maxQueued) {
        outbox_.pop_front();
        ++dropped_;
    }
    if (bad) Log::warning("Analytics outbox: " + std::to_string(bad) + " unreadable lines dropped");
}

void CollectorSink::persist() {
    if (outboxPath_.empty()) return;
    std::string text;
    for (const Entry& e : outbox_) text += e.json + "\n";
    std::string error;
    if (!fs::writeFileAtomic(outboxPath_, text, &error)) {
        // dirty_ stays set after a failure, so each later flush tries again, and logging once
        // keeps that from filling the log.
        Log::once(LogLevel::Warning, "Analytics outbox not written: " + error);
        return;
    }
    dirty_ = false;
}

void CollectorSink::write(const AnalyticsEvent& event) {
    Entry e;
    // The run id keeps numbers from this run apart from those of events loaded from an earlier
    // one.
    e.id = runId_ + "-" + std::to_string(nextNumber_++);
    nlohmann::json j = nlohmann::json::parse(event.toJsonLine(), nullptr, false);
    if (j.is_discarded()) return;
    nlohmann::ordered_json line;
    line["id"] = e.id;
    for (auto& [k, v] : j.items()) line[k] = v;
    // Written without indentation, because load() expects one event per line. Invalid UTF-8 is
    // replaced, where the default handler would throw.
    e.json = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    outbox_.push_back(std::move(e));
    while (outbox_.size() > options_.maxQueued) {
        // The batch in flight stays confirmed-or-not as a whole; only events behind it are dropped first
        // when there is no other room.
        if (inFlight_ > 0 && outbox_.size() > inFlight_) {
            // With 3 events in flight this removes index 3, the oldest one outside the batch, so
            // the reply still matches the front of the queue.
            outbox_.erase(outbox_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
        } else {
            outbox_.pop_front();
            if (inFlight_ > 0) --inFlight_;
        }
        ++dropped_;
    }
    dirty_ = true;
}

// Needs a non-empty queue, which flush() checks, because the first id is read from the front.
void CollectorSink::send() {
    inFlight_ = std::min(outbox_.size(), options_.batchSize);
    std::string body = "{\"events\":[";
    // Each entry is already JSON text, so two entries a and b are simply joined as
    // {"events":[a,b]}.
    for (std::size_t i = 0; i < inFlight_; ++i) body += (i ? "," : "") + outbox_[i].json;
    body += "]}";
    HttpRequest request;
    request.method = "POST";
    request.url = url_;
    request.body = std::move(body);
    request.headers = {{"Content-Type", "application/json"}};
    request.timeoutSeconds = 15;
    request.maxResponseBytes = 64 * 1024;
    const std::string firstId = outbox_.front().id;
    request_ = http_.send(std::move(request), [this, firstId](const HttpResponse& r) {
        // Read and cleared before either outcome, so that after a failure the events count as
        // ordinary queued ones and the next send picks its batch afresh.
        const std::size_t batch = inFlight_;
        inFlight_ = 0;
        if (r.ok()) {
            // Only the events of the batch leave, and only if they are still at the front.
            if (!outbox_.empty() && outbox_.front().id == firstId) {
                const std::size_t n = std::min(batch, outbox_.size());
                outbox_.erase(outbox_.begin(), outbox_.begin() + static_cast<std::ptrdiff_t>(n));
                delivered_ += n;
            }
            failures_ = 0;
            // Lets the next flush send at once, so a backlog drains batch by batch. Setting dirty_
            // makes that flush also take the delivered events out of the file.
            nextAttempt_ = now();
            dirty_ = true;
            return;
        }
        ++failures_;
        // The wait doubles with each failure in a row. With a first wait of 2 s and a maximum of
        // 60 s it goes 2, 4, 8, and the sixth, 64, is cut to 60. Limiting the exponent to 30 keeps
        // the power bounded.
        const double base = std::min(options_.maxBackoffSeconds,
                                     options_.firstBackoffSeconds * std::pow(2.0, std::min(failures_ - 1, 30)));
        // Spreads retries so that many clients don't return together: a wait of 8 s becomes 4 to
        // 12 s. It is applied after the cap, so a wait can reach one and a half times the maximum.
        const double factor = std::uniform_real_distribution<double>(0.5, 1.5)(jitter_);
        nextAttempt_ = now() + base * factor;
        Log::once(LogLevel::Warning, "Analytics not delivered, retrying later: " +
                                         (r.failure != HttpFailure::None ? r.error : "HTTP " + std::to_string(r.status)));
    });
}

void CollectorSink::flush() {
    // Saving comes before sending, so new events are normally in the file before their request
    // starts.
    if (dirty_) persist();
    if (outbox_.empty() || request_.pending() || now() < nextAttempt_) return;
    send();
}

}  // namespace engine
