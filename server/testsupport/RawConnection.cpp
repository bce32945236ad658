/*
 * Gives blocking calls with time limits on top of asynchronous socket operations, by running a
 * private io_context only while a call waits. Handlers refer to local variables, so a call that
 * gives up cancels its operation and drains the context before it returns. Incoming bytes gather
 * in `received`, which Read takes apart and ReadSome and Flood fill; `closed` records that reading
 * has ended. `secure` decides whether Send and ReadSome use TLS or the bare socket, whereas Flood
 * always writes through TLS and so needs a finished handshake.
 */
#include "RawConnection.h"

#include <cctype>
#include <functional>
#include <stdexcept>

namespace rv::server {
namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;

}  // namespace

RawConnection::RawConnection(int port, const std::string& localAddress, const std::string& caFile) {
    auto& socket = stream.next_layer();
    socket.open(tcp::v4());
    // Binding before connecting fixes the source address the server sees; port 0 lets the system
    // choose a free port.
    socket.bind(tcp::endpoint(net::ip::make_address(localAddress), 0));
    boost::system::error_code ec;
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    if (ec)
        throw std::runtime_error("cannot connect from " + localAddress + ": " + ec.message());
    socket.set_option(tcp::no_delay(true));
    if (!caFile.empty() && !Handshake(caFile, std::chrono::seconds(10)))
        throw std::runtime_error("TLS handshake failed");
}

// Runs one operation to its end or to the time limit. `start` receives the completion handler and
// must launch exactly one operation with it. The handler ignores arguments after the error code,
// so it fits both handshakes and writes.
template <class Start>
bool RawConnection::Await(std::chrono::milliseconds timeout, Start start) {
    bool done = false;
    boost::system::error_code result;
    // An io_context that ran out of work counts as stopped, and without a restart run_for would
    // return at once.
    io.restart();
    start([&](boost::system::error_code ec, auto&&...) {
        done = true;
        result = ec;
    });
    io.run_for(timeout);
    if (!done) {
        // Cancelling makes the pending handler complete with an error, and the second run lets it
        // do so while `done` and `result` still exist.
        stream.next_layer().cancel();
        io.restart();
        io.run();
        return false;
    }
    return !result;
}

bool RawConnection::Handshake(const std::string& caFile, std::chrono::milliseconds timeout) {
    tls.load_verify_file(caFile);
    stream.set_verify_mode(net::ssl::verify_peer);
    // Set only from the outcome, so a failed handshake leaves the connection marked as plain.
    secure =
        Await(timeout, [&](auto handler) { stream.async_handshake(net::ssl::stream_base::client, handler); });
    return secure;
}

bool RawConnection::Send(std::string_view bytes, std::chrono::milliseconds timeout) {
    const auto buffer = net::buffer(bytes.data(), bytes.size());
    if (secure)
        return Await(timeout, [&](auto handler) { net::async_write(stream, buffer, handler); });
    return Await(timeout, [&](auto handler) { net::async_write(stream.next_layer(), buffer, handler); });
}

// A time-out returns false but leaves `closed` unset; that is how callers tell a quiet server from
// a closed connection.
bool RawConnection::ReadSome(std::chrono::milliseconds timeout) {
    if (closed)
        return false;
    char chunk[16384];
    std::size_t got = 0;
    bool done = false;
    boost::system::error_code result;
    io.restart();
    auto handler = [&](boost::system::error_code ec, std::size_t n) {
        done = true;
        result = ec;
        got = n;
    };
    if (secure) {
        stream.async_read_some(net::buffer(chunk), handler);
    } else {
        stream.next_layer().async_read_some(net::buffer(chunk), handler);
    }
    io.run_for(timeout);
    if (!done) {
        stream.next_layer().cancel();
        io.restart();
        io.run();
        return false;
    }
    // Bytes are kept even when they come with an error, so the last part of an answer is not lost.
    received.append(chunk, got);
    if (result)
        closed = true;
    return got > 0;
}

std::optional<RawConnection::Answer> RawConnection::Read(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto end = received.find("\r\n\r\n");
        if (end != std::string::npos) {
            Answer answer;
            // Keeps the line break of the last header line but not the blank line: `end` points at
            // the first of four characters.
            answer.head = received.substr(0, end + 2);
            std::size_t length = 0;
            std::string lower = answer.head;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Matching on lower-case text makes the header name case-insensitive, and the leading
            // line break ties it to the start of a line. The pattern is 17 characters long, so at
            // + 17 is where the number begins. Without the header the length stays 0 and the body
            // is empty.
            if (const auto at = lower.find("\r\ncontent-length:"); at != std::string::npos)
                length = std::stoul(lower.substr(at + 17));
            if (received.size() >= end + 4 + length) {
                answer.body = received.substr(end + 4, length);
                // Only this answer is removed; bytes of a following one stay for the next Read.
                received.erase(0, end + 4 + length);
                // In "HTTP/1.1 200 OK" the status code is the three characters from index 9.
                if (answer.head.rfind("HTTP/1.", 0) == 0 && answer.head.size() > 12)
                    answer.status = std::stoi(answer.head.substr(9, 3));
                return answer;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A false ReadSome alone does not end the loop, as it may be a time-out, which the next
        // check of `left` catches. Once the connection is closed and nothing new came, the answer
        // can no longer be completed.
        if (left.count() <= 0 || (!ReadSome(left) && closed))
            return std::nullopt;
    }
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!closed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // The result is not needed, because `closed` carries the outcome. Data that arrives
        // meanwhile stays in `received` for Read.
        ReadSome(left);
    }
    return true;
}

std::size_t RawConnection::Flood(std::string_view head, std::size_t total,
                                 std::chrono::milliseconds timeout) {
    // Each line is 10 + 1000 + 2 = 1012 bytes, so the filler ends at 65 lines, 65,780 bytes.
    const std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
    std::string chunk(head);
    while (chunk.size() < 64 * 1024)
        chunk += line;
    std::string filler;
    while (filler.size() < 64 * 1024)
        filler += line;
    std::size_t sent = 0;
    bool writing = false;
    bool reading = false;
    bool stop = false;
    char readChunk[4096];
    io.restart();
    std::function<void()> write = [&] {
        // The limit is checked between writes, so the last one may pass it: with an empty head and
        // a total of 100,000, two writes send 131,560 bytes.
        if (stop || sent >= total)
            return;
        const std::string& next = sent == 0 ? chunk : filler;
        writing = true;
        net::async_write(stream, net::buffer(next), [&](boost::system::error_code ec, std::size_t n) {
            writing = false;
            sent += n;
            if (ec)
                stop = true;
            write();
        });
    };
    reading = true;
    // One read runs beside the writes, and whatever it brings, data or an error, stops the next
    // write from starting.
    stream.async_read_some(net::buffer(readChunk), [&](boost::system::error_code ec, std::size_t n) {
        reading = false;
        received.append(readChunk, n);
        if (ec)
            closed = true;
        stop = true;
    });
    write();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Short slices let the deadline be checked even when nothing happens. After the last write the
    // loop goes on waiting for the server's reaction.
    while ((writing || reading) && !stop && std::chrono::steady_clock::now() < deadline)
        io.run_one_for(std::chrono::milliseconds(100));
    if (writing || reading) {
        stream.next_layer().cancel();
        io.restart();
        io.run();
    }
    return sent;
}

}  // namespace rv::server
