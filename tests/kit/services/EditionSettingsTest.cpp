/*
 * Checks how settings are read from JSON text or a file, and what happens to values that can't be
 * used. A known key is kept only if its value fits its format; otherwise the key is dropped and
 * named in the log without its value. A bad frame rate falls back to the default, and a file that
 * can't be parsed as an object gives no settings at all. Since much of this shows only in the
 * shared log, the tests empty it before each case and then search it.
 */
#include <gtest/gtest.h>

#include "kit/runtime/Log.h"
#include "kit/services/EditionSettings.h"
#include "kit/services/TempFolder.h"

namespace kit {
namespace {

// One good value for each known format: 20 upper-case letters or digits for the analytics keys, 32
// lower-case hex digits for the token and secret.
const std::string GOOD_KEY = "ABCDEFGHIJ0123456789";
const std::string GOOD_HEX = "0123456789abcdef0123456789abcdef";

class EditionSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
    }
    void TearDown() override { Log::inst().setEcho(true); }
    // Finds text anywhere within a line. It serves both ways: a refused key's name must be found,
    // a secret must not.
    static bool logMentions(const std::string& text) {
        for (const auto& line : Log::inst().lines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(EditionSettingsTest, ValuesAreCheckedAgainstTheirFormats) {
    struct Case {
        std::string key;
        std::string value;
        bool kept;
    } cases[] = {
        {EditionSettings::ANALYTICS_KEY_ANDROID, GOOD_KEY, true},
        {EditionSettings::ANALYTICS_KEY_IOS, GOOD_KEY, true},
        {EditionSettings::ANALYTICS_KEY_ANDROID, "abcdefghij0123456789", false},  // lower case
        {EditionSettings::ANALYTICS_KEY_ANDROID, "ABCDEFGHIJ012345678", false},   // 19
        {EditionSettings::ANALYTICS_KEY_IOS, "ABCDEFGHIJ0123456789A", false},     // 21
        {EditionSettings::ANALYTICS_KEY_IOS, "ABCDEFGHIJ 123456789", false},
        {EditionSettings::CROSSPROMO_TOKEN, GOOD_HEX, true},
        {EditionSettings::CROSSPROMO_SECRET, GOOD_HEX, true},
        {EditionSettings::CROSSPROMO_TOKEN, "0123456789ABCDEF0123456789ABCDEF", false},  // upper case
        {EditionSettings::CROSSPROMO_SECRET, "0123456789abcdeg0123456789abcdef", false},  // g
        {EditionSettings::CROSSPROMO_SECRET, GOOD_HEX + "0", false},
        {EditionSettings::CROSSPROMO_SECRET, "", false},
        {"store_folder", "anything at all", true},  // no known format
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.value);
        Log::inst().clear();
        nlohmann::json file = {{c.key, c.value}};
        // The text is built with the JSON library, so quoting is correct and only the format of
        // the value decides the result.
        auto settings = EditionSettings::parse(file.dump());
        EXPECT_EQ(settings.has(c.key), c.kept);
        if (c.kept) {
            EXPECT_EQ(settings.get(c.key), c.value);
        }
        // A kept value leaves its key out of the log, and a refused one must name it. Without the
        // clearing above, an earlier refusal of the same key would spoil this.
        EXPECT_EQ(logMentions(c.key), !c.kept);
    }
}

TEST_F(EditionSettingsTest, SecretsNeverReachTheLog) {
    // Each file holds a rejected secret somewhere the parser or the checks will trip over it.
    const std::string secret = "0123456789ABCDEF0123456789abcdeZ";
    const std::string files[] = {
        R"({"crosspromo_secret":")" + secret + R"("})",
        R"({"crosspromo_token":")" + secret + R"(", "analytics_key_ios": 12})",
        R"({"crosspromo_secret":")" + secret + R"(" "frame_rate": 25})",  // missing comma
        R"({"crosspromo_secret": )" + secret + "}",                         // unquoted
        R"({"analytics_key_android":")" + secret + R"(", "frame_rate":")" + "x" + R"("})",
    };
    for (const auto& text : files) {
        SCOPED_TRACE(text);
        Log::inst().clear();
        // The JSON library's own error messages can quote the text around the fault, so passing
        // such a message on to the log would reveal the secret in the broken files.
        auto settings = EditionSettings::parse(text);
        // Each file must cause at least one log line, or the search for the secret would pass
        // without testing anything.
        EXPECT_FALSE(Log::inst().lines().empty());
        // Part of the secret is enough to fail, so printing a shortened value is caught as well.
        EXPECT_FALSE(logMentions(secret.substr(0, 12)));
    }
    EXPECT_EQ(EditionSettings::redacted(GOOD_HEX).find("0123"), std::string::npos);
    for (const auto& key : {EditionSettings::ANALYTICS_KEY_ANDROID, EditionSettings::ANALYTICS_KEY_IOS,
                            EditionSettings::CROSSPROMO_TOKEN, EditionSettings::CROSSPROMO_SECRET}) {
        EXPECT_TRUE(EditionSettings::isSecretKey(key)) << key;
    }
    EXPECT_FALSE(EditionSettings::isSecretKey(EditionSettings::FRAME_RATE));
}

TEST_F(EditionSettingsTest, FrameRateDefaultsWhenAbsentOrWrong) {
    struct Case {
        const char* text;
        double rate;
    } cases[] = {
        {R"({})", 25}, {R"({"frame_rate": 30})", 30}, {R"({"frame_rate": 12.5})", 12.5},
        {R"({"frame_rate": 0})", 25}, {R"({"frame_rate": -5})", 25}, {R"({"frame_rate": "60"})", 25},
        {R"({"frame_rate": 1000})", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The rate must be a number within limits: 12.5 and 30 are taken, while 0, -5 and 1000
        // give 25. The text "60" isn't converted and gives the default too.
        EXPECT_EQ(EditionSettings::parse(c.text).frameRate(), c.rate);
    }
}

TEST_F(EditionSettingsTest, MissingOrBrokenFileGivesNoSettings) {
    test::TempFolder dir;
    dir.write("broken.json", "{\"crosspromo_token\": ");
    // This is valid JSON, but a list has no keys, so it is treated like a broken file.
    dir.write("array.json", "[1]");
    // its frame rate would be printed in the log line that refuses it, recursing once per level
    dir.write("deep.json", R"({"frame_rate": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    for (const char* name : {"missing.json", "broken.json", "array.json", "deep.json"}) {
        SCOPED_TRACE(name);
        Log::inst().clear();
        auto settings = EditionSettings::load(dir / name);
        EXPECT_FALSE(settings.has(EditionSettings::CROSSPROMO_TOKEN));
        EXPECT_EQ(settings.frameRate(), EditionSettings::DEFAULT_FRAME_RATE);
        EXPECT_TRUE(logMentions("no settings"));
    }
}

TEST_F(EditionSettingsTest, LoadsAFileAndWritesOutNonTextValues) {
    test::TempFolder dir;
    dir.write(EditionSettings::FILE_NAME, R"({"crosspromo_token":")" + GOOD_HEX + R"(","frame_rate":25,"debug":true})");
    auto settings = EditionSettings::load(dir / EditionSettings::FILE_NAME);
    EXPECT_EQ(settings.get(EditionSettings::CROSSPROMO_TOKEN), GOOD_HEX);
    // Numbers and booleans are kept as their JSON text, so get() can return a string for them too.
    EXPECT_EQ(settings.get("frame_rate"), "25");
    EXPECT_EQ(settings.get("debug"), "true");
    EXPECT_EQ(settings.getOr("absent", "x"), "x");
    // A file with nothing wrong leaves no trace in the log.
    EXPECT_TRUE(Log::inst().lines().empty());
}

TEST_F(EditionSettingsTest, ValuesTheParserCannotHoldGiveNoSettingsOrTheirDefault) {
    struct Case {
        const char* what;
        std::string text;
        bool kept;  // the rest of the file is still read
    } cases[] = {
        {"frame rate too large for a double", R"({"frame_rate": 1e400, "crosspromo_token": ")" + GOOD_HEX + R"("})", false},
        {"deep number too large", R"({"a": [[-1e99999]]})", false},
        {"frame rate within a double but far too large", R"({"frame_rate": 1e308, "crosspromo_token": ")" + GOOD_HEX + R"("})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::inst().clear();
        auto settings = EditionSettings::parse(c.text, "settings.json");
        // 1e400 is beyond the range of a double, so the parser refuses the whole text and the good
        // token is lost with it. 1e308 still fits, so parsing succeeds, just the rate is replaced
        // by the default, and the token survives.
        EXPECT_EQ(settings.frameRate(), EditionSettings::DEFAULT_FRAME_RATE);
        EXPECT_EQ(settings.has(EditionSettings::CROSSPROMO_TOKEN), c.kept);
        EXPECT_FALSE(Log::inst().lines().empty());
    }
}

}  // namespace
}  // namespace kit
