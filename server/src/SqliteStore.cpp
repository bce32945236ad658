/*
 * Stores players, access tokens and scores in SQLite, with one writer connection and a pool of
 * read-only ones. Login and Submit pass their work as a lambda to the writer; the lookups borrow a
 * pooled connection through ReadLease, which holds a read transaction for as long as it lives.
 * Ranking rests on two columns that Submit writes and the read side relies on: sort_key, where
 * smaller is better, and seq, which orders equal results by when they were stored.
 */
#include "SqliteStore.h"

#include <stdexcept>

#include "SqliteStatement.h"

namespace rv::server {
namespace {

// Runs at every start, so each statement leaves existing tables and rows alone. The primary key of
// scores allows one row per board, type and player. access_tokens keeps its implicit rowid, which
// Login uses as the order of issue.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY,
    device_hash BLOB NOT NULL UNIQUE,
    display_name TEXT NOT NULL,
    avatar INTEGER NOT NULL,
    language TEXT NOT NULL,
    created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS access_tokens (
    token_hash BLOB NOT NULL UNIQUE,
    player_id INTEGER NOT NULL REFERENCES players(id),
    created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS access_tokens_player ON access_tokens(player_id);
CREATE TABLE IF NOT EXISTS scores (
    board TEXT NOT NULL,
    type INTEGER NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players(id),
    score INTEGER NOT NULL,
    sort_key INTEGER NOT NULL,
    seq INTEGER NOT NULL,
    achieved INTEGER NOT NULL,
    PRIMARY KEY (board, type, player_id)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, type, sort_key, seq);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
INSERT OR IGNORE INTO counters(name, value) VALUES ('seq', 0);
)sql";

}  // namespace

// Borrows a reader for one scope. All queries made through one lease see the same snapshot, so a
// count and the row it refers to cannot disagree when a write lands between them.
class SqliteStore::ReadLease {
public:
    explicit ReadLease(SqliteStore& store) : store(store), connection(store.TakeReader()) {
        connection->Exec("BEGIN");
    }
    ~ReadLease() {
        // A statement left on a row, as after the single Step in IsKnownDevice, still holds its
        // read. Resetting first lets COMMIT release the snapshot.
        connection->ResetAll();
        // An exception leaving a destructor would end the process, so a failed COMMIT falls back
        // to ROLLBACK and the connection goes back to the pool either way.
        try {
            connection->Exec("COMMIT");
        } catch (...) {
            try {
                connection->Exec("ROLLBACK");
            } catch (...) {
            }
        }
        store.ReturnReader(std::move(connection));
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    SqliteConnection& Connection() const { return *connection; }

private:
    SqliteStore& store;
    std::unique_ptr<SqliteConnection> connection;
};

SqliteStore::SqliteStore(const Options& options) : options(options) {
    // Each limit guards a later step: without readers TakeReader would wait forever, with no
    // tokens per player Login would delete the token it has just added, and avatarCount is a
    // divisor there.
    if (options.readers < 1 || options.tokensPerPlayer < 1 || options.avatarCount < 1) {
        throw std::invalid_argument("SqliteStore: readers, tokensPerPlayer and avatarCount must be positive");
    }
    // The writable connection comes first because it creates the file, switches it to WAL and
    // builds the tables; the read-only connections can do none of this.
    auto connection = std::make_unique<SqliteConnection>(options.path, true);
    connection->Exec(SCHEMA);
    writer = std::make_unique<SqliteWriter>(std::move(connection));
    for (int i = 0; i < options.readers; ++i) {
        auto reader = std::make_unique<SqliteConnection>(options.path, false);
        reader->Exec("PRAGMA query_only=ON");
        readers.push_back(std::move(reader));
    }
}

SqliteStore::~SqliteStore() = default;

// Blocks until a reader is free and hands over its ownership. Do not take a second lease while
// holding one: with a single reader the thread would wait for itself.
std::unique_ptr<SqliteConnection> SqliteStore::TakeReader() {
    std::unique_lock lock(readersMutex);
    readerReturned.wait(lock, [&] { return !readers.empty(); });
    auto connection = std::move(readers.back());
    readers.pop_back();
    return connection;
}

void SqliteStore::ReturnReader(std::unique_ptr<SqliteConnection> connection) {
    {
        std::lock_guard lock(readersMutex);
        readers.push_back(std::move(connection));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    readerReturned.notify_one();
}

PlayerRecord SqliteStore::Login(const std::string& deviceHash, const std::string& language,
                                const std::string& tokenHash, std::int64_t now) {
    PlayerRecord player;
    writer->Run([&](SqliteConnection& c) {
        // Cleared inside the lambda, so a run does not start with values left by an earlier one.
        player = PlayerRecord{};
        auto& find = c.Prepare("SELECT id, display_name, avatar FROM players WHERE device_hash = ?1");
        find.BindBlob(1, deviceHash);
        if (find.Step()) {
            player.id = find.Int(0);
            player.displayName = find.Text(1);
            player.avatar = static_cast<int>(find.Int(2));
            c.Prepare("UPDATE players SET language = ?1 WHERE id = ?2")
                .Bind(1, language)
                .Bind(2, player.id)
                .Run();
        } else {
            // The default name and avatar depend on the id, which exists only after the insert.
            // The row therefore starts with placeholders and is updated below.
            auto& insert = c.Prepare(
                "INSERT INTO players(device_hash, display_name, avatar, language, created) "
                "VALUES (?1, '', 1, ?2, ?3) RETURNING id");
            insert.BindBlob(1, deviceHash).Bind(2, language).Bind(3, now);
            if (!insert.Step())
                throw std::runtime_error("player insert returned no id");
            player.id = insert.Int(0);
            // Steps past the returned row so the INSERT is complete before the next statement.
            insert.Run();
            player.displayName = "Player " + std::to_string(player.id);
            // Avatars cycle from 1 to avatarCount: with 8 of them, id 8 gets 7 % 8 + 1 = 8 and id
            // 9 gets 1 again.
            player.avatar = static_cast<int>((player.id - 1) % options.avatarCount) + 1;
            c.Prepare("UPDATE players SET display_name = ?1, avatar = ?2 WHERE id = ?3")
                .Bind(1, player.displayName)
                .Bind(2, std::int64_t(player.avatar))
                .Bind(3, player.id)
                .Run();
        }
        // Added before the trim below, so the new token has the highest rowid and counts towards
        // the limit. With tokensPerPlayer at 4, a fifth login removes the oldest token.
        c.Prepare("INSERT INTO access_tokens(token_hash, player_id, created) VALUES (?1, ?2, ?3)")
            .BindBlob(1, tokenHash)
            .Bind(2, player.id)
            .Bind(3, now)
            .Run();
        // Older sessions of the same device stay usable up to a small limit, so the table stays bounded.
        c.Prepare(
             "DELETE FROM access_tokens WHERE player_id = ?1 AND rowid NOT IN "
             "(SELECT rowid FROM access_tokens WHERE player_id = ?1 ORDER BY rowid DESC LIMIT ?2)")
            .Bind(1, player.id)
            .Bind(2, std::int64_t(options.tokensPerPlayer))
            .Run();
    });
    return player;
}

bool SqliteStore::IsKnownDevice(const std::string& deviceHash) {
    ReadLease lease(*this);
    auto& find = lease.Connection().Prepare("SELECT 1 FROM players WHERE device_hash = ?1");
    find.BindBlob(1, deviceHash);
    return find.Step();
}

// A token created exactly at issuedSince still counts; an older one gives the same empty result as
// an unknown one.
std::optional<PlayerRecord> SqliteStore::FindByToken(const std::string& tokenHash, std::int64_t issuedSince) {
    ReadLease lease(*this);
    auto& find = lease.Connection().Prepare(
        "SELECT p.id, p.display_name, p.avatar FROM access_tokens t JOIN players p "
        "ON p.id = t.player_id WHERE t.token_hash = ?1 AND t.created >= ?2");
    find.BindBlob(1, tokenHash).Bind(2, issuedSince);
    if (!find.Step())
        return std::nullopt;
    // Copies the columns out while the lease is alive, since its end resets the statement.
    return PlayerRecord{find.Int(0), find.Text(1), static_cast<int>(find.Int(2))};
}

// The result runs parallel to `scores`: element i is true when entry i was stored. If a type
// occurs twice in one call, the later entry is compared with what the earlier one left.
std::vector<bool> SqliteStore::Submit(std::int64_t playerId, const std::string& board,
                                      const std::vector<ScoreEntry>& scores, std::int64_t now) {
    std::vector<bool> improved;
    writer->Run([&](SqliteConnection& c) {
        improved.assign(scores.size(), false);
        for (std::size_t i = 0; i < scores.size(); ++i) {
            const ScoreEntry& entry = scores[i];
            auto& current =
                c.Prepare("SELECT score FROM scores WHERE board = ?1 AND type = ?2 AND player_id = ?3");
            current.Bind(1, board).Bind(2, std::int64_t(entry.type)).Bind(3, playerId);
            // Without a stored row Step is false, so a first result is accepted without a
            // comparison.
            if (current.Step() &&
                !IsBetter(entry.type, entry.score, static_cast<std::int32_t>(current.Int(0)))) {
                continue;
            }
            // The counter moves only for results that are stored. An improved score gets a new
            // number and so ranks behind equal scores that were there before it.
            auto& next =
                c.Prepare("UPDATE counters SET value = value + 1 WHERE name = 'seq' RETURNING value");
            if (!next.Step())
                throw std::runtime_error("sequence counter missing");
            const std::int64_t seq = next.Int(0);
            next.Run();
            c.Prepare(
                 "INSERT INTO scores(board, type, player_id, score, sort_key, seq, achieved) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(board, type, player_id) DO UPDATE SET "
                 "score = excluded.score, sort_key = excluded.sort_key, seq = excluded.seq, "
                 "achieved = excluded.achieved")
                .Bind(1, board)
                .Bind(2, std::int64_t(entry.type))
                .Bind(3, playerId)
                .Bind(4, std::int64_t(entry.score))
                .Bind(5, SortKey(entry.type, entry.score))
                .Bind(6, seq)
                .Bind(7, now)
                .Run();
            improved[i] = true;
        }
    });
    return improved;
}

// Rank is one more than the number of strictly smaller sort keys, so ties share it: keys 10, 20,
// 20, 30 give ranks 1, 2, 2, 4. A player without a score gets a default Standing.
Standing SqliteStore::GetStanding(std::int64_t playerId, const std::string& board, ScoreType type) {
    ReadLease lease(*this);
    auto& own = lease.Connection().Prepare(
        "SELECT score, sort_key FROM scores WHERE board = ?1 AND type = ?2 AND player_id = ?3");
    own.Bind(1, board).Bind(2, std::int64_t(type)).Bind(3, playerId);
    if (!own.Step())
        return Standing{};
    Standing standing;
    standing.score = static_cast<std::int32_t>(own.Int(0));
    auto& better = lease.Connection().Prepare(
        "SELECT COUNT(*) FROM scores WHERE board = ?1 AND type = ?2 AND sort_key < ?3");
    // `own` must still be on its row here; preparing its SQL text again would reset it.
    better.Bind(1, board).Bind(2, std::int64_t(type)).Bind(3, own.Int(1));
    better.Step();
    standing.rank = static_cast<std::int32_t>(better.Int(0) + 1);
    return standing;
}

std::vector<PageRow> SqliteStore::GetPage(const std::string& board, ScoreType type,
                                          const std::optional<Cursor>& after, int size) {
    ReadLease lease(*this);
    // Keyset paging: rows strictly after the cursor's (sort_key, seq), so later changes never shift a page.
    auto& page = lease.Connection().Prepare(
        "SELECT s.score, s.sort_key, s.seq, p.display_name, p.avatar FROM scores s "
        "JOIN players p ON p.id = s.player_id WHERE s.board = ?1 AND s.type = ?2 "
        "AND (s.sort_key, s.seq) > (?3, ?4) ORDER BY s.sort_key, s.seq LIMIT ?5");
    // Without a cursor both bounds are the smallest integer, which starts at the best result. A
    // cursor carries the score, so its sort key is worked out again the way Submit did.
    page.Bind(1, board)
        .Bind(2, std::int64_t(type))
        .Bind(3, after ? SortKey(type, after->score) : INT64_MIN)
        .Bind(4, after ? after->seq : INT64_MIN)
        .Bind(5, std::int64_t(size));
    std::vector<PageRow> rows;
    // Kept beside the rows, index for index, to detect ties below.
    std::vector<std::int64_t> sortKeys;
    while (page.Step()) {
        PageRow row;
        row.score = static_cast<std::int32_t>(page.Int(0));
        sortKeys.push_back(page.Int(1));
        row.seq = page.Int(2);
        row.displayName = page.Text(3);
        row.avatar = static_cast<int>(page.Int(4));
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        return rows;
    // Ranks share ties: a row's rank is one more than the number of strictly better results.
    auto& before = lease.Connection().Prepare(
        "SELECT COUNT(*) FILTER (WHERE sort_key < ?3), COUNT(*) FROM scores "
        "WHERE board = ?1 AND type = ?2 AND (sort_key, seq) < (?3, ?4)");
    // Counts from the first row of the page: `position` is the number of rows ahead of it,
    // `strictlyBetter` those among them with a smaller key. They differ when a tie began on an
    // earlier page.
    before.Bind(1, board).Bind(2, std::int64_t(type)).Bind(3, sortKeys[0]).Bind(4, rows[0].seq);
    before.Step();
    const std::int64_t strictlyBetter = before.Int(0);
    const std::int64_t position = before.Int(1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0) {
            rows[i].rank = static_cast<std::int32_t>(strictlyBetter + 1);
        } else if (sortKeys[i] == sortKeys[i - 1]) {
            rows[i].rank = rows[i - 1].rank;
        } else {
            // A new key means every row ahead is strictly better. For keys 10, 20, 20, 20, 30 and
            // a page starting at the third row, strictlyBetter is 1 and position 2, so the page
            // gets ranks 2, 2 and 2 + 2 + 1 = 5.
            rows[i].rank = static_cast<std::int32_t>(position + std::int64_t(i) + 1);
        }
    }
    return rows;
}

}  // namespace rv::server
