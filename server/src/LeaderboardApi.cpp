/*
 * Turns one parsed HTTP request into one response. Handle picks an endpoint by method and path;
 * the endpoint reads its fields, refuses repeated ones, resolves the access token to a player and
 * then reads from or writes to the store. Helpers that refuse a request write the error into the
 * response themselves, so a caller that gets no value back just returns. Tokens come from
 * PostLogin, which hands the plain text to the client and the hash to the store; the other JSON
 * endpoints look players up by that hash. Picture URLs need the bound origin set beforehand when
 * no public URL is configured.
 */
#include "LeaderboardApi.h"

#include <cctype>
#include <charconv>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "Avatars.h"
#include "Crypto.h"
#include "Cursor.h"
#include "Leaderboards.h"
#include "QueryText.h"
#include "Signature.h"

namespace rv::server {
namespace {

using Json = nlohmann::ordered_json;

// A request field that must appear at most once; a repeated field is refused rather than guessed at.
struct Field {
    // Tells an absent field from one sent with an empty value; both leave the value empty.
    bool present = false;
    bool repeated = false;
    std::string value;
};

// Looks up the decoded name. With several occurrences the value is the last one seen, so callers
// check AnyRepeated before they use it.
Field GetField(const QueryText::Params& params, const std::string& name) {
    Field field;
    const auto range = params.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        // Copies the flag before it is set below: the first occurrence leaves this false, the
        // second and later ones make it true. Swapping the two lines would mark a single field as
        // repeated.
        field.repeated = field.present;
        field.present = true;
        field.value = it->second;
    }
    return field;
}

bool AnyRepeated(std::initializer_list<const Field*> fields) {
    for (const Field* field : fields)
        if (field->repeated)
            return true;
    return false;
}

// The members keep the order they were listed in, because Json is the ordered variant. Strings put
// into a body must be valid UTF-8, since dump() throws on others by default.
void Reply(LeaderboardApi::Response& res, int status, const Json& body) {
    res.status = status;
    res.contentType = "application/json";
    res.body = body.dump();
}

void Fail(LeaderboardApi::Response& res, int status, const std::string& message) {
    Reply(res, status, Json{{"error", message}});
}

// The media type without parameters, lower case: "Application/JSON; charset=utf-8" is application/json.
std::string MediaType(const std::string& contentType) {
    // Without a semicolon find gives npos, and substr then takes the whole text.
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
        type.pop_back();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

// "/media/avatar/NN.jpg" with exactly two digits; the number or none.
std::optional<int> AvatarNumber(const std::string& path) {
    constexpr std::string_view PREFIX = "/media/avatar/";
    // The 6 is two digits plus ".jpg". This length test comes first, so the comparisons and the
    // digit reads below stay inside the text. "/media/avatar/07.jpg" has 14 + 6 = 20 characters
    // and gives 7; "/media/avatar/7.jpg" is one short and gives none.
    if (path.size() != PREFIX.size() + 6 || path.compare(0, PREFIX.size(), PREFIX) != 0 ||
        path.compare(PREFIX.size() + 2, 4, ".jpg") != 0) {
        return std::nullopt;
    }
    const char a = path[PREFIX.size()];
    const char b = path[PREFIX.size() + 1];
    if (!std::isdigit(static_cast<unsigned char>(a)) || !std::isdigit(static_cast<unsigned char>(b)))
        return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

// Canonical decimal text only: digits, no sign, no leading zero, within [low, high].
std::optional<std::int32_t> ParseBoundedInt(const std::string& text, std::int32_t low, std::int32_t high) {
    // Ten digits at most is 9999999999, which fits in 64 bits, so the conversion below cannot
    // overflow and its result code needs no check. "0" passes, "007" does not.
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // Compared while still 64 bits wide, so a value such as 4294967297 is refused instead of
    // wrapping to 1 in the cast.
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Upper-case digits are refused rather than folded: the token is hashed as text, so two spellings
// would count as two devices.
bool IsDeviceToken(const std::string& token) {
    if (token.size() != 32)
        return false;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// A missing, overlong or oddly spelled language becomes empty text instead of failing the login.
// "pt-BR" is kept; "en US" is dropped because of its space.
std::string CleanLanguage(const Json& body) {
    const auto it = body.find("language");
    if (it == body.end() || !it->is_string())
        return "";
    const std::string language = it->get<std::string>();
    if (language.size() > 16)
        return "";
    for (char c : language) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return "";
    }
    return language;
}

}  // namespace

LeaderboardApi::LeaderboardApi(LeaderboardStore& store, const Settings& settings,
                               std::function<std::int64_t()> clock)
    : store(store),
      settings(settings),
      clock(std::move(clock)),
      newPlayers(settings.newPlayerBurst, settings.newPlayersPerHour) {
    while (!this->settings.publicUrl.empty() && this->settings.publicUrl.back() == '/') {
        this->settings.publicUrl.pop_back();
    }
}

// Call before requests are handled: PictureUrl reads the origin without a lock, and while it is
// empty and no public URL is set, picture URLs have no host.
void LeaderboardApi::SetBoundOrigin(const std::string& boundOrigin) {
    origin = boundOrigin;
}

// Gives code outside Handle the same JSON error shape that the endpoints produce through Fail.
LeaderboardApi::Response LeaderboardApi::Error(int status, const std::string& message) {
    Response res;
    Fail(res, status, message);
    return res;
}

// Paths match exactly, so a trailing slash is not found, and a known path with the wrong method
// gets 404 rather than 405.
LeaderboardApi::Response LeaderboardApi::Handle(const Request& req) {
    Response res;
    if (req.method == "POST" && req.path == "/login") {
        PostLogin(req, res);
    } else if (req.method == "GET" && req.path == "/scores") {
        GetScores(req, res);
    } else if (req.method == "POST" && req.path == "/scores") {
        PostScores(req, res);
    } else if (req.method == "GET" && req.path == "/leaderboards") {
        // The number is parsed in the condition itself and reused in the branch. Text that is not
        // an avatar path gives none and falls through to the 404.
        GetLeaderboards(req, res);
    } else if (const auto avatar = AvatarNumber(req.path); req.method == "GET" && avatar) {
        GetAvatar(*avatar, res);
    } else {
        Fail(res, 404, "not found");
    }
    return res;
}

std::optional<PlayerRecord> LeaderboardApi::Authenticate(const std::string& accessToken, Response& res) {
    // The length cap bounds how much client text gets hashed. The message is the same as for an
    // unknown token, so the answer does not tell the cases apart.
    if (accessToken.empty() || accessToken.size() > 256) {
        Fail(res, 401, "missing or unknown access token");
        return std::nullopt;
    }
    // The store holds hashes, so the token is hashed before the lookup. The second argument is the
    // oldest issue time still accepted: at 3000000 with a lifetime of 2592000 seconds, tokens
    // issued from 408000 on are valid.
    auto player = store.FindByToken(Crypto::Sha256(accessToken), clock() - settings.tokenLifetimeSeconds);
    if (!player)
        Fail(res, 401, "missing or unknown access token");
    return player;
}

std::optional<PlayerRecord> LeaderboardApi::AuthenticateOnBoard(const std::string& accessToken,
                                                                bool boardGiven, const std::string& board,
                                                                Response& res) {
    // The token is checked before the board, so a caller without a valid one gets 401 whatever
    // board it names.
    auto player = Authenticate(accessToken, res);
    if (!player)
        return std::nullopt;
    // A missing field is 400, while "leaderboard_id=" is present with empty text, which matches no
    // board and ends in the 404 below.
    if (!boardGiven) {
        Fail(res, 400, "leaderboard_id is missing");
        return std::nullopt;
    }
    if (!Leaderboards::IsKnown(board)) {
        Fail(res, 404, "unknown leaderboard");
        return std::nullopt;
    }
    return player;
}

// A configured public URL wins over the bound origin, which matters when clients reach the server
// under another address than it listens on.
std::string LeaderboardApi::PictureUrl(int avatar) const {
    return (settings.publicUrl.empty() ? origin : settings.publicUrl) + Avatars::Path(avatar);
}

// Checks the media type, body and device token before touching the store, so a malformed login
// neither creates a player nor uses up the address's allowance.
void LeaderboardApi::PostLogin(const Request& req, Response& res) {
    if (MediaType(req.contentType) != "application/json")
        return Fail(res, 415, "expected a JSON body");
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
    // on the next line.
    const Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        return Fail(res, 400, "body must be a JSON object");
    const auto token = body.find("token");
    if (token == body.end() || !token->is_string() || !IsDeviceToken(token->get<std::string>())) {
        return Fail(res, 400, "token must be 32 lower-case hexadecimal digits");
    }
    // The store and the device check receive this hash, not the token itself.
    const std::string deviceHash = Crypto::Sha256(token->get<std::string>());
    // Known devices always get in; only creating players draws on the address's bucket.
    if (!store.IsKnownDevice(deviceHash) && !newPlayers.Take(req.clientAddress)) {
        res.headers.emplace_back("Retry-After", std::to_string(newPlayers.SecondsUntilNext()));
        return Fail(res, 429, "too many new players from this address, try again later");
    }
    // Each login makes a new token. The plain text goes out in this answer and its hash goes to
    // the store, so it cannot be read back later.
    const std::string accessToken = Crypto::RandomHex(ACCESS_TOKEN_BYTES);
    const PlayerRecord player =
        store.Login(deviceHash, CleanLanguage(body), Crypto::Sha256(accessToken), clock());
    // Must follow Login, which creates the player and so supplies the id. A new player has no
    // result yet and gets rank 0 and score 0.
    const Standing global = store.GetStanding(player.id, "Global", ScoreType::Time);
    // The rank is a JSON number here, while GetScores and GetLeaderboards send ranks as text.
    Reply(res, 200,
          Json{{"access_token", accessToken},
               {"userpic_url", PictureUrl(player.avatar)},
               {"display_name", player.displayName},
               {"display_rank", global.rank},
               {"display_score", global.score}});
}

void LeaderboardApi::GetScores(const Request& req, Response& res) {
    const QueryText::Params params = QueryText::Parse(req.query);
    const Field token = GetField(params, "access_token");
    const Field board = GetField(params, "leaderboard_id");
    // Refused before authentication, since GetField would otherwise let the last of several tokens
    // or boards decide.
    if (AnyRepeated({&token, &board}))
        return Fail(res, 400, "repeated field");
    const auto player = AuthenticateOnBoard(token.value, board.present, board.value, res);
    if (!player)
        return;
    // Both kinds are read even if the player has results in one; the other then goes out as rank
    // "0" and score 0.
    const Standing time = store.GetStanding(player->id, board.value, ScoreType::Time);
    const Standing survive = store.GetStanding(player->id, board.value, ScoreType::Survive);
    Reply(res, 200,
          Json{{"time_rank", std::to_string(time.rank)},
               {"time_score", time.score},
               {"survive_rank", std::to_string(survive.rank)},
               {"survive_score", survive.score}});
}

// Works in a fixed order: fields, player, ranges, signature, then one write. Nothing is stored
// until all the checks have passed.
void LeaderboardApi::PostScores(const Request& req, Response& res) {
    if (MediaType(req.contentType) != "application/x-www-form-urlencoded")
        return Fail(res, 415, "expected a form body");
    // Only the body counts: a field smuggled into the URL query must not override the signed form.
    const QueryText::Params form = QueryText::Parse(req.body);
    const Field token = GetField(form, "access_token");
    const Field board = GetField(form, "leaderboard_id");
    const Field signature = GetField(form, "signature");
    const Field time = GetField(form, "time_score");
    const Field survive = GetField(form, "survive_score");
    if (AnyRepeated({&token, &board, &signature, &time, &survive}))
        return Fail(res, 400, "repeated field");
    const auto player = AuthenticateOnBoard(token.value, board.present, board.value, res);
    if (!player)
        return;
    // Tests presence, not content: "time_score=" gets past this and is refused as out of range,
    // because ParseBoundedInt rejects empty text.
    if (!time.present && !survive.present)
        return Fail(res, 400, "no score given");

    // Collects the scores first so that both reach the store in a single Submit; one bad score
    // refuses the whole request.
    std::vector<ScoreEntry> entries;
    if (time.present) {
        // With limits of 100 and 360000, "12345" (123.45 seconds) is accepted, while "99" and
        // "012345" are refused.
        const auto value = ParseBoundedInt(time.value, settings.minTimeScore, settings.maxTimeScore);
        if (!value)
            return Fail(res, 400, "time_score out of range");
        entries.push_back({ScoreType::Time, *value});
    }
    if (survive.present) {
        const auto value = ParseBoundedInt(survive.value, settings.minSurviveScore, settings.maxSurviveScore);
        if (!value)
            return Fail(res, 400, "survive_score out of range");
        entries.push_back({ScoreType::Survive, *value});
    }

    // The form of the signature follows from which scores were sent, so adding or dropping one
    // changes what is expected. It is computed over the text as received; as ParseBoundedInt
    // allows one spelling per number, the signed text and the stored number agree.
    std::string expected;
    if (time.present && survive.present) {
        expected = Signature::ForAll(token.value, board.value, time.value, survive.value);
    } else if (time.present) {
        expected = Signature::ForTime(token.value, board.value, time.value);
    } else {
        expected = Signature::ForSurvive(token.value, board.value, survive.value);
    }
    // Compared in constant time, so the response time does not show how much of a wrong signature
    // matched.
    if (!Crypto::ConstantTimeEquals(expected, signature.value))
        return Fail(res, 403, "bad signature");

    // The flags come back in the order of the entries, which the loop below relies on.
    const std::vector<bool> improved = store.Submit(player->id, board.value, entries, clock());
    Json reply{{"status", "ok"}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A kind that was not sent gets no member: a survive score alone yields "status" and
        // "survive_improved". The cast makes a plain bool, because vector<bool> may hand out a
        // proxy object.
        reply[entries[i].type == ScoreType::Time ? "time_improved" : "survive_improved"] = bool(improved[i]);
    }
    Reply(res, 200, reply);
}

void LeaderboardApi::GetLeaderboards(const Request& req, Response& res) {
    const QueryText::Params params = QueryText::Parse(req.query);
    const Field token = GetField(params, "access_token");
    const Field board = GetField(params, "leaderboard_id");
    const Field size = GetField(params, "size");
    const Field type = GetField(params, "type");
    const Field queryPoint = GetField(params, "query_point");
    if (AnyRepeated({&token, &board, &size, &type, &queryPoint}))
        return Fail(res, 400, "repeated field");
    const auto player = AuthenticateOnBoard(token.value, board.present, board.value, res);
    if (!player)
        return;
    // A missing type arrives here as empty text, which is neither kind, so the field is in effect
    // required.
    const auto scoreType = ParseScoreType(type.value);
    if (!scoreType)
        return Fail(res, 400, "type must be time or survive");
    int pageSize = DEFAULT_PAGE_SIZE;
    // Without the field the page has 25 rows; "1" and "100" are accepted, "0" and "101" are
    // refused rather than clamped.
    if (size.present) {
        const auto parsed = ParseBoundedInt(size.value, 1, MAX_PAGE_SIZE);
        if (!parsed)
            return Fail(res, 400, "size must be from 1 to " + std::to_string(MAX_PAGE_SIZE));
        pageSize = *parsed;
    }
    std::optional<Cursor> after;
    // An empty cursor is the top of the board, which is where a client without one starts.
    if (!queryPoint.value.empty()) {
        after = Cursor::Parse(queryPoint.value);
        if (!after)
            return Fail(res, 400, "malformed query_point");
        // A cursor carries a score and sequence from one ranking; used on another board or kind it
        // would point to an unrelated place.
        if (after->board != board.value || after->type != *scoreType) {
            return Fail(res, 400, "query_point belongs to another leaderboard");
        }
    }

    const std::vector<PageRow> rows = store.GetPage(board.value, *scoreType, after, pageSize);
    // Made an array explicitly so that an empty page is sent as [] and not as null.
    Json scores = Json::array();
    for (const PageRow& row : rows) {
        scores.push_back(Json{{"display_name", row.displayName},
                              {"userpic_url", PictureUrl(row.avatar)},
                              {"display_score", row.score},
                              {"display_rank", std::to_string(row.rank)}});
    }
    // With no new rows the cursor stays where it was, so asking again later picks up new results.
    std::string next = queryPoint.value;
    // The last row sent becomes the next starting point. With 60 results and a size of 25, the
    // pages hold 25, 25 and 10 rows; the fourth is empty and returns the third page's cursor
    // again.
    if (!rows.empty()) {
        Cursor last;
        last.board = board.value;
        last.type = *scoreType;
        last.score = rows.back().score;
        last.seq = rows.back().seq;
        next = last.Encode();
    }
    Reply(res, 200, Json{{"query_point", next}, {"scores", scores}});
}

// The path allows 0 to 99, so numbers without a picture are sorted out here. Success leaves the
// response's default status of 200.
void LeaderboardApi::GetAvatar(int number, Response& res) {
    const auto jpeg = Avatars::Jpeg(number);
    if (!jpeg)
        return Fail(res, 404, "no such picture");
    // Lets clients and shared caches keep a picture for 86400 seconds, one day.
    res.headers.emplace_back("Cache-Control", "public, max-age=86400");
    res.contentType = "image/jpeg";
    // The explicit length matters: JPEG data contains zero bytes, at which a C string would end.
    res.body.assign(jpeg->data(), jpeg->size());
}

}  // namespace rv::server
