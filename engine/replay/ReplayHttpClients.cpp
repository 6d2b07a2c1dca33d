/*
 * Two HTTP clients that tie answers to requests by the order of sending. One wraps another client
 * and reports each answer under its request's number; the other looks the same numbers up among
 * stored answers and delivers them from poll(). Both count from 1 in send(), so the numbers agree
 * only while both runs send their requests in the same order.
 */
#include "engine/replay/ReplayHttpClients.h"

#include <algorithm>
#include <optional>
#include <string>

namespace engine {

// A null `inner` is replaced, so the forwarding calls can use inner_ without a test.
RecordingHttpClient::RecordingHttpClient(std::unique_ptr<HttpClient> inner, Delivered delivered)
    : inner_(inner ? std::move(inner) : std::make_unique<NullHttpClient>()), delivered_(std::move(delivered)) {}

HttpRequestHandle RecordingHttpClient::send(HttpRequest request, Completion done) {
    // Fixed at sending and captured by value, so answers that arrive out of order keep the right
    // number.
    const std::uint64_t number = ++sent_;
    return inner_->send(std::move(request), [this, number, done = std::move(done)](const HttpResponse& response) {
        // Reported before `done` runs, so the answer is noted ahead of whatever the completion
        // does.
        if (delivered_) delivered_(number, response);
        if (done) done(response);
    });
}

ReplayHttpClient::ReplayHttpClient(std::map<std::uint64_t, Answer> answers, std::function<std::uint64_t()> frameNow)
    : answers_(std::move(answers)), frameNow_(std::move(frameNow)) {}

// The request's content is ignored; its number alone selects the answer.
HttpRequestHandle ReplayHttpClient::send(HttpRequest, Completion done) {
    const std::uint64_t id = nextId_++;
    pending_.push_back({id, ++sent_, std::move(done)});
    return HttpRequestHandle(this, id);
}

void ReplayHttpClient::poll() {
    const std::uint64_t now = frameNow_ ? frameNow_() : 0;
    // Taken out before the call: a completion may send again or cancel others.
    for (std::size_t i = 0; i < pending_.size();) {
        auto answer = answers_.find(pending_[i].request);
        // A request with no recorded answer stays pending until it is cancelled.
        if (answer == answers_.end() || answer->second.frame > now) {
            ++i;
            continue;
        }
        Pending p = std::move(pending_[i]);
        // `i` is not advanced, because the next entry moves into this slot.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        const HttpResponse response = answer->second.response;
        if (p.done) p.done(response);
    }
}

bool ReplayHttpClient::isPending(std::uint64_t id) const {
    return std::any_of(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
}

void ReplayHttpClient::cancel(std::uint64_t id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

std::optional<HttpFailure> httpFailureFromName(const std::string& name) {
    for (HttpFailure f : {HttpFailure::None, HttpFailure::Offline, HttpFailure::Connect, HttpFailure::Timeout,
                          HttpFailure::TooLarge, HttpFailure::TooManyRedirects, HttpFailure::Tls, HttpFailure::BadUrl,
                          HttpFailure::Cancelled, HttpFailure::Other})
        if (name == httpFailureName(f)) return f;
    return std::nullopt;
}

}  // namespace engine
