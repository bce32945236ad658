/*
 * Turns each game call into one HTTPS request on a single client object and its answer into a
 * Reply. Login comes first: it stores the access token that the other calls send and that the
 * score posts also sign with. The three score posts differ only in their fields and signature, and
 * all go through PostForm.
 */
#include "GameClient.h"

#include <httplib.h>

#include "Signature.h"

namespace rv::server {
namespace {

// Parsing runs with exceptions off, so a body that is not JSON gives a discarded value instead of
// a throw, and the status still reaches the caller. Without an HTTP answer the Reply keeps status
// 0.
GameClient::Reply ToReply(const httplib::Result& result) {
    GameClient::Reply reply;
    if (!result)
        return reply;
    reply.status = result->status;
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}

// Only the value is percent-encoded; the name goes out as it is and must already be fit for a
// query.
std::string Pair(const std::string& name, const std::string& value) {
    return name + "=" + httplib::detail::encode_query_param(value);
}

}  // namespace

GameClient::GameClient(int port, const std::string& caFile)
    : client(std::make_unique<httplib::SSLClient>("127.0.0.1", port)) {
    client->set_ca_cert_path(caFile.c_str());
    // The server's certificate must chain to the CA in caFile, otherwise requests fail and come
    // back with status 0.
    client->enable_server_certificate_verification(true);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
    client->set_write_timeout(10);
}

// Defined here because the header only forward-declares SSLClient, and unique_ptr needs the
// complete type to delete it.
GameClient::~GameClient() = default;

GameClient::Reply GameClient::Login(const std::string& deviceToken, const std::string& language) {
    const nlohmann::ordered_json body{{"token", deviceToken}, {"language", language}};
    Reply reply = ToReply(client->Post("/login", body.dump(), "application/json"));
    // A failed login leaves an earlier token in place, while a 200 answer with an object lacking
    // access_token sets it to empty.
    if (reply.status == 200 && reply.body.is_object())
        accessToken = reply.body.value("access_token", "");
    return reply;
}

GameClient::Reply GameClient::PostForm(const std::string& body) {
    return ToReply(client->Post("/scores", body, "application/x-www-form-urlencoded"));
}

GameClient::Reply GameClient::PostTime(const std::string& board, std::int32_t time) {
    // The same decimal text is signed and sent, so the signature covers exactly the characters in
    // the form.
    const std::string t = std::to_string(time);
    return PostForm(Pair("access_token", accessToken) + "&" + Pair("leaderboard_id", board) + "&" +
                    Pair("signature", Signature::ForTime(accessToken, board, t)) + "&" +
                    Pair("time_score", t));
}

GameClient::Reply GameClient::PostSurvive(const std::string& board, std::int32_t survive) {
    const std::string s = std::to_string(survive);
    return PostForm(Pair("access_token", accessToken) + "&" + Pair("leaderboard_id", board) + "&" +
                    Pair("signature", Signature::ForSurvive(accessToken, board, s)) + "&" +
                    Pair("survive_score", s));
}

// One signature covers both values, in the order time, then survive.
GameClient::Reply GameClient::PostAll(const std::string& board, std::int32_t time, std::int32_t survive) {
    const std::string t = std::to_string(time);
    const std::string s = std::to_string(survive);
    return PostForm(Pair("access_token", accessToken) + "&" + Pair("leaderboard_id", board) + "&" +
                    Pair("signature", Signature::ForAll(accessToken, board, t, s)) + "&" +
                    Pair("time_score", t) + "&" + Pair("survive_score", s));
}

GameClient::Reply GameClient::GetScores(const std::string& board) {
    return ToReply(client->Get(
        ("/scores?" + Pair("access_token", accessToken) + "&" + Pair("leaderboard_id", board)).c_str()));
}

GameClient::Reply GameClient::GetLeaderboard(const std::string& board, const std::string& type, int size,
                                             const std::optional<std::string>& queryPoint) {
    std::string path = "/leaderboards?" + Pair("access_token", accessToken) + "&" +
                       Pair("leaderboard_id", board) + "&" + Pair("size", std::to_string(size)) + "&" +
                       Pair("type", type);
    // Without a query point the parameter is left out altogether, which differs from sending it
    // empty.
    if (queryPoint)
        path += "&" + Pair("query_point", *queryPoint);
    return ToReply(client->Get(path.c_str()));
}

}  // namespace rv::server
