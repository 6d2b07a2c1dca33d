#pragma once
// HTTP requests that never block a frame. A request is sent, the client is polled once per frame on the
// main thread, and the completion is called there (never on another thread, never from inside send).
// A request's handle cancels it when dropped, so a component that dies with a request in flight is never
// called back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10.0;               // whole request, connection included
    std::size_t maxResponseBytes = 4u << 20;    // a larger body fails the request
    int maxRedirects = 3;
};

enum class HttpFailure {
    None,           // an answer arrived (any status)
    Offline,        // no network client (the null client), or networking switched off
    Connect,        // host not found, connection refused
    Timeout,
    TooLarge,       // body over maxResponseBytes
    TooManyRedirects,
    Tls,            // certificate not trusted, handshake failed
    BadUrl,         // not an http or https address
    Cancelled,
    Other,
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    int status = 0;          // HTTP status when an answer arrived
    std::string body;
    std::string error;       // human-readable reason when failure != None
    // An answer with a 2xx status.
    bool ok() const { return failure == HttpFailure::None && status >= 200 && status < 300; }
};

const char* httpFailureName(HttpFailure failure);

class HttpClient;

// Owns a request in flight: dropping or resetting it cancels the request without a callback.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    HttpRequestHandle(HttpClient* client, std::uint64_t id);
    HttpRequestHandle(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
    // A copy owns no request (a cloned component starts without its template's requests).
    HttpRequestHandle(const HttpRequestHandle&) {}
    HttpRequestHandle& operator=(const HttpRequestHandle& other) {
        if (this != &other) reset();
        return *this;
    }
    ~HttpRequestHandle() { reset(); }

    // Cancels the request if it is still running.
    void reset();
    // True while the request has not completed (or been cancelled).
    bool pending() const;
    std::uint64_t id() const { return id_; }

private:
    std::shared_ptr<bool> clientAlive_;
    HttpClient* client_ = nullptr;
    std::uint64_t id_ = 0;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpClient() : alive_(std::make_shared<bool>(true)) {}
    virtual ~HttpClient() { *alive_ = false; }
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; `done` runs in a later poll() on the calling (main) thread.
    [[nodiscard]] virtual HttpRequestHandle send(HttpRequest request, Completion done) = 0;
    // Moves running requests on and delivers finished ones. Never waits.
    virtual void poll() = 0;
    // Requests sent and not yet delivered or cancelled.
    virtual std::size_t outstanding() const = 0;
    virtual bool isPending(std::uint64_t id) const = 0;
    virtual void cancel(std::uint64_t id) = 0;

    std::shared_ptr<bool> aliveFlag() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

// The device's own network client: libcurl on the desktop, the browser's fetch on the web. Defined by the
// network library the program links, so a program asks for it without naming one.
std::unique_ptr<HttpClient> makeNetworkClient();

// No network: every request fails as Offline at the next poll.
class NullHttpClient : public HttpClient {
public:
    HttpRequestHandle send(HttpRequest request, Completion done) override;
    void poll() override;
    std::size_t outstanding() const override { return queued_.size(); }
    bool isPending(std::uint64_t id) const override;
    void cancel(std::uint64_t id) override;

private:
    struct Queued {
        std::uint64_t id;
        Completion done;
    };
    std::vector<Queued> queued_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
