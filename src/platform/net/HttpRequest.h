// One HTTP request as the game sends it: method, URL, body and its type, time-out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace rv::platform {

enum class HttpMethod { get, post };

// Name-value pairs kept in the order given (query parameters, form fields).
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::get;
    std::string url;
    // Empty: no body.
    std::string contentType;
    std::string body;
    // 0 or less: the client's default time-out.
    double timeoutSeconds = 0;

    // `url` followed by "?" and the URL-escaped query when `query` is not empty.
    static HttpRequest Get(const std::string& url, const HttpFields& query = {});
    // Key order is kept as written: some servers' peers read fields in order.
    static HttpRequest PostJson(const std::string& url, const nlohmann::ordered_json& body);
    static HttpRequest PostForm(const std::string& url, const HttpFields& fields);
};

}  // namespace rv::platform
