// The SQLite store on a real file: durable across reopen, WAL on disk, tokens only as hashes, and
// concurrent writers grouped without losing or mixing up work.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "Crypto.h"
#include "SqliteStatement.h"
#include "SqliteStore.h"
#include "SqliteWriter.h"
#include "TempDir.h"

namespace rv::server {
namespace {

SqliteStore::Options Options(const TempDir& dir) {
    return {dir.File("store.db"), 2, 4, 8};
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ServerSqliteStore, DataSurvivesReopenAndFileIsInWalMode) {
    TempDir dir;
    std::int64_t id = 0;
    {
        SqliteStore store(Options(dir));
        id = store.Login(Crypto::Sha256("device"), "en", Crypto::Sha256("token"), 100).id;
        store.Submit(id, "Stage1", {{ScoreType::Time, 4000}, {ScoreType::Survive, 70}}, 100);
    }
    SqliteStore store(Options(dir));
    const auto player = store.FindByToken(Crypto::Sha256("token"), 0);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id, id);
    EXPECT_EQ(store.GetStanding(id, "Stage1", ScoreType::Time).score, 4000);
    EXPECT_EQ(store.GetStanding(id, "Stage1", ScoreType::Survive).score, 70);
    // The same device logs in as the same player.
    EXPECT_EQ(store.Login(Crypto::Sha256("device"), "ru", Crypto::Sha256("token2"), 200).id, id);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("store.db").c_str(), &db), SQLITE_OK);
    {
        SqliteStatement mode(db, "PRAGMA journal_mode");
        ASSERT_TRUE(mode.Step());
        EXPECT_EQ(mode.Text(0), "wal");
    }
    sqlite3_close(db);
}

// synchronous is not stored in the file and the crash test cannot see it (the OS cache survives
// a kill), so ask each connection itself, caught as SQLite opens it.
std::vector<sqlite3*> opened;
int RecordOpen(sqlite3* db, char**, const sqlite3_api_routines*) {
    opened.push_back(db);
    return SQLITE_OK;
}

TEST(ServerSqliteStore, EveryConnectionWaitsForTheDiskOnEveryCommit) {
    TempDir dir;
    opened.clear();
    const auto hook = reinterpret_cast<void (*)()>(&RecordOpen);
    sqlite3_auto_extension(hook);
    SqliteStore store(Options(dir));
    sqlite3_cancel_auto_extension(hook);
    ASSERT_EQ(opened.size(), 3u) << "the writer and two readers";
    for (sqlite3* db : opened) {
        SqliteStatement mode(db, "PRAGMA synchronous");
        ASSERT_TRUE(mode.Step());
        EXPECT_EQ(mode.Int(0), 2) << "FULL";
    }
}

TEST(ServerSqliteStore, KeepsOnlyHashesOfTokensAndDevices) {
    TempDir dir;
    const std::string token = Crypto::RandomHex(32);
    const std::string device = Crypto::Md5Hex("my phone");
    {
        SqliteStore store(Options(dir));
        store.Login(Crypto::Sha256(device), "en", Crypto::Sha256(token), 1);
    }
    // Neither value may appear anywhere in the database or its journal.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string bytes = ReadFile(dir.File(std::string("store.db") + suffix));
        EXPECT_EQ(bytes.find(token), std::string::npos) << suffix;
        EXPECT_EQ(bytes.find(device), std::string::npos) << suffix;
    }
    SqliteStore store(Options(dir));
    EXPECT_FALSE(store.FindByToken(token, 0)) << "raw token must not work as its own hash";
    EXPECT_TRUE(store.FindByToken(Crypto::Sha256(token), 0));
}

TEST(ServerSqliteStore, ConcurrentSubmissionsAreAllStored) {
    TempDir dir;
    SqliteStore store(Options(dir));
    constexpr int THREADS = 16;
    constexpr int EACH = 40;
    std::vector<std::int64_t> ids;
    for (int t = 0; t < THREADS; ++t) {
        ids.push_back(store
                          .Login(Crypto::Sha256("d" + std::to_string(t)), "en",
                                 Crypto::Sha256("t" + std::to_string(t)), 0)
                          .id);
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            // Each player improves on every call, so the last one must be the stored one.
            for (int i = 0; i < EACH; ++i) {
                const auto improved = store.Submit(ids[t], "Stage" + std::to_string(1 + i % 3),
                                                   {{ScoreType::Time, 100000 - i}}, i);
                EXPECT_TRUE(improved[0]);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    for (int t = 0; t < THREADS; ++t) {
        EXPECT_EQ(store.GetStanding(ids[t], "Stage1", ScoreType::Time).score, 100000 - 39);
        EXPECT_EQ(store.GetStanding(ids[t], "Stage3", ScoreType::Time).score, 100000 - 38);
    }
}

TEST(ServerSqliteWriter, AFailingJobIsRolledBackAloneInItsBatch) {
    TempDir dir;
    auto connection = std::make_unique<SqliteConnection>(dir.File("w.db"), true);
    connection->Exec("CREATE TABLE t(v INTEGER)");
    SqliteWriter writer(std::move(connection));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 32; ++i) {
        threads.emplace_back([&, i] {
            try {
                writer.Run([i](SqliteConnection& c) {
                    SqliteStatement(c.Handle(), "INSERT INTO t(v) VALUES (?1)")
                        .Bind(1, std::int64_t(i))
                        .Run();
                    if (i % 4 == 0)
                        throw std::runtime_error("refused");
                });
            } catch (const std::runtime_error&) {
                ++failures;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures, 8);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("w.db").c_str(), &db), SQLITE_OK);
    {
        SqliteStatement count(db, "SELECT COUNT(*), COUNT(*) FILTER (WHERE v % 4 = 0) FROM t");
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.Int(0), 24);
        EXPECT_EQ(count.Int(1), 0);
    }
    sqlite3_close(db);
}

// A deferred key is checked only at COMMIT: the job itself succeeds and the commit fails.
TEST(ServerSqliteWriter, ABatchWhoseCommitFailsIsToldSoAndLeavesNothing) {
    TempDir dir;
    auto connection = std::make_unique<SqliteConnection>(dir.File("w.db"), true);
    connection->Exec(
        "CREATE TABLE parent(id INTEGER PRIMARY KEY);"
        "CREATE TABLE child(parent INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
    SqliteWriter writer(std::move(connection));
    EXPECT_THROW(writer.Run([](SqliteConnection& c) { c.Exec("INSERT INTO child VALUES (7)"); }),
                 std::runtime_error);
    writer.Run([](SqliteConnection& c) { c.Exec("INSERT INTO parent VALUES (1)"); });
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("w.db").c_str(), &db), SQLITE_OK);
    {
        SqliteStatement count(db, "SELECT (SELECT COUNT(*) FROM child), (SELECT COUNT(*) FROM parent)");
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.Int(0), 0);
        EXPECT_EQ(count.Int(1), 1) << "the writer goes on after the failure";
    }
    sqlite3_close(db);
}

}  // namespace
}  // namespace rv::server
