/*
 * Checks how XML elements turn into typed records: positions, sizes, flags, numbers, events and
 * file paths, with their defaults and fallbacks. Most tests pass a snippet to item(), which parses
 * it and builds one record, and then read the getters. The fixture sets the stage size and scale
 * factor and empties the log first, because positions are worked out against the stage and bad
 * values are counted as log lines. The number and path helpers are also called directly, without a
 * record.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>

#include "framework/TestAssets.h"
#include "framework/app/Statics.h"
#include "framework/screendata/AnimData.h"
#include "framework/screendata/AudioData.h"
#include "framework/screendata/BgData.h"
#include "framework/screendata/BtnData.h"
#include "framework/screendata/CustomData.h"
#include "framework/screendata/GfxPath.h"
#include "framework/screendata/ImageData.h"
#include "framework/screendata/RegionData.h"
#include "framework/screendata/SkeletonData.h"
#include "framework/screendata/TransitionData.h"
#include "framework/screendata/TxtData.h"
#include "framework/screendata/TxtInputData.h"

using namespace framework;

namespace {

// Parses one element and builds a T from the root. The document is local and gone when this
// returns, so the getters have to work without it. A snippet that does not parse fails the test
// with the parser's own description.
template <typename T>
std::shared_ptr<T> item(const std::string& xml) {
    kit::XmlDocument doc;
    auto r = doc.parse(xml);
    EXPECT_TRUE(r) << xml << ": " << r.description;
    return std::make_shared<T>(doc.root());
}

// Sets a 512 by 384 stage with factor 2 before each test. The log is shared by the whole process,
// so lines left by an earlier test would spoil the counts.
class ItemRecords : public ::testing::Test {
protected:
    void SetUp() override {
        fwtest::setStage(512, 384, 2);
        kit::Log::inst().clear();
    }
};

// Right and bottom alignment put the item's far edge on the stage's edge and then add the offset:
// 512 - 100 - 10 = 402 and 384 - 50 - 20 = 314. Centring takes half of what is left: (512 - 100) /
// 2 = 206, and 512 / 2 - 88 = 168 where no width is given. Percentages are of the stage, width for
// x and w, height for y and h: 10% of 512 is 51.2.
TEST_F(ItemRecords, AlignmentAndPercentPositions) {
    struct Case {
        const char* atts;
        double x, y;
    } cases[] = {
        {R"(x="10" y="20")", 10, 20},
        {R"(x="10" y="20" alignh="l" alignv="t")", 10, 20},
        {R"(x="-10" y="-20" w="100" h="50" alignh="r" alignv="b")", 402, 314},
        {R"(x="-88" alignh="c" alignv="c")", 168, 192},
        {R"(w="100" h="50" alignh="c" alignv="c")", 206, 167},
        {R"(x="5" y="6" w="100" h="50" alignh="C" alignv="B")", 5, 6},  // codes are case-sensitive
        {R"(x="5" y="6" alignh="right" alignv="middle")", 5, 6},        // unknown codes: no alignment
        {R"(x="5" y="6" alignh="t" alignv="l")", 5, 6},                 // codes of the other axis
        {R"(x="50%" y="25%")", 256, 96},
        {R"(w="10%" h="50%" alignh="r" alignv="b")", 512 - 51.2, 192},
        {R"(x="12px" y="3.5e1")", 12, 35},  // the number at the start of the text
    };
    for (const auto& c : cases) {
        auto img = item<ImageData>(std::string("<image id=\"i\" ") + c.atts + "/>");
        EXPECT_DOUBLE_EQ(img->x(), c.x) << c.atts;
        EXPECT_DOUBLE_EQ(img->y(), c.y) << c.atts;
    }
    auto img = item<ImageData>(R"(<image alignh="r" alignv="c"/>)");
    EXPECT_EQ(img->alignH(), "r");
    EXPECT_EQ(img->alignV(), "c");
    // The setters come after the alignment has been worked out once, at construction. Changing the
    // code from r to l therefore leaves x at 7.
    img->setX(7);
    img->setAlignH("l");
    EXPECT_DOUBLE_EQ(img->x(), 7);  // stored as given, nothing recomputed
    EXPECT_EQ(img->alignH(), "l");
}

// Where a value can be written in two ways, one has priority: w before width, the h attribute
// before a height child element, degrees before rotation. The other spelling is used only when the
// first is absent. Degrees are turned into radians, so 90 gives pi / 2, while rotation is taken as
// radians already.
TEST_F(ItemRecords, SizeRotationAndTheirAlternatives) {
    auto both = item<ImageData>(R"(<image w="40" width="90" h="20"><height>70</height></image>)");
    EXPECT_DOUBLE_EQ(both->width(), 40);
    EXPECT_DOUBLE_EQ(both->height(), 20);
    auto alt = item<ImageData>(R"(<image width="90"><height>70</height></image>)");
    EXPECT_DOUBLE_EQ(alt->width(), 90);
    EXPECT_DOUBLE_EQ(alt->height(), 70);
    auto deg = item<ImageData>(R"(<image rotation="1" degrees="90"/>)");
    EXPECT_DOUBLE_EQ(deg->rotation(), std::numbers::pi / 2);
    auto rad = item<ImageData>(R"(<image rotation="1.5" scale="2" pivotx="0.5" flip_h="true"/>)");
    EXPECT_DOUBLE_EQ(rad->rotation(), 1.5);
    EXPECT_DOUBLE_EQ(rad->scale(), 2);
    EXPECT_DOUBLE_EQ(rad->pivotX(), 0.5);
    EXPECT_TRUE(rad->flipH());
}

// An attribute that is present but not exactly "true" reads as false, even for flags whose default
// is true. The default applies only when the attribute is absent, so enabled="" switches a button
// off while leaving it out keeps the button on.
TEST_F(ItemRecords, FlagsAreTrueOnlyForTrue) {
    struct Case {
        const char* value;  // nullptr: attribute absent
        bool drag;          // default false
        bool enabled;       // default true
    } cases[] = {
        {"true", true, true},    {"TRUE", false, false}, {"True", false, false}, {"ftrue", false, false},
        {"yes", false, false},   {"1", false, false},    {"", false, false},     {" true", false, false},
        {nullptr, false, true},
    };
    for (const auto& c : cases) {
        // The same text goes into four flags at once, two with default false and two with default
        // true. An absent case adds no attributes at all.
        std::string att = c.value ? std::string(" drag=\"") + c.value + "\" enabled=\"" + c.value + "\" load=\"" + c.value +
                                        "\" hidden=\"" + c.value + "\""
                                  : std::string();
        auto img = item<ImageData>("<image" + att + "/>");
        auto btn = item<BtnData>("<btn" + att + "/>");
        const char* shown = c.value ? c.value : "(absent)";
        EXPECT_EQ(img->drag(), c.drag) << shown;
        EXPECT_EQ(btn->enabled(), c.enabled) << shown;
        EXPECT_EQ(img->load(), c.enabled) << shown;  // "load" defaults to true like "enabled"
        EXPECT_EQ(img->hidden(), c.drag) << shown;
    }
}

TEST_F(ItemRecords, NonNumericValuesAreLoggedAndTakeTheDefault) {
    // The anim case below falls back on this rate, hence its expected 25.
    Statics::FPS = 25;
    struct Case {
        std::string xml;
        const char* attribute;
        // A function per case, because the cases build different record types and read different
        // getters. It returns double so that integers and colours fit in the same table.
        std::function<double(const std::string&)> read;
        double expected;
    } cases[] = {
        {R"(<image id="a" x="abc"/>)", "x", [](auto& x) { return item<ImageData>(x)->x(); }, 0},
        {R"(<image id="a" y="top"/>)", "y", [](auto& x) { return item<ImageData>(x)->y(); }, 0},
        {R"(<image id="a" x="%"/>)", "x", [](auto& x) { return item<ImageData>(x)->x(); }, 0},
        {R"(<image id="a" w="wide" alignh="c"/>)", "w", [](auto& x) { return item<ImageData>(x)->x(); }, 256},
        {R"(<image id="a" scale="big"/>)", "scale", [](auto& x) { return item<ImageData>(x)->scale(); }, 1},
        {R"(<image id="a" alpha="none"/>)", "alpha", [](auto& x) { return item<ImageData>(x)->alpha(); }, 1},
        {R"(<image id="a" rotation="0.5" degrees="right"/>)", "degrees",
         [](auto& x) { return item<ImageData>(x)->rotation(); }, 0.5},
        {R"(<btn id="a" press_scale="0.9x"/>)", "press_scale", [](auto& x) { return item<BtnData>(x)->pressScale(); }, 0.98},
        {R"(<btn id="a" disabled_alpha=""/>)", "disabled_alpha",
         [](auto& x) { return item<BtnData>(x)->disabledAlpha(); }, 0.5},
        {R"(<item id="a" speed="fast"/>)", "speed", [](auto& x) { return item<TransitionData>(x)->speed(); }, 0.2},
        {R"(<item id="a" speed="0.5s"/>)", "speed", [](auto& x) { return item<TransitionData>(x)->speed(); }, 0.2},
        {R"(<item id="a" color="black"/>)", "color", [](auto& x) { return item<TransitionData>(x)->color(); }, 0},
        {R"(<anim id="a" fps="quick"/>)", "fps", [](auto& x) { return item<AnimData>(x)->fps(); }, 25},
        {R"(<item id="a" volume="loud">a.ogg</item>)", "volume", [](auto& x) { return item<AudioData>(x)->volume(); }, 1},
        {R"(<item id="a" channels="stereo">a.wav</item>)", "channels",
         [](auto& x) { return item<AudioData>(x)->channels(); }, 2},
        {R"(<region id="a" color="red"/>)", "color", [](auto& x) { return item<RegionData>(x)->color(); }, 0xFF0000},
        {R"(<field id="a" pt="big"/>)", "pt", [](auto& x) { return item<TxtData>(x)->pt(); }, 12},
    };
    // Two ways of reading meet in this table. Positions accept a number at the start of the text,
    // so "12px" would pass, but press_scale and speed need the whole text to be a number, so
    // "0.9x" and "0.5s" fall back to 0.98 and 0.2. A bad width counts as 0, which puts the centred
    // image at 512 / 2 = 256, and a bad degrees value leaves rotation in force.
    for (const auto& c : cases) {
        // Emptied for each case, since the count below must see the lines of this record only.
        kit::Log::inst().clear();
        EXPECT_DOUBLE_EQ(c.read(c.xml), c.expected) << c.xml;
        // Exactly one line: a value read twice while the record is built must not be reported
        // twice.
        EXPECT_EQ(fwtest::countLines(std::string("DataItemBase a > \"") + c.attribute + "\" is not a number"), 1) << c.xml;
    }
    // Numbers that are well formed pass without a word.
    kit::Log::inst().clear();
    // Blanks around the number, exponents, hexadecimal in either letter case and plain decimal are
    // accepted. A frame rate with a fraction is cut, not rounded: 12.9 gives 12.
    EXPECT_DOUBLE_EQ(item<TransitionData>(R"(<item speed=" 0.5 "/>)")->speed(), 0.5);
    EXPECT_DOUBLE_EQ(item<BtnData>(R"(<btn press_scale="9e-1"/>)")->pressScale(), 0.9);
    EXPECT_EQ(item<TransitionData>(R"(<item color="0xFFffFF"/>)")->color(), 0xFFFFFFu);
    EXPECT_EQ(item<TransitionData>(R"(<item color="255"/>)")->color(), 255u);
    EXPECT_EQ(item<TxtData>(R"(<field color="0x00ff00;"/>)")->color(), 0x00FF00u);  // integer at the start
    EXPECT_EQ(item<AnimData>(R"(<anim fps="12.9"/>)")->fps(), 12);
    EXPECT_TRUE(kit::Log::inst().lines().empty());
}

TEST_F(ItemRecords, ImagesAndButtons) {
    auto img = item<ImageData>(R"(<image id="i" asset="tex" atlas="ui" callback="cb" triggered="tr" press="pr"/>)");
    EXPECT_EQ(img->imageFile(), "tex");
    EXPECT_EQ(img->imageAtlas(), "ui");
    // triggered has priority over callback, which serves only when triggered is absent, as the
    // next check but one shows. Buttons follow the same rule below.
    EXPECT_EQ(img->callback(), "tr");
    EXPECT_EQ(img->press(), "pr");
    EXPECT_EQ(item<ImageData>(R"(<image callback="cb"/>)")->callback(), "cb");

    // A button takes its picture from the element's text unless there is an asset attribute, so
    // "up_tex" is used here and "a_tex" in the second button, whose text is ignored.
    auto btn = item<BtnData>(R"(<btn id="b" atlas="ui" callback="cb" screenid="menu">up_tex</btn>)");
    EXPECT_EQ(btn->btnId(), "b");
    EXPECT_EQ(btn->gfx(), "up_tex");
    EXPECT_EQ(btn->triggered(), "cb");
    EXPECT_EQ(btn->screenid(), "menu");
    EXPECT_EQ(btn->label(), "");
    EXPECT_TRUE(btn->enabled());
    EXPECT_DOUBLE_EQ(btn->pressScale(), 0.98);
    EXPECT_DOUBLE_EQ(btn->disabledAlpha(), 0.5);
    auto both = item<BtnData>(R"(<btn asset="a_tex" triggered="tr" callback="cb" transitionid="next_screen">t</btn>)");
    EXPECT_EQ(both->gfx(), "a_tex");
    EXPECT_EQ(both->triggered(), "tr");
    EXPECT_EQ(both->transitionid(), "next_screen");
}

// Of a name written twice on one element, the first is read, by every kind of record.
TEST_F(ItemRecords, TheFirstOfARepeatedAttributeIsRead) {
    // XML itself does not allow an attribute twice on one element, so these cases also need a
    // parser that lets it through. Each pair has two different values, so that reading the last
    // one would show.
    auto img = item<ImageData>(
        R"(<image id="a" id="b" x="1" x="2" alignh="r" alignh="c" asset="p" asset="q" atlas="u" atlas="v" )"
        R"(hidden="true" hidden="false" pivotx="0.5" pivotx="1" w="10" w="20" alpha="0.5" alpha="1"/>)");
    EXPECT_EQ(img->itemId(), "a");
    EXPECT_DOUBLE_EQ(img->x(), 1 + 512 - 10);  // right-aligned by its first width
    EXPECT_EQ(img->alignH(), "r");
    EXPECT_EQ(img->imageFile(), "p");
    EXPECT_EQ(img->imageAtlas(), "u");
    EXPECT_TRUE(img->hidden());
    EXPECT_DOUBLE_EQ(img->pivotX(), 0.5);
    EXPECT_DOUBLE_EQ(img->alpha(), 0.5);
    // The remaining records repeat the check because each type reads attributes of its own, such
    // as channels, atlas or texture_id.
    auto snd = item<AudioData>(R"(<item id="s" id="t" looped="true" looped="false" channels="1" channels="2" volume="0.25" volume="1">a.ogg</item>)");
    EXPECT_EQ(snd->itemId(), "s");
    EXPECT_TRUE(snd->looped());
    EXPECT_EQ(snd->channels(), 1);
    EXPECT_DOUBLE_EQ(snd->volume(), 0.25);
    auto btn = item<BtnData>(R"(<btn id="b1" id="b2" x="3" x="4" atlas="ui" atlas="other">up</btn>)");
    EXPECT_EQ(btn->btnId(), "b1");
    EXPECT_DOUBLE_EQ(btn->x(), 3);
    EXPECT_EQ(btn->textureAtlas(), "ui");
    EXPECT_EQ(btn->gfx(), "up");
    auto anim = item<AnimData>(R"(<anim id="a1" id="a2" fps="10" fps="20" looped="true" looped="false" texture_id="t" texture_id="u" y="5" y="6"/>)");
    EXPECT_EQ(anim->itemId(), "a1");
    EXPECT_EQ(anim->fps(), 10);
    EXPECT_TRUE(anim->loop());
    EXPECT_EQ(anim->textureId(), "t");
    EXPECT_DOUBLE_EQ(anim->y(), 5);
}

TEST_F(ItemRecords, TextFieldsAndInputs) {
    auto txt = item<TxtData>(R"(<field id="t" alignh="c" colour="0xFF" color="0x10" valign="middle" halign="right">Hello</field>)");
    EXPECT_EQ(txt->txt(), "Hello");
    // With the default width of 100 the centred field would start at (512 - 100) / 2 = 206. The
    // alignment uses the width as written, so the default must not be filled in before it.
    EXPECT_DOUBLE_EQ(txt->x(), 256);  // offset computed for the width as written (0)
    EXPECT_DOUBLE_EQ(txt->width(), 100);
    EXPECT_DOUBLE_EQ(txt->height(), 30);
    // colour has priority over color, so 0xFF is read and 0x10 is not.
    EXPECT_EQ(txt->color(), 0xFFu);
    EXPECT_EQ(txt->vAlign(), "top");
    EXPECT_EQ(txt->hAlign(), "right");
    EXPECT_EQ(txt->font(), "mini");
    EXPECT_DOUBLE_EQ(txt->pt(), 12);

    struct Case {
        const char* xml;
        const char* font;
    } fonts[] = {{"<in/>", "Arial"}, {R"(<in font="mini"/>)", "Arial"}, {R"(<in font="chunky"/>)", "chunky"}};
    // An input never ends up with "mini", the default font of a plain text field: it becomes Arial
    // whether it was left out or written. Other names are kept.
    for (const auto& c : fonts) EXPECT_EQ(item<TxtInputData>(c.xml)->font(), c.font) << c.xml;
    auto in = item<TxtInputData>(R"(<in bgalpha="0.8"/>)");
    EXPECT_EQ(in->bgColor(), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(in->bgAlpha(), 0.8);
}

// The frame rate is copied from Statics when the record is built, so changing it later does not
// touch records that already exist.
TEST_F(ItemRecords, AnimationsTakeFrameRateAtParseTime) {
    const int fps = Statics::FPS;
    Statics::FPS = 30;
    auto a = item<AnimData>(R"(<anim id="walk" texture_id="walk_" looped="true" loop="false" random="true"/>)");
    // Put back before the checks: a getter that looked at Statics only when called would now
    // return the old rate instead of 30.
    Statics::FPS = fps;
    EXPECT_EQ(a->fps(), 30);
    // loop has priority over looped, which counts only when it stands alone, as in the check
    // further down.
    EXPECT_FALSE(a->loop());
    EXPECT_TRUE(a->randomStart());
    EXPECT_EQ(a->textureId(), "walk_");
    EXPECT_EQ(a->atlasId(), "");
    EXPECT_TRUE(item<AnimData>(R"(<anim looped="true"/>)")->loop());
    // These are well-formed numbers, so the message differs from the one for text, but the
    // fallback is the same shared rate. The log is emptied for each value so that one line is
    // expected every time.
    for (const char* bad : {"0", "-12"}) {
        kit::Log::inst().clear();
        EXPECT_EQ(item<AnimData>(std::string(R"(<anim id="a" fps=")") + bad + R"("/>)")->fps(), Statics::FPS) << bad;
        EXPECT_EQ(fwtest::countLines("DataItemBase a > \"fps\" must be above 0"), 1) << bad;
    }
}

// Files ending in .wav, .caf or .aif count as uncompressed, and the other names here as
// compressed. The swf mark needs the ending with its dot: "lib.pksl" has it, while a file named
// just "pksl" does not.
TEST_F(ItemRecords, Sounds) {
    struct Case {
        const char* file;
        bool compressed, swf;
    } kinds[] = {{"a.wav", false, false}, {"a.caf", false, false}, {"a.aif", false, false},
                 {"menu/menu_music.mp3", true, false}, {"a.ogg", true, false}, {"lib.pksl", true, true}, {"pksl", true, false}};
    for (const auto& k : kinds) {
        auto s = item<AudioData>(std::string("<item>") + k.file + "</item>");
        EXPECT_EQ(s->filePath(), k.file);
        EXPECT_EQ(s->compressed(), k.compressed) << k.file;
        EXPECT_EQ(s->isSwf(), k.swf) << k.file;
    }
    auto s = item<AudioData>(R"(<item id="v" speech="true" unique="false" channels="6" loop="true" looped="false">v.ogg</item>)");
    EXPECT_TRUE(s->isSpeech());
    // Speech makes a sound unique even though unique="false" is written next to it.
    EXPECT_TRUE(s->isUnique());
    // Six channels come down to 2, while 1 is kept, as the mono file shows.
    EXPECT_EQ(s->channels(), 2);
    EXPECT_TRUE(s->looped());
    EXPECT_EQ(item<AudioData>(R"(<item channels="1">m.wav</item>)")->channels(), 1);
    auto d = item<AudioData>("<item>x.ogg</item>");
    EXPECT_DOUBLE_EQ(d->volume(), 1);
    // One check for five flags: it fails as soon as a single one is true by default.
    EXPECT_FALSE(d->looped() || d->autoplay() || d->isMusic() || d->isUnique() || d->isSpeech());
}

// Attributes and events elements fill one table keyed by event type. callback and an element
// without a type both go under "triggered", and press shares "onPress" with the element of that
// type, so the later element replaces the attribute's handler.
TEST_F(ItemRecords, RegionBindingsLaterReplaceEarlier) {
    auto r = item<RegionData>(
        R"(<region id="r" callback="onTap" press="onDown"><events>onTap2</events><events type="onPress">onDown2</events><events type="onRelease">onUp</events></region>)");
    EXPECT_EQ(r->regionId(), "r");
    // Counts bindings as written, 2 attributes and 3 elements, including the two that were
    // replaced. The table itself holds 3, so the two numbers must not be swapped.
    EXPECT_EQ(r->numEvents(), 5);
    EXPECT_TRUE(r->hasEvents());
    ASSERT_EQ(r->events().size(), 3u);
    EXPECT_EQ(r->events().at("triggered").eventSelector(), "onTap2");
    EXPECT_EQ(r->events().at("onPress").eventSelector(), "onDown2");
    EXPECT_EQ(r->events().at("onRelease").eventSelector(), "onUp");
    auto none = item<RegionData>(R"(<region hidden="true"/>)");
    EXPECT_FALSE(none->hasEvents());
    EXPECT_TRUE(none->hidden());
    // An untouched region has alpha 0, so it shows nothing, and the colour below matters only once
    // an alpha is given.
    EXPECT_DOUBLE_EQ(none->alpha(), 0);
    EXPECT_EQ(none->color(), 0xFF0000u);
}

TEST_F(ItemRecords, BackgroundDefaultsAndTiling) {
    // An empty list stands for a screen without a background element, and the record must still
    // come out with usable defaults.
    BgData none{std::vector<kit::XmlNode>{}};
    EXPECT_EQ(none.bgImage(), "");
    EXPECT_EQ(none.bgColor(), 0xFF0000u);
    EXPECT_EQ(none.alignH(), "c");
    EXPECT_TRUE(none.fit());
    EXPECT_FALSE(none.tiled());

    kit::XmlDocument doc;
    ASSERT_TRUE(doc.parse(R"(<s><bg color="0xffffff" alignh="l" tiled="true" atlas="ui">sky</bg><bg>second</bg></s>)"));
    // The record takes the list of bg elements but reads only the first, so "second" appears
    // nowhere. Tiling rules out fitting and alignment: the written alignh="l" comes back as an
    // empty text, and so does the default centring.
    BgData bg(doc.root().children("bg"));
    EXPECT_EQ(bg.bgImage(), "sky");
    EXPECT_EQ(bg.atlas(), "ui");
    EXPECT_EQ(bg.bgColor(), 0xFFFFFFu);
    EXPECT_TRUE(bg.tiled());
    EXPECT_FALSE(bg.fit());
    EXPECT_EQ(bg.alignH(), "");
    EXPECT_EQ(bg.alignV(), "");
}

// Custom records keep their attributes as text and convert on each call. Numbers are read from the
// start of the text, so "12 beans" is 12 and "0.25x" is 0.25. A missing name gives an empty text,
// 0 or false, and text that is no number gives the caller's fallback.
TEST_F(ItemRecords, TransitionsAndCustomData) {
    auto t = item<TransitionData>(R"(<item id="next_screen" target="title"/>)");
    EXPECT_EQ(t->targetScreen(), "title");
    EXPECT_EQ(t->transitionType(), TransitionData::TYPE_NONE);
    EXPECT_EQ(t->color(), 0u);
    EXPECT_DOUBLE_EQ(t->speed(), 0.2);
    EXPECT_DOUBLE_EQ(t->delay(), 0);

    auto c = item<CustomData>(R"(<item id="cfg" count="12 beans" ratio="0.25x" on="true" off="TRUE" word="hi"/>)");
    EXPECT_EQ(c->getString("id"), "cfg");
    EXPECT_EQ(c->getString("word"), "hi");
    EXPECT_EQ(c->getInt("count"), 12);
    EXPECT_DOUBLE_EQ(c->getNumber("ratio"), 0.25);
    EXPECT_TRUE(c->getBool("on"));
    EXPECT_FALSE(c->getBool("off"));
    EXPECT_FALSE(c->getBool("missing"));
    EXPECT_EQ(c->getString("missing"), "");
    EXPECT_DOUBLE_EQ(c->getNumber("missing"), 0);
    EXPECT_EQ(c->getInt("word", -1), -1);
}

// 9007199254740993 is 2^53 + 1, which no double can hold, so it must round to 9007199254740992.
// Values like this, and decimals with many digits, show up a reader that gathers digits in a
// double and scales them afterwards with a second rounding.
TEST_F(ItemRecords, NumbersReadToTheNearestDouble) {
    // Short decimals, long ones, exponents: each exactly the double the standard conversion gives.
    const char* texts[] = {"152", "-79.5", "0.1", "-0", "1.", ".5", "3.14159265358979", "123456789012345",
                           "1234567890123456", "9007199254740993", "0.000000000000001", "0.0000000000000001",
                           "2.5e-3", "+7.25", "99999999999999.9", "0.3", "4.35"};
    for (const char* text : texts) {
        double expected = 0;
        // from_chars does not accept a leading plus, while the readers under test do, so the sign
        // is dropped for the expected value only.
        const std::string t = text[0] == '+' ? text + 1 : text;
        ASSERT_EQ(std::from_chars(t.data(), t.data() + t.size(), expected).ec, std::errc()) << text;
        const auto leading = DataItemBase::leadingNumber(text);
        const auto whole = DataItemBase::wholeNumber(text);
        ASSERT_TRUE(leading && whole) << text;
        // Bits are compared because -0 and 0 are equal as doubles, and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*leading), std::bit_cast<std::uint64_t>(expected)) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*whole), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

TEST_F(ItemRecords, IntegersPastTheRangeOfLongLongAreNoNumbers) {
    // Such digits once wrapped round to the other sign: "-18446744073709551615" read as 1.
    auto c = item<CustomData>(R"(<item id="cfg" neg="-18446744073709551615" pos="18446744073709551615")"
                              R"( hex="0xFFFFFFFFFFFFFFFF"/>)");
    // Out of range counts as no number, so the caller's fallback of -7 comes back rather than a
    // clamped or wrapped value.
    EXPECT_EQ(c->getInt("neg", -7), -7);
    EXPECT_EQ(c->getInt("pos", -7), -7);
    EXPECT_EQ(c->getInt("hex", -7), -7);
    // Both ends of the range are still valid. The negative side reaches one further than the
    // positive, so reading the digits as a positive long long and negating them would fail for the
    // minimum.
    EXPECT_EQ(DataItemBase::leadingInt("-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_EQ(DataItemBase::leadingInt("9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_FALSE(DataItemBase::leadingInt("9223372036854775808"));
}

TEST(GfxPath, DensitySuffixByFactor) {
    struct Case {
        const char* path;
        double factor;
        const char* out;
        int scale;
    } cases[] = {
        {"gfx/ui/ui.xml", 1, "gfx/ui/ui.xml", 1},          {"gfx/ui/ui.xml", 1.998, "gfx/ui/ui.xml", 1},
        {"gfx/ui/ui.xml", 2, "gfx/ui/ui@2x.xml", 2},       {"gfx/ui/ui.xml", 3.99, "gfx/ui/ui@2x.xml", 2},
        {"gfx/ui/ui.xml", 4, "gfx/ui/ui@4x.xml", 4},       {"gfx/ui/ui.xml", 5, "gfx/ui/ui.xml", 1},
        {"gfx/ui/ui@2x.xml", 2, "gfx/ui/ui@2x.xml", 2},    {"gfx/ui/ui@4x.xml", 4, "gfx/ui/ui@4x.xml", 4},
        {"gfx/ui/ui@2x.xml", 1, "gfx/ui/ui@2x.xml", 2},    {"abc", 2, "@2xabc", 1},
    };
    for (const auto& c : cases) {
        const std::string out = GfxPath::setPath(c.path, c.factor);
        EXPECT_EQ(out, c.out) << c.path << " at " << c.factor;
        EXPECT_EQ(GfxPath::variantScale(out), c.scale) << out;
    }
    EXPECT_EQ(GfxPath::setPngPath("animation/nest.png", 4), "animation/nest@4x.png");
    // The ending is replaced as well as the suffix added, so a .dat file leads to the .png beside
    // it.
    EXPECT_EQ(GfxPath::setPngPath("animation/nest.dat", 2), "animation/nest@2x.png");
    EXPECT_EQ(GfxPath::setPngPath("animation/nest.png", 1), "animation/nest.png");
}

TEST_F(ItemRecords, SkeletonImageVariantAndScale) {
    struct Case {
        double factor;
        const char* path;
        int scale;
    } cases[] = {{1, "animation/nest.png", 1}, {1.998, "animation/nest.png", 1}, {2, "animation/nest@2x.png", 2},
                 {3.99, "animation/nest@2x.png", 2}, {4, "animation/nest@4x.png", 4}, {5, "animation/nest.png", 1}};
    for (const auto& c : cases) {
        // Replaces the fixture's factor of 2, and has to come before the record is made, since the
        // path and scale are checked against this factor.
        fwtest::setStage(512, 384, c.factor);
        auto s = item<SkeletonData>(R"(<item id="nest" motion="idle" paused="true">nest.png</item>)");
        // The folder and the suffix are added to the path only; texture() still gives the name as
        // it was written.
        EXPECT_EQ(s->texturePath(), c.path) << c.factor;
        EXPECT_EQ(s->textureScale(), c.scale) << c.factor;
        EXPECT_EQ(s->texture(), "nest.png");
        EXPECT_EQ(s->motion(), "idle");
        EXPECT_TRUE(s->isPaused());
    }
}

}  // namespace
