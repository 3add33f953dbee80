/*
 * Checks how files are found and read below the asset folder, and how XMLHandler reports a
 * description it cannot use. Reading gives an empty optional for a refused path, a missing file, a
 * folder or a pipe, so callers have one kind of failure to handle. The asset folder is fixed at
 * its first use, which is why the tests share one temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "framework/TestAssets.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "framework/app/XMLHandler.h"
#include "kit/textures/Bitmap.h"
#include "kit/xml/XmlDocument.h"

using namespace framework;

namespace {

// The rule works on whole path parts: ".." as a part is refused, while "a..b" and "..." are
// ordinary names. Backslashes separate parts as slashes do, and a leading separator or a drive
// letter is refused.
TEST(Assets, RefusesPathsThatLeaveTheAssetFolder) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"gfx/ui/ui.xml", true},   {"a..b/c..d.xml", true}, {"...", true},         {"./gfx/x.png", true},
        {"/etc/passwd", false},    {"\\windows\\x", false}, {"C:/x.xml", false},   {"../x.xml", false},
        {"gfx/../../x", false},    {"gfx/..", false},       {"gfx\\..\\x", false}, {"..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Assets::isSafePath(c.path), c.safe) << c.path;

    fwtest::writeAsset("inside.txt", "in");
    kit::Log::inst().clear();
    // This path leads back to a file that exists inside the folder, yet it is refused: the text of
    // the path decides, not the place it resolves to.
    EXPECT_EQ(Assets::synchronousLoadFile("../assets_test/inside.txt"), std::nullopt);
    EXPECT_TRUE(kit::Log::inst().contains("Assets > refused path outside the asset folder: ../assets_test/inside.txt"));
    EXPECT_TRUE(Assets::getFile("/etc/passwd").empty());
    EXPECT_EQ(Assets::synchronousLoadFile("inside.txt"), std::optional<std::string>("in"));
}

TEST(Assets, FolderIsTakenOnceAtFirstUse) {
    fwtest::writeAsset("once.txt", "x");
    EXPECT_EQ(Assets::ASSET_FOLDER(), "assets_test/");
    const std::string before = Statics::ASSET_FOLDER;
    Statics::ASSET_FOLDER = "elsewhere/";
    EXPECT_EQ(Assets::ASSET_FOLDER(), "assets_test/");
    EXPECT_EQ(Assets::getFile("once.txt"), fwtest::assetFolder() / "once.txt");
    EXPECT_TRUE(Assets::synchronousLoadFile("once.txt").has_value());
    // The setting is global to the test process, so it is put back for the tests that follow.
    Statics::ASSET_FOLDER = before;
}

TEST(Assets, MissingFileOrFolderGivesNothing) {
    fwtest::writeAsset("dir/file.txt", "x");
    EXPECT_EQ(Assets::synchronousLoadFile("nope/missing.bin"), std::nullopt);
    EXPECT_EQ(Assets::synchronousLoadFile("dir"), std::nullopt);
    EXPECT_EQ(Assets::synchronousLoadFile(""), std::nullopt);
}

TEST(Assets, NamedPipeInTheAssetFolderDoesNotBlock) {
    // A description or a picture that is a pipe with no writer: reading it would wait for ever.
    fwtest::writeAsset("gfx/placeholder.txt", "x");
    for (const char* name : {"screen_xml/pipe_screen.xml", "gfx/pipe.png"}) {
        SCOPED_TRACE(name);
        const auto file = fwtest::assetFolder() / name;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        // Each of the three readers has to notice that the file is not a regular one before
        // opening it to read. One that does not would hang the test here, not fail it.
        EXPECT_EQ(Assets::synchronousLoadFile(name), std::nullopt);
        EXPECT_FALSE(kit::Bitmap::load(file.string()).has_value());
        kit::XmlDocument doc;
        EXPECT_FALSE(doc.loadFile(file));
    }
}

// Stands for a description that parses well but whose reader fails with an exception.
class ThrowingReader : public XMLHandler {
protected:
    void readData(const std::shared_ptr<kit::XmlDocument>&) override { throw std::runtime_error("reader gave up"); }
};

TEST(XMLHandler, FailuresLogTheLoadErrorLine) {
    fwtest::writeAsset("x/bad.xml", "<a><b></a>");
    fwtest::writeAsset("x/good.xml", "<a/>");
    struct Case {
        // loaded() says whether the file's text was obtained, not whether it was usable: malformed
        // XML was loaded, while a missing file or a refused path was not.
        const char* path;
        bool loaded;
    } cases[] = {{"x/missing.xml", false}, {"x/bad.xml", true}, {"../x/good.xml", false}};
    for (const auto& c : cases) {
        kit::Log::inst().clear();
        XMLHandler reader;
        EXPECT_FALSE(reader.synchronousLoadXML(c.path)) << c.path;
        EXPECT_EQ(reader.loaded(), c.loaded) << c.path;
        EXPECT_EQ(fwtest::countLines(std::string("XMLHandler > load error for ") + c.path), 1) << c.path;
        EXPECT_FALSE(reader.lastError().empty());
    }
    kit::Log::inst().clear();
    auto throwing = std::make_shared<ThrowingReader>();
    EXPECT_FALSE(throwing->synchronousLoadXML("x/good.xml"));
    EXPECT_TRUE(throwing->loaded());
    // The exception does not reach the caller. It becomes a false result and exactly two log
    // lines, the path first and then the message.
    EXPECT_EQ(kit::Log::inst().lines(), (std::vector<std::string>{"XMLHandler > load error for x/good.xml", "reader gave up"}));

    auto reader = std::make_shared<XMLHandler>();
    int sent = 0;
    reader->addEventListener(XMLHandler::EVT_XML_LOADED, [&](kit::Event&) { ++sent; });
    EXPECT_TRUE(reader->synchronousLoadXML("x/good.xml"));
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(reader->lastError().empty());
}

}  // namespace
