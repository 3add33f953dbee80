/*
 * Tests PKData, which keeps each game's unlocked and completed state, saves it as JSON, picks the
 * locale and passes events to the analytics client. A typical case writes a store file, builds a
 * PKData on the folder, calls it, and then looks at the object, the file, or a second PKData that
 * stands for the next start of the program. The store has to be written before the object is
 * built. The switches in PKStatics and the log are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "kit/runtime/Log.h"
#include "kit/services/AnalyticsClient.h"
#include "kit/services/EditionSettings.h"
#include "kit/services/TempFolder.h"
#include "story/PKData.h"
#include "story/PKStatics.h"

namespace story {
namespace {

using nlohmann::json;
using Progress = PKData::Progress;

// The name PKData itself uses inside the store folder; the tests write and read the file behind
// its back.
const std::string STORE_FILE = "Vinequest.json";

// Gives each test its own temporary folder for the store and the analytics lines. Nothing is built
// in SetUp, so a test can first prepare the store or set a switch.
class PKDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::Log::inst().setEcho(false);
        // The log outlives a test, and old entries would satisfy a later search for a message.
        kit::Log::inst().clear();
        PKStatics::restoreInitialSwitches();
    }
    void TearDown() override {
        // Restored here as well, so that a test that changed a switch, or stopped early at an
        // ASSERT, does not affect tests outside this fixture.
        PKStatics::restoreInitialSwitches();
        kit::Log::inst().setEcho(true);
    }

    // Builds a PKData on the test's folder. Calling it again while the folder stays the same acts
    // as a restart: the new object knows only what the earlier one saved. The analytics client is
    // handed in, so that its lines land in a file the test can read.
    std::shared_ptr<PKData> make(std::vector<std::string> languages = {}) {
        PKData::Options options;
        options.preferredLanguages = std::move(languages);
        options.storeFolder = dir.path();
        options.analytics = std::make_shared<kit::AnalyticsClient>(dir / "analytics.jsonl");
        return std::make_shared<PKData>(std::move(options));
    }
    // The store file and its backup, so that a case starts from a first run.
    void removeStore() {
        // Removing a file that is not there is no error for std::filesystem, so this also works
        // before the first save. The backup has to go too, since it can stand in for a store that
        // cannot be parsed.
        std::filesystem::remove(dir / STORE_FILE);
        std::filesystem::remove(dir / (STORE_FILE + ".bak"));
    }
    // Replaces the whole store file with the given map under "progress". A backup from an earlier
    // save stays where it is.
    void writeProgress(const json& progress) { dir.write(STORE_FILE, json{{"progress", progress}}.dump()); }
    // Parsing without exceptions gives a discarded value for malformed text, so a broken store
    // fails the comparison that follows instead of throwing.
    json storedFile() const { return json::parse(dir.read(STORE_FILE), nullptr, false); }
    // One JSON object per line, in the order written. A file that does not exist gives an empty
    // list, and a malformed line throws and so fails the test.
    std::vector<json> analyticsLines() const {
        std::vector<json> lines;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    // Every game's state, in story order.
    static std::vector<Progress> states(const PKData& data) {
        std::vector<Progress> out;
        // progress() is empty for an id that is no game; the dereference relies on every id in
        // screenIds() being one.
        for (const auto& id : PKStatics::screenIds()) out.push_back(*data.progress(id));
        return out;
    }
    // The state of a first run: every game locked and not completed, except the first, which is
    // unlocked but not yet seen.
    static std::vector<Progress> defaults() {
        std::vector<Progress> out(PKStatics::GAME_COUNT);
        out[0].unlocked = PKData::UNLOCKED_NOT_SEEN;
        return out;
    }

    kit::test::TempFolder dir;
};

TEST_F(PKDataTest, NewStoreStartsWithTheFirstGameUnlockedAndWritesOnlyOnTheFirstChange) {
    auto data = make();
    EXPECT_EQ(states(*data), defaults());
    EXPECT_TRUE(data->isGameUnlocked(PKStatics::SCREEN_PLANT));
    EXPECT_FALSE(data->isUnlockViewed(PKStatics::SCREEN_PLANT));
    EXPECT_FALSE(data->isGameUnlocked(PKStatics::SCREEN_WATER));
    // Building the object alone must not create the file.
    EXPECT_FALSE(dir.exists(STORE_FILE));

    data->unlockViewedForGame(PKStatics::SCREEN_PLANT);
    const json stored = storedFile();
    ASSERT_TRUE(stored.contains("progress"));
    // One change saves every game, not just the one that changed.
    EXPECT_EQ(stored["progress"].size(), PKStatics::GAME_COUNT);
    // The mark took the game from unlocked but not seen, 1, to seen, 2.
    EXPECT_EQ(stored["progress"]["plant_beans"], json({{"unlocked", 2}, {"completed", 0}}));
    EXPECT_EQ(stored["progress"]["raining_coins"], json({{"unlocked", 0}, {"completed", 0}}));
}

TEST_F(PKDataTest, QueriesFollowTheStoredStates) {
    // Both fields use the same scale: 0 is not yet, 1 is reached, 2 is reached and shown. They are
    // read independently, so the last row counts as completed although it is locked.
    struct Case {
        int unlocked, completed;
        bool isUnlocked, unlockViewed, isCompleted, completeViewed;
    } cases[] = {
        {0, 0, false, false, false, false},
        {1, 0, true, false, false, false},
        {2, 0, true, true, false, false},
        {2, 1, true, true, true, false},
        {2, 2, true, true, true, true},
        {0, 2, false, false, true, true},
    };
    for (const auto& c : cases) {
        writeProgress({{"grow_bean", {{"unlocked", c.unlocked}, {"completed", c.completed}}}});
        auto data = make();
        SCOPED_TRACE(testing::Message() << c.unlocked << "/" << c.completed);
        EXPECT_EQ(data->isGameUnlocked("grow_bean"), c.isUnlocked);
        EXPECT_EQ(data->isUnlockViewed("grow_bean"), c.unlockViewed);
        EXPECT_EQ(data->isGameCompleted("grow_bean"), c.isCompleted);
        EXPECT_EQ(data->isCompleteViewed("grow_bean"), c.completeViewed);
    }
    auto data = make();
    // "end" is a target in the story chain but no game: the queries answer false and progress() is
    // empty.
    EXPECT_FALSE(data->isGameUnlocked("end"));
    EXPECT_FALSE(data->isGameCompleted("end"));
    EXPECT_FALSE(data->progress("end"));
}

TEST_F(PKDataTest, ViewedMarksRaiseTheGameAndEveryEarlierOneAndAreWrittenAtOnce) {
    // heal_bird is the fifth game, so viewing its completion sets completed to 2 for games 0 to 4.
    // The unlocked values stay: game 0 ends at 1/2 and games 1 to 4 at 0/2.
    struct Case {
        const char* name;
        bool completion;      // completeViewedForGame, else unlockViewedForGame
        std::string game;
        std::size_t through;  // games 0..through-1 become 2
    } cases[] = {
        {"completion of game 5", true, "heal_bird", 5},
        {"completion of game 1", true, "plant_beans", 1},
        {"unlock of game 1", false, "plant_beans", 1},
        {"unlock of game 15", false, "raining_coins", 15},
        {"not a game", true, "end", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A store left by the case before would already hold raised values.
        removeStore();
        auto data = make();
        c.completion ? data->completeViewedForGame(c.game) : data->unlockViewedForGame(c.game);
        auto expected = defaults();
        // Only the field that belongs to the call is raised, on top of the first-run state.
        for (std::size_t i = 0; i < c.through; ++i) (c.completion ? expected[i].completed : expected[i].unlocked) = 2;
        EXPECT_EQ(states(*data), expected);
        // The id that is no game changes nothing, and so no file may appear.
        EXPECT_EQ(dir.exists(STORE_FILE), c.through > 0);
        if (c.through > 0) {
            EXPECT_EQ(states(*make()), expected);  // read back from the file
        }
    }
}

TEST_F(PKDataTest, CompleteGameMarksTheFirstCompletionAndUnlocksTheNextGame) {
    // In the first case plant_beans goes from 1/0 to 1/1 and water_beans from 0/0 to 1/0. A next
    // game already at 2 is not lowered to 1. Once completed is 1 or 2, a further completion
    // changes nothing: the next game stays locked at 0/0 and the store is left alone.
    struct Case {
        const char* name;
        json stored;  // "progress" of the store before, null for none
        std::string game, next;
        Progress game_after, next_after;
        bool written;
    } cases[] = {
        {"first completion", nullptr, "plant_beans", "water_beans", {1, 1}, {1, 0}, true},
        {"next already shown stays", json{{"water_beans", {{"unlocked", 2}}}}, "plant_beans", "water_beans",
         {1, 1}, {2, 0}, true},
        {"no next", nullptr, "plant_beans", "", {1, 1}, {0, 0}, true},
        {"next is no game", json{{"heal_bird", {{"unlocked", 2}}}}, "heal_bird", "end", {2, 1}, {0, 0}, true},
        {"second completion", json{{"plant_beans", {{"unlocked", 2}, {"completed", 1}}}}, "plant_beans",
         "water_beans", {2, 1}, {0, 0}, false},
        {"completion already shown", json{{"plant_beans", {{"unlocked", 2}, {"completed", 2}}}}, "plant_beans",
         "water_beans", {2, 2}, {0, 0}, false},
        {"not a game", nullptr, "end", "water_beans", {}, {0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeStore();
        if (!c.stored.is_null()) writeProgress(c.stored);
        const std::string before = dir.read(STORE_FILE);
        auto data = make();
        data->completeGame(c.game, c.next);
        // Empty for "end", whose game_after is therefore never compared.
        if (data->progress(c.game)) {
            EXPECT_EQ(*data->progress(c.game), c.game_after);
        }
        // Checked whatever the case names as next, so a call with "" or "end" is also shown not to
        // unlock water_beans.
        EXPECT_EQ(*data->progress("water_beans"), c.next_after);
        if (c.written) {
            // A fresh object must read from the file exactly what the first one holds in memory.
            EXPECT_EQ(states(*make()), states(*data));
        } else {
            // Compares the file's text, so even a save with the same values but another layout
            // would be noticed.
            EXPECT_EQ(dir.read(STORE_FILE), before);
        }
    }
}

// A store written before the next game existed: its completed games unlock their successors once, and a
// store with nothing to unlock is not written.
TEST_F(PKDataTest, CompletedGamesUnlockTheirSuccessorsInTheGivenOrder) {
    removeStore();
    writeProgress({{"plant_beans", {{"unlocked", 2}, {"completed", 2}}},
                   {"heal_bird", {{"unlocked", 2}, {"completed", 2}}},
                   {"reveal_castle", {{"unlocked", 0}, {"completed", 0}}},
                   {"fix_key", {{"unlocked", 0}, {"completed", 0}}}});
    auto data = make();
    // Along the list, plant_beans is completed and unlocks water_beans; water_beans is not, so it
    // passes nothing on; heal_bird is completed and unlocks reveal_castle; reveal_castle is not,
    // so fix_key stays locked. The result names only games whose state changed, in list order.
    const auto unlocked = data->unlockAfterCompleted({"plant_beans", "water_beans", "heal_bird", "reveal_castle", "fix_key"});
    EXPECT_EQ(unlocked, (std::vector<std::string>{"water_beans", "reveal_castle"}));
    EXPECT_EQ(data->progress("reveal_castle")->unlocked, PKData::UNLOCKED_NOT_SEEN);
    EXPECT_FALSE(data->isGameUnlocked("fix_key"));  // its predecessor is not completed
    EXPECT_EQ(storedFile()["progress"]["reveal_castle"]["unlocked"], PKData::UNLOCKED_NOT_SEEN);

    const std::string before = dir.read(STORE_FILE);
    // A new object on the saved store finds the successors already unlocked, so it returns an
    // empty list and leaves the file's text as it was.
    EXPECT_TRUE(make()->unlockAfterCompleted({"plant_beans", "water_beans", "heal_bird", "reveal_castle"}).empty());
    EXPECT_EQ(dir.read(STORE_FILE), before);
}

TEST_F(PKDataTest, ResetIsWrittenOnlyBySaveProgress) {
    auto data = make();
    data->completeGame("plant_beans", "water_beans");
    data->completeViewedForGame("plant_beans");
    // Taken after two saves, so the file holds progress that differs from the defaults the reset
    // goes back to.
    const std::string before = dir.read(STORE_FILE);

    data->resetProgress();
    EXPECT_EQ(states(*data), defaults());
    // The reset reaches only the memory; a restart at this point would bring the old progress
    // back.
    EXPECT_EQ(dir.read(STORE_FILE), before);
    EXPECT_TRUE(data->saveProgress());
    EXPECT_EQ(states(*make()), defaults());
}

TEST_F(PKDataTest, StoredValuesAreTakenOnlyAsWholeNumbersInRange) {
    // 2.0 is taken because its value is whole, while 1.5, true, the text "1" and numbers outside 0
    // to 2 are refused. The last value is the largest unsigned 64-bit number; cut down to an int
    // it could look like a small one, so the range has to be checked on the full value.
    struct Case {
        json value;
        int expected;  // the state of water_beans' field afterwards (default 0)
        bool logged;
    } cases[] = {
        {0, 0, false}, {1, 1, false}, {2, 2, false}, {2.0, 2, false},
        {"1", 0, true}, {1.5, 0, true}, {-1, 0, true}, {3, 0, true}, {5, 0, true},
        {true, 0, true}, {nullptr, 0, true}, {json::object(), 0, true}, {json::array({1}), 0, true},
        {18446744073709551615ull, 0, true},
    };
    for (const char* field : {"unlocked", "completed"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << field << " = " << c.value.dump());
            // The log is searched for each value, and a message from the value before would hide a
            // missing one.
            kit::Log::inst().clear();
            // Only one of the two fields is written. The rows that expect no message show that a
            // missing field is not reported as a bad one.
            writeProgress({{"water_beans", {{field, c.value}}}});
            auto data = make();
            const Progress p = *data->progress("water_beans");
            EXPECT_EQ(std::string(field) == "unlocked" ? p.unlocked : p.completed, c.expected);
            EXPECT_EQ(kit::Log::inst().contains("PKData getSavedData > bad"), c.logged);
        }
    }
}

TEST_F(PKDataTest, EntriesThatAreNoMapsGiveNewProgressUntilTheNextSave) {
    // These files are valid JSON of the wrong shape, so they parse, and it is the progress map or
    // a game's entry that has to be refused.
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"progress is a list", R"({"progress":[1,2,3]})"},
        {"progress is text", R"({"progress":"all done"})"},
        {"an entry is a number", R"({"progress":{"plant_beans":7}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(STORE_FILE, c.file);
        auto data = make();
        EXPECT_EQ(states(*data), defaults());
        // Loading does not correct the file; the odd content stays until something is really
        // saved.
        EXPECT_EQ(dir.read(STORE_FILE), c.file);
        data->completeGame("plant_beans", "water_beans");
        // The save puts a proper map in place of the list, the text or the number 7.
        EXPECT_EQ(storedFile()["progress"]["plant_beans"], json({{"unlocked", 1}, {"completed", 1}}));
    }
}

TEST_F(PKDataTest, GamesAndFieldsItDoesNotKnowSurviveASave) {
    // Adds a field, a game and a top-level section that PKData has no use for. A save has to merge
    // into what was read instead of writing only its own games.
    dir.write(STORE_FILE, R"({"progress":{"plant_beans":{"unlocked":2,"completed":0,"stars":3},
                              "bonus_game":{"unlocked":1,"completed":9}},"settings":{"mute":true}})");
    auto data = make();
    data->completeGame("plant_beans", "water_beans");

    const json stored = storedFile();
    EXPECT_EQ(stored["progress"]["plant_beans"], json({{"unlocked", 2}, {"completed", 1}, {"stars", 3}}));
    // Its completed value of 9 would be out of range for a known game, but an unknown entry is
    // passed through unchecked.
    EXPECT_EQ(stored["progress"]["bonus_game"], json({{"unlocked", 1}, {"completed", 9}}));
    EXPECT_EQ(stored["settings"], json({{"mute", true}}));
    // A game missing from the old file is added with its current state.
    EXPECT_EQ(stored["progress"]["water_beans"], json({{"unlocked", 1}, {"completed", 0}}));
}

TEST_F(PKDataTest, StoreOfAnOlderRunIsReadBack) {
    // Written by a run that knew only the first five games and left some out.
    dir.write(STORE_FILE, R"({
        "progress": {
            "plant_beans": {"unlocked": 2, "completed": 2},
            "water_beans": {"unlocked": 2, "completed": 1},
            "grow_bean": {"unlocked": 1, "completed": 0}
        }
    })");
    auto data = make();
    // Games that the file leaves out keep their first-run values.
    auto expected = defaults();
    expected[0] = {2, 2};
    expected[1] = {2, 1};
    expected[2] = {1, 0};
    EXPECT_EQ(states(*data), expected);

    // This marks games 0 and 1 as shown. The first already has completed at 2, so only the second
    // changes.
    data->completeViewedForGame("water_beans");
    expected[1] = {2, 2};
    // The save fills the store up from the three games in the file to the full set.
    EXPECT_EQ(storedFile()["progress"].size(), PKStatics::GAME_COUNT);
    EXPECT_EQ(states(*make()), expected);
}

TEST_F(PKDataTest, CorruptStoreGivesNewProgressAndIsKeptUntilARealSave) {
    // Cut off in the middle of a key, as a write that broke off would leave it. No backup exists
    // here, so nothing but the defaults remains.
    const std::string corrupt = R"({"progress":{"plant_beans":{"unlocked":2,"comp)";
    dir.write(STORE_FILE, corrupt);
    auto data = make();
    EXPECT_EQ(states(*data), defaults());
    // A reset alone must not overwrite the damaged file, which may still be of use to someone.
    data->resetProgress();
    EXPECT_EQ(dir.read(STORE_FILE), corrupt);
    EXPECT_EQ(states(*make()), defaults());  // a second start leaves it too
    EXPECT_EQ(dir.read(STORE_FILE), corrupt);

    // A real change does replace it, starting from the defaults: plant_beans goes from 1/0 to 1/1.
    data->completeGame("plant_beans", "water_beans");
    EXPECT_EQ(storedFile()["progress"]["plant_beans"], json({{"unlocked", 1}, {"completed", 1}}));
}

TEST_F(PKDataTest, CorruptStoreFallsBackOnTheLastGoodSave) {
    {
        auto data = make();
        data->completeGame("plant_beans", "water_beans");
        // Each completion saves once. The first save holds plant_beans at 1/1 and water_beans at
        // 1/0; the second raises water_beans to 1/1 and moves the first aside as the backup.
        data->completeGame("water_beans", "grow_bean");  // the first save becomes the backup
    }
    dir.write(STORE_FILE, "{\"progress\":");
    auto data = make();
    EXPECT_EQ(*data->progress("plant_beans"), (Progress{1, 1}));
    // 1/0 and not 1/1 proves that the state came from the backup, which is one save behind.
    EXPECT_EQ(*data->progress("water_beans"), (Progress{1, 0}));
}

TEST_F(PKDataTest, SwitchesDecideWhetherTheStoreIsUsed) {
    writeProgress({{"plant_beans", {{"unlocked", 2}, {"completed", 2}}}});
    {
        // Has to be set before make(), since the store is cleared while the object is being built.
        PKStatics::CLEAR_PROGRESS = true;
        auto data = make();
        EXPECT_EQ(states(*data), defaults());
        // The file stays in place but is emptied to {}, so the stored 2/2 is gone for later starts
        // as well.
        EXPECT_EQ(storedFile(), json::object());
        PKStatics::CLEAR_PROGRESS = false;
    }
    writeProgress({{"plant_beans", {{"unlocked", 2}, {"completed", 2}}}});
    const std::string before = dir.read(STORE_FILE);
    // With saving off the store is not read either: the stored 2/2 does not show up in the new
    // object. TearDown turns the switch back on.
    PKStatics::SAVE_PROGRESS = false;
    auto data = make();
    EXPECT_EQ(states(*data), defaults());
    data->completeGame("plant_beans", "water_beans");
    // The false result tells the caller that nothing was written. Completing and clearing leave
    // the file alone as well.
    EXPECT_FALSE(data->saveProgress());
    data->clearProgress();
    EXPECT_EQ(dir.read(STORE_FILE), before);
}

TEST_F(PKDataTest, CheatsCountEveryGameUntilTheReleaseSwitchesAreForced) {
    auto data = make();
    // The initial switches have the cheats on, so even the last game counts as unlocked and
    // completed on a first run. An id that is no game still does not count.
    EXPECT_TRUE(data->countsAsUnlocked("raining_coins"));
    EXPECT_TRUE(data->countsAsCompleted("raining_coins"));
    EXPECT_FALSE(data->countsAsUnlocked("end"));

    // The object built before this call changes its answers, so the switches are looked up at each
    // question and not copied when it is built.
    PKStatics::forceReleaseSwitches();
    EXPECT_TRUE(PKStatics::SAVE_PROGRESS);
    EXPECT_FALSE(PKStatics::CLEAR_PROGRESS);
    EXPECT_FALSE(data->countsAsUnlocked("raining_coins"));
    EXPECT_FALSE(data->countsAsCompleted("raining_coins"));
    // The first game is really unlocked from the start, so it counts without the cheats too.
    EXPECT_TRUE(data->countsAsUnlocked("plant_beans"));
}

TEST_F(PKDataTest, LocaleComesFromTheFirstPreferredLanguage) {
    // Languages without a translation, and an empty list or tag, end at "en". An empty first tag
    // does not pass the choice on to the second.
    struct Case {
        std::vector<std::string> languages;
        const char* locale;
    } cases[] = {
        {{}, "en"},
        {{"en-GB"}, "en"},
        {{"de"}, "en"},
        {{"pt-BR"}, "en"},
        {{"fr-FR"}, "fr"},
        {{"fr-CA"}, "fr"},
        {{"en-ES"}, "es"},  // the region counts too
        {{"ES"}, "es"},
        {{"ru"}, "ru"},
        {{"tr-TR"}, "tr"},
        {{"it"}, "it"},
        {{"it-IT"}, "it"},
        {{"ar"}, "ar"},
        {{"ar-EG"}, "ar"},
        {{"de-AT", "fr-FR"}, "en"},  // only the first language is looked at
        {{"", "fr"}, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.languages.empty() ? "(none)" : c.languages.front()));
        EXPECT_EQ(PKData::detectLocale(c.languages), c.locale);
    }
    // The languages given in the options take the same way: the object picks its locale when it is
    // built.
    EXPECT_EQ(make({"fr-BE"})->locale(), "fr");
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; a string
    // literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid after the environment changes.
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value, 1);
    }
    // A variable that was not set before is removed again, not left as an empty string, which
    // programs can tell apart.
    ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }
    // A copy would restore the old value a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    // Empty if the variable was not set at all, which differs from one set to an empty text.
    std::optional<std::string> _old;
};

TEST_F(PKDataTest, SystemLanguagesAreTaggedWithTheirRegion) {
    // Both variables are set, so that the machine's own settings cannot decide the result. The tag
    // loses the encoding and gets a hyphen for the underscore: it_IT becomes it-IT.
    ScopedEnv lang("LANG", "it_IT.UTF-8");
    ScopedEnv language("LANGUAGE", "it_IT:en");
    const auto tags = PKData::systemPreferredLanguages();
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags.front(), "it-IT");
    EXPECT_EQ(PKData::detectLocale(tags), "it");
}

TEST_F(PKDataTest, GameEventsCarryTheScreenIdInsideTheSession) {
    auto data = make();
    data->startAnalyticsSession("ABCDEFGHIJ0123456789");
    data->logGameStarted("plant_beans");
    data->logGameCompleted("plant_beans");
    data->logEventWithParams("Custom", {{"a", "b"}});
    data->endAnalyticsSession();

    const auto lines = analyticsLines();
    // One line for the start, three for the events and one for the end. Fatal, because the checks
    // below index up to 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["type"], "session_start");
    EXPECT_EQ(lines[0]["key_valid"], true);
    EXPECT_EQ(lines[1]["name"], "Game Started");
    EXPECT_EQ(lines[1]["params"], json({{"name", "plant_beans"}}));
    EXPECT_EQ(lines[2]["name"], "Game Completed");
    EXPECT_EQ(lines[2]["params"], json({{"name", "plant_beans"}}));
    EXPECT_EQ(lines[3]["params"], json({{"a", "b"}}));
    // The three events lie between the start and the end, so each is marked as belonging to a
    // running session.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines[i]["in_session"], true);
    EXPECT_EQ(lines[4]["type"], "session_end");
}

TEST_F(PKDataTest, SessionStartsAgainWhenTheFocusReturns) {
    auto data = make();
    // Resuming needs a session that was started before and has ended; without a key from an
    // earlier start there is nothing to go on with.
    EXPECT_FALSE(data->resumeAnalyticsSession());  // nothing started yet
    EXPECT_FALSE(data->analytics()->isSessionActive());

    data->startAnalyticsSession("ABCDEFGHIJ0123456789");
    EXPECT_FALSE(data->resumeAnalyticsSession());  // already running
    data->endAnalyticsSession();                   // focus lost
    data->endAnalyticsSession();                   // twice: still handed on
    EXPECT_TRUE(data->resumeAnalyticsSession());   // focus back
    data->logGameStarted("water_beans");

    const auto lines = analyticsLines();
    // The lines are the start, both ends, the second start and the event. The two refused resumes
    // write nothing, or the count would be higher.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2]["type"], "session_end");
    EXPECT_EQ(lines[3]["type"], "session_start");
    // A resumed session is counted as a new one, and events logged after it carry the new number.
    EXPECT_EQ(lines[3]["session"], 2);
    EXPECT_EQ(lines[3]["key_valid"], true);  // the first key again
    EXPECT_EQ(lines[4]["name"], "Game Started");
    EXPECT_EQ(lines[4]["in_session"], true);
    EXPECT_EQ(lines[4]["session"], 2);
}

TEST_F(PKDataTest, SessionKeyIsThePlatformsSetting) {
    // Only the Android key is in the settings, so the other platform finds none.
    const auto settings = kit::EditionSettings::parse(R"({"analytics_key_android":"ANDROID0123456789ABC"})");
    struct Case {
        bool android;
        bool keyGiven;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.android ? "android" : "ios");
        // Each case expects exactly one line, so lines from the case before must not be in the
        // file.
        std::filesystem::remove(dir / "analytics.jsonl");
        auto data = make();
        data->startAnalyticsSession(settings, c.android);
        const auto lines = analyticsLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["key_given"], c.keyGiven);
        EXPECT_EQ(lines[0]["key_valid"], c.keyGiven);
        // A missing key does not stop the session; it starts all the same and is recorded as
        // having no key.
        EXPECT_TRUE(data->analytics()->isSessionActive());
    }
}

}  // namespace
}  // namespace story
