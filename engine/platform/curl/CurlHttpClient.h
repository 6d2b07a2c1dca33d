#pragma once
// The desktop HTTP client on libcurl's multi interface: poll() does the non-blocking transfer work of one
// frame and delivers finished requests. TLS peers are verified; only http and https are spoken.
#include <map>
#include <memory>

#include "engine/platform/HttpClient.h"

namespace engine {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    HttpRequestHandle send(HttpRequest request, Completion done) override;
    void poll() override;
    std::size_t outstanding() const override { return transfers_.size(); }
    bool isPending(std::uint64_t id) const override { return transfers_.count(id) != 0; }
    void cancel(std::uint64_t id) override;

    // Extra certificate authority file to trust (tests with their own authority); empty: the system's.
    void setCaFile(std::string path) { caFile_ = std::move(path); }

private:
    struct Transfer;
    void finish(std::uint64_t id, int curlCode);

    void* multi_ = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::uint64_t nextId_ = 1;
    std::string caFile_;
};

}  // namespace engine
