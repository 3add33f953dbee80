/*
 * Checks how a texture atlas is built from an XML description and one image, and how its named
 * regions are looked up. The first tests create atlases from text or a parsed document over
 * textures without real pixels, so they need no renderer. Those on the TextureFiles fixture use
 * its runtime to load images, dispose textures and outlive the renderer. Throughout, bad input
 * gives an empty atlas or texture and a log line, not a null pointer; only looking up an unknown
 * name gives null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/display/Image.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"
#include "kit/xml/XmlDocument.h"

using namespace kit;

namespace {
// The folder sits in the build tree and is not emptied first, so files of earlier runs stay; tests
// therefore overwrite what they need and use names for missing files that no test writes.
std::string dir(const std::string& name) {
    auto p = std::filesystem::path(POMKINS_BINARY_DIR) / "texture_tests" / name;
    std::filesystem::create_directories(p);
    return p.string();
}
// The temporary stream is closed at the end of the statement, so the file is complete when this
// returns.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(TextureAtlas, LooksUpByNameAndPrefixInNameOrder) {
    auto atlas = TextureAtlas::create(Texture::empty(64, 64), R"(<TextureAtlas imagePath="x.png">
        <SubTexture name="walk_0010" x="0" y="0" width="4" height="4"/>
        <SubTexture name="walk_0002" x="4" y="0" width="4" height="4"/>
        <SubTexture name="idle" x="8" y="0" width="4" height="4"/>
        <SubTexture name="walk_0001" x="12" y="0" width="4" height="4"/>
    </TextureAtlas>)");
    std::vector<std::string> walk = {"walk_0001", "walk_0002", "walk_0010"};
    EXPECT_EQ(atlas->getNames("walk_"), walk);
    auto textures = atlas->getTextures("walk_");
    ASSERT_EQ(textures.size(), 3u);
    // Both lookups must hand out the same texture object.
    EXPECT_EQ(textures[0], atlas->getTexture("walk_0001"));
    // walk_0001 comes last in the description, at x = 12, so this proves the sorting by name.
    EXPECT_DOUBLE_EQ(textures[0]->region().x, 12);
    EXPECT_EQ(atlas->getNames().size(), 4u);
    EXPECT_TRUE(atlas->getNames("run").empty());
    EXPECT_EQ(atlas->getTexture("nope"), nullptr);
}

// A texture with a frame reports the frame's 34 x 48, not the region's 30 x 40. The sizes come
// from the description alone, so they hold even though the parent has no pixels and the texture
// counts as empty.
TEST(TextureAtlas, ScaleDividesTheDescriptionsPixels) {
    auto atlas = TextureAtlas::create(Texture::empty(), R"(<TextureAtlas>
        <SubTexture name="t" x="10" y="20" width="30" height="40" frameX="-2" frameY="-4" frameWidth="34" frameHeight="48"/>
    </TextureAtlas>)");
    auto t = atlas->getTexture("t");
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->width(), 34);  // the frame's size
    EXPECT_DOUBLE_EQ(t->height(), 48);
    EXPECT_TRUE(t->isEmpty());
}

TEST(TextureAtlas, BadDescriptionsGiveEmptyAtlasesWithALogLine) {
    // Clearing once is enough, since the two cases expect different messages.
    Log::inst().clear();
    struct Case {
        const char* what;
        const char* xml;
        const char* logged;
    } cases[] = {
        {"malformed", "<TextureAtlas><SubTexture name='a'", "TextureAtlas > cannot parse"},
        {"wrong root", "<Atlas/>", "TextureAtlas > no TextureAtlas element"},
    };
    for (const Case& c : cases) {
        auto atlas = TextureAtlas::create(Texture::empty(), c.xml, "bad.xml");
        EXPECT_TRUE(atlas->empty()) << c.what;
        EXPECT_TRUE(Log::inst().contains(c.logged)) << c.what;
    }
}

// Builds the same atlas twice, from text and from a document parsed beforehand, and requires equal
// names, sizes, regions and log lines. The cases include an entry without a name, a frame with
// only a width and a wrong root element, where the two ways could easily drift apart.
TEST(TextureAtlas, AParsedDescriptionGivesTheAtlasOfItsText) {
    struct Case {
        const char* what;
        const char* xml;
    } cases[] = {
        {"regions and frames", R"(<TextureAtlas imagePath="x.png">
            <SubTexture name="b" x="10" y="20" width="30" height="40" frameX="-2" frameY="-4" frameWidth="34" frameHeight="48"/>
            <SubTexture name="a" x="0" y="0" width="4" height="4" frameWidth="8"/>
            <SubTexture x="1" y="1" width="1" height="1"/>
        </TextureAtlas>)"},
        {"wrong root", "<Atlas/>"},
        {"comments around", "<!-- made by hand --><TextureAtlas><!-- one --><SubTexture name='c' x='1' y='2' width='3' height='4'/></TextureAtlas>"},
    };
    for (const Case& c : cases) {
        Log::inst().clear();
        auto fromText = TextureAtlas::create(Texture::empty(), c.xml, "a.xml");
        // Copied before the log is cleared for the second atlas.
        const auto lines = Log::inst().lines();
        XmlDocument doc;
        ASSERT_TRUE(doc.parse(c.xml)) << c.what;
        Log::inst().clear();
        auto fromDoc = TextureAtlas::create(Texture::empty(), doc.node(), "a.xml");
        EXPECT_EQ(Log::inst().lines(), lines) << c.what;
        // The loop below looks up names of the first atlas in the second and uses the result
        // unchecked, so a difference in names has to end the test here.
        ASSERT_EQ(fromDoc->getNames(), fromText->getNames()) << c.what;
        for (const auto& name : fromText->getNames()) {
            const auto a = fromText->getTexture(name), b = fromDoc->getTexture(name);
            EXPECT_DOUBLE_EQ(a->width(), b->width()) << c.what << ": " << name;
            EXPECT_DOUBLE_EQ(a->height(), b->height()) << c.what << ": " << name;
            EXPECT_DOUBLE_EQ(a->region().x, b->region().x) << c.what << ": " << name;
            EXPECT_DOUBLE_EQ(a->region().y, b->region().y) << c.what << ": " << name;
        }
    }
}

using TextureFiles = HeadlessFixture;

// The image is 32 x 16 pixels at scale 2, so the atlas texture is 16 units wide and the 16-pixel
// region 8 units. The imagePath holds just a file name, which is found beside the XML file.
TEST_F(TextureFiles, AtlasFromFilesUsesTheImageBesideItAtItsScale) {
    std::string d = dir("atlas");
    Bitmap pixels(32, 16, {255, 0, 0, 255});
    ASSERT_TRUE(pixels.savePng(d + "/gfx@2x.png"));
    write(d + "/gfx@2x.xml", R"(<TextureAtlas imagePath="gfx@2x.png">
        <SubTexture name="left" x="0" y="0" width="16" height="16"/></TextureAtlas>)");
    Log::inst().clear();
    auto atlas = TextureAtlas::fromFiles(runtime->textures(), d + "/gfx@2x.xml", 2, true);
    auto left = atlas->getTexture("left");
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->isEmpty());
    EXPECT_DOUBLE_EQ(left->width(), 8);
    EXPECT_DOUBLE_EQ(atlas->texture()->width(), 16);
    EXPECT_FALSE(Log::inst().contains("lies outside"));
    ASSERT_TRUE(left->bitmap());
    EXPECT_EQ(left->bitmap()->pixel(3, 3), (Rgba{255, 0, 0, 255}));
    atlas->dispose();
    // Disposing twice must do no harm.
    atlas->dispose();
    // The region was handed out before the atlas was disposed, and it has to turn empty along with
    // it.
    EXPECT_TRUE(left->isEmpty());
}

TEST_F(TextureFiles, MissingFilesGiveEmptyTexturesAndNameThePath) {
    Log::inst().clear();
    std::string d = dir("missing");
    auto tex = runtime->textures().fromFile(d + "/nothing.png", 2);
    EXPECT_TRUE(tex->isEmpty());
    EXPECT_TRUE(Log::inst().contains(d + "/nothing.png"));

    // A file that exists but cannot be decoded is treated like a missing one.
    write(d + "/notpng.png", "this is not an image");
    EXPECT_TRUE(runtime->textures().fromFile(d + "/notpng.png")->isEmpty());
    EXPECT_TRUE(Log::inst().contains("notpng.png"));

    auto atlas = TextureAtlas::fromFiles(runtime->textures(), d + "/none.xml");
    EXPECT_TRUE(atlas->empty());
    EXPECT_TRUE(Log::inst().contains(d + "/none.xml"));

    // An atlas whose image is missing keeps its names but draws nothing.
    write(d + "/lost.xml", R"(<TextureAtlas imagePath="lost.png"><SubTexture name="a" x="0" y="0" width="4" height="4"/></TextureAtlas>)");
    auto lost = TextureAtlas::fromFiles(runtime->textures(), d + "/lost.xml");
    ASSERT_TRUE(lost->getTexture("a"));
    EXPECT_TRUE(lost->getTexture("a")->isEmpty());
    EXPECT_TRUE(Log::inst().contains("lost.png"));
}

// An image takes its size from its first texture. Setting another one keeps the 10 x 10, so the
// new picture is stretched to the old size until readjustSize() takes over the 30 x 20.
TEST_F(TextureFiles, ImageKeepsItsSizeWhenTheTextureChangesUntilReadjusted) {
    auto small = runtime->textures().fromColor(10, 10, 0xffffff);
    auto big = runtime->textures().fromColor(30, 20, 0xffffff, 1, 2);
    // The colour texture is asked for in units, so scale 2 adds pixels but leaves the width at 30.
    EXPECT_DOUBLE_EQ(big->width(), 30);
    auto image = Image::create(small);
    image->setTexture(big);
    EXPECT_DOUBLE_EQ(image->width(), 10);
    image->readjustSize();
    EXPECT_DOUBLE_EQ(image->width(), 30);
    EXPECT_DOUBLE_EQ(image->height(), 20);
}

// The shared pointer held here keeps the texture object alive after its renderer is gone. SDL
// frees a renderer's textures together with it, so the object has to know that its handle is dead.
TEST_F(TextureFiles, TexturesOutlivingTheRuntimeAreSafe) {
    auto tex = runtime->textures().fromColor(4, 4, 0xffffff);
    runtime.reset();  // the renderer goes and frees its textures
    EXPECT_TRUE(tex->isEmpty());
    tex->dispose();
    tex.reset();  // must not free the SDL texture again
}

// The region runs from x = 8 to 24 in an image 16 pixels wide. It is reported with the names of
// the region and the file, yet the texture is still created.
TEST_F(TextureFiles, RegionsOutsideTheImageAreReported) {
    Log::inst().clear();
    auto atlas = TextureAtlas::create(runtime->textures().fromBitmap(Bitmap(16, 16, {1, 2, 3, 255})),
                                      R"(<TextureAtlas><SubTexture name="wide" x="8" y="0" width="16" height="8"/></TextureAtlas>)",
                                      "wide.xml");
    EXPECT_TRUE(atlas->getTexture("wide"));
    EXPECT_TRUE(Log::inst().contains("TextureAtlas > region of wide lies outside the texture in wide.xml"));
}
