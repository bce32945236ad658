/*
 * Checks a key and value store on real SQLite files in a scratch folder: what is visible before
 * and after a flush, how types and deletions behave, and what happens when the file is damaged or
 * cannot be used. Values are kept in memory until a flush or the closing of the store writes them.
 * Opening a second store on the same path is therefore how the tests tell what is on disk from
 * what is only pending. One test looks at SQLite's own connection instead, because the setting it
 * checks leaves no trace in the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "support/TestEngine.h"

using namespace rv;
using namespace rv::platform;

namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so it is emptied before each test that searches it
    // for a message.
    void SetUp() override {
        Log::Instance().SetEcho(false);
        Log::Instance().Clear();
    }
    test::ScratchDir dir;
    // Gives the same path throughout one test, so each store built on it opens the same database.
    std::filesystem::path File() const { return dir.Path() / "prefs.sqlite"; }
};

TEST_F(PreferencesStoreTest, ValuesSurviveAReopenOnlyOnceFlushed) {
    {
        PreferencesStore p(File());
        p.SetInt("Energy", 42);
        // The line break, both kinds of quotes and the piece of SQL must come back unchanged,
        // which shows that values are not read as part of a statement.
        p.SetString("PlayerInfo", "c2VjcmV0\n\"quoted\" ' ;DROP");
        ASSERT_TRUE(p.Flush());
        p.SetInt("Pending", 1);
        EXPECT_EQ(p.GetInt("Pending"), 1) << "reads see unflushed writes";
        // Simulate a crash: a second connection sees only what was flushed.
        PreferencesStore other(File());
        // The first store is still open with a pending write, and that must neither show up here
        // nor stop a second connection from reading.
        EXPECT_FALSE(other.HasKey("Pending"));
        EXPECT_EQ(other.GetInt("Energy"), 42);
    }
    PreferencesStore p(File());
    EXPECT_EQ(p.GetInt("Energy"), 42);
    EXPECT_EQ(p.GetString("PlayerInfo"), "c2VjcmV0\n\"quoted\" ' ;DROP");
    EXPECT_EQ(p.GetInt("Pending"), 1) << "closing flushes";
}

TEST_F(PreferencesStoreTest, DefaultsTypesAndDeletion) {
    PreferencesStore p(File());
    EXPECT_EQ(p.GetInt("missing", 7), 7);
    EXPECT_EQ(p.GetString("missing", "x"), "x");
    p.SetString("name", "12");
    // The text "12" would convert cleanly, so getting the default shows that the stored type
    // decides.
    EXPECT_EQ(p.GetInt("name", -1), -1) << "a string is not read as an int";
    // Writing under the same key replaces the type along with the value, so reading it as a string
    // now gives the default.
    p.SetInt("name", 12);
    EXPECT_EQ(p.GetString("name", "none"), "none");
    p.DeleteKey("name");
    EXPECT_FALSE(p.HasKey("name"));
    p.Flush();
    PreferencesStore again(File());
    EXPECT_FALSE(again.HasKey("name"));
}

TEST_F(PreferencesStoreTest, DeleteAllIsFlushedLikeAnyWrite) {
    {
        PreferencesStore p(File());
        p.SetInt("Energy", 42);
        p.SetString("PlayerInfo", "x");
        ASSERT_TRUE(p.Flush());
        // The reset and the write after it go out in one flush, so their order has to be kept:
        // clearing last would lose the new value.
        p.DeleteAll();
        p.SetInt("after", 1);
        ASSERT_TRUE(p.Flush());
    }
    PreferencesStore again(File());
    EXPECT_FALSE(again.HasKey("Energy"));
    EXPECT_FALSE(again.HasKey("PlayerInfo"));
    EXPECT_EQ(again.GetInt("after"), 1) << "a write after the reset is kept";
}

// synchronous is not stored in the file and the crash tests cannot see it (the OS cache
// survives a kill), so ask the connection itself, caught as SQLite opens it.
std::vector<sqlite3*> opened;
// SQLite calls this for a new connection while it is being opened. Any result other than SQLITE_OK
// would make that open fail.
int RecordOpen(sqlite3* db, char**, const sqlite3_api_routines*) {
    opened.push_back(db);
    return SQLITE_OK;
}

TEST_F(PreferencesStoreTest, ConnectionWaitsForTheDiskOnEveryCommit) {
    opened.clear();
    // SQLite registers extensions through a pointer without parameters and calls them with the
    // real ones, hence the cast.
    const auto hook = reinterpret_cast<void (*)()>(&RecordOpen);
    sqlite3_auto_extension(hook);
    PreferencesStore p(File());
    // The hook applies to the whole process, so it is removed at once to keep later connections
    // out of the list.
    sqlite3_cancel_auto_extension(hook);
    ASSERT_EQ(opened.size(), 1u);
    sqlite3_stmt* st = nullptr;
    // Runs on the store's own connection, which is only borrowed: p must still be open, and the
    // test must not close it.
    ASSERT_EQ(sqlite3_prepare_v2(opened[0], "PRAGMA synchronous;", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2) << "FULL";
    // An unfinished statement would keep the store from closing its connection properly.
    sqlite3_finalize(st);
}

TEST_F(PreferencesStoreTest, FileIsPrivateToTheUser) {
    PreferencesStore p(File());
    p.SetInt("a", 1);
    p.Flush();
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions; 0600 lets the owner read and
    // write and gives others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PreferencesStoreTest, CorruptFileIsMovedAsideAndAFreshStoreUsed) {
    {
        std::ofstream out(File(), std::ios::binary);
        // Starts with SQLite's own header text and continues with rubbish, so a glance at the
        // first letters would take it for a database.
        out << "SQLite format 3" << std::string(200, '\x7f') << "garbage";
    }
    PreferencesStore p(File());
    ASSERT_TRUE(p.MovedAside().has_value());
    EXPECT_TRUE(std::filesystem::exists(*p.MovedAside())) << "the broken file is kept";
    EXPECT_TRUE(p.Persistent());
    EXPECT_TRUE(Log::Instance().Contains("moved aside"));
    p.SetInt("after", 5);
    EXPECT_TRUE(p.Flush());
    PreferencesStore again(File());
    EXPECT_EQ(again.GetInt("after"), 5);
    // The replacement is a sound file, so the next open finds nothing to move.
    EXPECT_FALSE(again.MovedAside().has_value());
}

TEST_F(PreferencesStoreTest, DatabaseWithoutOurTableIsUsable) {
    // A valid SQLite file from elsewhere: we add our table and keep its data.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE other(x); INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr);
    // Closed before the store opens the file, so the foreign table is already on disk.
    sqlite3_close(db);
    PreferencesStore p(File());
    // A missing table must not be mistaken for damage, or someone's data would be moved away.
    EXPECT_FALSE(p.MovedAside().has_value());
    p.SetInt("k", 1);
    EXPECT_TRUE(p.Flush());
}

TEST_F(PreferencesStoreTest, UnwritableLocationKeepsValuesInMemory) {
    std::filesystem::create_directories(dir.Path() / "blocked");
    // A folder cannot be opened as a database by any user, so this works even where file
    // permissions would not stop the test.
    PreferencesStore p(dir.Path() / "blocked");  // a folder, not a file
    EXPECT_FALSE(p.Persistent());
    p.SetInt("k", 3);
    EXPECT_EQ(p.GetInt("k"), 3);
    // The failure is reported to the caller, while the value stays readable as long as the store
    // lives.
    EXPECT_FALSE(p.Flush());
}

TEST_F(PreferencesStoreTest, EngineStoreReopensFromDisk) {
    test::ScratchDir data;
    EngineConfig c;
    c.dataDir = data.Path();
    {
        // The inner scope ends the first engine before the second opens the same folder, so the
        // value can only arrive by way of the disk.
        Engine e(c);
        e.Prefs().SetString("k", "v");
        e.Prefs().Flush();
    }
    Engine e(c);
    EXPECT_EQ(e.Prefs().GetString("k"), "v");
}

}  // namespace
