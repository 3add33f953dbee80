#include <gtest/gtest.h>

#include "framework/TestAssets.h"
#include "framework/screendata/ScreenManifestData.h"

using namespace framework;

namespace {

class Manifest : public ::testing::Test {
protected:
    void SetUp() override {
        fwtest::setStage(512, 384, 2);
        fwtest::writeAsset("screen_xml/m_zq.xml", R"(<screen id="zq"><type></type></screen>)");
        fwtest::writeAsset("screen_xml/m_title.xml", R"(<screen id="title"><type>TitleScreenLite</type></screen>)");
        fwtest::writeAsset("screen_xml/m_title_again.xml", R"(<screen id="title"><type>Second</type></screen>)");
        fwtest::writeAsset("screen_xml/m_broken.xml", R"(<screen id="broken"><textures><atlas id="x">none/x.xml</atlas></textures></screen>)");
        kit::Log::inst().clear();
    }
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
    ASSERT_EQ(m->ordered().size(), 3u);
    EXPECT_EQ(m->ordered()[1]->screenId(), "title");
    EXPECT_EQ(m->screen("title")->screenType(), "TitleScreenLite");
    // A description that failed part-way is registered with what was read, its failure logged once.
    ASSERT_TRUE(m->screen("broken"));
    EXPECT_FALSE(m->screen("broken")->complete());
    EXPECT_EQ(fwtest::countLines("XMLHandler > load error for screen_xml/m_broken.xml"), 1);
    EXPECT_TRUE(kit::Log::inst().contains("ScreenMgr first screen id: zq"));
    EXPECT_EQ(m->screen("nothing"), nullptr);
}

TEST_F(Manifest, RootFlagsAndDuplicates) {
    struct Case {
        const char* atts;
        bool stats;
        bool hasPackage;
    } cases[] = {{R"(stats="True")", false, false}, {R"(stats="false" screens="")", false, true}, {"", false, false}};
    for (const auto& c : cases) {
        auto m = read(std::string("<m ") + c.atts + "><s>m_zq.xml</s></m>");
        EXPECT_EQ(m->showStats(), c.stats) << c.atts;
        EXPECT_EQ(m->hasScreensPackage(), c.hasPackage) << c.atts;
    }
    auto m = read("<m><s>m_title.xml</s><s>m_title_again.xml</s></m>");
    EXPECT_EQ(m->screen("title")->screenType(), "Second");  // a later record with the same id replaces it
    EXPECT_EQ(m->firstScreen(), "title");
}

TEST_F(Manifest, NoUsableFirstScreenIsAnError) {
    for (const char* xml : {"<m/>", "<m><s>missing.xml</s><s>m_zq.xml</s></m>", "<m><s>../m_zq.xml</s></m>"}) {
        kit::Log::inst().clear();
        auto m = read(xml, false);
        EXPECT_EQ(m->firstScreen(), "") << xml;
        EXPECT_TRUE(kit::Log::inst().contains("ERROR - null screen id!")) << xml;
        EXPECT_EQ(fwtest::countLines("XMLHandler > load error for screen_xml/_screen_manifest.xml"), 1) << xml;
    }
    EXPECT_TRUE(kit::Log::inst().contains("ScreenMgr > refused manifest entry outside the asset folder: ../m_zq.xml"));
}

}  // namespace
