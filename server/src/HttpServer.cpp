#include "HttpServer.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "ListeningServer.h"

namespace rv::server {
namespace {

// Set when routing starts on the worker thread that then writes and logs the same request.
thread_local std::chrono::steady_clock::time_point requestStart;
thread_local bool requestStarted = false;

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace

HttpServer::HttpServer(const Settings& settings, LeaderboardStore& store, std::function<std::int64_t()> clock)
    : settings(settings), api(store, settings, std::move(clock)) {
    settings.Validate();
    if (settings.plainHttp) {
        server = std::make_unique<ListeningServer<httplib::Server>>();
    } else {
        auto ssl = std::make_unique<ListeningServer<httplib::SSLServer>>(settings.certFile.c_str(),
                                                                         settings.keyFile.c_str());
        if (!ssl->is_valid()) {
            throw std::runtime_error("cannot load certificate " + settings.certFile + " or key " +
                                     settings.keyFile);
        }
        SSL_CTX_set_min_proto_version(ssl->ssl_context(), TLS1_2_VERSION);
        server = std::move(ssl);
    }
    const int threads = settings.threads;
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server->set_payload_max_length(settings.maxBodyBytes);
    server->set_keep_alive_max_count(static_cast<std::size_t>(settings.keepAliveMaxCount));
    server->set_keep_alive_timeout(settings.keepAliveTimeoutSeconds);
    server->set_read_timeout(10);
    server->set_write_timeout(10);
    server->set_tcp_nodelay(true);
    server->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        requestStarted = true;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "%s error: %s\n", UtcNow().c_str(), what.c_str());
        res.status = 500;
        res.set_content(R"({"error":"internal error"})", "application/json");
    });
    server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            const char* what = res.status == 404   ? "not found"
                               : res.status == 413 ? "body too large"
                               : res.status == 414 ? "URI too long"
                               : res.status == 405 ? "method not allowed"
                                                   : "bad request";
            res.set_content(std::string(R"({"error":")") + what + "\"}", "application/json");
        }
    });
    if (settings.logRequests) {
        server->set_logger(
            [this](const httplib::Request& req, const httplib::Response& res) { LogRequest(req, res); });
    }
    api.Register(*server);
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind() {
    if (settings.port == 0) {
        port = server->bind_to_any_port(settings.host);
    } else {
        port = server->bind_to_port(settings.host, settings.port) ? settings.port : -1;
    }
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + settings.host + ":" + std::to_string(settings.port));
    // Both server kinds derive from the same template, so either cast reaches the socket.
    const bool backlogSet =
        settings.plainHttp
            ? static_cast<ListeningServer<httplib::Server>&>(*server).SetBacklog(settings.listenBacklog)
            : static_cast<ListeningServer<httplib::SSLServer>&>(*server).SetBacklog(settings.listenBacklog);
    if (!backlogSet)
        std::fprintf(stderr, "warning: could not raise the listen backlog\n");
    return port;
}

void HttpServer::Run() {
    server->listen_after_bind();
}

void HttpServer::Stop() {
    server->stop();
}

bool HttpServer::IsRunning() const {
    return server->is_running();
}

std::string HttpServer::Origin() const {
    return std::string(settings.plainHttp ? "http://" : "https://") + settings.host + ":" +
           std::to_string(port);
}

std::int64_t HttpServer::SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void HttpServer::LogRequest(const httplib::Request& req, const httplib::Response& res) {
    char duration[32] = "-";
    if (requestStarted) {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - requestStart)
                                .count();
        std::snprintf(duration, sizeof duration, "%.2fms", double(micros) / 1000.0);
        requestStarted = false;
    }
    // The path only: query strings and bodies carry access tokens.
    std::string path = req.path.size() > 200 ? req.path.substr(0, 200) + "..." : req.path;
    for (char& c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    const std::string line = UtcNow() + " " + req.remote_addr + " " + req.method + " " + path + " " +
                             std::to_string(res.status) + " " + std::to_string(res.body.size()) + "B " +
                             duration + "\n";
    std::lock_guard lock(logMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace rv::server
