/*
 * Drags images on a stage with simulated touches and checks what the layout tool writes to the
 * screen description, the clipboard and the file. A press selects an item, and its release turns
 * the new position into an offset for the item's alignment and stores it in the XML held in
 * memory; the file changes on save(). Each test builds its own Rig, which rewrites the fixture
 * file first, so a saved result does not reach the next test.
 */
#include <gtest/gtest.h>

#include "framework/TestAssets.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "framework/sprites/LayoutTool.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/Texture.h"

#include <SDL.h>

using namespace framework;

namespace {
// The two images cover both cases: "logo" has a horizontal alignment and a percentage for x,
// "loose" has neither alignment nor position.
const char* const DESCRIPTION = R"(<screen id="layout_fixture" layout="true">
  <images>
    <!-- the logo -->
    <image id="logo" asset="logo" alignh="c" x="50%" y="20"/>
    <image id="loose" asset="logo"/>
  </images>
</screen>)";

// Member order matters: the touch processor is built from the stage, so the stage must be declared
// before it. The description's positions are not applied here; the constructor places both images
// by hand.
struct Rig {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> root = kit::Sprite::create();
    kit::TouchProcessor touches{stage};
    std::shared_ptr<ScreenData> data = std::make_shared<ScreenData>();
    std::shared_ptr<ClickImg> logo = ClickImg::create(kit::Texture::empty(100, 50));
    std::shared_ptr<ClickImg> loose = ClickImg::create(kit::Texture::empty(40, 40));
    std::shared_ptr<LayoutTool> tool;
    Rig() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);  // the clipboard needs the video subsystem
        fwtest::setStage(512, 384);
        fwtest::writeAsset("screen_xml/layout_fixture.xml", DESCRIPTION);
        EXPECT_TRUE(data->synchronousLoadXML("screen_xml/layout_fixture.xml"));
        stage->addChild(root);
        logo->setName("logo");
        loose->setName("loose");
        logo->setPosition(300, 20);
        loose->setPosition(400, 300);
        root->addChild(logo);
        root->addChild(loose);
        // The names in this map match the ids in the description, which is how a dragged sprite
        // leads to its node.
        tool = LayoutTool::create({{"logo", logo}, {"loose", loose}}, {}, {}, {}, data);
        tool->setY(384 - tool->height());
        root->addChild(tool);
    }
    void dragTo(double fromX, double fromY, double toX, double toY) {
        touches.beginTouch(1, fromX, fromY);
        touches.moveTouch(1, toX, toY);
        touches.endTouch(1, toX, toY);
    }
    // Looks in the document in memory, not in the saved file, and gives an empty node when the id
    // is absent.
    kit::XmlNode node(const std::string& id) const {
        for (const auto& n : data->xData()->root().child("images").children())
            if (n.attribute("id") == id) return n;
        return {};
    }
};
}  // namespace

// For a 512 wide stage, xL is x, xC is x + width / 2 - 256 and xR is x + width - 512: 200 with
// width 100 gives 200, -6 and -212. Values are rounded to one decimal with halves going up, also
// below zero: -195.75 becomes -195.7 and -0.25 becomes -0.2. That rounding is why the way back
// allows 0.05.
TEST(LayoutTool, ReadoutIsTheInverseOfTheAlignmentRule) {
    struct Case { double x; double width; double xL, xC, xR; } cases[] = {
        {200, 100, 200, -6, -212}, {10.25, 100, 10.3, -195.7, -401.7}, {-0.25, 100, -0.2, -206.2, -412.2},
    };
    for (const auto& c : cases) {
        auto i = LayoutTool::readout("a", LayoutTool::TYPE_IMAGE, c.x, 0, c.width, 50, 512, 384);
        EXPECT_DOUBLE_EQ(i.xL, c.xL) << c.x;
        EXPECT_DOUBLE_EQ(i.xC, c.xC) << c.x;
        EXPECT_DOUBLE_EQ(i.xR, c.xR) << c.x;
        // Written back with "c": the anchor is 256 + xC, and the centre rule subtracts half the width.
        EXPECT_NEAR(256 + i.xC - c.width / 2, c.x, 0.05 + 1e-9);
    }
}

TEST(LayoutTool, ReleaseRewritesTheNodeAndCopiesIt) {
    Rig rig;
    rig.dragTo(310, 30, 210, 30);  // the logo moves 100 to the left: x 200
    ASSERT_TRUE(rig.tool->currentItem());
    EXPECT_NE(rig.tool->infoText().find("alignh:C, x:-6"), std::string::npos) << rig.tool->infoText();
    auto n = rig.node("logo");
    EXPECT_EQ(n.attribute("x"), "-6");  // a percentage gives way to a plain number
    EXPECT_EQ(n.attribute("alignh"), "c");
    EXPECT_EQ(n.attribute("alignv"), "");  // no vertical alignment: "y" is left alone
    EXPECT_NE(kit::Runtime::clipboardText().find("id=\"logo\""), std::string::npos);
}

// The drag moves the image from 400 to 410, yet without an alignment there is no rule to express
// that as an offset. Ticking a box supplies the rule and rewrites the node at once, with no second
// drag: 410 + 40 - 512 = -62.
TEST(LayoutTool, ItemWithoutAlignmentKeepsItsXUntilABoxIsChosen) {
    Rig rig;
    rig.dragTo(410, 310, 420, 310);
    auto n = rig.node("loose");
    EXPECT_EQ(n.attribute("x"), "0");  // a missing x becomes 0, nothing more
    // Tick "hr" (the third box of the top row).
    auto toolPos = rig.tool->localToGlobal({108 + 22, 16 + 6});
    rig.touches.beginTouch(2, toolPos.x, toolPos.y);
    rig.touches.endTouch(2, toolPos.x, toolPos.y);
    n = rig.node("loose");
    EXPECT_EQ(n.attribute("alignh"), "r");
    EXPECT_EQ(n.attribute("x"), "-62");  // right edge 410 + 40 against the stage width 512
}

TEST(LayoutTool, AGroupNeverLosesItsOnlyTick) {
    Rig rig;
    rig.dragTo(310, 30, 210, 30);  // the logo's "hc" is ticked by its press
    // Clearing the log first ties the message to the press that follows. Boxes in a row are 54
    // apart, so 54 + 22 falls on the second one.
    kit::Log::inst().clear();
    auto hc = rig.tool->localToGlobal({54 + 22, 16 + 6});
    rig.touches.beginTouch(3, hc.x, hc.y);
    rig.touches.endTouch(3, hc.x, hc.y);
    EXPECT_TRUE(kit::Log::inst().contains("Sorry, you can't deselect that one!"));
    EXPECT_TRUE(rig.tool->config().at("hc"));
    EXPECT_EQ(rig.node("logo").attribute("x"), "-6");
}

TEST(LayoutTool, CopyAndSave) {
    Rig rig;
    rig.tool->copyInfo();
    // With no item touched yet, the copy is an empty comment, not an error.
    EXPECT_EQ(kit::Runtime::clipboardText(), "<!--\n-->");
    rig.dragTo(310, 30, 210, 30);
    rig.tool->copyInfo();
    // The release has already put the node on the clipboard; copyInfo() replaces it with the
    // readable summary. Searching with rfind from position 0 tests for a prefix.
    EXPECT_EQ(kit::Runtime::clipboardText().rfind("<!--\n\tid: logo\n\t\talignh:C, x:-6\n-->", 0), 0u);
    ASSERT_TRUE(rig.tool->save());
    EXPECT_NE(rig.tool->infoText().find("Screen XML saved for layout_fixture"), std::string::npos);
    std::ifstream in(fwtest::assetFolder() / "screen_xml/layout_fixture.xml");
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved.rfind("<?xml", 0), 0u);
    EXPECT_NE(saved.find("<!-- the logo -->"), std::string::npos);
    EXPECT_NE(saved.find("x=\"-6\""), std::string::npos);
}

// The count is taken with the tool already on the root; disposing it takes two children off the
// root in total.
TEST(LayoutTool, CornerButtonsGoWithTheTool) {
    Rig rig;
    int before = rig.root->numChildren();
    rig.tool->dispose();
    EXPECT_EQ(rig.root->numChildren(), before - 2);
}
