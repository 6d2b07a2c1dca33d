/*
 * Sends HTTP requests through the page's JavaScript and delivers their results on the game's own
 * schedule. A request's completion waits in pending_ while the script works; web_http_done finds
 * the client by its handle and queues the response, and poll later runs the completion. Requests
 * refused up front take the same queue, so completions run only inside poll.
 */
#include "engine/platform/web/WebHttpClient.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace engine {

extern "C" {
// web.js
void web_http_send(int client, double id, const char* method, const char* url, const char* headersJson,
                   const char* body, int bodyLength, double timeoutMs, double maxBytes);
void web_http_cancel(int client, double id);
int web_http_is_node();
}

namespace {

// Scripts hold a number instead of a pointer, so a result that arrives after its client is gone
// finds no entry and is dropped.
std::map<int, WebHttpClient*>& Clients() {
    static std::map<int, WebHttpClient*> clients;
    return clients;
}

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

std::unique_ptr<HttpClient> makeNetworkClient() { return std::make_unique<WebHttpClient>(); }

WebHttpClient::WebHttpClient() {
    static int next = 1;
    handle_ = next++;
    Clients()[handle_] = this;
}

WebHttpClient::~WebHttpClient() {
    // Requests still pending are cancelled without running their completions.
    for (const auto& [id, done] : pending_) web_http_cancel(handle_, static_cast<double>(id));
    Clients().erase(handle_);
}

HttpRequestHandle WebHttpClient::send(HttpRequest request, Completion done) {
    const std::uint64_t id = nextId_++;
    // Registered before sending, because finished discards a response whose id is not pending.
    pending_[id] = std::move(done);
    HttpResponse refused;
    if (!IsWebAddress(request.url)) {
        refused.failure = HttpFailure::BadUrl;
        refused.error = "not an http or https address";
    } else if (web_http_is_node()) {
        refused.failure = HttpFailure::Offline;
        refused.error = "the node runner sends no requests";
    }
    if (refused.failure != HttpFailure::None) {
        finished_.emplace_back(id, std::move(refused));
        return HttpRequestHandle(this, id);
    }
    nlohmann::json headers = nlohmann::json::array();
    // Each header becomes a two-element array, such as ["Accept","text/plain"], which keeps the
    // order and any repeated names.
    for (const auto& [name, value] : request.headers) headers.push_back({name, value});
    web_http_send(handle_, static_cast<double>(id), request.method.c_str(), request.url.c_str(), headers.dump().c_str(),
                  request.body.data(), static_cast<int>(request.body.size()), request.timeoutSeconds * 1000.0,
                  static_cast<double>(request.maxResponseBytes));
    return HttpRequestHandle(this, id);
}

void WebHttpClient::finished(std::uint64_t id, HttpResponse response) {
    if (pending_.count(id)) finished_.emplace_back(id, std::move(response));
}

void WebHttpClient::poll() {
    std::vector<std::pair<std::uint64_t, HttpResponse>> ready;
    // Swapping first lets a completion call send safely: a refusal it causes lands in the emptied
    // queue and waits for the next poll.
    ready.swap(finished_);
    for (auto& [id, response] : ready) {
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;  // cancelled meanwhile
        Completion done = std::move(it->second);
        // Erased before the call, so the request no longer counts as pending while its completion
        // runs.
        pending_.erase(it);
        if (done) done(response);
    }
}

void WebHttpClient::cancel(std::uint64_t id) {
    // A response already queued stays in finished_, but poll skips it because its id is gone.
    // Cancelling twice does nothing the second time.
    if (pending_.erase(id)) web_http_cancel(handle_, static_cast<double>(id));
}

}  // namespace engine

// Called by web.js when a fetch ends; `failure` is an HttpFailure.
extern "C" EMSCRIPTEN_KEEPALIVE void web_http_done(int client, double id, int failure, int status, const char* body,
                                                    int bodyLength, const char* error) {
    auto& clients = engine::Clients();
    auto it = clients.find(client);
    if (it == clients.end()) return;
    engine::HttpResponse response;
    response.failure = static_cast<engine::HttpFailure>(failure);
    response.status = status;
    // The length is explicit, so a body may contain zero bytes.
    if (body && bodyLength > 0) response.body.assign(body, static_cast<std::size_t>(bodyLength));
    if (error) response.error = error;
    it->second->finished(static_cast<std::uint64_t>(id), std::move(response));
}
