/*
 * Compares XmlAttributes with the node it is built from: the same parsed element is asked through
 * both, and the node's own lookups give the expected values. The first test runs a table of
 * elements against one list of names and then walks the attributes by index. The second builds the
 * object from an empty node, the document node, a comment and a text, and expects no attributes
 * from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/xml/XmlAttributes.h"
#include "kit/xml/XmlDocument.h"

using kit::XmlAttributes;
using kit::XmlDocument;

namespace {

// Every lookup answers as the element itself does: present, absent, empty, and the first of a repeated name.
TEST(XmlAttributes, AnswersAsTheElementDoes) {
    // Builds one element with a0="0", a1="10" up to a19="190", so a19 is the last name present and
    // a20 the first one missing.
    std::string many = "<e";
    for (int i = 0; i < 20; ++i) many += " a" + std::to_string(i) + "=\"" + std::to_string(i * 10) + "\"";
    many += "/>";
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"plain", R"(<image id="i" x="10" y="20" alignh="c" alignv="" asset="tunnel_1"/>)"},
        {"names that share letters", R"(<e a="1" ab="2" abc="3" b="4" align="5" alignh="6" xy="7" yx="8"/>)"},
        {"a repeated name", R"(<e x="first" x="second" y="3"/>)"},
        {"glued", R"(<e id="g"atlas="a"x="5"/>)"},
        {"more than fit inline", many},
        {"none", "<e/>"},
    };
    const char* names[] = {"id", "x", "y", "alignh", "alignv", "asset", "a", "ab", "abc", "abcd", "b", "align",
                           "alig", "xy", "yx", "atlas", "a0", "a15", "a16", "a19", "a20", "", "X", "idx"};
    for (const auto& c : cases) {
        XmlDocument doc;
        ASSERT_TRUE(doc.parse(c.xml)) << c.what;
        const XmlAttributes atts(doc.root());
        EXPECT_EQ(atts.size(), doc.root().attributes().size()) << c.what;
        for (const char* name : names) {
            const auto expected = doc.root().attributeOpt(name);
            const auto found = atts.find(name);
            // Fatal on a mismatch, because the next step dereferences found whenever the element
            // has the name.
            ASSERT_EQ(found.has_value(), expected.has_value()) << c.what << ": " << name;
            if (expected) {
                EXPECT_EQ(std::string(*found), *expected) << c.what << ": " << name;
            }
            EXPECT_EQ(atts.has(name), expected.has_value()) << c.what << ": " << name;
            EXPECT_EQ(std::string(atts.get(name)), doc.root().attribute(name)) << c.what << ": " << name;
        }
        // In document order, names and values as written.
        const auto all = doc.root().attributes();
        // Bounded by both sizes: the size check above only reports a difference, and the loop must
        // not index past the shorter list.
        for (std::size_t i = 0; i < atts.size() && i < all.size(); ++i) {
            EXPECT_EQ(std::string(atts[i].name), all[i].first) << c.what;
            EXPECT_EQ(std::string(atts[i].value()), all[i].second) << c.what;
        }
    }
}

TEST(XmlAttributes, NodesThatAreNoElementHaveNone) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(R"(<!-- c x="1" --><e x="1">text</e>)"));
    EXPECT_EQ(XmlAttributes(kit::XmlNode()).size(), 0u);
    EXPECT_EQ(XmlAttributes(doc.node()).size(), 0u);
    // The document node holds the comment and the root element. Skipping the element leaves the
    // comment, whose text looks like an attribute x="1" but must not be found as one.
    for (const auto& n : doc.node().nodes()) {
        if (n.isElement()) continue;
        EXPECT_EQ(XmlAttributes(n).size(), 0u);
        EXPECT_FALSE(XmlAttributes(n).has("x"));
    }
    EXPECT_FALSE(XmlAttributes(doc.root().nodes().front()).has("x"));  // the element's text
}

}  // namespace
