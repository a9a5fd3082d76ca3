#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "desktop/src/platform/DataFolderLock.hpp"
#include "desktop/src/platform/SqliteSettings.hpp"
#include "tests/desktop/temp_dir.hpp"

namespace kw::desktop {
namespace {

TEST(SqliteSettings, KeepsTextsAndIntegersApartAndAcrossReopening) {
    test::TempDir dir;
    const auto file = (dir / "settings.sqlite").string();
    {
        SqliteSettings store(file);
        EXPECT_FALSE(store.hasKey("Coin"));
        EXPECT_EQ(store.getString("LoginStatus", "Fresh"), "Fresh");
        EXPECT_EQ(store.getInt("Sound", 1), 1);
        store.setString("Coin", "text value");
        store.setInt("Coin", 250);
        store.setString("UserName", "ab'; DROP TABLE settings; --\xe0\xa4\xb9");
        store.setString("Empty", "");
        store.setInt("Music", 0);
        store.setInt("Music", -7);
        EXPECT_TRUE(store.hasKey("Coin"));
        EXPECT_TRUE(store.hasKey("Empty"));
    }
    SqliteSettings reopened(file);
    EXPECT_EQ(reopened.getString("Coin"), "text value");
    EXPECT_EQ(reopened.getInt("Coin"), 250);
    EXPECT_EQ(reopened.getString("UserName"), "ab'; DROP TABLE settings; --\xe0\xa4\xb9");
    EXPECT_TRUE(reopened.hasKey("Empty"));
    EXPECT_EQ(reopened.getString("Empty", "fallback"), "");
    EXPECT_EQ(reopened.getInt("Music", 1), -7);
    EXPECT_FALSE(reopened.hasKey("Sound"));
    // An integer key alone has no text value.
    EXPECT_EQ(reopened.getString("Music", "none"), "none");
}

// A value written just before the process is killed outright is there afterwards.
TEST(SqliteSettings, AWriteSurvivesAKillRightAfterIt) {
    test::TempDir dir;
    const auto file = (dir / "settings.sqlite").string();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteSettings store(file);
        store.setString("LoginStatus", "Guest");
        store.setInt("Coin", 4200);
        const char done = 'x';
        if (write(ready[1], &done, 1) != 1) _exit(2);
        for (;;) pause();  // killed here, with the store still open
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteSettings store(file);
    EXPECT_EQ(store.getString("LoginStatus"), "Guest");
    EXPECT_EQ(store.getInt("Coin"), 4200);
}

TEST(SqliteSettings, AnUnusableFileIsAClearError) {
    test::TempDir dir;
    // A folder where the file should be.
    std::filesystem::create_directories(dir / "settings.sqlite");
    EXPECT_THROW(SqliteSettings((dir / "settings.sqlite").string()), std::runtime_error);
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A damaged store is moved aside whole and a fresh one takes its place: the game starts as
// a fresh install instead of not at all.
TEST(SqliteSettings, ADamagedFileIsMovedAsideAndTheStoreStartsAfresh) {
    struct Case {
        const char* name;
        const char* finds;  // what SQLite reports
    };
    for (const Case c :
         {Case{"not a database", "file is not a database"}, Case{"a damaged page", "malformed"}}) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "settings.sqlite";
        if (std::string(c.name) == "not a database") {
            std::ofstream(file, std::ios::binary) << std::string(8192, 'k');
        } else {
            {
                SqliteSettings store(file.string());
                for (int i = 0; i < 400; ++i)
                    store.setString("key-" + std::to_string(i), std::string(40, 'v'));
            }
            // The second page (the table's first) is overwritten with noise.
            std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
            io.seekp(4096 + 8);
            io << std::string(2000, '\x55');
        }
        const std::string before = bytesOf(file);

        SqliteSettings store(file.string());
        EXPECT_NE(store.recovery().find(c.finds), std::string::npos) << store.recovery();
        EXPECT_NE(store.recovery().find("moved it to " + store.movedAside()), std::string::npos);
        ASSERT_FALSE(store.movedAside().empty());
        EXPECT_EQ(bytesOf(store.movedAside()), before);
        EXPECT_FALSE(store.hasKey("key-1"));
        EXPECT_EQ(store.getString("LoginStatus", "Fresh"), "Fresh");
        store.setString("LoginStatus", "Guest");
        SqliteSettings reopened(file.string());
        EXPECT_TRUE(reopened.recovery().empty());
        EXPECT_EQ(reopened.getString("LoginStatus"), "Guest");
    }
}

// One game per data folder; the lock ends with its holder, even when the holder is killed.
TEST(DataFolderLock, ASecondGameIsRefusedUntilTheFirstEnds) {
    test::TempDir dir;
    {
        DataFolderLock first(dir.path());
        EXPECT_THROW(DataFolderLock second(dir.path()), DataFolderLock::Held);
    }
    EXPECT_NO_THROW(DataFolderLock again(dir.path()));

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        DataFolderLock held(dir.path());
        const char done = 'x';
        if (write(ready[1], &done, 1) != 1) _exit(2);
        for (;;) pause();  // killed here, holding the lock
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    EXPECT_THROW(DataFolderLock(dir.path()), DataFolderLock::Held);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_NO_THROW(DataFolderLock(dir.path()));
}

}  // namespace
}  // namespace kw::desktop
