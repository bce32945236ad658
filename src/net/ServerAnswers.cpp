// Every answer of the leaderboard server the client reads, parsed here and nowhere else: pure
// functions of the body text, kept apart from the requests so they can be fuzzed alone.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "net/BaseRequest.h"
#include "net/LeaderboardRequest.h"
#include "net/LoginRequest.h"
#include "net/ScoreRequest.h"
#include "profile/JsonFields.h"

namespace rv {

using platform::HttpResponse;

std::string BaseRequest::ErrorText(const HttpResponse& r) {
    if (r.result != HttpResponse::Result::httpError)
        return r.error;
    const nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
    if (!body.is_object())
        return r.error;
    std::string reason = ReadString(body, "error").substr(0, 200);
    for (char& c : reason) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return reason.empty() ? r.error : r.error + ": " + reason;
}

nlohmann::json BaseRequest::ParseObject(const std::string& body) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error("the answer is not a JSON object");
    return j;
}

std::string BaseRequest::ReadString(const nlohmann::json& object, const char* key) {
    const nlohmann::json* v = JsonFields::Find(object, key, nlohmann::json::value_t::string);
    return v ? v->get<std::string>() : std::string();
}

int32_t BaseRequest::ReadInt(const nlohmann::json& object, const char* key) {
    int32_t value = 0;
    JsonFields::Read(object, key, value);
    return value;
}

LoginRequest::Response LoginRequest::ParseResponse(const std::string& body) {
    const nlohmann::json j = ParseObject(body);
    Response r;
    r.access_token = ReadString(j, "access_token");
    r.userpic_url = ReadString(j, "userpic_url");
    r.display_name = ReadString(j, "display_name");
    r.display_rank = ReadInt(j, "display_rank");
    r.display_score = ReadInt(j, "display_score");
    return r;
}

ScoreRequest::Response ScoreRequest::ParseResponse(const std::string& body) {
    const nlohmann::json j = ParseObject(body);
    Response r;
    r.time_rank = ReadString(j, "time_rank");
    r.time_score = ReadInt(j, "time_score");
    r.survive_rank = ReadString(j, "survive_rank");
    r.survive_score = ReadInt(j, "survive_score");
    return r;
}

LeaderboardRequest::Response LeaderboardRequest::ParseResponse(const std::string& body) {
    const nlohmann::json j = ParseObject(body);
    Response r;
    r.query_point = ReadString(j, "query_point");
    if (const nlohmann::json* scores = JsonFields::Find(j, "scores", nlohmann::json::value_t::array)) {
        for (const nlohmann::json& row : *scores) {
            if (!row.is_object())
                throw std::runtime_error("a row of 'scores' is not an object");
            Score s;
            s.display_name = ReadString(row, "display_name");
            s.userpic_url = ReadString(row, "userpic_url");
            s.display_score = ReadInt(row, "display_score");
            s.display_rank = ReadString(row, "display_rank");
            r.scores.push_back(std::move(s));
        }
    }
    return r;
}

}  // namespace rv
