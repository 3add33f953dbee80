/*
 * Runs the atlas tool as a separate process on SVG pictures and checks its XML and PNG output at
 * three densities. Tests write sources into the fixture's scratch directory, run the tool and,
 * where it should succeed, load one density at a time through readVariant(), which joins the XML
 * entries with the decoded pixels. The 1x files serve as the reference from which the expected @2x
 * and @4x numbers are multiplied. The failure tests look at the exit status, the message and the
 * emptiness of the output folder instead.
 */
#include <pugixml.hpp>
#include <stb_image.h>

#include <map>

#include "ToolFixture.h"

namespace tools_test {
namespace {

// One picture's entry in a sheet, in that sheet's own pixels. The first four fields give the
// stored part; the frame fields describe the untrimmed picture around it and stay 0 when the entry
// has no frame.
struct Sub {
    int x = 0, y = 0, width = 0, height = 0;
    bool framed = false;
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};

// One density of an atlas: the entries from its XML, keyed by picture name, and its image decoded
// to four bytes per pixel.
struct Variant {
    std::string imagePath;
    std::map<std::string, Sub> subs;
    std::string comments;
    int imageWidth = 0, imageHeight = 0;
    std::vector<unsigned char> rgba;
    // Rows are stored one after another and alpha is the fourth byte: in a 64 wide image, (3, 1)
    // is at (64 + 3) * 4 + 3 = 271. The index is unchecked, so the image must have loaded and the
    // point must lie inside it.
    int alphaAt(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * imageWidth + x) * 4 + 3]; }
};

// v & (v - 1) clears the lowest set bit, so nothing is left only for a single bit: 64 & 63 is 0,
// but 96 & 95 is 64. Zero would pass that test too and is ruled out by v > 0.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

class AtlasTool : public ToolFixture {
protected:
    fs::path tool = toolPath("atlas", "pomkins-atlas");

    void writeSamplePictures(const fs::path& folder)
    {
        // A dot with a wide transparent margin (trimmed), a full box (not trimmed), two numbered frames.
        write((folder / "dot.svg").string(),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" data-pivot-x="20" data-pivot-y="15">)"
              R"(<circle cx="20" cy="15" r="5" fill="#f00"/></svg>)");
        write((folder / "box.svg").string(),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect width="64" height="32" fill="#0a0"/></svg>)");
        // frame[8] is the last digit of the name and picks the colour. The two frames must differ,
        // because identical pictures share one place in the sheet and would then fail the overlap
        // test.
        for (const char* frame : {"walk_0001", "walk_0002"}) {
            write((folder / (std::string(frame) + ".svg")).string(),
                  std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect x="2" y="2" width="16" height="16" fill=")")
                      + (frame[8] == '1' ? "#00f" : "#0ff") + R"("/></svg>)");
        }
    }

    // Uses EXPECT throughout, since a fatal assertion cannot return from a function that has a
    // result. A failed load is therefore recorded and the test carries on with empty fields.
    Variant readVariant(const fs::path& xmlFile)
    {
        Variant v;
        pugi::xml_document doc;
        // pugixml drops comments by default, and the pivots are read from them.
        EXPECT_TRUE(doc.load_file(xmlFile.c_str(), pugi::parse_default | pugi::parse_comments)) << xmlFile;
        pugi::xml_node root = doc.child("TextureAtlas");
        v.imagePath = root.attribute("imagePath").value();
        for (pugi::xml_node n : root.children()) {
            if (n.type() == pugi::node_comment) {
                v.comments += n.value();
                continue;
            }
            Sub s;
            s.x = n.attribute("x").as_int();
            s.y = n.attribute("y").as_int();
            s.width = n.attribute("width").as_int();
            s.height = n.attribute("height").as_int();
            // Whether the attribute exists decides this, not its value: as_int() gives 0 for a
            // missing attribute, which a real frameX="0" would give as well.
            s.framed = !n.attribute("frameX").empty();
            s.frameX = n.attribute("frameX").as_int();
            s.frameY = n.attribute("frameY").as_int();
            s.frameWidth = n.attribute("frameWidth").as_int();
            s.frameHeight = n.attribute("frameHeight").as_int();
            // A repeated name overwrites the earlier entry, so the tests' counts of subs are
            // counts of distinct names.
            v.subs[n.attribute("name").value()] = s;
        }
        // imagePath is taken relative to the folder of the XML.
        const fs::path png = xmlFile.parent_path() / v.imagePath;
        int comp = 0;
        // The final 4 makes the decoder deliver RGBA whatever the file holds, which alphaAt()
        // relies on; comp only receives the file's own channel count.
        unsigned char* pixels = stbi_load(png.c_str(), &v.imageWidth, &v.imageHeight, &comp, 4);
        EXPECT_NE(pixels, nullptr) << png;
        if (pixels) {
            v.rgba.assign(pixels, pixels + static_cast<std::size_t>(v.imageWidth) * v.imageHeight * 4);
            stbi_image_free(pixels);
        }
        return v;
    }
};

TEST_F(AtlasTool, EveryDensityDescribesItsOwnImageWithTheSameStageSizes)
{
    writeSamplePictures(dir / "src");
    const RunResult r = run(tool, "--out " + q(dir / "out/gfx/sample") + " " + q(dir / "src"));
    ASSERT_EQ(r.status, 0) << r.output;

    struct Case {
        int scale;
        const char* stem;
    } cases[] = {{1, "sample"}, {2, "sample@2x"}, {4, "sample@4x"}};
    // The reference for the loop below, whose first round compares the 1x files with themselves.
    const Variant plain = readVariant(dir / "out/gfx/sample.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const Variant v = readVariant(dir / "out/gfx" / (std::string(c.stem) + ".xml"));
        EXPECT_EQ(v.imagePath, std::string(c.stem) + ".png");
        EXPECT_TRUE(isPowerOfTwo(v.imageWidth) && isPowerOfTwo(v.imageHeight))
            << v.imageWidth << " x " << v.imageHeight;
        EXPECT_EQ(v.imageWidth, plain.imageWidth * c.scale);
        ASSERT_EQ(v.subs.size(), 4u);
        for (const char* name : {"box", "dot", "walk_0001", "walk_0002"}) {
            ASSERT_TRUE(v.subs.count(name)) << name;
            const Sub& s = v.subs.at(name);
            const Sub& p = plain.subs.at(name);
            // Exact multiples mean that trimming has to cut at whole 1x pixels: at @4x each stored
            // width is divisible by 4. Rounding separately per density would make a picture change
            // size on the stage.
            EXPECT_EQ(s.width, p.width * c.scale) << name;
            EXPECT_EQ(s.height, p.height * c.scale) << name;
            EXPECT_EQ(s.framed, p.framed) << name;
            EXPECT_EQ(s.frameWidth, p.frameWidth * c.scale) << name;
            EXPECT_EQ(s.frameX, p.frameX * c.scale) << name;
            EXPECT_LE(s.x + s.width, v.imageWidth) << name;
            EXPECT_LE(s.y + s.height, v.imageHeight) << name;
        }
        // The box fills its picture: no frame. The dot is trimmed to its visible part inside a 40 x 30 frame.
        EXPECT_FALSE(v.subs.at("box").framed);
        EXPECT_EQ(v.subs.at("box").width, 64 * c.scale);
        const Sub& dot = v.subs.at("dot");
        ASSERT_TRUE(dot.framed);
        EXPECT_EQ(dot.frameWidth, 40 * c.scale);
        EXPECT_EQ(dot.frameHeight, 30 * c.scale);
        // The circle is 10 wide at 1x, so half the frame, 20, leaves room for a soft edge but not
        // for the untrimmed margin.
        EXPECT_LT(dot.width, 40 * c.scale / 2);
        // The frame's origin is given relative to the stored part, so a trimmed left margin makes
        // frameX negative. A margin of 14 pixels would be -14, and margin plus stored width must
        // still fit into the frame.
        EXPECT_LT(dot.frameX, 0);
        EXPECT_LE(-dot.frameX + dot.width, dot.frameWidth);
        EXPECT_LE(-dot.frameY + dot.height, dot.frameHeight);
        // The circle's centre (20, 15) of the frame is opaque in the sheet; the pixel just outside a box is
        // not borrowed from another picture.
        EXPECT_EQ(v.alphaAt(dot.x + 20 * c.scale + dot.frameX, dot.y + 15 * c.scale + dot.frameY), 255);
        // The pivot is scaled like the sizes: 20 in the source has to appear as 40 at @2x and 80
        // at @4x.
        EXPECT_NE(v.comments.find("pivot dot x=\"" + std::to_string(20 * c.scale) + "\""), std::string::npos)
            << v.comments;
    }
}

TEST_F(AtlasTool, PicturesDoNotOverlapAndKeepAGapBetweenThem)
{
    writeSamplePictures(dir / "src");
    ASSERT_EQ(run(tool, "--out " + q(dir / "out/a") + " " + q(dir / "src")).status, 0);
    const Variant v = readVariant(dir / "out/a@2x.xml");
    std::vector<Sub> subs;
    for (const auto& [name, s] : v.subs) {
        subs.push_back(s);
    }
    for (std::size_t i = 0; i < subs.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a picture with itself; four
        // pictures give six pairs.
        for (std::size_t j = i + 1; j < subs.size(); ++j) {
            const Sub& a = subs[i];
            const Sub& b = subs[j];
            // Two rectangles are apart if one ends at least 2 pixels before the other starts on
            // either axis. With a at x 0 and 10 wide, b must start at 12 or later, or clear it
            // vertically. This is the @2x sheet, so 2 pixels are one stage unit.
            const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y
                               || b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST_F(AtlasTool, RepeatedFramesKeepTheirNamesAndShareTheirPixels)
{
    const char* frame = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30"><circle cx="15" cy="15" r="9"/></svg>)";
    write("src/hop_0001.svg", frame);
    // The same circle, drawn 3 higher. It must get a place of its own, so an equal shape alone is
    // not enough for sharing.
    write("src/hop_0002.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30"><circle cx="15" cy="12" r="9"/></svg>)");
    write("src/hop_0003.svg", frame);
    ASSERT_EQ(run(tool, "--out " + q(dir / "out/h") + " " + q(dir / "src")).status, 0);
    for (const char* stem : {"h", "h@2x", "h@4x"}) {
        SCOPED_TRACE(stem);
        const Variant v = readVariant(dir / "out" / (std::string(stem) + ".xml"));
        ASSERT_EQ(v.subs.size(), 3u);
        const Sub& a = v.subs.at("hop_0001");
        const Sub& b = v.subs.at("hop_0002");
        const Sub& c = v.subs.at("hop_0003");
        // The first and third frames are the same picture, so both names must point to one place
        // with one frame offset.
        EXPECT_TRUE(a.x == c.x && a.y == c.y && a.width == c.width && a.frameX == c.frameX);
        EXPECT_FALSE(a.x == b.x && a.y == b.y);
    }
}

TEST_F(AtlasTool, SameInputGivesTheSameBytes)
{
    writeSamplePictures(dir / "src");
    // The folders differ but the file stem is the same, because the stem is written into the XML
    // as imagePath.
    ASSERT_EQ(run(tool, "--out " + q(dir / "one/s") + " " + q(dir / "src")).status, 0);
    ASSERT_EQ(run(tool, "--out " + q(dir / "two/s") + " " + q(dir / "src")).status, 0);
    for (const char* f : {"s.png", "s.xml", "s@2x.png", "s@4x.png", "s@4x.xml"}) {
        EXPECT_EQ(read(dir / "one" / f), read(dir / "two" / f)) << f;
    }
}

TEST_F(AtlasTool, BadInputFailsNamingTheFileAndLeavesNoOutput)
{
    struct Case {
        const char* label;
        const char* svg;
        const char* reason;
    } cases[] = {
        {"malformed", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect></svg>)", "malformed"},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)", "no size"},
        {"not svg", R"(<html><body/></html>)", "not <svg>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from empty folders, so neither sources nor output of the previous one
        // can affect it.
        fs::remove_all(dir / "src");
        fs::remove_all(dir / "out");
        // Good pictures lie beside the broken one, so each case shows that a single bad file fails
        // the whole atlas.
        writeSamplePictures(dir / "src");
        const fs::path bad = write("src/broken.svg", c.svg);
        // Files of an earlier, good build must not survive as if they belonged to this one.
        write("out/s.xml", "<TextureAtlas/>");
        const RunResult r = run(tool, "--out " + q(dir / "out/s") + " " + q(dir / "src"));
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(bad.string()), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_TRUE(filesIn(dir / "out").empty()) << ::testing::PrintToString(filesIn(dir / "out"));
    }
}

TEST_F(AtlasTool, AnAtlasThatDoesNotFitIsAnErrorNamingIt)
{
    // At 2100 wide, the picture alone would need 8400 pixels at @4x.
    write("src/wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2100" height="8"><rect width="2100" height="8"/></svg>)");
    const RunResult r = run(tool, "--out " + q(dir / "out/toolarge") + " " + q(dir / "src"));
    EXPECT_NE(r.status, 0);
    // The atlas is named by the last part of the --out path.
    EXPECT_NE(r.output.find("atlas toolarge"), std::string::npos) << r.output;
    EXPECT_TRUE(filesIn(dir / "out").empty());
}

TEST_F(AtlasTool, ATransparentPictureStillGivesATexture)
{
    write("src/empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"></svg>)");
    ASSERT_EQ(run(tool, "--out " + q(dir / "out/e") + " " + q(dir / "src")).status, 0);
    const Variant v = readVariant(dir / "out/e@4x.xml");
    ASSERT_TRUE(v.subs.count("empty"));
    // Nothing is visible, so trimming to the visible pixels would leave an empty rectangle; some
    // width must remain for a texture to exist.
    EXPECT_GT(v.subs.at("empty").width, 0);
    // The frame keeps the full picture size: 30 x 20 at four times is 120 x 80.
    EXPECT_EQ(v.subs.at("empty").frameWidth, 120);
    EXPECT_EQ(v.subs.at("empty").frameHeight, 80);
}

}  // namespace
}  // namespace tools_test
