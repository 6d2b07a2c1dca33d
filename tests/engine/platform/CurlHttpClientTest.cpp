/*
 * Sends real HTTP and HTTPS requests to servers on the local machine and checks what the
 * completions report. A request goes out through send, which hands back a handle, and its answer
 * is delivered only from a later poll on the caller's thread, so the tests loop over poll with
 * short sleeps. The handle has to be kept while the answer is wanted, because dropping it cancels
 * the request. Completions write into locals by reference, so those locals must outlive the
 * handle. The null client is held to the same rules without a server.
 */
#include "engine/platform/curl/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "support/LocalHttpServer.h"

namespace {

using engine::HttpFailure;
using engine::HttpRequest;
using engine::HttpResponse;

// Polls like a frame loop until the request completed (or a generous limit passed).
std::optional<HttpResponse> runToCompletion(engine::HttpClient& client, HttpRequest request) {
    // Declared before the handle and so destroyed after it: if the loop gives up, the request is
    // cancelled while the variable its completion writes to still exists.
    std::optional<HttpResponse> got;
    bool calledInsideSend = true;
    auto handle = client.send(std::move(request), [&](const HttpResponse& r) { got = r; });
    // No poll has run yet, so a value here can only come from a completion called inside send.
    calledInsideSend = got.has_value();
    EXPECT_FALSE(calledInsideSend) << "a completion must wait for a poll";
    // Twenty seconds is far above the five that get() allows a request, so a time-out still
    // arrives as a response with a failure. An empty result means that no completion came at all,
    // which is why callers assert on it before reading it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!got && std::chrono::steady_clock::now() < until) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

// Sets only the address and the time-out; tests that need a method, body, headers or size cap
// change the returned request before sending it.
HttpRequest get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = 5;
    return r;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The routes are all in place before start() below, so no request can meet a half-filled
        // table.
        auto& s = server.routes();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi there", "text/plain"); });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        // The 1.5 seconds are tied to two tests: they must exceed the 0.3 second time-out in the
        // failure table and stay below the 1.8 seconds for which the cancellation test keeps
        // polling.
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(50000, 'x'), "text/plain");
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // A chain: /chain/N redirects N times before it reaches /hello.
        s.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Match 0 is the whole path, match 1 the digits.
            const int n = std::stoi(req.matches[1]);
            // /chain/3 goes to /chain/2, /chain/1 and then /hello, which makes three redirects.
            // The last step is taken at n = 1, so the number in the path equals the number of
            // redirects.
            res.set_redirect(n <= 1 ? std::string("/hello") : "/chain/" + std::to_string(n - 1));
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Header and body are joined into one text, so a single comparison in the test shows
            // that both arrived.
            res.set_content(req.get_header_value("X-Kind") + ":" + req.body, "text/plain");
        });
        server.start();
    }

    // Members are destroyed in reverse order, so the client goes first, while the server it may
    // still be talking to exists.
    testsupport::LocalHttpServer server;
    engine::CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, DeliversAnswersAndHttpErrorsOnThePollingThread) {
    const auto caller = std::this_thread::get_id();
    std::optional<std::thread::id> deliveredOn;
    auto handle = client.send(get(server.url("/hello")), [&](const HttpResponse&) { deliveredOn = std::this_thread::get_id(); });
    // Polled by hand, since runToCompletion keeps the response but not the thread it came on. 5000
    // turns of 2 ms give it at least ten seconds.
    for (int i = 0; i < 5000 && !deliveredOn; ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(deliveredOn);
    EXPECT_EQ(*deliveredOn, caller);

    const auto ok = runToCompletion(client, get(server.url("/hello")));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->ok());
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "hi there");

    // A status of 500 is still an answer: the transfer itself did not fail, so failure stays None
    // and only ok() turns false.
    const auto failed = runToCompletion(client, get(server.url("/fail")));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->failure, HttpFailure::None);
    EXPECT_EQ(failed->status, 500);
    EXPECT_FALSE(failed->ok());
    // The first handle is still in scope here, so a finished request leaves the count by its
    // delivery and not by the end of its handle.
    EXPECT_EQ(client.outstanding(), 0u);
}

TEST_F(CurlHttpClientTest, PostsBodyAndHeaders) {
    HttpRequest r = get(server.url("/echo"));
    r.method = "POST";
    r.body = "[1,2,3]";
    r.headers = {{"X-Kind", "events"}};
    const auto answer = runToCompletion(client, r);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "events:[1,2,3]");
}

// One row of the failure table. The time-out is in seconds and the cap in bytes; 4u << 20 is
// 4194304, far above what any route here sends.
struct FailureCase {
    const char* name;
    std::string path;  // empty: a closed port
    double timeout;
    std::size_t cap;
    HttpFailure expected;
};

TEST_F(CurlHttpClientTest, EachWayARequestFailsIsReportedAsSuch) {
    // Each row trips one limit and leaves the others wide: /big sends 50000 bytes against a cap of
    // 1000 but has five seconds, while /slow has room for its body but only 0.3 seconds.
    const FailureCase cases[] = {
        {"slow answer past the time-out", "/slow", 0.3, 4u << 20, HttpFailure::Timeout},
        {"body over the cap", "/big", 5, 1000, HttpFailure::TooLarge},
        {"redirect loop", "/loop", 5, 4u << 20, HttpFailure::TooManyRedirects},
        {"closed port", "", 5, 4u << 20, HttpFailure::Connect},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest r = get(c.path.empty() ? "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::closedPort()) + "/x"
                                           : server.url(c.path));
        r.timeoutSeconds = c.timeout;
        r.maxResponseBytes = c.cap;
        const auto answer = runToCompletion(client, r);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->failure, c.expected) << engine::httpFailureName(answer->failure) << ": " << answer->error;
        EXPECT_FALSE(answer->ok());
        EXPECT_FALSE(answer->error.empty());
    }
}

TEST_F(CurlHttpClientTest, FollowsAFewRedirectsAndRefusesOtherSchemes) {
    const auto hop = runToCompletion(client, get(server.url("/hop")));
    ASSERT_TRUE(hop);
    EXPECT_EQ(hop->body, "hi there");

    // The refusal of a scheme also waits for a poll: runToCompletion fails the test if the
    // completion runs inside send, even for an address that is never fetched.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        const auto answer = runToCompletion(client, get(url));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->failure, HttpFailure::BadUrl);
        EXPECT_TRUE(answer->body.empty());
    }
}

// At most three redirects are followed: a chain of three arrives, one of four does not.
TEST_F(CurlHttpClientTest, AChainOfThreeRedirectsArrivesAndOneOfFourDoesNot) {
    const auto three = runToCompletion(client, get(server.url("/chain/3")));
    ASSERT_TRUE(three);
    EXPECT_TRUE(three->ok()) << three->error;
    EXPECT_EQ(three->body, "hi there");
    const auto four = runToCompletion(client, get(server.url("/chain/4")));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->failure, HttpFailure::TooManyRedirects) << four->error;
    EXPECT_TRUE(four->body.empty());
}

TEST_F(CurlHttpClientTest, ADroppedHandleCancelsWithoutACallback) {
    bool called = false;
    {
        // The handle lives only in this block; its destructor at the closing brace is the
        // cancellation under test.
        auto handle = client.send(get(server.url("/slow")), [&](const HttpResponse&) { called = true; });
        client.poll();
        EXPECT_TRUE(handle.pending());
    }
    // Checked before any further poll: dropping the handle takes the request off the count at
    // once.
    EXPECT_EQ(client.outstanding(), 0u);
    // Polling goes on for 1.8 seconds because /slow answers after 1.5; a shorter wait would pass
    // even if the late answer were still delivered.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1800);
    while (std::chrono::steady_clock::now() < until) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, ARequestCancelledByAnotherCompletionIsNeverCalledBack) {
    // Whichever finishes first: once the first completion has cancelled the second, the second's
    // completion must not run, even when both finished within the same poll.
    std::optional<engine::HttpRequestHandle> second;
    bool cancelled = false;
    bool secondCalledAfterCancel = false;
    // The lambda holds a reference to second, which is filled only after this send. That works
    // because no completion runs before the first poll.
    auto first = client.send(get(server.url("/hello")), [&](const HttpResponse&) {
        second.reset();
        cancelled = true;
    });
    // Stores the flag as it stands at the time of the call. If the second request finishes first,
    // the flag is still false and the call is legitimate.
    second = client.send(get(server.url("/hello")), [&](const HttpResponse&) { secondCalledAfterCancel = cancelled; });
    // A cancelled request leaves the count too, so the loop ends without waiting for a second
    // completion.
    for (int i = 0; i < 5000 && client.outstanding() > 0; ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(secondCalledAfterCancel);
}

TEST(NullHttpClient, ACompletionThatCancelsAnotherDueInTheSamePollStopsIt) {
    engine::NullHttpClient client;
    std::optional<engine::HttpRequestHandle> second;
    int calls = 0;
    // Both requests fall due at the same poll. A count of one needs them completed in the order
    // sent: if the second ran first, both would be counted.
    auto first = client.send(get("http://127.0.0.1:1/"), [&](const HttpResponse&) {
        ++calls;
        second.reset();
    });
    second = client.send(get("http://127.0.0.1:1/"), [&](const HttpResponse&) { ++calls; });
    client.poll();
    EXPECT_EQ(calls, 1);
}

TEST(CurlHttpClientTls, RefusesASelfSignedServerAndTrustsItOnlyWhenToldTo) {
    testsupport::LocalHttpServer tls(true);
    tls.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    tls.start();

    // This client is given no certificate file, so the server's self-signed certificate must be
    // refused before any body is delivered.
    engine::CurlHttpClient client;
    const auto refused = runToCompletion(client, get(tls.url("/hello")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->failure, HttpFailure::Tls) << refused->error;
    EXPECT_TRUE(refused->body.empty());

    engine::CurlHttpClient trusting;
    // Set before the request is sent, and on a second client, so the refusal above cannot depend
    // on it.
    trusting.setCaFile(tls.certificateFile());
    const auto accepted = runToCompletion(trusting, get(tls.url("/hello")));
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->ok()) << accepted->error;
    EXPECT_EQ(accepted->body, "secret");
}

// What was asked for over TLS is never answered in the clear: an https address that redirects to plain
// http fails, and the plain answer is not used; http to https is followed.
TEST(CurlHttpClientTls, ARedirectFromHttpsToHttpIsRefused) {
    // The servers start in the order in which their addresses are needed: plain before tls, whose
    // route points to it, and tls before upward. The handlers capture the addresses by value and
    // so keep their own copies.
    testsupport::LocalHttpServer plain;
    plain.routes().Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"level_order": "4/3/2/1"})", "application/json");
    });
    plain.start();
    testsupport::LocalHttpServer tls(true);
    const std::string down = plain.url("/config");
    tls.routes().Get("/config", [down](const httplib::Request&, httplib::Response& res) { res.set_redirect(down); });
    tls.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    tls.start();
    testsupport::LocalHttpServer upward;
    const std::string up = tls.url("/hello");
    upward.routes().Get("/up", [up](const httplib::Request&, httplib::Response& res) { res.set_redirect(up); });
    upward.start();

    engine::CurlHttpClient client;
    // With the certificate accepted, the first hop succeeds, and the redirect is what remains to
    // be refused.
    client.setCaFile(tls.certificateFile());
    const auto refused = runToCompletion(client, get(tls.url("/config")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->failure, HttpFailure::Tls) << refused->error;
    // A bad certificate is reported as Tls as well; only the text shows that the redirect was the
    // cause.
    EXPECT_NE(refused->error.find("redirected to a plain http"), std::string::npos) << refused->error;
    EXPECT_TRUE(refused->body.empty());
    const auto upgraded = runToCompletion(client, get(upward.url("/up")));
    ASSERT_TRUE(upgraded);
    EXPECT_TRUE(upgraded->ok()) << upgraded->error;
    EXPECT_EQ(upgraded->body, "secret");
}

TEST(NullHttpClient, FailsEveryRequestAsOfflineAtTheNextPoll) {
    engine::NullHttpClient client;
    std::optional<HttpResponse> got;
    auto handle = client.send(get("http://127.0.0.1:1/"), [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got);
    EXPECT_TRUE(handle.pending());
    client.poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->failure, HttpFailure::Offline);
    // The handle is still held, so it is the delivery that ends the pending state.
    EXPECT_FALSE(handle.pending());
}

}  // namespace
