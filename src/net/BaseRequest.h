// What every leaderboard request shares: the server's base URL, the picture download, the
// connectivity probe and MD5 text. Requests never retry; each reports once to its callback, on
// the main thread. Callbacks hold nothing of the request object, so it may go before they run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"
#include "platform/render/Picture.h"

namespace rv {

class BaseRequest {
public:
    static constexpr const char* BASE_URL_SETTING = "server_base_url";
    static constexpr const char* PROBE_PATH = "/media/avatar/01.jpg";
    static constexpr double PROBE_TIMEOUT_SECONDS = 3;

    BaseRequest();
    virtual ~BaseRequest() = default;

    // The server's HTTPS origin from the settings, without a trailing slash; empty when the
    // setting names plain HTTP to another machine.
    const std::string& BaseURL() const { return baseURL; }
    // Anything but plain http:// to a host other than a loopback address.
    static bool IsAllowedBaseURL(std::string_view url);

    // Downloads a picture; none on any failure.
    static void LoadImage(const std::string& fileUrl,
                          std::function<void(std::optional<platform::Picture>)> callback);
    // False at once and no handle when the device has no network; otherwise the probe's handle
    // and, later, whether the server answered. An aborted probe reports false.
    static std::optional<platform::HttpRequestHandle> CheckInternetConnection(
        std::function<void(bool)> callback);
    // 32 lower-case hex digits of the MD5 of the text's bytes.
    static std::string MD5(std::string_view text);
    // The client's error line, with the server's own reason ({"error": ...}) when it gave one.
    static std::string ErrorText(const platform::HttpResponse& r);

protected:
    static std::string ConfiguredBaseURL();
    static platform::HttpClient& Client();
    // The profile's access token; none when there is none or it is empty.
    static std::optional<std::string> AccessToken();
    // The same; without one `onComplete` hears `failed` at once, so no request leaves without it.
    template <class Callback, class Failed>
    static std::optional<std::string> AccessTokenOr(const Callback& onComplete, Failed failed) {
        std::optional<std::string> token = AccessToken();
        if (!token && onComplete)
            onComplete(failed);
        return token;
    }
    // The body as a JSON object; throws std::runtime_error when it is not one.
    static nlohmann::json ParseObject(const std::string& body);
    // Missing keys read as empty or 0; a value of another type throws std::runtime_error.
    static std::string ReadString(const nlohmann::json& object, const char* key);
    static int32_t ReadInt(const nlohmann::json& object, const char* key);
    // The parsed answer of a successful response; none otherwise, with `error` saying why.
    template <class Parse>
    static auto ParseAnswer(const platform::HttpResponse& r, Parse parse, std::string& error)
        -> std::optional<decltype(parse(r.body))> {
        error = ErrorText(r);
        if (!r.Ok())
            return std::nullopt;
        try {
            return parse(r.body);
        } catch (const std::exception& e) {
            error = e.what();
            return std::nullopt;
        }
    }

private:
    std::string baseURL;
};

}  // namespace rv
