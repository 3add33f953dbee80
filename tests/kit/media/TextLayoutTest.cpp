/*
 * Checks how bitmap fonts are read from XML and how they turn strings into placed glyphs, mostly
 * without a renderer, by comparing computed positions with exact numbers. One group arranges text
 * directly with the built-in font, another builds fonts from good and broken descriptions, and the
 * last goes through text fields, which find their font by a registered name. The log and the font
 * registry are shared by the whole process, so tests clear the log before counting lines and
 * unregister the fonts they add.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display/BitmapFont.h"
#include "kit/display/TextField.h"
#include "kit/runtime/Log.h"
#include "kit/xml/XmlDocument.h"

using namespace kit;

namespace {
// The built-in font: size 8, glyphs 5 x 8, advance 6, line height 9.
std::string lineText(const TextLayout& l, double lineHeight) {
    // Rebuilds the drawn text with a bar at each line break. Subtracting the scaled y offset gives
    // the top of a glyph's line, so glyphs of different heights on one line still compare equal.
    // With a line height of 9, tops of 0 and 9 differ by more than 4.5 and count as two lines. Ids
    // are narrowed to char, which suits ASCII text only.
    std::string out;
    double lastY = -1;
    for (const CharLocation& c : l.chars) {
        double y = c.y - c.glyph->yOffset * c.scale;
        if (lastY >= 0 && y > lastY + 0.5 * lineHeight) out += '|';
        lastY = y;
        out += static_cast<char>(c.glyph->id);
    }
    return out;
}

// "A" has offsets of its own and the pair "AV" is kerned by -2, so a mistake in either shows up as
// a shifted position. The space has no size, only an advance.
const char* FONT_XML = R"(<font>
  <info face="Test" size="10"/>
  <common lineHeight="12" base="9" scaleW="64" scaleH="64" pages="1"/>
  <pages><page id="0" file="test.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="8" height="10" xoffset="1" yoffset="2" xadvance="9" page="0"/>
    <char id="86" x="10" y="0" width="8" height="10" xoffset="0" yoffset="2" xadvance="9" page="0"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4" page="0"/>
  </chars>
  <kernings count="1"><kerning first="65" second="86" amount="-2"/></kernings>
</font>)";
}  // namespace

// "AB" is 6 + 5 = 11 wide, as the last glyph counts by its width and not its advance: centred in
// 60 it starts at 24.5, right-aligned at 49. Vertically the line height of 9 counts, which gives
// 10.5 and 21 in a box of 30.
TEST(TextLayout, AlignsInTheBox) {
    auto mini = TextField::getBitmapFont("mini");
    ASSERT_TRUE(mini);
    struct Case {
        const char* h;
        const char* v;
        double x, y;
    } cases[] = {
        {"left", "top", 0, 0},        {"center", "top", 24.5, 0},  {"right", "top", 49, 0},
        {"left", "center", 0, 10.5},  {"left", "bottom", 0, 21},   {"right", "bottom", 49, 21},
    };
    for (const Case& c : cases) {
        // A size of 0 asks for the font's own size, so positions come out unscaled.
        TextLayout l = mini->arrangeChars(60, 30, "AB", 0, c.h, c.v, false);
        ASSERT_EQ(l.chars.size(), 2u) << c.h << " " << c.v;
        EXPECT_DOUBLE_EQ(l.chars[0].x, c.x) << c.h << " " << c.v;
        EXPECT_DOUBLE_EQ(l.chars[0].y, c.y) << c.h << " " << c.v;
        EXPECT_DOUBLE_EQ(l.chars[1].x, c.x + 6) << c.h << " " << c.v;
    }
}

// In a width of 40, "hello" and a space take 36, so the "w" would end at 41 and the whole word
// moves down. A single long word is cut after six glyphs, which end at 35, because a seventh would
// also end at 41. Spaces advance the position but leave no entry among the placed glyphs.
TEST(TextLayout, BreaksLinesAtWordsToFitTheWidth) {
    auto mini = TextField::getBitmapFont("mini");
    struct Case {
        const char* text;
        double width, height;
        const char* lines;  // glyphs drawn, '|' between lines
        bool truncated;
    } cases[] = {
        {"hello world", 40, 100, "hello|world", false},
        {"hi you all", 100, 100, "hiyouall", false},
        {"one\ntwo", 100, 100, "one|two", false},
        {"abcdefghij", 40, 100, "abcdef|ghij", false},  // a word wider than the box breaks where it must
        {"aa bb cc", 34, 100, "aabb|cc", false},
        {"hello world", 40, 9, "hello", true},          // the second line does not fit the height
    };
    for (const Case& c : cases) {
        TextLayout l = mini->arrangeChars(c.width, c.height, c.text, 0, "left", "top", false);
        EXPECT_EQ(lineText(l, 9), c.lines) << c.text;
        EXPECT_EQ(l.truncated, c.truncated) << c.text;
        for (const CharLocation& ch : l.chars) EXPECT_LE(ch.x + 5, c.width) << c.text;
    }
    // The wrapped word starts at the left edge of its line.
    TextLayout l = mini->arrangeChars(40, 100, "hello world", 0, "left", "top", false);
    // Ten glyphs, as the space is not among them; index 5 is therefore the "w" of the second line.
    ASSERT_EQ(l.chars.size(), 10u);
    EXPECT_DOUBLE_EQ(l.chars[5].x, 0);
    EXPECT_DOUBLE_EQ(l.chars[5].y, 9);
}

TEST(TextLayout, SizeScalesTheFontAndAutoScaleShrinksToFit) {
    auto mini = TextField::getBitmapFont("mini");
    TextLayout big = mini->arrangeChars(200, 100, "AB", 16, "left", "top", false);
    ASSERT_EQ(big.chars.size(), 2u);
    // Size 16 over the font's own 8 gives a scale of 2, and the advance of 6 becomes 12.
    EXPECT_DOUBLE_EQ(big.scale, 2);
    EXPECT_DOUBLE_EQ(big.chars[1].x, 12);

    TextLayout fitted = mini->arrangeChars(30, 20, "ABCDEFGHIJ", 16, "left", "top", true);
    // At scale 1 the ten letters would fit this box only if the word were cut into two lines of
    // five, 29 wide and 18 high together. The bound asks for more shrinking than that.
    EXPECT_LT(fitted.scale, 1);
    EXPECT_EQ(fitted.chars.size(), 10u);
    EXPECT_FALSE(fitted.truncated);
    for (const CharLocation& ch : fitted.chars) EXPECT_LE(ch.y + 8 * ch.scale, 20 + 1e-9);
}

TEST(TextLayout, MissingGlyphsAreSkippedWithOneLogLine) {
    auto mini = TextField::getBitmapFont("mini");
    Log::inst().clear();
    // The literal is split before "B" because B is a hex digit and would otherwise be read as part
    // of the escape. The three escaped bytes encode code point 9731, the number looked for in the
    // log.
    TextLayout l = mini->arrangeChars(100, 20, "A\xE2\x98\x83" "B\xE2\x98\x83", 0, "left", "top", false);
    ASSERT_EQ(l.chars.size(), 2u);
    EXPECT_EQ(l.chars[1].glyph->id, 'B');
    EXPECT_DOUBLE_EQ(l.chars[1].x, 6);  // no gap where the snowman would be
    int lines = 0;
    for (const auto& line : Log::inst().lines()) lines += line.find("no glyph 9731") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(TextLayout, FontDescriptionWithKerning) {
    auto font = BitmapFont::create(Texture::empty(64, 64), FONT_XML, "fonts/test.fnt");
    ASSERT_FALSE(font->empty());
    EXPECT_EQ(font->name(), "Test");
    EXPECT_DOUBLE_EQ(font->size(), 10);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 12);
    TextLayout l = font->arrangeChars(100, 50, "AV", 0, "left", "top", false);
    ASSERT_EQ(l.chars.size(), 2u);
    // The first glyph sits at its own offsets, 1 and 2. The second starts after the advance of 9,
    // less 2 for the kerning.
    EXPECT_DOUBLE_EQ(l.chars[0].x, 1);
    EXPECT_DOUBLE_EQ(l.chars[0].y, 2);
    EXPECT_DOUBLE_EQ(l.chars[1].x, 9 - 2);
    // The last argument switches kerning off.
    TextLayout noKern = font->arrangeChars(100, 50, "AV", 0, "left", "top", false, false);
    EXPECT_DOUBLE_EQ(noKern.chars[1].x, 9);
}

TEST(TextLayout, MalformedFontDescriptionGivesAnEmptyFont) {
    // Each description lacks one thing the loader needs, and the log must name both the path and
    // the reason. The zero size case does list a glyph, so that the missing glyphs cannot be its
    // complaint.
    struct Case {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"<font><info face='x' size='10'/><common lineHeight='12'/><chars>", "at offset"},
        {"<notafont/>", "no font element"},
        {"<font><common lineHeight='12'/><chars/></font>", "no info element"},
        {"<font><info face='x' size='0'/><common/><chars><char id='65'/></chars></font>", "no font size"},
        {"<font><info face='x' size='10'/><common/><chars/></font>", "no glyphs"},
    };
    for (const Case& c : cases) {
        Log::inst().clear();
        auto font = BitmapFont::create(Texture::empty(), c.xml, "fonts/broken.fnt");
        EXPECT_TRUE(font->empty()) << c.xml;
        EXPECT_TRUE(Log::inst().contains("fonts/broken.fnt")) << c.xml;
        EXPECT_TRUE(Log::inst().contains(c.reason)) << c.xml;
        // An empty font can still be asked for a layout and returns one without glyphs.
        TextLayout l = font->arrangeChars(100, 100, "A", 0, "left", "top", false);
        EXPECT_TRUE(l.chars.empty());
        // A description parsed already is refused with the same line.
        XmlDocument doc;
        // The unclosed description never becomes a document, so there is no node to pass on.
        if (!doc.parse(c.xml)) continue;
        // This is a copy, so the lines survive the clear that follows.
        const auto lines = Log::inst().lines();
        Log::inst().clear();
        EXPECT_TRUE(BitmapFont::create(Texture::empty(), doc.node(), "fonts/broken.fnt")->empty()) << c.xml;
        EXPECT_EQ(Log::inst().lines(), lines) << c.xml;
    }
}

TEST(TextLayout, FontFromAParsedDescriptionIsTheFontOfItsText) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(FONT_XML));
    auto fromText = BitmapFont::create(Texture::empty(64, 64), FONT_XML, "fonts/test.fnt");
    auto fromDoc = BitmapFont::create(Texture::empty(64, 64), doc.node(), "fonts/test.fnt");
    ASSERT_FALSE(fromDoc->empty());
    EXPECT_EQ(fromDoc->name(), fromText->name());
    EXPECT_DOUBLE_EQ(fromDoc->size(), fromText->size());
    EXPECT_DOUBLE_EQ(fromDoc->lineHeight(), fromText->lineHeight());
    EXPECT_DOUBLE_EQ(fromDoc->baseline(), fromText->baseline());
    EXPECT_DOUBLE_EQ(fromDoc->kerning('A', 'V'), fromText->kerning('A', 'V'));
    // The string covers the kerned pair, a space and a repeated glyph.
    const TextLayout a = fromText->arrangeChars(100, 50, "AV A", 0, "left", "top", false);
    const TextLayout b = fromDoc->arrangeChars(100, 50, "AV A", 0, "left", "top", false);
    ASSERT_EQ(a.chars.size(), b.chars.size());
    for (std::size_t i = 0; i < a.chars.size(); ++i) {
        EXPECT_EQ(a.chars[i].glyph->id, b.chars[i].glyph->id);
        EXPECT_DOUBLE_EQ(a.chars[i].x, b.chars[i].x);
        EXPECT_DOUBLE_EQ(a.chars[i].y, b.chars[i].y);
    }
}

TEST(TextField, UnknownFontFallsBackToMiniWithOneLogLine) {
    Log::inst().clear();
    auto field = TextField::create(60, 20, "Hi", "NoSuchFont", 8);
    EXPECT_EQ(field->layout().chars.size(), 2u);
    // New text forces another layout with the same unknown name, which must not log it again.
    field->setText("Hey");
    EXPECT_EQ(field->layout().chars.size(), 3u);
    int lines = 0;
    for (const auto& line : Log::inst().lines()) lines += line.find("NoSuchFont") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(field->font(), TextField::getBitmapFont("mini"));
}

TEST(TextField, RegisteredFontsAreUsedAndUnregistered) {
    auto font = BitmapFont::create(Texture::empty(64, 64), FONT_XML, "test");
    TextField::registerBitmapFont(font, "TestFont");
    auto field = TextField::create(100, 30, "AA", "TestFont", 20);
    field->setHAlign("left");
    field->setVAlign("top");
    ASSERT_EQ(field->layout().chars.size(), 2u);
    EXPECT_DOUBLE_EQ(field->layout().scale, 2);
    // The second "A" comes after one advance of 9 plus its own offset of 1, both doubled.
    EXPECT_DOUBLE_EQ(field->layout().chars[1].x, 2 * (9 + 1));
    TextField::unregisterBitmapFont("TestFont");
    EXPECT_EQ(TextField::getBitmapFont("TestFont"), nullptr);
    EXPECT_EQ(field->font(), TextField::getBitmapFont("mini"));  // the field picks the change up
}

// A field ignores hits by default; once touchable, its 80 x 20 box answers, not just the glyphs.
// Setting the width to 100 at scale 2 resizes the box to 50 and leaves the scale alone.
TEST(TextField, IsABoxThatTakesNoTouchesUnlessAsked) {
    auto field = TextField::create(80, 20, "text");
    EXPECT_FALSE(field->touchable());
    EXPECT_EQ(field->hitTest({10, 10}), nullptr);
    field->setTouchable(true);
    EXPECT_EQ(field->hitTest({10, 10}), field.get());
    EXPECT_EQ(field->hitTest({90, 10}), nullptr);
    field->setScale(2);
    EXPECT_DOUBLE_EQ(field->width(), 160);
    field->setWidth(100);  // the box, not the scale
    EXPECT_DOUBLE_EQ(field->scaleX(), 2);
    EXPECT_DOUBLE_EQ(field->boxWidth(), 50);
}
