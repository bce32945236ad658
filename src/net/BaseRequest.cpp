#include "net/BaseRequest.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"
#include "platform/device/NetworkReachability.h"
#include "profile/JsonFields.h"
#include "profile/PlayerData.h"

namespace rv {

using platform::Engine;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Log;

BaseRequest::BaseRequest() : baseURL(ConfiguredBaseURL()) {}

bool BaseRequest::IsAllowedBaseURL(std::string_view original) {
    // Schemes and host names compare without case.
    std::string lower(original);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const std::string_view url = lower;
    constexpr std::string_view PLAIN = "http://";
    if (url.substr(0, PLAIN.size()) != PLAIN)
        return true;
    std::string_view host = url.substr(PLAIN.size());
    host = host.substr(0, host.find_first_of("/?#"));
    if (const size_t at = host.rfind('@'); at != std::string_view::npos)
        host = host.substr(at + 1);
    if (host.substr(0, 1) == "[")
        return host.substr(0, 5) == "[::1]" && (host.size() == 5 || host[5] == ':');
    host = host.substr(0, host.find(':'));
    if (host == "localhost")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.substr(0, 4) != "127.")
        return false;
    int parts = 2;
    for (size_t i = 4; i < host.size(); ++i) {
        if (host[i] == '.')
            ++parts;
        else if (host[i] < '0' || host[i] > '9')
            return false;
    }
    return parts == 4 && host.back() != '.';
}

std::string BaseRequest::ConfiguredBaseURL() {
    std::string url = Engine::Current().GetSettings().GetString(BASE_URL_SETTING);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    // The access token and the device token travel with every request: in the clear only
    // within this machine.
    if (!IsAllowedBaseURL(url)) {
        Log::Error(std::string("BaseRequest: the setting \"") + BASE_URL_SETTING +
                   "\" names a plain http:// server that is not on this machine; no request is sent "
                   "(use https://)");
        return {};
    }
    return url;
}

platform::HttpClient& BaseRequest::Client() {
    return platform::HttpClient::Of(Engine::Current());
}

// Folds an empty token into "none", so callers have one case to test.
std::optional<std::string> BaseRequest::AccessToken() {
    const std::optional<std::string>& token = PlayerData::Instance().AccessToken();
    if (!token || token->empty())
        return std::nullopt;
    return token;
}

std::string BaseRequest::MD5(std::string_view text) {
    return platform::Md5::Hex(text);
}

void BaseRequest::LoadImage(const std::string& fileUrl,
                            std::function<void(std::optional<platform::Picture>)> callback) {
    Client().Send(HttpRequest::Get(fileUrl), [callback = std::move(callback)](const HttpResponse& r) {
        std::optional<platform::Picture> picture;
        if (!r.Ok()) {
            Log::Error("LoadImage error: " + ErrorText(r));
        } else {
            picture = platform::Picture::Decode(platform::ToBytes(r.body));
            if (!picture)
                Log::Error("LoadImage error: the answer is not a readable image");
        }
        if (callback)
            callback(std::move(picture));
    });
}

std::optional<platform::HttpRequestHandle> BaseRequest::CheckInternetConnection(
    std::function<void(bool)> callback) {
    // Here the callback runs before this function returns, so a caller must be ready for the
    // answer before it has seen the return value.
    if (!platform::NetworkReachability::Of(Engine::Current()).IsReachable()) {
        if (callback)
            callback(false);
        return std::nullopt;
    }
    HttpRequest probe = HttpRequest::Get(ConfiguredBaseURL() + PROBE_PATH);
    probe.timeoutSeconds = PROBE_TIMEOUT_SECONDS;
    return Client().Send(std::move(probe), [callback = std::move(callback)](const HttpResponse& r) {
        if (r.result == HttpResponse::Result::aborted)
            Log::Info("CheckInternetConnection: aborted");
        if (callback)
            callback(r.Ok());
    });
}

}  // namespace rv
