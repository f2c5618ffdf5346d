/*
 * Exercises the SQLite wrapper against a real database file: binding and reading back text,
 * reusing a statement, transaction scope, and errors turned into exceptions. Each test gets a new
 * folder and an empty table t, so no rows carry over between tests.
 */
#include "core/persistence/Sqlite.h"

#include <gtest/gtest.h>

#include "platform/engine/testing/TempFolder.h"

namespace {

using engine::testing::TempFolder;

class SqliteTest : public ::testing::Test {
protected:
    // Must stay declared before db, whose path comes from it; members are destroyed in reverse
    // order, so db goes before the folder.
    TempFolder folder;
    sqlite::Database db{folder.file("test.db")};

    void SetUp() override { db.Execute("CREATE TABLE t (k varchar primary key not null, v varchar)"); }

    // An existing key is overwritten, and an empty optional is stored as SQL NULL.
    void Insert(std::string_view key, const std::optional<std::string>& value) {
        auto insert = db.Prepare("INSERT OR REPLACE INTO t (k, v) VALUES (?, ?)");
        insert.BindText(1, key).BindOptionalText(2, value);
        insert.Run();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> Rows() {
        std::vector<std::pair<std::string, std::optional<std::string>>> rows;
        auto select = db.Prepare("SELECT k, v FROM t ORDER BY k");
        while (select.Step()) rows.emplace_back(select.ColumnText(0), select.ColumnOptionalText(1));
        return rows;
    }
};

TEST_F(SqliteTest, BoundTextIsStoredVerbatim) {
    const std::string hostile = "'; DROP TABLE t; --";
    // The explicit length carries the text past its zero byte; built from the literal alone, the
    // string would end after "a".
    const std::string binary("a\0b\"\xE2\x98\x83", 6);
    Insert(hostile, binary);
    Insert("null", std::nullopt);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, hostile);
    EXPECT_EQ(rows[0].second, binary);
    EXPECT_EQ(rows[1].first, "null");
    EXPECT_FALSE(rows[1].second.has_value());

    // A statement runs again after Reset, with fresh parameters.
    auto count = db.Prepare("SELECT count(*) FROM t WHERE k = ?");
    count.BindText(1, hostile);
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt64(0), 1);
    count.Reset();
    count.BindText(1, "missing");
    // count(*) yields a row even when nothing matches, so Step is still true and the count reads
    // 0.
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt64(0), 0);
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
    Insert("kept", "1");
    {
        // Leaving the scope without Commit undoes both writes: "kept" goes back from "2" to "1"
        // and "dropped" disappears.
        sqlite::Transaction transaction(db);
        Insert("kept", "2");
        Insert("dropped", "3");
    }
    EXPECT_EQ(Rows(), (decltype(Rows()){{"kept", "1"}}));
    {
        sqlite::Transaction transaction(db);
        Insert("added", "4");
        transaction.Commit();
    }
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(SqliteTest, FailuresThrowWithSqlitesMessage) {
    try {
        db.Prepare("SELEC k FROM t");
        FAIL() << "no exception";
    } catch (const sqlite::SqliteException& e) {
        EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos) << e.what();
    }
    Insert("a", "1");
    // Plain INSERT is needed here, because the helper's OR REPLACE would overwrite row "a" instead
    // of breaking the primary key.
    auto duplicate = db.Prepare("INSERT INTO t (k, v) VALUES (?, ?)");
    duplicate.BindText(1, "a").BindText(2, "2");
    EXPECT_THROW(duplicate.Run(), sqlite::SqliteException);
    EXPECT_THROW(sqlite::Database(folder.path().string()), sqlite::SqliteException);  // a folder
    // ReadWrite does not create a missing file, unlike the default mode with which the fixture
    // makes test.db.
    EXPECT_THROW(sqlite::Database(folder.file("missing.db"), sqlite::Database::Mode::ReadWrite),
                 sqlite::SqliteException);
}

}  // namespace
