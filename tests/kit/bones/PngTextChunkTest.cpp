/*
 * Checks PNG text chunks from both sides: text written under a keyword must read back, and damaged
 * files or unfit keywords must yield nothing. Small helpers assemble chunks and zlib streams by
 * hand, so reading is also tried on chunk kinds that the tests build themselves. Each test starts
 * from a freshly made 8 x 4 picture and an emptied log. The fixed offsets rest on the PNG layout,
 * in which the first chunk after IHDR starts at byte 33.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/bones/BonesFixture.h"
#include "kit/bones/PngTextChunk.h"
#include "kit/runtime/Log.h"

using namespace kit;

namespace {

void putBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

// A whole chunk with its length and CRC.
std::vector<std::uint8_t> chunk(std::string_view type, const std::vector<std::uint8_t>& data) {
    // The 12 extra bytes are 4 for the length, 4 for the type and 4 for the CRC.
    std::vector<std::uint8_t> out(12 + data.size());
    const auto n = std::uint32_t(data.size());
    for (int i = 0; i < 4; ++i) {
        out[std::size_t(i)] = std::uint8_t(n >> (24 - 8 * i));
        out[std::size_t(4 + i)] = std::uint8_t(type[std::size_t(i)]);
    }
    std::copy(data.begin(), data.end(), out.begin() + 8);
    // The CRC covers type and data but not the length, hence the start at byte 4, and it must be
    // taken after both have been copied in.
    const std::uint32_t crc = PngTextChunk::crc32(std::span<const std::uint8_t>(out).subspan(4, 4 + data.size()));
    for (int i = 0; i < 4; ++i) out[8 + data.size() + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
    return out;
}

// A zlib stream of one stored (uncompressed) block.
std::vector<std::uint8_t> zlibStored(std::string_view s) {
    std::vector<std::uint8_t> out;
    const auto n = std::uint16_t(s.size());
    // Two zlib header bytes, a flag byte for a final stored block, then the length and its
    // complement, low byte first. For "zipped" the last four are 06 00 f9 ff. The length field has
    // 16 bits, so s must stay below 65536 bytes.
    for (std::uint8_t b : {std::uint8_t(0x78), std::uint8_t(0x01), std::uint8_t(0x01), std::uint8_t(n),
                           std::uint8_t(n >> 8), std::uint8_t(~n), std::uint8_t(~n >> 8)})
        out.push_back(b);
    for (char c : s) out.push_back(std::uint8_t(c));
    // Adler-32 of the uncompressed text, which ends a zlib stream: for "a" both sums are 98,
    // giving 00 62 00 62.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : s) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBe32(out, (b << 16) | a);
    return out;
}

// The PNG with extra placed right after IHDR (signature 8 bytes + IHDR 25 bytes).
std::vector<std::uint8_t> withChunk(std::vector<std::uint8_t> png, const std::vector<std::uint8_t>& extra) {
    png.insert(png.begin() + 33, extra.begin(), extra.end());
    return png;
}

class PngTextChunkTest : public testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
    }
    std::vector<std::uint8_t> png = bones_test::makePng(8, 4);
};

}  // namespace

TEST_F(PngTextChunkTest, Crc32MatchesThePngCrc) {
    struct Case { std::string bytes; std::uint32_t crc; } cases[] = {
        {"IEND", 0xAE426082u},
        {"123456789", 0xCBF43926u},
        {"", 0u},
    };
    for (const auto& c : cases) EXPECT_EQ(PngTextChunk::crc32(bytesOf(c.bytes)), c.crc) << c.bytes;
}

TEST_F(PngTextChunkTest, InsertedTextReadsBackAndThePictureStillDecodes) {
    const std::string text = "{\"name\":\"n\u00e9st \u2603\"}";
    auto once = PngTextChunk::insert(png, "pomkins-skeleton", "old text");
    ASSERT_TRUE(once);
    auto out = PngTextChunk::insert(*once, "pomkins-skeleton", text);
    ASSERT_TRUE(out);
    EXPECT_EQ(PngTextChunk::read(*out, "pomkins-skeleton"), text);
    // Written twice, held once.
    std::string all(out->begin(), out->end());
    // First and last match at the same place means one match, so the second insert replaced the
    // old chunk.
    EXPECT_EQ(all.find("pomkins-skeleton"), all.rfind("pomkins-skeleton"));

    int w = 0, h = 0, n = 0;
    unsigned char* a = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
    unsigned char* b = stbi_load_from_memory(out->data(), int(out->size()), &w, &h, &n, 4);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(std::memcmp(a, b, std::size_t(w * h * 4)), 0);
    stbi_image_free(a);
    stbi_image_free(b);
    EXPECT_EQ(PngTextChunk::imageSize(*out), std::make_pair(8u, 4u));
}

TEST_F(PngTextChunkTest, ReadsEveryKindOfTextChunk) {
    std::vector<std::uint8_t> latin1 = bytesOf("k");
    latin1.push_back(0);
    latin1.push_back(0xe9);  // é in Latin-1
    std::vector<std::uint8_t> z = bytesOf("k");
    z.insert(z.end(), {0, 0});
    auto zdata = zlibStored("zipped");
    z.insert(z.end(), zdata.begin(), zdata.end());
    std::vector<std::uint8_t> iz = bytesOf("k");
    // The null that ends the keyword, compression flag 1 and method 0. A null-ended language and
    // translated keyword follow before the stream.
    iz.insert(iz.end(), {0, 1, 0});
    auto lang = bytesOf("en");
    iz.insert(iz.end(), lang.begin(), lang.end());
    iz.insert(iz.end(), {0, 'K', 0});
    auto izdata = zlibStored("\xe2\x98\x83 packed");
    iz.insert(iz.end(), izdata.begin(), izdata.end());

    struct Case { std::string type; std::vector<std::uint8_t> data; std::string expected; } cases[] = {
        {"tEXt", latin1, "\xc3\xa9"},
        {"zTXt", z, "zipped"},
        {"iTXt", iz, "\xe2\x98\x83 packed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Both chunks go in at byte 33, so the one under test ends up ahead of "other".
        auto file = withChunk(png, chunk("tEXt", [] { auto v = bytesOf("other"); v.push_back(0); return v; }()));
        file = withChunk(file, chunk(c.type, c.data));
        EXPECT_EQ(PngTextChunk::read(file, "k"), c.expected);
    }
}

TEST_F(PngTextChunkTest, BrokenBytesGiveNothingAndALogLine) {
    auto good = *PngTextChunk::insert(png, "k", "payload");
    // Every cut of the file fails cleanly.
    for (std::size_t len = 0; len < good.size(); ++len) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(len));
        // Holds even when the whole text chunk survives and just the file's last bytes are gone.
        EXPECT_FALSE(PngTextChunk::read(cut, "k")) << len;
    }

    // Any single damaged byte: either the text or nothing, never a crash or a wrong text.
    for (std::size_t i = 0; i < good.size(); ++i) {
        auto damaged = good;
        damaged[i] ^= 0x5a;
        auto text = PngTextChunk::read(damaged, "k");
        if (text) {
            EXPECT_EQ(*text, "payload") << i;
        }
    }

    auto badCrc = good;
    // Past the 8 bytes of length and type come "k", a null, two compression bytes and two empty
    // null-ended fields, which puts the text at byte 47.
    badCrc[33 + 8 + 6] ^= 0x20;  // the first byte of the text itself
    auto hugeLength = good;
    hugeLength[33] = 0x7f;
    auto garbageType = good;
    garbageType[33 + 4] = '#';
    auto noIhdr = good;
    noIhdr[12] = 'X';
    struct Case { std::string what; std::vector<std::uint8_t> bytes; std::string key; std::string log; } cases[] = {
        {"empty", {}, "k", "bad signature"},
        {"not a png", bytesOf("GIF89a and more bytes here"), "k", "bad signature"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 20), "k", "truncated PNG"},
        {"bad crc", badCrc, "k", "bad CRC"},
        {"huge length", hugeLength, "k", "truncated PNG"},
        {"garbage type", garbageType, "k", "garbage chunk type"},
        {"no IHDR", noIhdr, "k", "not a valid IHDR"},
        {"other keyword", good, "missing", "no text chunk \"missing\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages repeat between cases, such as "truncated PNG", so one left over could let a
        // later case pass.
        Log::inst().clear();
        EXPECT_FALSE(PngTextChunk::read(c.bytes, c.key));
        EXPECT_TRUE(Log::inst().contains(c.log)) << (Log::inst().lines().empty() ? "" : Log::inst().lines()[0]);
    }
}

TEST_F(PngTextChunkTest, InsertRefusesBadKeywordsAndBrokenPngs) {
    // A PNG keyword has 1 to 79 characters with no leading, trailing or doubled spaces. The last
    // case has a good keyword, so its failure comes from the missing final byte.
    struct Case { std::string key; std::vector<std::uint8_t> bytes; } cases[] = {
        {"", png},
        {" lead", png},
        {"two  spaces", png},
        {std::string(80, 'k'), png},
        {"k", std::vector<std::uint8_t>(png.begin(), png.end() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(PngTextChunk::insert(c.bytes, c.key, "x"));
    }
}
