/*
 * Runs HTTP requests side by side on one curl multi handle. send fills in a Transfer, which owns
 * the easy handle, the request and the bytes received, and files it under a fresh id. poll moves
 * the transfers on, gathers those that ended and passes each to finish, which turns curl's result
 * into an HttpResponse and calls the completion. Completions therefore run inside poll, on its
 * caller's thread. A cancelled transfer is dropped without its completion being called.
 */
#include "engine/platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// call_once makes curl_global_init run a single time however many clients are made, while other
// threads wait for it to end.
void globalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// rfind with start position 0 can match at the front alone. What send keeps out of the multi
// handle, poll must pick out by this same test.
bool isWebUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

// Has to stay at one address until it ends, because curl keeps raw pointers to it, its error
// buffer and the request's body. Moving the unique_ptr into the map does not move the object.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    Completion done;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    // A piece that would pass the limit is dropped whole: with a limit of 1000 and 900 bytes held,
    // 200 more give 1100, so nothing is added, and tooLarge lets finish tell this write error from
    // others.
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t->body.size() + bytes > t->request.maxResponseBytes) {
            t->tooLarge = true;
            return 0;  // makes curl stop the transfer with a write error
        }
        t->body.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient() {
    globalInitOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // The easy handles leave the multi handle before clear() frees them, and the multi handle goes
    // last, the order curl asks for. Completions still waiting are not called.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

namespace {

bool IsHttps(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

HttpRequestHandle CurlHttpClient::send(HttpRequest request, Completion done) {
    const std::uint64_t id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // What was asked for over TLS stays on TLS: a redirect from https to plain http is refused.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(r.url) ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects));
    // curl wants whole milliseconds, so 2.5 seconds become 2500. The limit covers the whole
    // request, redirects included; the next line lets connecting use all of it.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (r.method != "GET") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    if (!r.body.empty() || r.method == "POST" || r.method == "PUT") {
        // The explicit size lets the body hold zero bytes, and a POST without a body sends length
        // 0. curl does not copy the data, so it must stay in the Transfer.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    }
    for (const auto& [name, value] : r.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (!isWebUrl(r.url)) {
        // Completes at the next poll like any other failure, never inside send.
        t->body.clear();
        transfers_.emplace(id, std::move(t));
        return HttpRequestHandle(this, id);
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.emplace(id, std::move(t));
    return HttpRequestHandle(this, id);
}

void CurlHttpClient::cancel(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void CurlHttpClient::poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);

    std::vector<std::pair<std::uint64_t, int>> finished;
    for (const auto& [id, t] : transfers_)
        if (!isWebUrl(t->request.url)) finished.emplace_back(id, CURLE_UNSUPPORTED_PROTOCOL);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        // Id and result are copied out because curl's message does not outlive the removal of its
        // handle in finish.
        finished.emplace_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)),
                              static_cast<int>(msg->data.result));
    }
    // Delivered after the whole batch was read, one by one: a completion may send or cancel others.
    for (const auto& [id, code] : finished) finish(id, code);
}

void CurlHttpClient::finish(std::uint64_t id, int curlCode) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;  // cancelled by an earlier completion of this poll
    // Taken out of the map before the completion runs, so the request no longer counts as pending
    // and a cancel of its own id finds nothing, while t keeps the completion alive until it
    // returns.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);

    HttpResponse response;
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // CURLE_OK means an answer arrived, whatever its status: a 404 comes through here with its
    // body and no failure set.
    if (code == CURLE_OK) {
        response.status = static_cast<int>(status);
        response.body = std::move(t->body);
    } else {
        response.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        switch (code) {
            case CURLE_UNSUPPORTED_PROTOCOL:
            case CURLE_URL_MALFORMAT:
                response.failure = HttpFailure::BadUrl;
                response.error = "not an http or https address";
                // A refused redirect ends with the same code as a bad address. The status tells
                // them apart: it is the redirect's own, such as 302, while an address refused at
                // the start has 0.
                if (IsHttps(t->request.url) && status >= 300 && status < 400) {
                    response.failure = HttpFailure::Tls;
                    response.error = "an https address redirected to a plain http one (refused)";
                }
                break;
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT: response.failure = HttpFailure::Connect; break;
            case CURLE_OPERATION_TIMEDOUT: response.failure = HttpFailure::Timeout; break;
            case CURLE_TOO_MANY_REDIRECTS: response.failure = HttpFailure::TooManyRedirects; break;
            case CURLE_FILESIZE_EXCEEDED: response.failure = HttpFailure::TooLarge; break;
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CONNECT_ERROR:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_CACERT_BADFILE: response.failure = HttpFailure::Tls; break;
            default: response.failure = t->tooLarge ? HttpFailure::TooLarge : HttpFailure::Other; break;
        }
        if (response.failure == HttpFailure::TooLarge)
            response.error = "answer larger than " + std::to_string(t->request.maxResponseBytes) + " bytes";
    }
    if (t->done) t->done(response);
}

std::unique_ptr<HttpClient> makeNetworkClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace engine
