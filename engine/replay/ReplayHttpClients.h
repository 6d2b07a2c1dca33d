#pragma once
// The network side of a recorded run. RecordingHttpClient sits in front of the real client and reports
// every answer it delivers with the number of its request (requests counted in the order sent);
// ReplayHttpClient sends nothing and delivers each recorded answer to the request of that number in the
// frame it was delivered in when recorded, so a replay meets the same answers at the same moments.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

class RecordingHttpClient : public HttpClient {
public:
    using Delivered = std::function<void(std::uint64_t request, const HttpResponse& response)>;
    RecordingHttpClient(std::unique_ptr<HttpClient> inner, Delivered delivered);

    HttpRequestHandle send(HttpRequest request, Completion done) override;
    void poll() override { inner_->poll(); }
    std::size_t outstanding() const override { return inner_->outstanding(); }
    bool isPending(std::uint64_t id) const override { return inner_->isPending(id); }
    void cancel(std::uint64_t id) override { inner_->cancel(id); }

private:
    std::unique_ptr<HttpClient> inner_;
    Delivered delivered_;
    std::uint64_t sent_ = 0;
};

class ReplayHttpClient : public HttpClient {
public:
    struct Answer {
        std::uint64_t frame = 0;
        HttpResponse response;
    };
    // `answers` by request number; `frameNow` the frame being played.
    ReplayHttpClient(std::map<std::uint64_t, Answer> answers, std::function<std::uint64_t()> frameNow);

    HttpRequestHandle send(HttpRequest request, Completion done) override;
    void poll() override;
    std::size_t outstanding() const override { return pending_.size(); }
    bool isPending(std::uint64_t id) const override;
    void cancel(std::uint64_t id) override;
    // Requests sent so far.
    std::uint64_t sentCount() const { return sent_; }

private:
    struct Pending {
        std::uint64_t id;
        std::uint64_t request;
        Completion done;
    };
    std::map<std::uint64_t, Answer> answers_;
    std::function<std::uint64_t()> frameNow_;
    std::vector<Pending> pending_;
    std::uint64_t sent_ = 0;
    std::uint64_t nextId_ = 1;
};

// The failure named as httpFailureName() names it; none for a name it never gives.
std::optional<HttpFailure> httpFailureFromName(const std::string& name);

}  // namespace engine
