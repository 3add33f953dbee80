/*
 * Builds one screen for each spelling of the layout attribute and checks that a LayoutTool is the
 * topmost child only when the value is exactly true. The description is loaded from a file, so the
 * flag passes through the parser.
 */
#include <gtest/gtest.h>

#include "framework/screens/ScreenFixture.h"
#include "framework/screens/ScreenBase.h"
#include "framework/sprites/LayoutTool.h"

namespace {
class LayoutModeTest : public fwtest::ScreenFixture {};
}  // namespace

TEST_F(LayoutModeTest, OnlyLayoutTrueBuildsTheToolOnTop) {
    struct Case { const char* layout; bool tool; } cases[] = {{"true", true}, {"ftrue", false}, {"TRUE", false}};
    for (const auto& c : cases) {
        fwtest::writeAsset("screen_xml/layout.xml", std::string("<screen id=\"layout\" layout=\"") + c.layout +
                                                        "\"><textures><atlas id=\"ui\">ui/ui.xml</atlas></textures>"
                                                        "<images><image id=\"a\" atlas=\"ui\" asset=\"box\"/></images></screen>");
        auto d = std::make_shared<framework::ScreenData>();
        ASSERT_TRUE(d->synchronousLoadXML("screen_xml/layout.xml"));
        auto screen = std::dynamic_pointer_cast<framework::ScreenBase>(build(d));
        ASSERT_TRUE(screen);
        // Index -1 counts from the end and gives the last child, which is drawn above the others.
        auto top = screen->getChildAt(-1);
        // The cast gives null for another class, so the same check serves both outcomes.
        EXPECT_EQ(std::dynamic_pointer_cast<framework::LayoutTool>(top) != nullptr, c.tool) << c.layout;
        screen->removeFromParent();
        screen->dispose();
    }
}
