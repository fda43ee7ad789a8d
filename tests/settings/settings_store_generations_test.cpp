// A save is shown as done only once it is durable. The store numbers every committed write and
// hears from its hook how far they are durable: natively the fsync'd commit is, in the browser
// only a finished copy to IndexedDB that started after the commit is. A write that failed or
// was rolled back is no generation at all, and nothing is durable before it was committed.
#include "runtime/core/log_setup.h"
#include "runtime/settings/settings_store.h"
#include "runtime/settings/sync_coalescer.h"
#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace sh {
namespace {

using test::TempDir;

struct Write {
    const char* name;
    void (*apply)(SettingsStore& store);
};

// Every kind of write the game makes, including ones that change no row: each still commits.
const Write committingWrites[] = {
    {"setInt", [](SettingsStore& s) { s.setInt("PlayerTotalCash", 5000); }},
    {"setFloat", [](SettingsStore& s) { s.setFloat("Sensitivity", 0.5f); }},
    {"setString", [](SettingsStore& s) { s.setString("Level0CompleteStatus", "Completed"); }},
    {"the same value again", [](SettingsStore& s) { s.setInt("PlayerTotalCash", 5000); }},
    {"deleteKey", [](SettingsStore& s) { s.deleteKey("Sensitivity"); }},
    {"deleteKey of an absent key", [](SettingsStore& s) { s.deleteKey("NeverSet"); }},
    {"deleteAll", [](SettingsStore& s) { s.deleteAll(); }},
};

TEST(SettingsStoreGenerations, EachCommittedWriteIsOneGenerationDurableAtOnceOnDisk) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(store->committedGeneration(), 0u);
    EXPECT_EQ(store->durableGeneration(), 0u);
    std::uint64_t expected = 0;
    for (const Write& write : committingWrites) {
        SCOPED_TRACE(write.name);
        write.apply(*store);
        EXPECT_EQ(store->committedGeneration(), ++expected);
        EXPECT_EQ(store->durableGeneration(), expected);
    }
    // Reading and checkpointing write nothing the player made.
    store->getInt("PlayerTotalCash");
    store->save();
    EXPECT_EQ(store->committedGeneration(), expected);
}

TEST(SettingsStoreGenerations, InMemoryWritesCommitButNothingIsEverSaved) {
    auto store = SettingsStore::openInMemory();
    for (const Write& write : committingWrites) write.apply(*store);
    EXPECT_EQ(store->committedGeneration(), std::size(committingWrites));
    EXPECT_EQ(store->durableGeneration(), 0u);
}

// Another connection to the same file, as a second copy of the game or an editor would have.
class OtherConnection {
public:
    explicit OtherConnection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

struct Refusal {
    const char* name;
    const char* setUp;    // run on the other connection before the write
    const char* tearDown; // and after it
    void (*apply)(SettingsStore& store);
};

const Refusal refusals[] = {
    {"a write while another holds the lock", "BEGIN IMMEDIATE", "ROLLBACK",
     [](SettingsStore& s) { s.setInt("Kept", 2); }},
    {"a delete while another holds the lock", "BEGIN IMMEDIATE", "ROLLBACK",
     [](SettingsStore& s) { s.deleteKey("Kept"); }},
    {"a delete of everything while another holds the lock", "BEGIN IMMEDIATE", "ROLLBACK",
     [](SettingsStore& s) { s.deleteAll(); }},
    {"a write the file's own trigger aborts",
     "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END", "DROP TRIGGER refuse",
     [](SettingsStore& s) { s.setString("Kept", "2"); }},
    {"a write the file's own trigger rolls back",
     "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ROLLBACK, 'refused'); END",
     "DROP TRIGGER refuse", [](SettingsStore& s) { s.setFloat("Kept", 2.0f); }},
    {"a delete the file's own trigger rolls back",
     "CREATE TRIGGER refuse BEFORE DELETE ON settings BEGIN SELECT RAISE(ROLLBACK, 'refused'); END",
     "DROP TRIGGER refuse", [](SettingsStore& s) { s.deleteKey("Kept"); }},
};

TEST(SettingsStoreGenerations, AWriteThatDoesNotCommitCountsNothing) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setInt("Kept", 1);
    OtherConnection other(store->file());
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const std::uint64_t before = store->committedGeneration();
        ASSERT_EQ(other.exec(refusal.setUp), SQLITE_OK);
        {
            LogCapture log;
            refusal.apply(*store);
            EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
        }
        EXPECT_EQ(store->getInt("Kept"), 1) << "the refused write changed the file";
        EXPECT_EQ(store->committedGeneration(), before);
        EXPECT_EQ(store->durableGeneration(), before);
        ASSERT_EQ(other.exec(refusal.tearDown), SQLITE_OK);
        // The next write that does commit is the very next generation.
        store->setInt("Kept", 1);
        EXPECT_EQ(store->committedGeneration(), before + 1);
        EXPECT_EQ(store->durableGeneration(), before + 1);
    }
}

// Stands in for the browser's copy: hears each generation and says what is durable when told.
class HeldBack final : public DurabilityHook {
public:
    explicit HeldBack(std::vector<std::uint64_t>& heard) : heard_(heard) {}
    void committed(std::uint64_t generation) override { heard_.push_back(generation); }
    void release(std::uint64_t upTo) { durableUpTo(upTo); }

private:
    std::vector<std::uint64_t>& heard_;
};

TEST(SettingsStoreGenerations, AHookThatHoldsBackDecidesWhatIsSaved) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    std::vector<std::uint64_t> heard;
    auto owned = std::make_unique<HeldBack>(heard);
    HeldBack& hook = *owned;
    store->useDurabilityHook(std::move(owned));

    for (int cash = 1; cash <= 5; ++cash) store->setInt("PlayerTotalCash", cash);
    EXPECT_EQ(heard, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(store->committedGeneration(), 5u);
    EXPECT_EQ(store->durableGeneration(), 0u) << "saved before the hook said so";

    struct Answer {
        std::uint64_t releasedUpTo;
        std::uint64_t durable;
    };
    const Answer answers[] = {
        {3, 3},  // a copy that started after the third write
        {2, 3},  // a late answer from an older copy takes nothing back
        {99, 5}, // an answer past the last commit saves no write that was never made
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE("released up to " + std::to_string(answer.releasedUpTo));
        hook.release(answer.releasedUpTo);
        EXPECT_EQ(store->durableGeneration(), answer.durable);
    }

    // A write the store refused never reaches the hook.
    OtherConnection other(store->file());
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    {
        LogCapture log;
        store->setInt("PlayerTotalCash", 6);
    }
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    store->setInt("PlayerTotalCash", 7);
    EXPECT_EQ(heard.back(), 6u);
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(store->durableGeneration(), 5u);
    hook.release(6);
    EXPECT_EQ(store->durableGeneration(), 6u);
}

// One event in the life of the browser's copies, and what must follow from it.
struct Event {
    char what; // 'c' a write committed as `generation`, 'o' the copy succeeded, 'f' it failed
    std::uint64_t generation;
    std::optional<std::uint64_t> start; // a copy to start now, covering up to this
    std::uint64_t durable;
    bool reported = false;  // the failure is to be said
    bool recovered = false; // the success ends a run of failures
};

struct Story {
    const char* name;
    std::vector<Event> events;
};

const Story stories[] = {
    {"one write, one copy", {{'c', 1, 1, 0}, {'o', 0, {}, 1}}},
    {"a burst during a copy waits for one copy that carries all of it",
     {{'c', 1, 1, 0},
      {'c', 2, {}, 0},
      {'c', 3, {}, 0},
      {'o', 0, 3, 1},
      {'c', 4, {}, 1},
      {'o', 0, 4, 3},
      {'o', 0, {}, 4},
      {'c', 5, 5, 4},
      {'o', 0, {}, 5}}},
    {"a failed copy saves nothing and is tried again on the next commit",
     {{'c', 1, 1, 0}, {'f', 0, {}, 0, true}, {'c', 2, 2, 0}, {'o', 0, {}, 2, false, true}}},
    {"a run of failures is said once, and a waiting commit retries at once",
     {{'c', 1, 1, 0},
      {'c', 2, {}, 0},
      {'f', 0, 2, 0, true},
      {'f', 0, {}, 0},
      {'c', 3, 3, 0},
      {'c', 4, {}, 0},
      {'f', 0, 4, 0},
      {'o', 0, {}, 4, false, true},
      {'c', 5, 5, 4},
      {'f', 0, {}, 4, true}}},
    {"a success ends the failures; the next failure is said again",
     {{'c', 1, 1, 0},
      {'f', 0, {}, 0, true},
      {'c', 2, 2, 0},
      {'o', 0, {}, 2, false, true},
      {'c', 3, 3, 2},
      {'f', 0, {}, 2, true}}},
    {"a callback with no copy running is ignored",
     {{'o', 0, {}, 0}, {'f', 0, {}, 0}, {'c', 1, 1, 0}, {'o', 0, {}, 1}, {'o', 0, {}, 1}}},
};

TEST(SyncCoalescer, StartsQueuesAndCreditsCopiesAsTheStoryGoes) {
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        SyncCoalescer copies;
        std::uint64_t latest = 0;
        for (std::size_t i = 0; i < story.events.size(); ++i) {
            const Event& e = story.events[i];
            SCOPED_TRACE("event " + std::to_string(i) + " '" + e.what + "'");
            std::optional<std::uint64_t> start;
            SyncCoalescer::Finished done;
            if (e.what == 'c') {
                latest = e.generation;
                start = copies.committed(e.generation);
            } else {
                done = copies.finished(e.what == 'o');
                start = done.start;
                EXPECT_EQ(done.durable, e.durable);
            }
            EXPECT_EQ(start, e.start);
            EXPECT_EQ(copies.durable(), e.durable);
            EXPECT_EQ(done.reportFailure, e.reported);
            EXPECT_EQ(done.recovered, e.recovered);
            EXPECT_LE(copies.durable(), latest);
            // At most one copy runs, and one waits only while one runs.
            EXPECT_TRUE(copies.running() || !copies.queued());
            if (start) {
                EXPECT_TRUE(copies.running());
                EXPECT_EQ(copies.runningUpTo(), latest) << "a copy starting now carries every commit so far";
            }
        }
    }
}

} // namespace
} // namespace sh
