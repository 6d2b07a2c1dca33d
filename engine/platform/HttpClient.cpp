/*
 * Ties a request to a handle that can withdraw it, and supplies a client that answers what it is
 * sent as offline. A handle keeps the client's pointer, the request id and a shared flag that the
 * client's destructor sets to false, so a handle that outlives its client can still be reset or
 * queried. The null client queues completions in send and calls them from poll.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>

namespace engine {

const char* httpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "none";
        case HttpFailure::Offline: return "offline";
        case HttpFailure::Connect: return "connect";
        case HttpFailure::Timeout: return "timeout";
        case HttpFailure::TooLarge: return "too large";
        case HttpFailure::TooManyRedirects: return "too many redirects";
        case HttpFailure::Tls: return "tls";
        case HttpFailure::BadUrl: return "bad url";
        case HttpFailure::Cancelled: return "cancelled";
        case HttpFailure::Other: return "other";
    }
    return "other";
}

HttpRequestHandle::HttpRequestHandle(HttpClient* client, std::uint64_t id)
    : clientAlive_(client ? client->aliveFlag() : nullptr), client_(client), id_(id) {}

HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : clientAlive_(std::move(other.clientAlive_)), client_(other.client_), id_(other.id_) {
    // The emptied source must not cancel, when destroyed, the request this handle now owns.
    other.client_ = nullptr;
    other.id_ = 0;
}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled before the other is taken over.
        reset();
        clientAlive_ = std::move(other.clientAlive_);
        client_ = other.client_;
        id_ = other.id_;
        other.client_ = nullptr;
        other.id_ = 0;
    }
    return *this;
}

void HttpRequestHandle::reset() {
    if (client_ && clientAlive_ && *clientAlive_) client_->cancel(id_);
    client_ = nullptr;
    clientAlive_.reset();
    id_ = 0;
}

bool HttpRequestHandle::pending() const {
    return client_ && clientAlive_ && *clientAlive_ && client_->isPending(id_);
}

HttpRequestHandle NullHttpClient::send(HttpRequest, Completion done) {
    const std::uint64_t id = nextId_++;
    queued_.push_back({id, std::move(done)});
    return HttpRequestHandle(this, id);
}

void NullHttpClient::poll() {
    // One at a time, so a completion that cancels another queued request is honoured.
    std::vector<std::uint64_t> due;
    // The ids are copied first because completions may change the queue. With 1 and 2 queued, if
    // 1's completion cancels 2 and sends 3, then 2 is skipped and 3 waits for the next poll.
    for (const Queued& q : queued_) due.push_back(q.id);
    for (std::uint64_t id : due) {
        auto it = std::find_if(queued_.begin(), queued_.end(), [id](const Queued& q) { return q.id == id; });
        if (it == queued_.end()) continue;
        Queued q = std::move(*it);
        // Removed before the call, so the request is no longer pending inside its own completion.
        queued_.erase(it);
        HttpResponse r;
        r.failure = HttpFailure::Offline;
        r.error = "no network client";
        if (q.done) q.done(r);
    }
}

bool NullHttpClient::isPending(std::uint64_t id) const {
    return std::any_of(queued_.begin(), queued_.end(), [id](const Queued& q) { return q.id == id; });
}

void NullHttpClient::cancel(std::uint64_t id) {
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [id](const Queued& q) { return q.id == id; }),
                  queued_.end());
}

}  // namespace engine
