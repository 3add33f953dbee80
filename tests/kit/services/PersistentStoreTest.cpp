/*
 * Checks a store of JSON data that is opened by name in a folder, changed through data() and
 * written by flush(). The tests seed a temporary folder with files, open a store, and then look at
 * the data, the files left behind or the log. A further open() on the same folder plays the next
 * start of the program, since it reads what is on disk. Four files matter: the .json file, its
 * .bak from the save before, the .tmp a save goes through, and the .damaged file a bad one is
 * moved to.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "kit/runtime/Log.h"
#include "kit/services/PersistentStore.h"
#include "kit/services/TempFolder.h"

namespace kit {
namespace {

using nlohmann::json;

// The log is shared by the whole process, so it is emptied before a test and its echo is switched
// back on afterwards; otherwise contains() could match a line from an earlier test.
class PersistentStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
    }
    void TearDown() override { Log::inst().setEcho(true); }
    std::shared_ptr<PersistentStore> open(const std::string& name = "Vinequest") {
        return PersistentStore::open(name, dir.path());
    }
    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    test::TempFolder dir;
};

TEST_F(PersistentStoreTest, DataSurvivesReopening) {
    auto store = open();
    EXPECT_TRUE(store->data().is_object());
    EXPECT_TRUE(store->data().empty());
    store->data()["progress"]["plant_beans"] = {{"unlocked", 1}, {"completed", 0}};
    ASSERT_TRUE(store->flush());

    auto again = open();
    EXPECT_EQ(again->data()["progress"]["plant_beans"]["unlocked"], 1);
    // A finished save has renamed its temp file into place, so none may be left.
    EXPECT_FALSE(dir.exists("Vinequest.json.tmp"));
}

// Both stores use the same key, so a shared file would make the two reads agree on the value saved
// last.
TEST_F(PersistentStoreTest, StoresOfDifferentNamesAreApart) {
    auto a = open("a");
    auto b = open("b");
    a->data()["k"] = "a";
    b->data()["k"] = "b";
    ASSERT_TRUE(a->flush());
    ASSERT_TRUE(b->flush());
    EXPECT_EQ(open("a")->data()["k"], "a");
    EXPECT_EQ(open("b")->data()["k"], "b");
}

// Only "completed" is added by hand. The neighbours "extra" and "other" must come back because
// flush() writes the whole tree it loaded, not a fixed set of fields.
TEST_F(PersistentStoreTest, KeysItDoesNotKnowSurviveASave) {
    dir.write("Vinequest.json", R"({"progress":{"plant_beans":{"unlocked":2,"extra":7}},"other":[1,2,3]})");
    auto store = open();
    store->data()["progress"]["plant_beans"]["completed"] = 1;
    ASSERT_TRUE(store->flush());

    auto again = open();
    EXPECT_EQ(again->data()["other"], json({1, 2, 3}));
    EXPECT_EQ(again->data()["progress"]["plant_beans"]["extra"], 7);
    EXPECT_EQ(again->data()["progress"]["plant_beans"]["completed"], 1);
}

// The backup lags one save behind: after saving 1 and then 2, the file holds 2 and the .bak holds
// 1.
TEST_F(PersistentStoreTest, SaveKeepsThePreviousGoodFileAsBackup) {
    auto store = open();
    store->data()["n"] = 1;
    ASSERT_TRUE(store->flush());
    store->data()["n"] = 2;
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(json::parse(dir.read("Vinequest.json"))["n"], 2);
    EXPECT_EQ(json::parse(dir.read("Vinequest.json.bak"))["n"], 1);
}

// The .tmp carries the newer value 2, but it is cut off, so the older complete file wins and the
// leftover is deleted on opening.
TEST_F(PersistentStoreTest, CrashMidSaveLeavesTheFileIntactAndTheLeftoverIsDropped) {
    dir.write("Vinequest.json", R"({"n":1})");
    dir.write("Vinequest.json.tmp", R"({"n":2,"half":)");  // a save cut short before its rename
    auto store = open();
    EXPECT_EQ(store->data()["n"], 1);
    EXPECT_FALSE(dir.exists("Vinequest.json.tmp"));
    EXPECT_TRUE(Log::inst().contains("unfinished save"));
}

// {"n": [[...]]} with the array nested depth levels deep.
std::string nested(int depth) { return R"({"n":)" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST_F(PersistentStoreTest, DamagedFileFallsBackToTheBackupThenToEmpty) {
    struct Case {
        const char* what;
        std::string file;
        std::string backup;  // empty: no backup
        json expected;
    } cases[] = {
        {"truncated, good backup", R"({"n":2,"progress":{"a")", R"({"n":1})", {{"n", 1}}},
        {"zero-filled, good backup", std::string(64, '\0'), R"({"n":1})", {{"n", 1}}},
        {"not an object, good backup", "[1,2]", R"({"n":1})", {{"n", 1}}},
        {"empty file, good backup", "", R"({"n":1})", {{"n", 1}}},
        {"truncated, no backup", R"({"n":2,)", "", json::object()},
        {"zero-filled, zero-filled backup", std::string(16, '\0'), std::string(16, '\0'), json::object()},
        {"missing file, good backup", "", R"({"n":1})", {{"n", 1}}},
        // saving or printing it would recurse once per level and overflow the stack
        {"nested 100000 deep, good backup", nested(100000), R"({"n":1})", {{"n", 1}}},
    };
    // A new folder per case keeps the backup of one case from rescuing the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        // The "missing" case is told by the start of its label, because its empty text would
        // otherwise create an empty file, which is a case of its own.
        if (std::string(c.what).rfind("missing", 0) != 0) folder.write("s.json", c.file);
        if (!c.backup.empty()) folder.write("s.json.bak", c.backup);
        Log::inst().clear();
        auto store = PersistentStore::open("s", folder.path());
        EXPECT_EQ(store->data(), c.expected);
        // Falling back must leave a trace in the log, even where the data was fully restored.
        EXPECT_FALSE(Log::inst().lines().empty());
    }
}

// The counterpart to the 100000-level case: 30 nested arrays inside the object must load unchanged
// and still be saved.
TEST_F(PersistentStoreTest, NestingWithinReasonIsKept) {
    dir.write("Vinequest.json", nested(30));
    auto store = open();
    EXPECT_EQ(store->data(), json::parse(nested(30)));
    EXPECT_TRUE(store->flush());
}

// A save normally turns the current file into the backup. Here that file is 32 zero bytes, so
// doing so would destroy the one good copy; the .bak must still hold n = 1 while the new file
// holds n = 1 and m = 5.
TEST_F(PersistentStoreTest, SaveAfterFallbackDoesNotOverwriteTheGoodBackup) {
    dir.write("Vinequest.json", std::string(32, '\0'));
    dir.write("Vinequest.json.bak", R"({"n":1})");
    auto store = open();
    store->data()["m"] = 5;
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(json::parse(dir.read("Vinequest.json.bak")), json({{"n", 1}}));
    EXPECT_EQ(json::parse(dir.read("Vinequest.json")), json({{"n", 1}, {"m", 5}}));
}

TEST_F(PersistentStoreTest, ClearEmptiesTheDataAndTheFileOnFlush) {
    auto store = open();
    store->data()["progress"] = {{"a", 1}};
    ASSERT_TRUE(store->flush());
    store->clear();
    EXPECT_TRUE(store->data().is_object());
    EXPECT_TRUE(store->data().empty());
    // The cleared store is still alive here, so finding data shows that open() reads the file and
    // does not hand back the live object.
    EXPECT_FALSE(open()->data().empty());  // not saved yet
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(open()->data().empty());
}

// A refused name still yields a usable store, so callers need no null check: data() works in
// memory, while flush() returns false and isPersistent() tells the two kinds apart.
TEST_F(PersistentStoreTest, RefusedNamesLiveInMemoryOnly) {
    const char* names[] = {"../escape", "a/b", "a\\b", "..", "", "x..y"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Log::inst().clear();
        auto store = open(name);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->isPersistent());
        store->data()["k"] = 1;
        EXPECT_EQ(store->data()["k"], 1);
        EXPECT_FALSE(store->flush());
        EXPECT_TRUE(Log::inst().contains("refused store name"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // "../escape" joined to the folder would have landed one level up, where the emptiness check
    // above does not look.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.json"));
}

TEST_F(PersistentStoreTest, FailedWriteIsReportedAndTheOldFileKept) {
    auto store = open();
    store->data()["n"] = 1;
    ASSERT_TRUE(store->flush());
    // A folder in the temp file's place makes the write fail, whoever runs the test.
    std::filesystem::create_directories(dir / "Vinequest.json.tmp" / "blocker");
    store->data()["n"] = 2;
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(Log::inst().contains("not saved"));
    // The blocker goes first, so that the reopening meets nothing but the file kept from the first
    // save.
    std::filesystem::remove_all(dir / "Vinequest.json.tmp");
    EXPECT_EQ(open()->data()["n"], 1);
}

// data() gives out a mutable reference, so a caller can replace the root itself. Loading accepts
// nothing but an object at the root, so flush() refuses the array and leaves the last good file
// alone.
TEST_F(PersistentStoreTest, DataThatIsNoLongerAnObjectIsNotSaved) {
    auto store = open();
    store->data()["n"] = 1;
    ASSERT_TRUE(store->flush());
    store->data() = json::array({1});
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(open()->data()["n"], 1);
}

// The byte 0xff cannot occur in UTF-8, and nlohmann::json throws on it when dumping with its
// default settings. The save must succeed regardless; what becomes of the name itself is not
// checked.
TEST_F(PersistentStoreTest, InvalidUtf8InAStringDoesNotLoseTheSave) {
    auto store = open();
    store->data()["name"] = std::string("caf\xff");
    store->data()["n"] = 3;
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(open()->data()["n"], 3);
}

}  // namespace
TEST_F(PersistentStoreTest, DamagedFileIsMovedAsideOnceItsBackupIsRestored) {
    // The last file is valid JSON of MAX_FILE_BYTES + 10 bytes, 8 before the padding and 2 after
    // it, so its size alone must be enough to refuse it.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"truncated", R"({"n":2,"progress":{"a")"},
        // far larger than any store: refused before it is parsed
        {"oversized", std::string(PersistentStore::MAX_FILE_BYTES + 1, '[')},
        {"oversized but valid", R"({"pad":")" + std::string(PersistentStore::MAX_FILE_BYTES, 'x') + R"("})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        folder.write("Vinequest.json", c.file);
        folder.write("Vinequest.json.bak", R"({"n":1})");
        auto store = PersistentStore::open("Vinequest", folder.path());
        EXPECT_EQ(store->data(), json({{"n", 1}}));
        EXPECT_FALSE(folder.exists("Vinequest.json"));
        EXPECT_EQ(folder.read("Vinequest.json.damaged"), c.file);
        // The next start reads the good data the first save wrote, not the damaged file again.
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(PersistentStore::open("Vinequest", folder.path())->data(), json({{"n", 1}}));
        // Neither the save nor the second opening may touch the copy that was moved aside.
        EXPECT_EQ(folder.read("Vinequest.json.damaged"), c.file);
    }
}

TEST_F(PersistentStoreTest, SomethingThatIsNoFileAtItsPathDoesNotBlockTheStart) {
    // A named pipe with no writer: opening it for reading would wait for ever.
    ASSERT_EQ(::mkfifo((dir / "Vinequest.json").c_str(), 0600), 0);
    dir.write("Vinequest.json.bak", R"({"n":1})");
    auto store = open();
    EXPECT_EQ(store->data(), json({{"n", 1}}));
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(open()->data(), json({{"n", 1}}));

    // The same with a folder in the file's place and no backup: the store starts empty.
    test::TempFolder other;
    std::filesystem::create_directory(other / "s.json");
    auto empty = PersistentStore::open("s", other.path());
    EXPECT_TRUE(empty->data().empty());
}

TEST_F(PersistentStoreTest, EmptyDataHomeCountsAsUnset) {
    // The environment belongs to the whole process, so the destructor puts the old value back, or
    // removes the variable if it was not set before.
    struct Restore {
        std::string name;
        std::optional<std::string> value;
        ~Restore() {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    };
    // The value is copied into a string because a later setenv() may invalidate the pointer from
    // getenv(). The Restore is built directly in the caller's variable, so no temporary runs the
    // destructor early.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return Restore{name, v ? std::optional<std::string>(v) : std::nullopt};
    };
    Restore home = saved("HOME"), data = saved("XDG_DATA_HOME");
    ::setenv("HOME", dir.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", "", 1);
    const auto folder = PersistentStore::prefFolder();
    // The final "" gives the expected path a trailing separator, which counts when paths are
    // compared.
    EXPECT_EQ(folder, dir.path() / ".local" / "share" / "pomkins" / "pomkins" / "");
    // HOME is a fresh temporary folder, so the directory can exist only because prefFolder()
    // created it.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace kit
