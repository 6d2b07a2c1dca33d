#pragma once
// A real HTTP (or HTTPS, with a self-signed certificate made for the test) server on 127.0.0.1 at a free
// port, running on its own thread for the life of the object. Tests add routes before start().
// The switches Debian's library was built with; the header's classes must match it.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/ScratchDir.h"

namespace testsupport {

class LocalHttpServer {
public:
    // With tls, a fresh self-signed certificate for 127.0.0.1 is made with the openssl tool.
    explicit LocalHttpServer(bool tls = false) {
        if (tls) {
            certDir_ = std::make_unique<ScratchDir>("tls-cert");
            cert_ = (certDir_->path() / "cert.pem").string();
            key_ = (certDir_->path() / "key.pem").string();
            const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                        "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key_ + "' -out '" + cert_ +
                                        "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
            server_ = std::make_unique<httplib::SSLServer>(cert_.c_str(), key_.c_str());
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        scheme_ = tls ? "https" : "http";
        // One request per connection: stopping then never waits for an idle keep-alive connection.
        server_->set_keep_alive_max_count(1);
    }
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& routes() { return *server_; }

    void start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free port on 127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& certificateFile() const { return cert_; }

    // A port on 127.0.0.1 that nothing listens on (bound, then released).
    static int closedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        ::close(fd);  // bound but never listening: nothing answers there
        return port;
    }

private:
    std::unique_ptr<ScratchDir> certDir_;
    std::string cert_, key_, scheme_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testsupport
