/*
 * Loads manifests that list screen descriptions and checks which records are registered, in what
 * order, which one is first and what is logged. The fixture writes four descriptions, and read()
 * then writes the manifest to its fixed path, so each call replaces the one before. The last two
 * tests let several screens name the same atlas or font file, to show that one reading serves them
 * all and that a damaged file still fails each reference.
 */
#include <gtest/gtest.h>

#include "framework/TestAssets.h"
#include "framework/screendata/ScreenManifestData.h"

using namespace framework;

namespace {

class Manifest : public ::testing::Test {
protected:
    // Two files carry the id title, so a manifest that lists both produces a duplicate. The atlas
    // of m_broken.xml is never written, which leaves that record read only in part.
    void SetUp() override {
        fwtest::setStage(512, 384, 2);
        fwtest::writeAsset("screen_xml/m_zq.xml", R"(<screen id="zq"><type></type></screen>)");
        fwtest::writeAsset("screen_xml/m_title.xml", R"(<screen id="title"><type>TitleScreenLite</type></screen>)");
        fwtest::writeAsset("screen_xml/m_title_again.xml", R"(<screen id="title"><type>Second</type></screen>)");
        fwtest::writeAsset("screen_xml/m_broken.xml", R"(<screen id="broken"><textures><atlas id="x">none/x.xml</atlas></textures></screen>)");
        kit::Log::inst().clear();
    }
    // ok is the expected result of the manifest as a whole; it can be true although a listed
    // screen failed, as long as the first entry gave a record.
    std::shared_ptr<ScreenManifestData> read(const std::string& xml, bool ok = true) {
        fwtest::writeAsset("screen_xml/" + ScreenManifestData::MANIFEST_FILE, xml);
        auto m = std::make_shared<ScreenManifestData>();
        EXPECT_EQ(m->synchronousLoadXML("screen_xml/" + ScreenManifestData::MANIFEST_FILE), ok);
        return m;
    }
};

TEST_F(Manifest, ListsDescriptionsInOrderFirstRunsFirst) {
    auto m = read(R"(<manifest screens="story.screens" stats="true">
  <!-- the studio's logo first -->
  <screen>m_zq.xml</screen>
  <screen load="true">m_title.xml</screen>
  <screen>m_broken.xml</screen>
</manifest>)");
    EXPECT_EQ(m->screensPackage(), "story.screens");
    EXPECT_TRUE(m->hasScreensPackage());
    EXPECT_TRUE(m->showStats());
    EXPECT_EQ(m->firstScreen(), "zq");  // a release build ignores "load"
    // Fatal, because the list is indexed below.
    ASSERT_EQ(m->ordered().size(), 3u);
    EXPECT_EQ(m->ordered()[1]->screenId(), "title");
    EXPECT_EQ(m->screen("title")->screenType(), "TitleScreenLite");
    // A description that failed part-way is registered with what was read, its failure logged once.
    ASSERT_TRUE(m->screen("broken"));
    // The failure stays with this record. The manifest itself still loads, as read() checks by its
    // default argument.
    EXPECT_FALSE(m->screen("broken")->complete());
    EXPECT_EQ(fwtest::countLines("XMLHandler > load error for screen_xml/m_broken.xml"), 1);
    EXPECT_TRUE(kit::Log::inst().contains("ScreenMgr first screen id: zq"));
    // An unknown id gives a null pointer and does not throw.
    EXPECT_EQ(m->screen("nothing"), nullptr);
}

TEST_F(Manifest, RootFlagsAndDuplicates) {
    struct Case {
        // hasPackage follows the presence of the attribute, so an empty screens value still counts
        // as given. stats needs the exact word true, so True leaves it off.
        const char* atts;
        bool stats;
        bool hasPackage;
    } cases[] = {{R"(stats="True")", false, false}, {R"(stats="false" screens="")", false, true}, {"", false, false}};
    for (const auto& c : cases) {
        // Element names do not matter here: m and s are read just like manifest and screen.
        auto m = read(std::string("<m ") + c.atts + "><s>m_zq.xml</s></m>");
        EXPECT_EQ(m->showStats(), c.stats) << c.atts;
        EXPECT_EQ(m->hasScreensPackage(), c.hasPackage) << c.atts;
    }
    auto m = read("<m><s>m_title.xml</s><s>m_title_again.xml</s></m>");
    EXPECT_EQ(m->screen("title")->screenType(), "Second");  // a later record with the same id replaces it
    EXPECT_EQ(m->firstScreen(), "title");
}

TEST_F(Manifest, NoUsableFirstScreenIsAnError) {
    // No entry at all, a first file that does not exist, and a first path that leaves the folder.
    // In the second case a good entry follows, but it does not move up to become the first screen.
    for (const char* xml : {"<m/>", "<m><s>missing.xml</s><s>m_zq.xml</s></m>", "<m><s>../m_zq.xml</s></m>"}) {
        // Without this the count of 1 below would fail in the second round.
        kit::Log::inst().clear();
        auto m = read(xml, false);
        EXPECT_EQ(m->firstScreen(), "") << xml;
        EXPECT_TRUE(kit::Log::inst().contains("ERROR - null screen id!")) << xml;
        EXPECT_EQ(fwtest::countLines("XMLHandler > load error for screen_xml/_screen_manifest.xml"), 1) << xml;
    }
    // The log still holds the lines of the last round, the one with the refused path.
    EXPECT_TRUE(kit::Log::inst().contains("ScreenMgr > refused manifest entry outside the asset folder: ../m_zq.xml"));
}

TEST_F(Manifest, AnAtlasOrFontNamedByManyScreensIsReadOnceForAll) {
    // The shared files need only the @2x variant, since the fixture leaves the factor at 2.
    fwtest::writeAsset("gfx/shared/ui@2x.xml", R"(<TextureAtlas imagePath="ui.png"><SubTexture name="box" x="0" y="0" width="4" height="4"/></TextureAtlas>)");
    fwtest::writeAsset("gfx/shared/other@2x.xml", R"(<TextureAtlas imagePath="other.png"/>)");
    fwtest::writeAsset("font/shared.fnt", R"(<font><pages><page id="0" file="shared.png"/></pages></font>)");
    // ui and again are two ids for one file, so sharing is tested within a screen as well as
    // between two screens. The text also closes the screen element that the callers open.
    const std::string body = R"(<textures><atlas id="ui">shared/ui.xml</atlas><atlas id="again">shared/ui.xml</atlas>
        <atlas id="other">shared/other.xml</atlas></textures><fonts><font id="f">shared.fnt</font></fonts></screen>)";
    fwtest::writeAsset("screen_xml/m_one.xml", R"(<screen id="one">)" + body);
    fwtest::writeAsset("screen_xml/m_two.xml", R"(<screen id="two">)" + body);
    auto m = read("<m><s>m_one.xml</s><s>m_two.xml</s></m>");
    const auto one = m->screen("one"), two = m->screen("two");
    ASSERT_TRUE(one && two);
    ASSERT_TRUE(one->complete() && two->complete());
    const auto ui = one->textureAtlases().at("ui")->xml();
    ASSERT_TRUE(ui);
    // With a separate reading for each reference these documents would differ; other shows that
    // files are told apart by path.
    EXPECT_EQ(one->textureAtlases().at("again")->xml(), ui);
    EXPECT_EQ(two->textureAtlases().at("ui")->xml(), ui);
    EXPECT_NE(two->textureAtlases().at("other")->xml(), ui);
    EXPECT_EQ(two->textureAtlases().at("other")->xml(), one->textureAtlases().at("other")->xml());
    // The picture path is still worked out for each item, from its folder and the shared
    // description.
    EXPECT_EQ(two->textureAtlases().at("ui")->gfx(), "shared/ui.png");
    ASSERT_TRUE(one->fonts().at("f")->xml());
    EXPECT_EQ(two->fonts().at("f")->xml(), one->fonts().at("f")->xml());
    EXPECT_EQ(two->fonts().at("f")->gfx(), "shared.png");
}

TEST_F(Manifest, ADamagedDescriptionNamedByManyScreensFailsEachOfThem) {
    // Both files break off in the middle, so they exist but cannot be parsed.
    fwtest::writeAsset("gfx/bad/bad@2x.xml", R"(<TextureAtlas imagePath="bad.png"><SubTexture name="a")");
    fwtest::writeAsset("font/bad.fnt", "<font><pages>");
    // p and q have one section on each side of the atlas, which shows where the reading stopped.
    for (const char* id : {"p", "q"})
        fwtest::writeAsset(std::string("screen_xml/m_") + id + ".xml",
                           std::string("<screen id=\"") + id + R"("><images><image id="before"/></images>
            <textures><atlas id="a">bad/bad.xml</atlas></textures><audio><item id="after">a.wav</item></audio></screen>)");
    for (const char* id : {"r", "s"})
        fwtest::writeAsset(std::string("screen_xml/m_") + id + ".xml",
                           std::string("<screen id=\"") + id + R"("><fonts><font id="f">bad.fnt</font></fonts></screen>)");
    // The first entry, p, is itself read only in part, yet it counts as a usable first screen, so
    // the manifest loads.
    auto m = read("<m><s>m_p.xml</s><s>m_q.xml</s><s>m_r.xml</s><s>m_s.xml</s></m>");
    for (const char* id : {"p", "q"}) {
        const auto d = m->screen(id);
        ASSERT_TRUE(d) << id;
        EXPECT_FALSE(d->complete()) << id;  // read part-way: what came before the atlas is kept
        EXPECT_EQ(d->images().size(), 1u) << id;
        EXPECT_TRUE(d->textureAtlases().empty()) << id;
        // The audio section comes after the damaged atlas and is therefore never reached.
        EXPECT_TRUE(d->audio().empty()) << id;
        EXPECT_EQ(fwtest::countLines(std::string("XMLHandler > load error for screen_xml/m_") + id + ".xml"), 1) << id;
    }
    for (const char* id : {"r", "s"}) {
        const auto d = m->screen(id);
        ASSERT_TRUE(d) << id;
        EXPECT_TRUE(d->complete()) << id;  // a font that cannot be read only names no picture
        ASSERT_TRUE(d->fonts().count("f")) << id;
        EXPECT_FALSE(d->fonts().at("f")->xml()) << id;
        EXPECT_EQ(d->fonts().at("f")->gfx(), "") << id;
    }
    // Each reference logs its failure, as when each screen read the file itself.
    EXPECT_EQ(fwtest::countLines("DataItemBase a error loading XML file gfx/bad/bad@2x.xml"), 2);
    EXPECT_EQ(fwtest::countLines("DataItemBase f error loading XML file font/bad.fnt"), 2);
}

}  // namespace
