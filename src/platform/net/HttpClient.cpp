/*
 * Runs HTTP requests through one libcurl multi handle without blocking the frame. Send builds a
 * Transfer, configures its easy handle and adds it to the multi handle. Poll drives the transfers,
 * turns each finished one into an HttpResponse, queues that with its callback in `ended`, and then
 * runs the queue. Failed starts and aborts join the same queue, so callbacks run only from Poll.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rv::platform {

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;
using MultiPtr = std::unique_ptr<CURLM, MultiDeleter>;
using HeaderListPtr = std::unique_ptr<curl_slist, HeaderListDeleter>;

// libcurl's global setup has to come before its other calls; the flag keeps it to one run per
// process, however many clients are made.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Held by unique_ptr because libcurl keeps raw pointers to this object, its request body and its
// error buffer. It must not move, nor its body change, while the transfer runs.
struct Transfer {
    uint64_t id = 0;
    // Expires with the transfer, which tells handles that it has ended.
    std::shared_ptr<HttpRequestHandle::Link> link;
    HttpRequest request;
    HttpClient::Callback onDone;
    double timeoutSeconds = 0;
    EasyPtr easy;
    HeaderListPtr headers;
    std::string received;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// libcurl calls this for each piece of the body. The size is checked before the append, so
// `received` never passes the limit, while a body of exactly MAX_RESPONSE_BYTES is still accepted.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t.received.size() + n > HttpClient::MAX_RESPONSE_BYTES) {
        t.tooLarge = true;
        return 0;  // anything but n ends the transfer
    }
    t.received.append(data, n);
    return n;
}

HttpResponse Failure(HttpResponse::Result result, std::string error) {
    HttpResponse r;
    r.result = result;
    r.error = std::move(error);
    return r;
}

// Trims the six decimals of std::to_string: "10.000000" becomes "10." and then "10", and
// "2.500000" becomes "2.5".
std::string Seconds(double s) {
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// CURLE_OK means only that an HTTP exchange completed: a 404, or a redirect, which is not
// followed, ends as httpError and keeps its body. Call this once per transfer, since it moves the
// body out, and before the easy handle is freed.
HttpResponse Outcome(Transfer& t, CURLcode code) {
    if (code == CURLE_OK) {
        HttpResponse r;
        long status = 0;
        curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        char* type = nullptr;
        // The string belongs to the easy handle, so it is copied; it stays null when the server
        // sent no content type.
        curl_easy_getinfo(t.easy.get(), CURLINFO_CONTENT_TYPE, &type);
        r.status = static_cast<int>(status);
        if (type)
            r.contentType = type;
        r.body = std::move(t.received);
        if (status >= 200 && status <= 299) {
            r.result = HttpResponse::Result::ok;
        } else {
            r.result = HttpResponse::Result::httpError;
            r.error = "HTTP status " + std::to_string(status);
        }
        return r;
    }
    // Tested before the curl code, which for this case reports only a failed write.
    if (t.tooLarge)
        return Failure(HttpResponse::Result::tooLarge,
                       "response larger than " + std::to_string(HttpClient::MAX_RESPONSE_BYTES) + " bytes");
    if (code == CURLE_OPERATION_TIMEDOUT)
        return Failure(HttpResponse::Result::timedOut, "timed out after " + Seconds(t.timeoutSeconds) + " s");
    // curl's own text names the host at most, never the path or query.
    return Failure(HttpResponse::Result::transportError,
                   t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code)));
}

}  // namespace

struct HttpClient::Impl {
    MultiPtr multi;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    // Outcomes waiting for the next poll, in the order they ended.
    std::vector<std::pair<Callback, HttpResponse>> ended;
    uint64_t nextId = 1;

    // Easy handles have to leave the multi handle before either is cleaned up. Clearing the
    // transfers also expires their links, so handles stop being pending.
    ~Impl() {
        for (auto& entry : transfers)
            curl_multi_remove_handle(multi.get(), entry.second->easy.get());
        transfers.clear();
    }

    // Sets up the easy handle; the error text when an option is refused.
    std::string Configure(Transfer& t, const std::string& caFile) {
        CURL* e = t.easy.get();
        // Limits both the connection phase and the whole transfer: 2.5 s gives 2500.
        const auto ms = static_cast<long>(t.timeoutSeconds * 1000.0);
        CURLcode code = CURLE_OK;
        // Keeps the first error and skips the options after it. curl_easy_setopt is variadic, so
        // each value must already have the exact type the option expects, hence 1L and curl_off_t.
        auto set = [&](CURLoption option, auto value) {
            if (code == CURLE_OK)
                code = curl_easy_setopt(e, option, value);
        };
        set(CURLOPT_URL, t.request.url.c_str());
        set(CURLOPT_PRIVATE, static_cast<void*>(&t));
        set(CURLOPT_ERRORBUFFER, t.errorText);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty())
            set(CURLOPT_CAINFO, caFile.c_str());
        set(CURLOPT_TIMEOUT_MS, ms);
        set(CURLOPT_CONNECTTIMEOUT_MS, ms);
        set(CURLOPT_USERAGENT, "Ravenous");
        set(CURLOPT_WRITEFUNCTION, &Receive);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
        curl_slist* list = nullptr;
        // A failed append returns null and leaves the old list intact, so `list` is replaced only
        // on success and can still be freed.
        auto addHeader = [&](const std::string& line) {
            if (curl_slist* grown = curl_slist_append(list, line.c_str())) {
                list = grown;
            } else if (code == CURLE_OK) {
                code = CURLE_OUT_OF_MEMORY;
            }
        };
        // libcurl reads the body from `request.body` without copying it, and the explicit size
        // lets it contain zero bytes.
        if (t.request.method == HttpMethod::post) {
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDS, t.request.body.c_str());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
            // No "100 Continue" round trip for our small bodies.
            addHeader("Expect:");
        }
        if (!t.request.contentType.empty())
            addHeader("Content-Type: " + t.request.contentType);
        // The transfer takes ownership because libcurl does not copy the list; this also frees it
        // when an option was refused.
        t.headers.reset(list);
        if (list)
            set(CURLOPT_HTTPHEADER, list);
        return code == CURLE_OK ? std::string() : std::string(curl_easy_strerror(code));
    }
};

HttpClient& HttpClient::Of(Engine& engine) {
    if (auto* client = engine.GetSystem<HttpClient>())
        return *client;
    return engine.AddSystem<HttpClient>(engine);
}

HttpClient::HttpClient(Engine& engine_) : engine(engine_), impl(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl->multi.reset(curl_multi_init());
    if (!impl->multi)
        Log::Error("HttpClient: cannot start libcurl; every request will fail");
}

HttpClient::~HttpClient() = default;

int HttpClient::DefaultTimeoutSeconds() const {
    const int seconds = engine.GetSettings().GetInt(TIMEOUT_SETTING, DEFAULT_TIMEOUT_SECONDS);
    // A setting of zero or less counts as unset.
    return seconds > 0 ? seconds : DEFAULT_TIMEOUT_SECONDS;
}

HttpRequestHandle HttpClient::Send(HttpRequest request, Callback onDone) {
    auto t = std::make_unique<Transfer>();
    t->id = impl->nextId++;
    t->link = std::make_shared<HttpRequestHandle::Link>(HttpRequestHandle::Link{this, t->id});
    t->timeoutSeconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : DefaultTimeoutSeconds();
    t->request = std::move(request);
    t->onDone = std::move(onDone);
    // Made before `t` is moved away. The handle holds the link weakly, so after a failed start it
    // is no longer pending once Send returns, though the callback still waits for Poll.
    HttpRequestHandle handle(t->link);

    std::string error;
    t->easy.reset(curl_easy_init());
    if (!impl->multi || !t->easy) {
        error = "libcurl is not available";
    } else {
        error = impl->Configure(*t, engine.GetSettings().GetString(CA_FILE_SETTING));
        if (error.empty() && curl_multi_add_handle(impl->multi.get(), t->easy.get()) != CURLM_OK)
            error = "the transfer cannot be started";
    }
    if (!error.empty()) {
        // Reported from the next poll like any other outcome, never from inside Send.
        impl->ended.emplace_back(std::move(t->onDone), Failure(HttpResponse::Result::transportError, error));
        return handle;
    }
    // Moving the unique_ptr leaves the Transfer at the same address, so the pointers given to
    // libcurl stay valid.
    impl->transfers.emplace(t->id, std::move(t));
    return handle;
}

// An unknown id means the request has already ended, and nothing happens. Otherwise the easy
// handle is detached and the callback moved out before the erase, which frees both the handle and
// the link.
void HttpClient::Abort(uint64_t id) {
    auto it = impl->transfers.find(id);
    if (it == impl->transfers.end())
        return;
    curl_multi_remove_handle(impl->multi.get(), it->second->easy.get());
    impl->ended.emplace_back(std::move(it->second->onDone),
                             Failure(HttpResponse::Result::aborted, "aborted"));
    impl->transfers.erase(it);
}

void HttpClient::Poll() {
    if (impl->multi && !impl->transfers.empty()) {
        int running = 0;
        const CURLMcode mc = curl_multi_perform(impl->multi.get(), &running);
        if (mc != CURLM_OK)
            Log::Error(std::string("HttpClient: ") + curl_multi_strerror(mc));
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl->multi.get(), &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            // Gets back the Transfer pointer that Configure stored as CURLOPT_PRIVATE.
            char* user = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
            auto& t = *reinterpret_cast<Transfer*>(user);
            // The result is read first because removing the easy handle invalidates `msg`. The
            // callback is then moved out before the erase destroys `t`.
            HttpResponse outcome = Outcome(t, msg->data.result);
            curl_multi_remove_handle(impl->multi.get(), msg->easy_handle);
            impl->ended.emplace_back(std::move(t.onDone), std::move(outcome));
            impl->transfers.erase(t.id);
        }
    }
    // Callbacks may send or abort requests; those report on a later poll.
    auto ready = std::move(impl->ended);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before callbacks
    // add to it.
    impl->ended.clear();
    for (auto& [onDone, response] : ready) {
        // Calling an empty std::function would throw; a request sent without a callback just ends
        // here.
        if (!onDone)
            continue;
        try {
            onDone(response);
        } catch (const std::exception& e) {
            // One faulty callback must not stop the frame or the other callbacks.
            Log::Error(std::string("HttpClient: a request callback failed: ") + e.what());
        }
    }
}

void HttpClient::Wait(std::chrono::milliseconds maxWait) {
    // Queued outcomes need no network activity, so waiting would only delay their callbacks.
    if (!impl->multi || impl->transfers.empty() || !impl->ended.empty())
        return;
    curl_multi_poll(impl->multi.get(), nullptr, 0, static_cast<int>(maxWait.count()), nullptr);
}

// An ended transfer moves from one container to the other, so it is counted once.
size_t HttpClient::InFlight() const {
    return impl->transfers.size() + impl->ended.size();
}

}  // namespace rv::platform
