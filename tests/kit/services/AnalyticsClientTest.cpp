/*
 * Checks a client that records analytics in a local file, one JSON object per line. The tests
 * start and end sessions and log events through the client, then read the file back through the
 * fixture and compare the parsed records. They also cover what surrounds the records: rotation at
 * a size limit, reopening, a missing folder and a path that can't be written. Log messages go
 * through the shared log, which the fixture silences and empties before each test.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "kit/runtime/Log.h"
#include "kit/services/AnalyticsClient.h"
#include "kit/services/TempFolder.h"

namespace kit {
namespace {

using nlohmann::json;

// 20 upper-case letters and digits, a form the client marks as valid in the session_start record.
const std::string KEY = "K3YK3YK3YK3YK3YK3YAB";

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
    }
    void TearDown() override { Log::inst().setEcho(true); }
    // Parsing throws on a line that isn't complete JSON, so a record cut in two fails the test
    // that reads it.
    std::vector<json> lines(const std::string& name = "analytics.jsonl") const {
        std::vector<json> out;
        std::istringstream in(dir.read(name));
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    test::TempFolder dir;
};

TEST_F(AnalyticsClientTest, WritesSessionsAndEventsAsJsonLines) {
    AnalyticsClient client(dir / "analytics.jsonl");
    client.logEvent("early", {});
    // The session number rises on a start and keeps its value after the end, so the event logged
    // after the end still carries 1. An event before the first start carries 0.
    client.startSession(KEY);
    EXPECT_TRUE(client.isSessionActive());
    client.logEvent("Game Started", {{"name", "plant_beans"}});
    // The first end is recorded with in_session true, the state it found. The second finds no open
    // session and is recorded with false.
    client.endSession();
    client.endSession();  // a second end reaches the file all the same
    client.logEvent("Game Completed", {{"name", "plant_beans"}});

    struct Expected {
        std::string type;
        int session;
        bool inSession;
    } expected[] = {
        {"event", 0, false}, {"session_start", 1, true}, {"event", 1, true},
        {"session_end", 1, true}, {"session_end", 1, false}, {"event", 1, false},
    };
    auto got = lines();
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i]["type"], expected[i].type);
        EXPECT_EQ(got[i]["session"], expected[i].session);
        EXPECT_EQ(got[i]["in_session"], expected[i].inSession);
        EXPECT_TRUE(got[i]["time"].is_string());
    }
    EXPECT_EQ(got[2]["name"], "Game Started");
    EXPECT_EQ(got[2]["params"], json({{"name", "plant_beans"}}));
    EXPECT_EQ(got[1]["key_valid"], true);
    EXPECT_FALSE(client.isSessionActive());
}

TEST_F(AnalyticsClientTest, TheKeyIsNeverWritten) {
    AnalyticsClient client(dir / "analytics.jsonl");
    client.startSession(KEY);
    client.logEvent("e", {{"a", "b"}});
    client.endSession();
    // Searching for the first 8 characters also catches a key that was shortened before it was
    // written.
    EXPECT_EQ(dir.read("analytics.jsonl").find(KEY.substr(0, 8)), std::string::npos);
    for (const auto& line : Log::inst().lines()) EXPECT_EQ(line.find(KEY.substr(0, 8)), std::string::npos);
}

TEST_F(AnalyticsClientTest, FileStaysBoundedAndRotates) {
    const std::size_t limit = 2048;
    AnalyticsClient client(dir / "analytics.jsonl", limit);
    client.startSession(KEY);
    for (int i = 0; i < 200; ++i) client.logEvent("Game Started", {{"name", "event " + std::to_string(i)}});

    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), limit);
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl.1"), limit);
    // The newest event is kept, and every kept line is whole.
    auto current = lines();
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back()["params"]["name"], "event 199");
    auto older = lines("analytics.jsonl.1");
    ASSERT_FALSE(older.empty());
    // Event numbers must run on from the rotated file into the current one. If the current file
    // holds 12 lines, events 188 to 199, the older one has to end with 187.
    EXPECT_EQ(older.back()["params"]["name"].get<std::string>(),
              "event " + std::to_string(199 - static_cast<int>(current.size())));
}

TEST_F(AnalyticsClientTest, ReopeningAppendsAndCountsTheExistingSize) {
    {
        // The inner scope destroys the first client, so the second one opens a file that already
        // has two records.
        AnalyticsClient client(dir / "analytics.jsonl", 600);
        client.logEvent("one", {});
        client.logEvent("two", {});
    }
    AnalyticsClient client(dir / "analytics.jsonl", 600);
    for (int i = 0; i < 4; ++i) client.logEvent("more", {});
    // A client that counted from zero on reopening could let the file grow past the limit before
    // rotating.
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), 600u);
    EXPECT_TRUE(dir.exists("analytics.jsonl.1"));
}

TEST_F(AnalyticsClientTest, MakesItsFolder) {
    AnalyticsClient client(dir / "sub" / "analytics.jsonl");
    client.logEvent("e", {});
    EXPECT_TRUE(dir.exists("sub/analytics.jsonl"));
}

TEST_F(AnalyticsClientTest, AFailingFileIsLoggedOnceAndNothingStops) {
    // A folder stands where the file should be, so it can't be opened for writing. The entry
    // inside it also prevents a plain remove of the folder.
    std::filesystem::create_directories(dir / "analytics.jsonl" / "blocker");
    AnalyticsClient client(dir / "analytics.jsonl");
    client.startSession(KEY);
    client.logEvent("a", {});
    client.logEvent("b", {});
    client.endSession();
    int failures = 0;
    // Four records fail here, the start, two events and the end, yet one message is expected for
    // them together.
    for (const auto& line : Log::inst().lines()) failures += line.find("not recorded") != std::string::npos;
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(client.isSessionActive());
}

}  // namespace
}  // namespace kit
