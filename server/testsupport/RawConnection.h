// A hand-driven HTTPS connection from a chosen loopback address, for sending what a well-behaved client
// never would (split headers, floods, conflicting framing) and watching how the server answers.
#pragma once

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rv::server {

class RawConnection {
public:
    struct Answer {
        int status = 0;
        std::string head;
        std::string body;
    };

    // Connects from `localAddress` to 127.0.0.1:port. With a `caFile` the TLS handshake runs at once and
    // checks the certificate; without one the connection stays plain TCP until Handshake(). Throws
    // std::runtime_error when it cannot connect or the handshake fails.
    RawConnection(int port, const std::string& localAddress, const std::string& caFile);

    // Returns false when the handshake does not finish within `timeout`.
    bool Handshake(const std::string& caFile, std::chrono::milliseconds timeout);
    // False when the connection is gone or the bytes could not be written within `timeout`.
    bool Send(std::string_view bytes, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // One response with a Content-Length body; none when nothing whole arrives within `timeout`.
    std::optional<Answer> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Whether the server closes the connection (end of stream or reset) within `timeout`.
    bool ClosedWithin(std::chrono::milliseconds timeout);
    // Writes `head` and then filler header lines up to `total` bytes while reading; stops when the server
    // answers or closes. Returns the bytes written; the answer, if any, is left for Read().
    std::size_t Flood(std::string_view head, std::size_t total, std::chrono::milliseconds timeout);

private:
    // Reads whatever arrives into `received`; false on end of stream, error or time-out.
    bool ReadSome(std::chrono::milliseconds timeout);
    template <class Start>
    bool Await(std::chrono::milliseconds timeout, Start start);

    boost::asio::io_context io;
    boost::asio::ssl::context tls{boost::asio::ssl::context::tls_client};
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> stream{io, tls};
    bool secure = false;
    bool closed = false;
    std::string received;
};

}  // namespace rv::server
