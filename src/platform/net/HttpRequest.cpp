/*
 * Builds requests for HttpClient::Send; each factory leaves the time-out at 0, so the client's
 * default applies unless the caller sets one.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/UrlEncoding.h"

namespace rv::platform {

HttpRequest HttpRequest::Get(const std::string& url, const HttpFields& query) {
    HttpRequest r;
    r.method = HttpMethod::get;
    // Adds its own "?", so `url` should come without a query: "/p" with q = "a b" gives
    // "/p?q=a%20b".
    r.url = query.empty() ? url : url + "?" + UrlEncoding::Encode(query);
    return r;
}

HttpRequest HttpRequest::PostJson(const std::string& url, const nlohmann::ordered_json& body) {
    HttpRequest r;
    r.method = HttpMethod::post;
    r.url = url;
    r.contentType = "application/json";
    r.body = body.dump();
    return r;
}

HttpRequest HttpRequest::PostForm(const std::string& url, const HttpFields& fields) {
    HttpRequest r;
    r.method = HttpMethod::post;
    r.url = url;
    r.contentType = "application/x-www-form-urlencoded";
    r.body = UrlEncoding::Encode(fields);
    return r;
}

}  // namespace rv::platform
