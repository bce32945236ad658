/*
 * Owns the listening socket, the TLS setup and the threads, and turns each accepted connection
 * into an HttpSession. The first io_context accepts, the others receive the connections in turn,
 * and a separate pool runs the work that sessions post to it. The calls go constructor, Bind, Run:
 * Bind settles the port and the origin the API is told, and Run blocks until Stop.
 */
#include "HttpServer.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ConnectionLimiter.h"
#include "HttpSession.h"
#include "RequestLog.h"

namespace rv::server {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;
using PlainSession = HttpSession<boost::beast::tcp_stream>;
using TlsSession = HttpSession<boost::beast::ssl_stream<boost::beast::tcp_stream>>;
using ReusePort = net::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;

// Running out of descriptors is temporary: accepting resumes after this pause instead of spinning.
constexpr std::chrono::milliseconds ACCEPT_RETRY{100};

// An empty result means plain HTTP; Start chooses the session type by it.
std::optional<ssl::context> MakeTlsContext(const Settings& settings) {
    if (settings.plainHttp)
        return std::nullopt;
    std::optional<ssl::context> context(std::in_place, ssl::context::tls_server);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::single_dh_use);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    // Idle connections then hold no read and write buffers, which is most of their memory.
    SSL_CTX_set_mode(context->native_handle(), SSL_MODE_RELEASE_BUFFERS);
    boost::system::error_code ec;
    context->use_certificate_chain_file(settings.certFile, ec);
    if (!ec)
        context->use_private_key_file(settings.keyFile, ssl::context::pem, ec);
    // A key that does not belong to the certificate also stops the server here, at startup, rather
    // than failing handshakes later.
    if (ec || SSL_CTX_check_private_key(context->native_handle()) != 1) {
        throw std::runtime_error("cannot load certificate " + settings.certFile + " or key " +
                                 settings.keyFile);
    }
    return context;
}

// An IPv6 address needs brackets in a URL, or its colons would run into the one before the port.
std::string HostText(const net::ip::address& address) {
    return address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
}

// IPv4 clients of a dual-stack socket count as their IPv4 address.
std::string ClientAddress(const tcp::endpoint& endpoint) {
    // The limiter counts by this text, so one client must have one spelling.
    const auto address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

}  // namespace

// One io_context per thread: a connection lives on one thread, so its requests never wait on locks or
// wake-ups shared with the others (one shared io_context spent most of its time switching threads).
struct HttpServer::Impl {
    // Members are built in the order they are declared below: the contexts must exist before the
    // acceptor and timer attach to the first, and the pool before `context` refers to it.
    // settings.threads must be at least 2, one to accept and one to serve; Accept divides by the
    // number of serving contexts.
    Impl(const Settings& settings, LeaderboardApi& api)
        : settings(settings),
          log(settings.logRequests),
          limiter(std::make_shared<ConnectionLimiter>(settings.maxConnectionsPerAddress)),
          tls(MakeTlsContext(settings)),
          contexts(MakeContexts(settings.threads)),
          acceptor(*contexts[0]),
          retryTimer(*contexts[0]),
          workers(static_cast<std::size_t>(settings.threads)),
          context{settings, api, log, workers} {}

    static std::vector<std::unique_ptr<net::io_context>> MakeContexts(int count) {
        std::vector<std::unique_ptr<net::io_context>> made;
        // The hint 1 tells Asio that a single thread will run this context, which Run keeps to.
        // Other threads may still post to it.
        for (int i = 0; i < count; ++i)
            made.push_back(std::make_unique<net::io_context>(1));
        return made;
    }

    // The first context only accepts, so a request waiting on the database never holds up a newcomer.
    void Accept() {
        // The context is chosen before a client arrives, because the new socket is created on it.
        // With 4 contexts `next` goes 0, 1, 2, 0, so contexts 1, 2, 3 and 1 again are used.
        net::io_context& home = *contexts[1 + next];
        next = (next + 1) % (contexts.size() - 1);
        acceptor.async_accept(home, [this](boost::system::error_code ec, tcp::socket socket) {
            OnAccept(ec, std::move(socket));
        });
    }

    void OnAccept(boost::system::error_code ec, tcp::socket socket) {
        // The acceptor is being closed, so no further accept is started.
        if (ec == net::error::operation_aborted || !acceptor.is_open())
            return;
        if (ec) {
            retryTimer.expires_after(ACCEPT_RETRY);
            retryTimer.async_wait([this](boost::system::error_code waitError) {
                if (!waitError)
                    Accept();
            });
            return;
        }
        // Started before this connection is looked at, so the early returns below do not end the
        // accept loop.
        Accept();
        boost::system::error_code peerError;
        const tcp::endpoint peer = socket.remote_endpoint(peerError);
        // The client may already be gone. Returning destroys the socket, which closes it.
        if (peerError)
            return;
        auto slot = limiter->TryTake(ClientAddress(peer));
        // Over its share the address is hung up on before any TLS work is spent on it.
        if (!slot)
            return;
        // Small answers go out at once instead of waiting to be merged. A failure is ignored, as
        // the connection works without the option.
        socket.set_option(tcp::no_delay(true), peerError);
        // The session starts on its own thread, not on the acceptor's.
        net::post(socket.get_executor(),
                  [this, socket = std::move(socket), slot = std::move(slot)]() mutable {
                      Start(std::move(socket), std::move(slot));
                  });
    }

    // Nothing here keeps the session: its pending operations hold shared pointers to it, so it is
    // destroyed once none is left, and its slot with it.
    void Start(tcp::socket socket, std::unique_ptr<ConnectionLimiter::Slot> slot) {
        if (tls) {
            std::make_shared<TlsSession>(boost::beast::ssl_stream<boost::beast::tcp_stream>(
                                             boost::beast::tcp_stream(std::move(socket)), *tls),
                                         context, std::move(slot))
                ->Start();
        } else {
            std::make_shared<PlainSession>(boost::beast::tcp_stream(std::move(socket)), context,
                                           std::move(slot))
                ->Start();
        }
    }

    // Refers to the HttpServer's own copy, which outlives this object.
    const Settings& settings;
    RequestLog log;
    std::shared_ptr<ConnectionLimiter> limiter;
    std::optional<ssl::context> tls;
    // Declared after what the connections use, so the connections they still hold go first.
    std::vector<std::unique_ptr<net::io_context>> contexts;
    tcp::acceptor acceptor;
    net::steady_timer retryTimer;
    // Runs the requests that write; joined before the contexts go, since its jobs post back to them.
    net::thread_pool workers;
    SessionContext context;
    // Used by Accept alone, first from Run before any context serves and then on the first
    // context's thread, so it needs no lock.
    std::size_t next = 0;
};

HttpServer::HttpServer(const Settings& settings, LeaderboardStore& store, std::function<std::int64_t()> clock)
    : settings(settings), api(store, settings, std::move(clock)) {
    settings.Validate();
    // The member, not the parameter of the same name: Impl keeps a reference, and the caller's
    // object may be gone before it.
    impl = std::make_unique<Impl>(this->settings, api);
}

// Defined here because unique_ptr can only destroy Impl where the type is complete.
HttpServer::~HttpServer() = default;

int HttpServer::Bind() {
    boost::system::error_code ec;
    tcp::resolver resolver(*impl->contexts[0]);
    const auto results = resolver.resolve(settings.host, std::to_string(settings.port),
                                          tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || results.empty())
        throw std::runtime_error("cannot resolve the listening address " + settings.host + ": " +
                                 ec.message());
    // Only the first address found is used, so a host name with several listens on one of them.
    const tcp::endpoint endpoint = results.begin()->endpoint();
    if (settings.publicUrl.empty() && !endpoint.address().is_loopback()) {
        throw std::runtime_error("host " + settings.host +
                                 " is not a loopback address, so public_url must name the origin players "
                                 "reach (picture URLs are never taken from the request's Host header)");
    }
    tcp::acceptor& acceptor = impl->acceptor;
    acceptor.open(endpoint.protocol());
    // Lets a restarted server bind while old connections on the port are still in TIME_WAIT. Like
    // the next option, it has to be set between open and bind.
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    if (settings.reusePort)
        acceptor.set_option(ReusePort(true));
    acceptor.bind(endpoint, ec);
    if (ec == net::error::address_in_use) {
        throw std::runtime_error("port " + std::to_string(settings.port) + " on " + settings.host +
                                 " is already in use (another server running there? set reuse_port on every "
                                 "server meant to share it)");
    }
    if (!ec)
        acceptor.listen(settings.listenBacklog, ec);
    if (ec) {
        throw std::runtime_error("cannot listen on " + settings.host + ":" + std::to_string(settings.port) +
                                 ": " + ec.message());
    }
    // With port 0 the system picks the port, so the real one is read back before Origin builds on
    // it.
    port = acceptor.local_endpoint().port();
    api.SetBoundOrigin(Origin());
    return port;
}

void HttpServer::Run() {
    running = true;
    // run() returns once a context has nothing left to do; the guards keep idle contexts waiting
    // for connections.
    std::vector<net::executor_work_guard<net::io_context::executor_type>> work;
    for (auto& context : impl->contexts)
        work.push_back(net::make_work_guard(*context));
    impl->Accept();
    auto serve = [](net::io_context& context) {
        // An exception thrown by a handler leaves run() without stopping the context, so calling
        // it again carries on with the other connections. A normal return means the context was
        // stopped.
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& e) {
                RequestLog::Error(e.what());
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < impl->contexts.size(); ++i)
        threads.emplace_back(serve, std::ref(*impl->contexts[i]));
    serve(*impl->contexts[0]);
    for (auto& thread : threads)
        thread.join();
    // Waits for a job that is still running. Its answer is posted to a stopped context and is not
    // sent.
    impl->workers.join();
    // Cleared last, so IsRunning stays true until the workers are done.
    running = false;
}

// A stopped context stays stopped: run() then returns at once, so a Stop before Run is not lost,
// and the same server cannot serve again. Requests in progress are dropped without an answer.
void HttpServer::Stop() {
    for (auto& context : impl->contexts)
        context->stop();
    impl->workers.stop();
}

bool HttpServer::IsRunning() const {
    return running;
}

std::string HttpServer::Origin() const {
    boost::system::error_code ec;
    // Fails while the acceptor is not open; the configured host is used then.
    const auto local = impl->acceptor.local_endpoint(ec);
    const std::string host = ec ? settings.host : HostText(local.address());
    return std::string(settings.plainHttp ? "http://" : "https://") + host + ":" + std::to_string(port);
}

std::int64_t HttpServer::SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace rv::server
