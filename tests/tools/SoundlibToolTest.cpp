/*
 * Packs small sounds into a library by running the soundlib tool, then reads the library back
 * through the kit. The fixture makes a private folder holding the sounds, and its run method
 * writes a recipe there, starts the tool and hands back the exit code and error text. One test
 * checks the names, order and data of a good library; the other feeds in broken recipes and checks
 * the reason given and that no output file appears.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/audio/SoundLibrary.h"
#include "kit/audio/TestSounds.h"
#include "kit/runtime/Log.h"

namespace fs = std::filesystem;

namespace {
class SoundlibTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool = fs::path(POMKINS_BINARY_DIR) / "tools" / "soundlib" / "pomkins-soundlib";
        // Skipping returns before dir is set, which is why TearDown tests it for being empty.
        if (!fs::exists(tool)) GTEST_SKIP() << "not built: " << tool;
        dir = fs::temp_directory_path() / ("pomkins-soundlib-tool-" + std::to_string(::getpid()));
        fs::create_directories(dir / "sfx");
        write(dir / "sfx" / "loop.ogg", testsounds::ogg(4410, 2));
        write(dir / "sfx" / "click.raw", testsounds::pcm(50, 1));
        // The file opens with the OGG page mark but holds no stream, so looking at the first four
        // bytes is not enough to refuse it.
        write(dir / "sfx" / "fake.ogg", std::vector<std::uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0, 0});
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Opening a stream does not create folders, so the parent must exist; SetUp makes sfx first.
    static void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Runs the tool on recipe text; its exit code, with its error output in err.
    int run(const std::string& recipe, std::string& err) {
        // The unnamed stream closes at the end of this statement, so the recipe is fully on disk
        // before the tool starts.
        std::ofstream(dir / "recipe.json") << recipe;
        std::string command = tool.string() + " " + (dir / "recipe.json").string() + " " + (dir / "out.pksl").string() +
                              " >/dev/null 2>" + (dir / "err.txt").string();
        int status = std::system(command.c_str());
        std::ifstream in(dir / "err.txt");
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // std::system returns a wait status, not the exit code itself. An abnormal end gives -1,
        // which neither test accepts.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path tool, dir;
};
}  // namespace

TEST_F(SoundlibTool, PacksTheRecipesSoundsUnderTheirClassNames) {
    std::string err;
    ASSERT_EQ(run(R"({"classes": [{"name": "story.audio.Loop1", "file": "sfx/loop.ogg"},
                                  {"name": "story.audio.Click", "pcm": "sfx/click.raw", "channels": 1}]})",
                  err),
              0)
        << err;
    auto library = kit::SoundLibrary::fromFile((dir / "out.pksl").string());
    // Names come back in recipe order, so entry 1 below is the click. Its "file" and "pcm" paths
    // are found from the recipe's folder.
    EXPECT_EQ(library.classNames(), (std::vector<std::string>{"story.audio.Loop1", "story.audio.Click"}));
    // The size must be asserted before indexing, or a short library would be read past its end.
    ASSERT_EQ(library.entries().size(), 2u);
    EXPECT_EQ(library.entries()[1].channels, 1);
    EXPECT_EQ(library.entries()[1].data.size(), testsounds::pcm(50, 1).size());
}

TEST_F(SoundlibTool, ABadRecipeNamesTheReasonAndWritesNothing) {
    struct Case {
        const char* recipe;
        const char* reason;
    } cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"sounds": []})", "needs a \"classes\" list"},
        {R"({"classes": [{"name": "a", "file": "sfx/none.ogg"}]})", "classes[0] (a): cannot read"},
        {R"({"classes": [{"name": "a", "file": "sfx/fake.ogg"}]})", "is not a playable OGG Vorbis file"},
        {R"({"classes": [{"name": "a", "pcm": "sfx/click.raw", "channels": 3}]})", "needs 1 or 2 channels, not 3"},
        {R"({"classes": [{"name": "a", "pcm": "sfx/click.raw"}]})", "needs \"channels\""},
        {R"({"classes": [{"name": "a", "file": "sfx/loop.ogg", "pcm": "sfx/click.raw"}]})", "exactly one of"},
        {R"({"classes": [{"file": "sfx/loop.ogg"}]})", "classes[0]: needs a \"name\""},
        {R"({"classes": [{"name": "a", "file": "/etc/passwd"}]})", "must be relative"},
        {R"({"classes": [{"name": "a", "file": "../x.ogg"}]})", "must not contain"},
        {R"({"classes": [{"name": "a", "file": "sfx/loop.ogg"}, {"name": "a", "file": "sfx/loop.ogg"}]})",
         "classes[1] (a): class a appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        std::string err;
        // Exactly 1 is required, so an abnormal end does not pass for a reported error.
        EXPECT_EQ(run(c.recipe, err), 1);
        EXPECT_NE(err.find("recipe.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "out.pksl"));
    }
    // One folder serves all the cases, with recipe.json and err.txt overwritten each time. A
    // leftover under another name, such as a temporary file, would raise the count above 2; the
    // sfx folder adds 0 because it is not a regular file.
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 2u);  // the recipe and the error output only
}
