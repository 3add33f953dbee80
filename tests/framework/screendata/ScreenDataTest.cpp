/*
 * Writes small screen descriptions, with the atlas and font files they name, loads them through
 * ScreenData and checks the records, the return values and the log. The fixture puts the stage at
 * 512 by 384 with factor 2 and clears the log before each test; read() then writes one XML file,
 * loads it and hands back the record even when loading failed. Paths and positions are settled
 * while the XML is parsed, so a test that needs another stage sets it before it calls read().
 */
#include <gtest/gtest.h>

#include "framework/TestAssets.h"
#include "framework/screendata/ScreenData.h"

using namespace framework;

namespace {

class ScreenDescriptions : public ::testing::Test {
protected:
    void SetUp() override {
        fwtest::setStage(512, 384, 2);
        fwtest::writeAsset("gfx/ui/ui.xml", R"(<TextureAtlas imagePath="ui.png"><SubTexture name="a"/></TextureAtlas>)");
        fwtest::writeAsset("gfx/ui/ui@2x.xml", R"(<TextureAtlas imagePath="ui@2x.png"/>)");
        fwtest::writeAsset("gfx/ui/ui@4x.xml", R"(<TextureAtlas imagePath="ui@4x.png"/>)");
        fwtest::writeAsset("gfx/flat.xml", R"(<TextureAtlas imagePath="flat.png"/>)");
        fwtest::writeAsset("gfx/flat@2x.xml", R"(<TextureAtlas imagePath="flat@2x.png"/>)");
        fwtest::writeAsset("gfx/flat@4x.xml", R"(<TextureAtlas imagePath="flat@4x.png"/>)");
        // Two pages, so that a test can tell which of them names the font's picture.
        fwtest::writeAsset("font/chunky.fnt", R"(<font><info face="chunky"/><pages><page id="0" file="chunky_0.png"/><page id="1" file="chunky_1.png"/></pages></font>)");
        kit::Log::inst().clear();
    }

    // expectOk is the result the load should return. A mismatch is reported with the file name but
    // does not stop the test, so the callers can still look at what a failed load left in the
    // record.
    std::shared_ptr<ScreenData> read(const std::string& name, const std::string& xml, bool expectOk = true) {
        fwtest::writeAsset("screen_xml/" + name, xml);
        auto data = std::make_shared<ScreenData>();
        EXPECT_EQ(data->synchronousLoadXML("screen_xml/" + name), expectOk) << name;
        return data;
    }

    // Reads the ordered list rather than the images() map, whose iteration follows the keys and
    // would hide a wrong document order.
    static std::vector<std::string> idsInOrder(const ScreenData& d) {
        std::vector<std::string> out;
        for (const auto& i : d.imagesInOrder()) out.push_back(i->itemId());
        return out;
    }
};

TEST_F(ScreenDescriptions, RootAttributesTypeStringsAndLayoutFlag) {
    // Only the exact lower-case word true switches the flag on; other spellings, other words and
    // an absent attribute leave it off.
    struct Case {
        const char* layout;  // nullptr: absent
        bool on;
    } cases[] = {{"true", true}, {"ftrue", false}, {"false", false}, {"True", false}, {"TRUE", false}, {nullptr, false}};
    for (const auto& c : cases) {
        // For nullptr the attribute is left out altogether, which is a different input from an
        // empty value.
        std::string root = c.layout ? std::string("<screen id=\"s\" layout=\"") + c.layout + "\">" : "<screen id=\"s\">";
        auto d = read("layout.xml", root + "<type>PlantBeanScreen</type></screen>");
        EXPECT_EQ(d->showLayoutInfo(), c.on) << (c.layout ? c.layout : "(absent)");
        EXPECT_EQ(d->screenType(), "PlantBeanScreen");
    }
    // A root without id and without a type element is valid: both read as empty strings and the
    // record still counts as complete.
    auto d = read("strings.xml", R"(<screen><string_data><s id="hello">Hi there</s><s id="bye">Bye</s></string_data></screen>)");
    EXPECT_EQ(d->screenId(), "");
    EXPECT_EQ(d->screenType(), "");
    EXPECT_EQ(d->stringData().at("hello"), "Hi there");
    EXPECT_EQ(d->stringData().size(), 2u);
    EXPECT_EQ(d->screenXmlPath(), "screen_xml/strings.xml");
    EXPECT_TRUE(d->complete());
    EXPECT_EQ(d->bg()->bgColor(), 0xFF0000u);  // no "bg": every default
    EXPECT_TRUE(d->images().empty());
    EXPECT_TRUE(d->autoPlaySnd().empty());
    EXPECT_TRUE(d->carryOverLoops().empty());
}

TEST_F(ScreenDescriptions, CommentsBetweenAndBeforeItemsKeepDocumentOrder) {
    // Ids chosen so that the map's own order differs from the document's.
    auto d = read("order.xml", R"(<screen id="order">
  <images>
    <!-- the sky first -->
    <image id="zeta"/>
    <!-- then -->
    <!-- two comments -->
    <image id="alpha"/>
    <?tool note?>
    <image id="mid"/>
  </images>
</screen>)");
    EXPECT_EQ(idsInOrder(*d), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    // nID counts every child node from 0, comments and processing instructions included: the first
    // comment is 0, zeta 1, the two comments 2 and 3, alpha 4, the tool note 5 and mid 6.
    EXPECT_EQ(d->images().at("zeta")->nID, 1);
    EXPECT_EQ(d->images().at("alpha")->nID, 4);
    EXPECT_EQ(d->images().at("mid")->nID, 6);
    // Each item also carries the id of the screen it was read for.
    EXPECT_EQ(d->images().at("mid")->screen, "order");
    auto only = read("only_comments.xml", "<screen><images><!-- none yet --></images></screen>");
    EXPECT_TRUE(only->images().empty());
}

TEST_F(ScreenDescriptions, RepeatedSectionsReadAsOneAndLaterDuplicatesReplace) {
    auto d = read("repeat.xml", R"(<screen id="rep">
  <images><image id="b" x="1"/><image id="dup" x="1"/></images>
  <btns><btn id="go">up</btn></btns>
  <images><!-- second section --><image id="a"/><image id="dup" x="2"/><image x="3"/><image x="4"/></images>
</screen>)");
    // The replaced dup loses its place as well: it stands after a, where the later one occurs, and
    // not between b and a. Items without id share the empty string as key, so the last two images
    // are duplicates of each other.
    EXPECT_EQ(idsInOrder(*d), (std::vector<std::string>{"b", "a", "dup", ""}));
    EXPECT_DOUBLE_EQ(d->images().at("dup")->x(), 2);  // the later one
    EXPECT_DOUBLE_EQ(d->images().at("")->x(), 4);     // of several without id only the last remains
    // The first section uses 0 for b and 1 for dup, the comment in the second takes 2, and so a
    // gets 3.
    EXPECT_EQ(d->images().at("a")->nID, 3);           // one counter over both sections
    EXPECT_EQ(d->buttonData().at("go")->gfx(), "up");
}

TEST_F(ScreenDescriptions, AttributesWithoutSpaceBetweenAreRead) {
    auto d = read("zq.xml",
                  R"(<screen id="zq"><bg color="0xffffff"/><images><image id="logo"atlas="gfx" asset="ZQ_LOGO" alignh="c" alignv="c"/></images></screen>)");
    // The closing quote of id is followed directly by atlas, which strict XML forbids, yet the
    // image has to be there. The check is fatal because the at() calls below would throw without
    // it.
    ASSERT_TRUE(d->images().count("logo"));
    EXPECT_EQ(d->images().at("logo")->imageAtlas(), "gfx");
    EXPECT_EQ(d->images().at("logo")->imageFile(), "ZQ_LOGO");
    EXPECT_EQ(d->bg()->bgColor(), 0xFFFFFFu);
}

TEST_F(ScreenDescriptions, AtlasDescriptionsReadAtParseTimeInTheirDensityVariant) {
    // Factors are not rounded up: 1.998 still reads the plain file and 3.99 the @2x one. Factor 5
    // falls back to the plain file with scale 1 and not to the @4x one.
    struct Case {
        double factor;
        const char* xmlPath;
        const char* gfx;
        int scale;
    } cases[] = {
        {1, "gfx/ui/ui.xml", "ui/ui.png", 1},       {1.998, "gfx/ui/ui.xml", "ui/ui.png", 1},
        {2, "gfx/ui/ui@2x.xml", "ui/ui@2x.png", 2}, {3.99, "gfx/ui/ui@2x.xml", "ui/ui@2x.png", 2},
        {4, "gfx/ui/ui@4x.xml", "ui/ui@4x.png", 4}, {5, "gfx/ui/ui.xml", "ui/ui.png", 1},
    };
    for (const auto& c : cases) {
        // Has to come before read(), because the variant is picked while the description is
        // parsed.
        fwtest::setStage(512, 384, c.factor);
        auto d = read("atlas.xml", R"(<screen id="a"><textures><atlas id="ui">ui/ui.xml</atlas><atlas id="flat">flat.xml</atlas><atlas id="clip" clip="true">mascot_clip</atlas></textures></screen>)");
        const auto& ui = d->textureAtlases().at("ui");
        EXPECT_EQ(ui->xmlPath(), c.xmlPath) << c.factor;
        EXPECT_EQ(ui->gfx(), c.gfx) << c.factor;
        EXPECT_EQ(ui->textureScale(), c.scale) << c.factor;
        ASSERT_TRUE(ui->xml());
        EXPECT_FALSE(ui->isClip());
        const auto& clip = d->textureAtlases().at("clip");
        EXPECT_TRUE(clip->isClip());
        // The text of a clip entry is kept as it stands, with no folder, density suffix or
        // extension added.
        EXPECT_EQ(clip->gfx(), "mascot_clip");
        EXPECT_FALSE(clip->xml());  // a clip's description is never read
    }
    fwtest::setStage(512, 384, 2);
    auto d = read("atlas2.xml", R"(<screen><textures><atlas id="flat">flat.xml</atlas></textures></screen>)");
    // The path is the bare imagePath, without a leading slash.
    EXPECT_EQ(d->textureAtlases().at("flat")->gfx(), "flat@2x.png");  // no folder part
}

TEST_F(ScreenDescriptions, MissingAtlasDescriptionEndsTheReadingAtTheAtlases) {
    // The file for gone is never written. What stands before the textures section here must
    // survive, and what stands after it must stay empty, although each of those later sections is
    // valid in itself.
    auto d = read("bother.xml", R"(<screen id="broken">
  <type>HealBirdScreen</type>
  <bg>sky</bg>
  <images><image id="i"/></images>
  <regions><region id="r"/></regions>
  <textures><atlas id="ui">ui/ui.xml</atlas><atlas id="gone">nowhere/none.xml</atlas></textures>
  <transitions><item id="next_screen" target="x"/></transitions>
  <fonts><font id="f">chunky.fnt</font></fonts>
  <custom_data><item id="c"/></custom_data>
  <audio><item id="music" looped="true" autoplay="true">m.ogg</item></audio>
</screen>)", false);
    EXPECT_EQ(d->screenId(), "broken");
    EXPECT_EQ(d->screenType(), "HealBirdScreen");
    EXPECT_EQ(d->bg()->bgImage(), "sky");
    EXPECT_EQ(d->images().size(), 1u);
    EXPECT_EQ(d->regions().size(), 1u);
    EXPECT_TRUE(d->textureAtlases().empty());  // not even the atlas read before the bad one
    EXPECT_TRUE(d->transitions().empty());
    EXPECT_TRUE(d->fonts().empty());
    EXPECT_TRUE(d->customData().empty());
    EXPECT_TRUE(d->audio().empty());
    EXPECT_TRUE(d->autoPlaySnd().empty());
    EXPECT_TRUE(d->carryOverLoops().empty());
    // complete() tells a full record from a partial one. loaded() cannot do that, since it is true
    // here although the load returned false.
    EXPECT_FALSE(d->complete());
    EXPECT_TRUE(d->loaded());
    // The whole log is compared, so an extra line or another order fails as well. The path in the
    // first line carries @2x because the stage factor is 2.
    EXPECT_EQ(kit::Log::inst().lines(), (std::vector<std::string>{
                                            "DataItemBase gone error loading XML file gfx/nowhere/none@2x.xml",
                                            "XMLHandler > load error for screen_xml/bother.xml",
                                            "AtlasData - BOTHER!",
                                        }));
}

TEST_F(ScreenDescriptions, UnreadableFontGoesOnWithoutImage) {
    auto d = read("fonts.xml", R"(<screen id="f"><fonts><font id="chunky">chunky.fnt</font><font id="lost">lost.fnt</font></fonts><audio><item id="s">s.ogg</item></audio></screen>)");
    // Unlike an atlas, a font that cannot be read does not end the reading or make the load fail.
    EXPECT_TRUE(d->complete());
    const auto& chunky = d->fonts().at("chunky");
    EXPECT_EQ(chunky->xmlPath(), "font/chunky.fnt");  // no density suffix for fonts
    // The first page names the picture; chunky_1.png is not used for it.
    EXPECT_EQ(chunky->gfx(), "chunky_0.png");
    // The entry stays in the map, so code that uses a font has to check xml() and cannot rely on
    // the id being there.
    const auto& lost = d->fonts().at("lost");
    EXPECT_FALSE(lost->xml());
    EXPECT_EQ(lost->gfx(), "");
    EXPECT_TRUE(kit::Log::inst().contains("DataItemBase lost error loading XML file font/lost.fnt"));
    EXPECT_EQ(d->audio().size(), 1u);  // reading went on
}

TEST_F(ScreenDescriptions, PathsLeavingTheAssetFolderAreRefused) {
    // This file exists one level above gfx, just where ../outside.xml leads, so escape can only be
    // kept out by the refusal and not by a failed read.
    fwtest::writeAsset("outside.xml", R"(<TextureAtlas imagePath="x.png"/>)");
    // Here the path of the entry itself is fine, and the refusal can come only after the
    // description has been read and its imagePath is known.
    fwtest::writeAsset("gfx/sneaky@2x.xml", R"(<TextureAtlas imagePath="../../../x.png"/>)");
    auto d = read("paths.xml", R"(<screen id="p">
  <skeletons><item id="bad_bones">../../bones.png</item><item id="bones">nest.png</item></skeletons>
  <textures><atlas id="escape">../outside.xml</atlas><atlas id="abs">/etc/ui.xml</atlas><atlas id="ui">ui/ui.xml</atlas><atlas id="sneaky">sneaky.xml</atlas></textures>
  <fonts><font id="bad_font">/usr/share/fonts/x.fnt</font></fonts>
  <audio><item id="bad_snd" looped="true">..\..\x.ogg</item><item id="snd" looped="true">menu/m.ogg</item></audio>
</screen>)");
    // A refused entry is dropped on its own; its neighbours are read and the load still succeeds.
    EXPECT_TRUE(d->complete());
    EXPECT_EQ(d->skeletons().count("bad_bones"), 0u);
    EXPECT_EQ(d->skeletons().count("bones"), 1u);
    EXPECT_EQ(d->textureAtlases().count("escape"), 0u);
    EXPECT_EQ(d->textureAtlases().count("abs"), 0u);
    EXPECT_EQ(d->textureAtlases().count("ui"), 1u);
    EXPECT_EQ(d->textureAtlases().count("sneaky"), 0u);  // its description names an image outside
    EXPECT_TRUE(d->fonts().empty());
    EXPECT_EQ(d->audio().count("bad_snd"), 0u);
    // bad_snd is marked as looped too, so this also shows that a refused sound does not slip into
    // the loop table.
    EXPECT_EQ(d->carryOverLoops(), (std::map<std::string, std::string>{{"snd", "menu/m.ogg"}}));
    // Each refusal is logged exactly once, with the path as it was written in the description. The
    // backslash path shows that both kinds of separator are checked.
    for (const char* line : {"DataItemBase bad_bones > refused path outside the asset folder: ../../bones.png",
                             "DataItemBase escape > refused path outside the asset folder: ../outside.xml",
                             "DataItemBase abs > refused path outside the asset folder: /etc/ui.xml",
                             "DataItemBase bad_font > refused path outside the asset folder: /usr/share/fonts/x.fnt",
                             "DataItemBase bad_snd > refused path outside the asset folder: ..\\..\\x.ogg",
                             "DataItemBase sneaky > refused path outside the asset folder: ../../../x.png"})
        EXPECT_EQ(fwtest::countLines(line), 1) << line;
    EXPECT_FALSE(kit::Log::inst().contains("error loading XML file"));  // nothing outside was even tried
}

TEST_F(ScreenDescriptions, SoundListsAndRestore) {
    auto d = read("sounds.xml", R"(<screen id="menu"><audio>
  <item id="zz_sting" autoplay="true">menu/intro.ogg</item>
  <item id="music" looped="true" autoplay="true" music="true">menu/menu_music.mp3</item>
  <item id="amb" loop="true">menu/amb.ogg</item>
  <item id="click">menu/click.ogg</item>
</audio></screen>)");
    // Fatal, because the list is indexed right below.
    ASSERT_EQ(d->autoPlaySnd().size(), 2u);
    EXPECT_EQ(d->autoPlaySnd()[0]->itemId(), "zz_sting");  // document order
    EXPECT_EQ(d->autoPlaySnd()[1]->itemId(), "music");
    // Both spellings, looped and loop, mark a loop. The table maps the id to the path as written,
    // and click, which has neither attribute, stays out of it.
    const std::map<std::string, std::string> loops{{"music", "menu/menu_music.mp3"}, {"amb", "menu/amb.ogg"}};
    EXPECT_EQ(d->carryOverLoops(), loops);
    EXPECT_EQ(d->audio().at("music")->screen, "menu");

    d->carryOverLoops().erase("music");  // the next navigation's loader prunes the table in place
    d->carryOverLoops().erase("amb");
    EXPECT_TRUE(d->carryOverLoops().empty());
    // The erased entries come back without the XML being loaded again.
    d->restore();
    EXPECT_EQ(d->carryOverLoops(), loops);
}

TEST_F(ScreenDescriptions, UnparsableOrMissingFileLeavesTheRecordEmpty) {
    // The image element is never closed, so parsing fails as a whole and not even the root's id is
    // taken over.
    auto bad = read("bad.xml", R"(<screen id="bad"><images><image id="a"></images></screen>)", false);
    EXPECT_EQ(bad->screenId(), "");
    // The file was found, which is enough for loaded(); a file that does not exist leaves it
    // false, as checked below.
    EXPECT_TRUE(bad->loaded());
    EXPECT_FALSE(bad->complete());
    EXPECT_TRUE(bad->images().empty());
    // A background record exists even when nothing could be parsed, so bg() may be dereferenced on
    // an empty record.
    ASSERT_TRUE(bad->bg());
    EXPECT_EQ(fwtest::countLines("XMLHandler > load error for screen_xml/bad.xml"), 1);

    // Goes round read(), which would write the file first.
    auto missing = std::make_shared<ScreenData>();
    EXPECT_FALSE(missing->synchronousLoadXML("screen_xml/not_there.xml"));
    EXPECT_FALSE(missing->loaded());
    EXPECT_EQ(fwtest::countLines("XMLHandler > load error for screen_xml/not_there.xml"), 1);
}

TEST_F(ScreenDescriptions, PositionsUseTheStageAtParseTime) {
    const std::string xml = R"(<screen id="s"><images><image id="c" alignh="c" alignv="b" y="-10"/></images><fields><field id="t" x="50%"/></fields></screen>)";
    // With an odd width the centre falls on a half, so rounding anywhere on the way would show.
    fwtest::setStage(641, 400, 1281 / 641.0);
    auto d = read("stage.xml", xml);
    // The centre is 641 / 2 = 320.5, the bottom 400 - 10 = 390, and 50% of 641 is again 320.5.
    EXPECT_DOUBLE_EQ(d->images().at("c")->x(), 320.5);
    EXPECT_DOUBLE_EQ(d->images().at("c")->y(), 390);
    EXPECT_DOUBLE_EQ(d->textfields().at("t")->x(), 320.5);
}

}  // namespace
