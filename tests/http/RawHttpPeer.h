// A tiny plain-HTTP peer on 127.0.0.1 for what the real server never does: answers of every
// status, malformed or huge bodies, no answer at all. It records each request as it arrived.
// Header-only so that the request tests can use it too.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace rv::test {

class RawHttpPeer {
public:
    struct Received {
        std::string method;
        // Path and query exactly as sent.
        std::string target;
        std::string contentType;
        std::string body;
    };
    // Until Answer is called, requests get status 200 with an empty JSON object.
    struct Reply {
        int status = 200;
        std::string contentType = "application/json";
        std::string body = "{}";
    };

    RawHttpPeer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port is left at 0, so the system picks a free one and test runs side by side do not
        // collide. getsockname then tells which it was.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("RawHttpPeer: cannot listen on 127.0.0.1");
        port = ntohs(address.sin_port);
        if (::pipe(wake) != 0)
            throw std::runtime_error("RawHttpPeer: no pipe");
        // Started last, because the thread at once polls both the listener and the pipe.
        acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~RawHttpPeer() {
        {
            // Set under the lock, so that a silent connection cannot test the flag, miss the
            // notification and then sleep for good.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        [[maybe_unused]] auto n = ::write(wake[1], "x", 1);
        // Only the acceptor adds to the connection list, so once it has ended the list can be
        // walked without a lock.
        acceptor.join();
        for (auto& t : connections)
            t.join();
        ::close(listener);
        ::close(wake[0]);
        ::close(wake[1]);
    }

    // The threads hold a pointer to this object, so it must stay where it is.
    RawHttpPeer(const RawHttpPeer&) = delete;
    RawHttpPeer& operator=(const RawHttpPeer&) = delete;

    // A port on 127.0.0.1 where nothing listens. The socket stays bound, never listening, for
    // the whole test run, so no other process can take the port between the lookup and the
    // connect, and a connect is refused at once.
    static int ClosedPort() {
        static const int port = [] {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
            return static_cast<int>(ntohs(address.sin_port));
        }();
        return port;
    }

    int Port() const { return port; }
    // The path is appended as it is and must begin with a slash.
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Every later request gets this answer.
    void Answer(Reply reply_) {
        // This also ends the silence for later requests. Connections already held stay unanswered
        // until the peer goes.
        std::lock_guard lock(mutex);
        reply = std::move(reply_);
        silent = false;
    }
    // Every later request is read and never answered; the connection stays open until the
    // client gives up or the peer goes.
    void NeverAnswer() {
        std::lock_guard lock(mutex);
        silent = true;
    }

    std::vector<Received> Requests() const {
        // Returns a copy made under the lock, so a test can go through it while further requests
        // arrive.
        std::lock_guard lock(mutex);
        return received;
    }

private:
    void AcceptLoop() {
        for (;;) {
            pollfd fds[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
            // A failed poll, for example one interrupted by a signal, is simply tried again.
            if (::poll(fds, 2, -1) < 0)
                continue;
            // Looked at before the listener, so shutdown wins over a connection that is still
            // waiting.
            if (fds[1].revents)
                return;
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            connections.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // The name must be given in lower case, as only the head is lowered for the search. The value
    // is cut from the original text and keeps its case.
    static std::string Header(const std::string& head, const std::string& name) {
        std::string lower = head;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The leading line break ties the match to the start of a line, so a name inside another
        // header's value is not taken.
        const size_t at = lower.find("\r\n" + name + ":");
        if (at == std::string::npos)
            return {};
        // The 3 covers the line break and the colon: for "content-type", 12 characters long, the
        // value is looked for from 15 past the match.
        size_t start = at + 3 + name.size();
        while (start < head.size() && head[start] == ' ')
            ++start;
        // The last header has no line break after it. The search then gives npos, the length
        // becomes huge, and substr stops at the end of the head.
        return head.substr(start, head.find("\r\n", start) - start);
    }

    void Serve(int fd) {
        std::string data;
        char buffer[4096];
        size_t headEnd;
        // One read may bring part of the head or the head with some body; whatever follows the
        // blank line stays in the data for the body.
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return Close(fd);
            data.append(buffer, static_cast<size_t>(n));
        }
        const std::string head = data.substr(0, headEnd);
        const std::string length = Header(head, "content-length");
        const size_t bodyLength = length.empty() ? 0 : std::stoul(length);
        // The 4 is the blank line's bytes: a head of 100 bytes and a body of 20 need 124 in all.
        while (data.size() < headEnd + 4 + bodyLength) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return Close(fd);
            data.append(buffer, static_cast<size_t>(n));
        }
        Received r;
        const size_t space1 = head.find(' ');
        const size_t space2 = head.find(' ', space1 + 1);
        r.method = head.substr(0, space1);
        // In "GET /x HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
        // position 4.
        r.target = head.substr(space1 + 1, space2 - space1 - 1);
        r.contentType = Header(head, "content-type");
        r.body = data.substr(headEnd + 4, bodyLength);

        std::unique_lock lock(mutex);
        // Recorded before any answer goes out, so a test that has its outcome also finds the
        // request in the list.
        received.push_back(std::move(r));
        if (silent) {
            // Waiting releases the mutex, so other connections and the test go on meanwhile.
            changed.wait(lock, [this] { return stopping; });
            return Close(fd);
        }
        // Copied under the lock and sent without it: a slow client does not hold up the others,
        // and a later Answer cannot change a reply half sent.
        const Reply answer = reply;
        lock.unlock();
        const std::string text = "HTTP/1.1 " + std::to_string(answer.status) +
                                 " Peer\r\nContent-Type: " + answer.contentType +
                                 "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + answer.body;
        // A send may take only part of the text, so the loop goes on from where it stopped.
        for (size_t sent = 0; sent < text.size();) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; the default SIGPIPE
            // would end the whole test program.
            const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;  // the client hung up, as it does past its size limit
            sent += static_cast<size_t>(n);
        }
        Close(fd);
    }

    static void Close(int fd) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    int listener = -1;
    int wake[2] = {-1, -1};
    int port = 0;
    std::thread acceptor;
    // Finished threads stay here until the destructor joins them.
    std::vector<std::thread> connections;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Received> received;
    Reply reply;
    bool silent = false;
    bool stopping = false;
};

}  // namespace rv::test
