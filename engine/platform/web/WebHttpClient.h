#pragma once
// HTTP through the browser's fetch (web.js): the same promises as the desktop client. Answers are capped
// at the request's size, time-outs abort the request, only http and https addresses are sent, and each
// answer is delivered in a later poll() on the main thread. Redirects are the browser's to follow (a page
// cannot see them one by one). Under node the frame loop never yields to node's event loop, so there a
// request fails at once as offline.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

class WebHttpClient : public HttpClient {
public:
    WebHttpClient();
    ~WebHttpClient() override;

    HttpRequestHandle send(HttpRequest request, Completion done) override;
    void poll() override;
    std::size_t outstanding() const override { return pending_.size(); }
    bool isPending(std::uint64_t id) const override { return pending_.count(id) != 0; }
    void cancel(std::uint64_t id) override;

    // From web.js when a fetch ends (outside any frame): kept until the next poll.
    void finished(std::uint64_t id, HttpResponse response);

private:
    int handle_ = 0;  // this client's number in web.js
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Completion> pending_;
    std::vector<std::pair<std::uint64_t, HttpResponse>> finished_;
};

}  // namespace engine
