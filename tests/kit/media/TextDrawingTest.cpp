/*
 * Renders text fields through a headless runtime and checks single pixels of a screenshot, first
 * with the built-in mini font, then with a font whose page and description are written to disk
 * beforehand. Stage positions are doubled to reach screenshot pixels, so half-unit coordinates
 * land inside one column of a glyph. The second test also makes loads that must fail and looks for
 * their log lines.
 */
#include <filesystem>
#include <fstream>

#include "kit/display/BitmapFont.h"
#include "kit/display/TextField.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/runtime/Log.h"

using namespace kit;

using TextDrawing = HeadlessFixture;

TEST_F(TextDrawing, MiniGlyphsAreDrawnInTheFieldsColour) {
    auto field = TextField::create(20, 9, "I", "mini", 8, 0xff0000);
    field->setHAlign("left");
    field->setVAlign("top");
    field->setPosition(10, 10);
    runtime->stage()->addChild(field);
    Bitmap shot = runtime->screenshot();
    // The "I" has its stem in its third column, from the top row to the seventh.
    expectPixel(shot, 12.5, 13.5, {255, 0, 0, 255}, "the stem");
    expectPixel(shot, 10.5, 13.5, {0, 0, 0, 255}, "the empty first column");
    // The field's top is at y 10 and the stem fills seven rows, down to 17, so 17.5 is in the
    // first row under it.
    expectPixel(shot, 12.5, 17.5, {0, 0, 0, 255}, "below the glyph");
}

TEST_F(TextDrawing, FontFromFilesReadsItsPagesBesideTheDescription) {
    const std::string folder = std::string(POMKINS_BINARY_DIR) + "/text_drawing_test";
    std::filesystem::create_directories(folder);
    Bitmap page(16, 16);
    // Only the glyph's 8 x 8 corner is painted white, so the field's green shows unchanged when it
    // tints the page.
    page.fillRect(0, 0, 8, 8, {255, 255, 255, 255});
    ASSERT_TRUE(page.savePng(folder + "/page.png"));
    auto write = [&](const std::string& name, const std::string& file) {
        std::ofstream(folder + "/" + name) << "<font><info face='Box' size='8'/><common lineHeight='10' base='8'/>"
                                              "<pages><page id='0' file='" + file + "'/></pages><chars>"
                                              "<char id='66' x='0' y='0' width='8' height='8' xoffset='0' "
                                              "yoffset='0' xadvance='9'/></chars></font>";
    };
    write("box.fnt", "page.png");
    auto font = BitmapFont::fromFiles(runtime->textures(), folder + "/box.fnt");
    ASSERT_FALSE(font->empty());
    ASSERT_TRUE(font->page(0));
    EXPECT_FALSE(font->page(0)->isEmpty());
    TextField::registerBitmapFont(font, "Box");
    auto field = TextField::create(40, 10, "BB", "Box", 8, 0x00ff00);
    field->setHAlign("left");
    field->setVAlign("top");
    runtime->stage()->addChild(field);
    Bitmap shot = runtime->screenshot();
    expectPixel(shot, 4, 4, {0, 255, 0, 255}, "first glyph");
    expectPixel(shot, 13, 4, {0, 255, 0, 255}, "second glyph");
    // Glyphs 8 wide with an advance of 9 cover 0 to 8 and 9 to 17, which leaves one unit of
    // background between them.
    expectPixel(shot, 8.5, 4, {0, 0, 0, 255}, "the gap");
    TextField::unregisterBitmapFont("Box");

    write("escape.fnt", "../../page.png");
    Log::inst().clear();
    auto refused = BitmapFont::fromFiles(runtime->textures(), folder + "/escape.fnt");
    EXPECT_TRUE(Log::inst().contains("refused page path"));
    // A refused page still yields a font object, with an empty texture in that page's place.
    EXPECT_TRUE(refused->page(0)->isEmpty());
    Log::inst().clear();
    EXPECT_TRUE(BitmapFont::fromFiles(runtime->textures(), folder + "/none.fnt")->empty());
    EXPECT_TRUE(Log::inst().contains("none.fnt"));
}
