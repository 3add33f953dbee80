/*
 * Pins down how XmlDocument parses, reads files, repairs, edits and writes XML, and how its nodes
 * answer. Most tests run a table of short texts through parse and compare the nodes, the
 * attributes or the reported fault offset. Attributes written without a space between them are
 * accepted, and several tests hold that repair to its limits: offsets still refer to the given
 * text, and comments and text stay as they were. The file tests need a writable temporary folder
 * and put the process id into their names, so that parallel runs do not meet.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/services/AtomicFile.h"
#include "kit/xml/XmlDocument.h"

using kit::XmlDocument;
using kit::XmlNodeType;

namespace {

// Turns a node list into one letter per node, in order, so that a whole structure compares as a
// short string: a comment, an element and an instruction give "CEP". A node of another type
// becomes '?' and so fails the comparison instead of vanishing from it.
std::string kinds(const std::vector<kit::XmlNode>& nodes) {
    std::string out;
    for (const auto& n : nodes) {
        switch (n.type()) {
        case XmlNodeType::Element: out += 'E'; break;
        case XmlNodeType::Comment: out += 'C'; break;
        case XmlNodeType::ProcessingInstruction: out += 'P'; break;
        case XmlNodeType::Text: out += 'T'; break;
        default: out += '?';
        }
    }
    return out;
}

TEST(XmlDocument, KeepsCommentsAndInstructionsInDocumentOrder) {
    struct Case {
        const char* xml;
        const char* kinds;  // of the root's child nodes
    } cases[] = {
        {"<r><a/><b/></r>", "EE"},
        {"<r><!-- first --><a/><b/></r>", "CEE"},
        {"<r>\n  <a/>\n  <!-- between -->\n  <b/>\n</r>", "ECE"},
        {"<r><?tool keep?><a/><!--x--><!--y--></r>", "PECC"},
        {"<r><!-- only --></r>", "C"},
        {"<r>  \n\t </r>", ""},  // white space between elements is no node
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        ASSERT_TRUE(doc.parse(c.xml)) << c.xml;
        EXPECT_EQ(kinds(doc.root().nodes()), c.kinds) << c.xml;
    }
    XmlDocument doc;
    ASSERT_TRUE(doc.parse("<r><!-- c1 --><a/><?pi data?></r>"));
    // The nodes are comment 0, element 1 and instruction 2. The comment keeps its inner spaces,
    // while the instruction splits into its name "pi" and its value "data".
    auto nodes = doc.root().nodes();
    EXPECT_EQ(nodes[0].value(), " c1 ");
    EXPECT_EQ(nodes[2].name(), "pi");
    EXPECT_EQ(nodes[2].value(), "data");
    EXPECT_EQ(doc.root().children().size(), 1u);  // elements only
}

TEST(XmlDocument, ChildrenByNameInDocumentOrder) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse("<r><e>1</e><x/><!-- e --><e>2</e><e>3</e></r>"));
    std::string texts;
    // Joining the texts checks the number and the order at once: a lost, repeated or swapped
    // element would not give "123". The x element and the comment in between must not end the
    // search.
    for (const auto& e : doc.root().children("e")) texts += e.text();
    EXPECT_EQ(texts, "123");
    EXPECT_EQ(doc.root().child("e").text(), "1");
    EXPECT_TRUE(doc.root().children("none").empty());
}

TEST(XmlDocument, ReadsAttributesWrittenWithoutSpaceBetween) {
    struct Case {
        const char* xml;
        std::vector<std::pair<std::string, std::string>> atts;
    } cases[] = {
        {R"(<image id="logo"atlas="gfx"/>)", {{"id", "logo"}, {"atlas", "gfx"}}},
        {R"(<image id="a"atlas="b"asset="c" x="1"/>)", {{"id", "a"}, {"atlas", "b"}, {"asset", "c"}, {"x", "1"}}},
        {R"(<image id='a'atlas='b'/>)", {{"id", "a"}, {"atlas", "b"}}},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        // The result is kept so that a failure can print the parser's description next to the
        // text.
        auto r = doc.parse(c.xml);
        ASSERT_TRUE(r) << c.xml << ": " << r.description;
        EXPECT_EQ(doc.root().attributes(), c.atts) << c.xml;
    }
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(R"(<r><i id="1"x="2">t</i></r>)"));
    EXPECT_EQ(doc.root().child("i").attribute("x"), "2");
    EXPECT_EQ(doc.root().child("i").text(), "t");
}

TEST(XmlDocument, ReportsMalformedText) {
    struct Case {
        const char* xml;
        // Counted from 0 in the text as given. In <a><b>x</a> the closing name stands at 9, where
        // b was expected. In the second text the closing name stands at 19; with a space put in
        // before y it would be 20.
        std::size_t offset;
    } cases[] = {
        {"<a><b>x</a>", 9},
        {R"(<a x="1"y="2"><b></a>)", 19},  // reported against the text as given, not the repaired one
        {"<a b=c/>", 5},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        auto r = doc.parse(c.xml);
        EXPECT_FALSE(r) << c.xml;
        EXPECT_FALSE(r.description.empty()) << c.xml;
        EXPECT_EQ(r.offset, c.offset) << c.xml;
        // A failed parse leaves no half-built tree behind.
        EXPECT_TRUE(doc.empty()) << c.xml;
    }
    // Inputs without a complete root element: empty text, plain text, an element never closed, a
    // wrong closing name and a comment that never ends.
    for (const char* bad : {"", "no markup", "<a>", "<a></b>", "<a><!-- open </a>"}) {
        XmlDocument doc;
        EXPECT_FALSE(doc.parse(bad)) << bad;
    }
    XmlDocument doc;
    auto r = doc.loadFile("/nonexistent/dir/file.xml");
    EXPECT_FALSE(r);
    // The description has to name the file, since a caller that loads many could not tell
    // otherwise which one failed.
    EXPECT_NE(r.description.find("file.xml"), std::string::npos);
}

// A file is parsed where it was read; a file that does not parse that way is read again for the repair of
// glued attributes and for the place of a fault. Either way the file answers as parsing its text does.
TEST(XmlDocument, ReadingAFileAnswersAsParsingItsText) {
    const std::string dir = ::testing::TempDir() + "xml_load_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // The order matters: text i is written to f<i>.xml, and the steps after the loop load f0 and
    // f2 again by name. The second text has Windows line ends, which must come out alike whether
    // read from a file or given as text.
    const char* texts[] = {
        R"(<r a="1"><!-- c --><i id="x">t &amp; u</i><?pi d?></r>)",
        "<r>\r\n  <i>line\r\nbreak</i>\r\n</r>",
        R"(<r><image id="logo"atlas="gfx"/></r>)",  // parses only once repaired
        R"(<a x="1"y="2"><b></a>)",                  // broken after a glued pair
        "<a><b>x</a>",
        "",
    };
    int n = 0;
    for (const char* text : texts) {
        // The stream is a temporary that ends with the statement, so the file is flushed and
        // closed before loadFile opens it. Binary mode keeps the line ends as they are.
        const std::string file = dir + "/f" + std::to_string(n++) + ".xml";
        { std::ofstream(file, std::ios::binary) << text; }
        XmlDocument fromText, fromFile;
        const auto want = fromText.parse(text);
        const auto got = fromFile.loadFile(file);
        EXPECT_EQ(got.ok, want.ok) << text;
        EXPECT_EQ(got.offset, want.offset) << text;
        // A malformed or empty file was still read, so unreadable stays false and only ok tells of
        // the fault. The missing file further down is the other case.
        EXPECT_FALSE(got.unreadable) << text;
        EXPECT_EQ(fromFile.toString(), fromText.toString()) << text;
    }
    // One document read again and again, then given a text: each time only the latest content.
    XmlDocument doc;
    ASSERT_TRUE(doc.loadFile(dir + "/f0.xml"));
    ASSERT_TRUE(doc.loadFile(dir + "/f2.xml"));
    EXPECT_EQ(doc.root().child("image").attribute("atlas"), "gfx");
    ASSERT_TRUE(doc.parse("<n/>"));
    EXPECT_EQ(doc.root().name(), "n");
    ASSERT_TRUE(doc.loadFile(dir + "/f0.xml"));
    EXPECT_EQ(doc.root().child("i").text(), "t & u");
    // The value read was the single letter x, so the new one cannot fit in its place in the text
    // that was read and must be kept elsewhere.
    doc.root().child("i").setAttribute("id", "a much longer value than the one that was read");
    EXPECT_NE(doc.toString().find("a much longer value"), std::string::npos);
    const auto missing = doc.loadFile(dir + "/none.xml");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.unreadable);
    // A load that fails also drops the content of the load before it.
    EXPECT_TRUE(doc.empty());
    std::filesystem::remove_all(dir);
}

TEST(XmlDocument, TellsAbsentAttributeFromEmptyOne) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(R"(<a empty="" full="v"/>)"));
    auto a = doc.root();
    EXPECT_TRUE(a.hasAttribute("empty"));
    // attributeOpt is the call that tells the two apart: an empty attribute gives an empty string,
    // a missing one gives nullopt. attribute() answers "" to both.
    EXPECT_EQ(a.attributeOpt("empty"), std::optional<std::string>(""));
    EXPECT_FALSE(a.hasAttribute("missing"));
    EXPECT_EQ(a.attributeOpt("missing"), std::nullopt);
    EXPECT_EQ(a.attribute("missing"), "");
    EXPECT_EQ(a.attribute("full"), "v");
    EXPECT_TRUE(a.child("none").empty());
    EXPECT_EQ(a.child("none").attribute("x"), "");  // an empty node answers with nothing
}

TEST(XmlDocument, TextIsTrimmedUnlessAskedRaw) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse("<a>\n   ui/ui.xml\n  </a>"));
    EXPECT_EQ(doc.root().text(), "ui/ui.xml");
    // Only text() trims; rawText() returns the line breaks and the indentation as they stand in
    // the source.
    EXPECT_EQ(doc.root().rawText(), "\n   ui/ui.xml\n  ");
}

TEST(XmlDocument, WritesBackWithDeclarationAndComments) {
    const std::string src = "<screen id=\"s\"><!-- images --><images><image id=\"a\" x=\"1\"/></images><?keep me?></screen>";
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(src));
    auto image = doc.root().child("images").child("image");
    struct Case {
        // Whole numbers are written without a decimal point and others with only the digits they
        // need. The last entry leaves x at 168, which the reparsed document is checked for below.
        double value;
        const char* written;
    } numbers[] = {{210, "210"}, {0.5, "0.5"}, {-3.25, "-3.25"}, {168.0, "168"}};
    for (const auto& n : numbers) {
        image.setAttribute("x", n.value);
        EXPECT_EQ(image.attribute("x"), n.written);
    }
    image.setAttribute("alignh", "c");
    const std::string out = doc.toString();
    // rfind with position 0 can match only at the very start, so this tests for a prefix: the
    // declaration, a line break, then the root element.
    EXPECT_EQ(out.rfind(std::string(XmlDocument::DECLARATION) + "\n<screen", 0), 0u) << out;
    // The cast matters where char is signed: a byte 0xEF would then be negative and never equal to
    // 0xEF, and the check would pass whatever was written.
    EXPECT_NE(static_cast<unsigned char>(out[0]), 0xEF);  // no byte-order mark

    XmlDocument again;
    ASSERT_TRUE(again.parse(out));
    EXPECT_EQ(kinds(again.root().nodes()), "CEP");
    auto img = again.root().child("images").child("image");
    EXPECT_EQ(img.attribute("x"), "168");
    EXPECT_EQ(img.attribute("alignh"), "c");
    EXPECT_EQ(again.toString(), out);  // a second round changes nothing

    auto file = std::filesystem::temp_directory_path() / ("xmlround_" + std::to_string(::getpid()) + ".xml");
    ASSERT_TRUE(doc.save(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), out);
    // The temporary file that belongs to this path must be gone once save has returned.
    EXPECT_FALSE(std::filesystem::exists(kit::AtomicFile::tempPathFor(file)));
    std::filesystem::remove(file);
}

TEST(XmlDocument, DeclarationOfTheSourceIsNotWrittenTwice) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a/>"));
    const std::string out = doc.toString();
    // The first and the last occurrence are the same one, so a declaration from the source is not
    // joined by a second.
    EXPECT_EQ(out.find("<?xml"), out.rfind("<?xml"));
}

TEST(XmlDocument, RepairsManyGluedAttributesInOnePass) {
    // Thousands of repairs: once parsed again for each, such a description took minutes.
    const int count = 20000;
    std::string xml = "<r>";
    // Each element has two glued places, after id and after x, so the text needs 40000 repairs.
    // Single and double quotes are mixed to cover both.
    for (int i = 0; i < count; ++i) xml += "<i id=\"" + std::to_string(i) + "\"x='1'y=\"2\"/>";
    xml += "</r>";
    XmlDocument doc;
    auto r = doc.parse(xml);
    ASSERT_TRUE(r) << r.description;
    int seen = 0;
    // seen serves as the counter and as the expected id, so an element that is lost, repeated or
    // out of order fails at its own position.
    for (const auto& i : doc.root().children("i")) {
        EXPECT_EQ(i.attributes(), (std::vector<std::pair<std::string, std::string>>{
                                      {"id", std::to_string(seen)}, {"x", "1"}, {"y", "2"}}));
        ++seen;
    }
    EXPECT_EQ(seen, count);
}

TEST(XmlDocument, RepairLeavesTextCommentsAndValuesAlone) {
    XmlDocument doc;
    // The value of a holds a > and a single quote, and neither may end the tag or the value. Only
    // b is a glued attribute; the comment, the text and the CDATA section each hold a quote
    // followed by a letter, which is no place for a repair.
    ASSERT_TRUE(doc.parse("<r a=\"x>y'z\"b=\"2\"><!-- c=\"1\"d --><t>say \"hi\"there</t><![CDATA[e=\"1\"f]]></r>"));
    EXPECT_EQ(doc.root().attribute("a"), "x>y'z");
    EXPECT_EQ(doc.root().attribute("b"), "2");
    EXPECT_EQ(doc.root().child("t").text(), "say \"hi\"there");
    EXPECT_NE(doc.toString().find("<!-- c=\"1\"d -->"), std::string::npos);
}

}  // namespace
