// One client connection: the TLS handshake, then requests read whole under a deadline and size limits,
// answered in order on the same connection until it idles out, asks to close or is refused.
#pragma once

#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "ConnectionLimiter.h"
#include "LeaderboardApi.h"
#include "RequestLog.h"
#include "Settings.h"

namespace rv::server {

// What every connection shares with its server; all of it outlives the connections.
struct SessionContext {
    // Only references, so each session's copy is cheap and works on the server's own objects.
    const Settings& settings;
    LeaderboardApi& api;
    RequestLog& log;
    boost::asio::thread_pool& workers;
};

// A chain of callbacks in which each step starts the next: handshake, WaitForRequest, ReadHeader,
// ReadBody, Answer, Send, OnWritten, then WaitForRequest again or LingeringClose. At most one
// stream operation is pending at a time and its handlers run on the connection's one I/O thread,
// so the members need no lock. Each handler holds Self(), which is why the object must be owned by
// a shared_ptr before Start; when the chain ends, the session goes and its slot is given back.
template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(Stream&& stream, const SessionContext& context, std::unique_ptr<ConnectionLimiter::Slot> slot)
        : stream(std::move(stream)),
          context(context),
          slot(std::move(slot)),
          // Room for one whole request; a flood past it fails the read instead of growing memory.
          buffer(context.settings.maxHeaderBytes + context.settings.maxBodyBytes + READ_CHUNK) {}

    void Start() {
        // Decided at compile time, because a plain tcp_stream has no async_handshake to compile.
        if constexpr (IS_TLS) {
            // The deadline is set on the TCP stream below TLS, so it covers the socket reads and
            // writes the handshake makes.
            Lowest().expires_after(std::chrono::seconds(context.settings.handshakeTimeoutSeconds));
            stream.async_handshake(boost::asio::ssl::stream_base::server,
                                   boost::beast::bind_front_handler(&HttpSession::OnHandshake, Self()));
        } else {
            WaitForRequest();
        }
    }

private:
    using ErrorCode = boost::system::error_code;
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    using Reply = boost::beast::http::response<boost::beast::http::string_body>;

    static constexpr bool IS_TLS = !std::is_same_v<Stream, boost::beast::tcp_stream>;
    static constexpr std::size_t READ_CHUNK = 4096;
    // After a refusal the rest of what the client sent is read and dropped for a moment, so closing
    // does not reset the connection before the client has read the answer.
    static constexpr std::size_t MAX_DRAIN = 1 << 20;
    static constexpr std::chrono::seconds DRAIN_TIME{2};

    std::shared_ptr<HttpSession> Self() { return this->shared_from_this(); }
    boost::beast::tcp_stream& Lowest() { return boost::beast::get_lowest_layer(stream); }

    void OnHandshake(ErrorCode ec) {
        if (ec)
            return Close();
        WaitForRequest();
    }

    // Between requests only the idle timeout runs; the request deadline starts with its first byte.
    void WaitForRequest() {
        // Bytes left over from the previous read are the start of a pipelined request. Waiting for
        // the socket instead could hang, since the client may have sent all it has to say.
        if (buffer.size() > 0)
            return ReadHeader();
        Lowest().expires_after(std::chrono::seconds(context.settings.keepAliveTimeoutSeconds));
        stream.async_read_some(buffer.prepare(READ_CHUNK),
                               boost::beast::bind_front_handler(&HttpSession::OnFirstBytes, Self()));
    }

    // A client that closes or idles out between requests also ends up here, as an error.
    void OnFirstBytes(ErrorCode ec, std::size_t bytes) {
        if (ec)
            return Close();
        // Makes the bytes readable; without it the parser would miss the start of the request.
        buffer.commit(bytes);
        ReadHeader();
    }

    void ReadHeader() {
        // A parser handles a single message, so each request gets a new one.
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(context.settings.maxHeaderBytes));
        parser->body_limit(context.settings.maxBodyBytes);
        started = std::chrono::steady_clock::now();
        // One deadline for header and body together. It is not renewed by later reads, so a client
        // sending a byte at a time cannot stretch it.
        Lowest().expires_after(std::chrono::seconds(context.settings.requestTimeoutSeconds));
        boost::beast::http::async_read_header(
            stream, buffer, *parser, boost::beast::bind_front_handler(&HttpSession::OnHeader, Self()));
    }

    void OnHeader(ErrorCode ec, std::size_t) {
        namespace http = boost::beast::http;
        if (ec)
            return OnReadError(ec);
        const auto& req = parser->get();
        // Many tiny fields fit within the size limit, so their number is limited too. A repeated
        // name counts each time.
        if (std::distance(req.begin(), req.end()) > context.settings.maxHeaderCount)
            return Refuse(431, "too many header fields");
        // Two framings at once is how requests get smuggled past proxies: refuse rather than pick one.
        if (req.count(http::field::content_length) > 0 && req.count(http::field::transfer_encoding) > 0)
            return Refuse(400, "Content-Length together with Transfer-Encoding");
        // Such a client holds its body back until it sees the interim answer. If the parser is
        // done there is no body to ask for.
        if (boost::beast::iequals(req[http::field::expect], "100-continue") && !parser->is_done()) {
            // Kept in a member because async_write uses the message until its handler runs.
            interim.emplace(http::status::continue_, req.version());
            return http::async_write(stream, *interim,
                                     boost::beast::bind_front_handler(&HttpSession::OnContinueSent, Self()));
        }
        ReadBody();
    }

    void OnContinueSent(ErrorCode ec, std::size_t) {
        if (ec)
            return Close();
        ReadBody();
    }

    void ReadBody() {
        // A request without a body is complete with its header.
        if (parser->is_done())
            return Answer();
        boost::beast::http::async_read(stream, buffer, *parser,
                                       boost::beast::bind_front_handler(&HttpSession::OnBody, Self()));
    }

    void OnBody(ErrorCode ec, std::size_t) {
        if (ec)
            return OnReadError(ec);
        Answer();
    }

    // Sorts read errors into those that deserve an answer and those that just close. The category
    // is taken from bad_method only to recognise Beast's HTTP errors as a group; socket and TLS
    // errors belong to other categories.
    void OnReadError(ErrorCode ec) {
        namespace http = boost::beast::http;
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            return Refuse(431, "request headers too large");
        if (ec == http::error::body_limit)
            return Refuse(413, "body too large");
        // A closed, reset or timed-out connection gets no answer; a malformed request gets 400.
        if (ec.category() == http::make_error_code(http::error::bad_method).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message) {
            return Refuse(400, "malformed request");
        }
        Close();
    }

    void Answer() {
        auto& req = parser->get();
        LeaderboardApi::Request apiRequest;
        apiRequest.method = std::string(req.method_string());
        const std::string_view target = req.target();
        // "/a?b=1" gives path "/a" and query "b=1". Without a question mark the position is npos,
        // and substr then takes the whole target.
        const auto question = target.find('?');
        apiRequest.path = std::string(target.substr(0, question));
        if (question != std::string_view::npos)
            apiRequest.query = std::string(target.substr(question + 1));
        apiRequest.contentType = std::string(req[boost::beast::http::field::content_type]);
        // Only the body is moved out; Send still reads the HTTP version from this parser.
        apiRequest.body = std::move(req.body());
        apiRequest.clientAddress = slot->Address();
        ++served;
        // With keepAliveMaxCount 100, the 99th answer keeps the connection and the 100th closes
        // it.
        keepAlive = req.keep_alive() && served < context.settings.keepAliveMaxCount;
        // Writes wait for the database's group commit; on a worker they leave this thread to the other
        // connections it serves. Reads are short and stay here.
        if (apiRequest.method != "POST")
            return Send(Handle(context.api, apiRequest), apiRequest.method, apiRequest.path);
        // Self() keeps the session alive while the worker runs. No read is started meanwhile, so a
        // pipelined request waits its turn and answers stay in order.
        boost::asio::post(context.workers, [self = Self(), apiRequest = std::move(apiRequest)] {
            auto answer = Handle(self->context.api, apiRequest);
            // The stream and the members belong to the I/O thread, so the answer is sent from
            // there and not from the worker.
            boost::asio::post(self->Lowest().get_executor(),
                              [self, answer = std::move(answer), method = apiRequest.method,
                               path = apiRequest.path] { self->Send(answer, method, path); });
        });
    }

    // Used on both kinds of thread. Exceptions stop here, because one escaping a worker's job
    // would end the process and one escaping an I/O handler would leave the client without an
    // answer. The details go to the log, the client gets a general text.
    static LeaderboardApi::Response Handle(LeaderboardApi& api, const LeaderboardApi::Request& request) {
        try {
            return api.Handle(request);
        } catch (const std::exception& e) {
            RequestLog::Error(e.what());
            return LeaderboardApi::Error(500, "internal error");
        }
    }

    // Answers without asking the API. The connection has to end afterwards, because the unread
    // rest of the request would otherwise be taken for the next one. The log shows "-" for method
    // and path if the header was not read completely.
    void Refuse(int status, const std::string& message) {
        std::string method = "-";
        std::string path = "-";
        if (parser && parser->is_header_done()) {
            method = std::string(parser->get().method_string());
            const std::string_view target = parser->get().target();
            path = std::string(target.substr(0, target.find('?')));
        }
        keepAlive = false;
        Send(LeaderboardApi::Error(status, message), method, path);
    }

    void Send(const LeaderboardApi::Response& answer, const std::string& method, const std::string& path) {
        namespace http = boost::beast::http;
        // 11 is Beast's notation for HTTP/1.1, used when no request header is there to copy the
        // version from.
        const unsigned version = parser && parser->is_header_done() ? parser->get().version() : 11;
        // A member for the same reason as `interim`: it must stay in place until OnWritten.
        reply.emplace(static_cast<http::status>(answer.status), version);
        if (!answer.contentType.empty())
            reply->set(http::field::content_type, answer.contentType);
        for (const auto& [name, value] : answer.headers)
            reply->set(name, value);
        reply->body() = answer.body;
        reply->keep_alive(keepAlive);
        // Sets Content-Length from the body, so it has to come after the body is assigned.
        reply->prepare_payload();
        // Logged before the write, so the duration leaves out the sending and the entry appears
        // even if the client never gets the answer.
        context.log.Write(slot->Address(), method, path, answer.status, answer.body.size(),
                          std::chrono::steady_clock::now() - started);
        // A fresh deadline for sending, since reading and handling may have used up the old one.
        Lowest().expires_after(std::chrono::seconds(context.settings.requestTimeoutSeconds));
        http::async_write(stream, *reply, boost::beast::bind_front_handler(&HttpSession::OnWritten, Self()));
    }

    void OnWritten(ErrorCode ec, std::size_t) {
        if (ec)
            return Close();
        if (!keepAlive)
            return LingeringClose();
        // Frees the request and answer while the connection idles. The buffer is kept, as it may
        // hold the next request.
        parser.reset();
        reply.reset();
        WaitForRequest();
    }

    // Closes only the sending side, so the client sees the end of the answer while its own data is
    // still taken in. This happens on the TCP stream, so under TLS the dropped bytes are not
    // decrypted.
    void LingeringClose() {
        ErrorCode ignored;
        Lowest().socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        // Set once for the whole drain; Drain does not renew it.
        Lowest().expires_after(DRAIN_TIME);
        Drain();
    }

    void Drain() {
        Lowest().async_read_some(boost::asio::buffer(drain),
                                 boost::beast::bind_front_handler(&HttpSession::OnDrained, Self()));
    }

    void OnDrained(ErrorCode ec, std::size_t bytes) {
        drained += bytes;
        // Ends when the client closes, the time runs out or more than 1048576 bytes were dropped.
        if (ec || drained > MAX_DRAIN)
            return Close();
        Drain();
    }

    // Starts no new operation, so the session is released when the calling handler returns. The
    // shutdown may fail on a connection already lost, which does not matter here.
    void Close() {
        ErrorCode ignored;
        Lowest().socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        Lowest().close();
    }

    Stream stream;
    SessionContext context;
    std::unique_ptr<ConnectionLimiter::Slot> slot;
    boost::beast::flat_buffer buffer;
    std::optional<Parser> parser;
    std::optional<Reply> reply;
    std::optional<boost::beast::http::response<boost::beast::http::empty_body>> interim;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    int served = 0;
    bool keepAlive = true;
    std::size_t drained = 0;
    // Overwritten by each read; only the byte counts are used.
    char drain[READ_CHUNK];
};

}  // namespace rv::server
