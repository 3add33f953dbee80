/*
 * Runs the atlas tool on two small pictures and loads its output through the kit, checking both
 * the reported sizes and the pixels drawn. SetUp brings up the headless runtime first and then
 * writes the pictures and runs the tool, so each test starts with finished atlas files. TearDown
 * deletes them before the runtime is taken down.
 */
#include "kit/display/Image.h"
#include "kit/display/Stage.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/textures/TextureAtlas.h"

#include "ToolFixture.h"

namespace tools_test {
namespace {

// The atlas tool's output read by the kit's own atlas reader and drawn on the headless stage (content scale 2).
class AtlasInKit : public HeadlessFixture {
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The process id keeps test processes running side by side apart. The folder is emptied
        // first because an id can be reused after a run that left files behind.
        dir = fs::temp_directory_path() / ("pomkins_tools_kit_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "src");
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before the tool reads the file.
        std::ofstream(dir / "src/dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                                           << R"(<circle cx="20" cy="15" r="6" fill="#ff0000"/></svg>)";
        std::ofstream(dir / "src/box.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                                           << R"(<rect width="20" height="10" fill="#00ff00"/></svg>)";
        const std::string command = toolPath("atlas", "pomkins-atlas").string() + " --out '" + (dir / "gfx/ui").string()
                                    + "' '" + (dir / "src").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload reports failure without throwing, so the base TearDown below
        // still runs.
        fs::remove_all(dir, ec);
        HeadlessFixture::TearDown();
    }
    fs::path dir;
};

TEST_F(AtlasInKit, EveryDensityGivesTheSameStageSizes)
{
    struct Case {
        const char* file;
        double scale;
    } cases[] = {{"ui.xml", 1}, {"ui@2x.xml", 2}, {"ui@4x.xml", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto atlas = kit::TextureAtlas::fromFiles(runtime->textures(), (dir / "gfx" / c.file).string(), c.scale);
        auto dot = atlas->getTexture("dot");
        auto box = atlas->getTexture("box");
        ASSERT_TRUE(dot && box);
        EXPECT_DOUBLE_EQ(dot->width(), 40);
        EXPECT_DOUBLE_EQ(dot->height(), 30);
        EXPECT_DOUBLE_EQ(box->width(), 20);
        EXPECT_DOUBLE_EQ(box->height(), 10);
        // The circle is 12 wide in a 40 wide picture. The limit stays 20 at each density, as it is
        // not multiplied by the scale.
        EXPECT_LT(dot->region().width, 20);   // trimmed on the sheet
    }
}

TEST_F(AtlasInKit, TrimmedAndPaddedPicturesDrawInPlaceWithoutBleeding)
{
    auto atlas = kit::TextureAtlas::fromFiles(runtime->textures(), (dir / "gfx/ui@2x.xml").string(), 2);
    auto dot = kit::Image::create(atlas->getTexture("dot"));
    dot->setPosition(10, 10);
    runtime->stage()->addChild(dot);
    auto box = kit::Image::create(atlas->getTexture("box"));
    box->setPosition(60, 40);
    runtime->stage()->addChild(box);
    const kit::Bitmap shot = runtime->screenshot();
    // The dot stands at (10, 10) and its circle's centre is at (20, 15), giving (30, 25). If the
    // trimmed margin were lost, the circle would be drawn near the top left and this point would
    // be black.
    expectPixel(shot, 30, 25, {255, 0, 0, 255}, "the dot's centre, at its place in the untrimmed frame");
    expectPixel(shot, 12, 12, {0, 0, 0, 255}, "the dot's trimmed corner");
    expectPixel(shot, 70, 45, {0, 255, 0, 255}, "the box");
    // The box covers 60 to 80 across and 40 to 50 down, so this probe and the next lie just past
    // its right and bottom edges, where colour from sheet padding would show.
    expectPixel(shot, 81, 45, {0, 0, 0, 255}, "just right of the box");
    expectPixel(shot, 70, 51, {0, 0, 0, 255}, "just below the box");
}

}  // namespace
}  // namespace tools_test
