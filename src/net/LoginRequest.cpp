#include "net/LoginRequest.h"

#include <exception>
#include <stdexcept>

#include "net/DeviceToken.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "profile/PlayerData.h"

namespace rv {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Log;

void LoginRequest::PostLogin(std::function<void(float)> onProgress, std::function<void(bool)> onComplete) {
    Log::Info("PostLogin - start");
    // Made here, not in the callback: the callback runs inside the engine's pass over its
    // systems, which must not grow during it.
    PlayerData::Instance();
    const platform::DeviceInfo& device = platform::DeviceInfo::Of(platform::Engine::Current());
    const Request request{DeviceToken::Get(), device.Language()};
    Log::Info("language: " + request.language);
    Log::Info("deviceModel: " + device.Model());
    Log::Info("deviceName: " + device.Name());

    // ordered_json keeps token before language; plain json would sort the keys by name.
    HttpRequest http = HttpRequest::PostJson(
        BaseURL() + PATH, nlohmann::ordered_json{{"token", request.token}, {"language", request.language}});
    http.timeoutSeconds = TIMEOUT_SECONDS;
    const std::string token = request.token;
    // Holds copies of the token and the callback, because it can run after PostLogin has returned.
    auto fail = [token, onComplete](const std::string& error) {
        Log::Error("PostLogin error: " + error);
        PlayerData::Instance().LoadFromCache(token);
        if (onComplete)
            onComplete(false);
    };
    Client().Send(std::move(http), [token, onProgress, onComplete, fail](const HttpResponse& r) {
        if (!r.Ok())
            return fail(ErrorText(r));
        Response response;
        // An exception must not leave the callback; it is turned into a failed login.
        try {
            response = ParseResponse(r.body);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
        // Counting it as a login would send every later request with an empty token.
        if (response.access_token.empty())
            return fail("the answer holds no access token");

        if (onProgress)
            onProgress(0.5f);
        Log::Info("response.display_name: " + response.display_name);
        Log::Info("response.display_rank: " + std::to_string(response.display_rank));
        Log::Info("response.display_score: " + std::to_string(response.display_score));
        Log::Info("response.userpic_url: " + response.userpic_url);
        PlayerData& data = PlayerData::Instance();
        try {
            data.Load(token, response.display_name, response.access_token);
        } catch (const std::exception& e) {
            // A stored profile that cannot be read: the cache read would fail alike.
            Log::Error("PostLogin error: " + std::string(e.what()));
            // False although the server answered: LoadingGame then skips the score sync, as after
            // the other failures.
            if (onComplete)
                onComplete(false);
            return;
        }
        // Set after Load, so that rank and score land on the profile it has read, and not at all
        // when it throws.
        data.SetDisplayRank(response.display_rank);
        data.SetDisplayScore(response.display_score);
        // The login succeeds with or without a picture, but it waits for this step so that
        // onComplete comes after SetUserpic.
        LoadImage(response.userpic_url, [onProgress, onComplete](std::optional<platform::Picture> picture) {
            if (onProgress)
                onProgress(1.0f);
            if (picture)
                PlayerData::SetUserpic(*picture);
            if (onComplete)
                onComplete(true);
        });
    });
}

}  // namespace rv
