/*
 * Finds, reads and writes keyword text in PNG bytes, and reads the picture's size. read, insert
 * and imageSize all start from walk, which checks the structure and lists the chunks; their data
 * spans point into the caller's bytes, so those must outlive the list. walk accepts only a 13-byte
 * IHDR as the first chunk, which is why callers use element 0 and its fields without further
 * checks. A wrong CRC does not stop walk: it is noted in crcOk, and the caller decides what it
 * means.
 */
#include "kit/bones/PngTextChunk.h"

#include <stb_image.h>

#include <algorithm>
#include <array>

#include "kit/runtime/Log.h"

namespace kit {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The PNG limit of 2^31 - 1, which also fits the int sizes that the zlib decoder takes.
constexpr std::uint32_t kMaxChunkLength = 0x7fffffffu;

// Reads four bytes without a check, so the caller makes sure they exist; 00 00 01 00 gives 256.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

void putBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

bool isTextType(const std::string& type) { return type == "tEXt" || type == "zTXt" || type == "iTXt"; }

// Latin-1 codes equal the first 256 Unicode code points, so a byte from 0x80 up becomes exactly
// two UTF-8 bytes: 0xE9 turns into 0xC3 0xA9.
std::string latin1ToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::uint8_t c : bytes) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else {
            out.push_back(char(0xc0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

// A zlib stream inflated into at most PngTextChunk::MAX_TEXT bytes.
std::optional<std::string> inflate(std::span<const std::uint8_t> in) {
    if (in.size() > std::size_t(kMaxChunkLength)) return std::nullopt;
    // Starts at four times the input, but at least 64 KiB, and each retry decodes from the
    // beginning into a buffer four times larger. A small input is thus tried at 64 KiB, 256 KiB, 1
    // MiB, 4 MiB and 16 MiB before it counts as failed.
    std::size_t size = std::max<std::size_t>(in.size() * 4, 64u << 10);
    for (;;) {
        size = std::min(size, PngTextChunk::MAX_TEXT);
        std::string out(size, '\0');
        int n = stbi_zlib_decode_buffer(out.data(), int(out.size()), reinterpret_cast<const char*>(in.data()),
                                        int(in.size()));
        if (n >= 0) {
            out.resize(std::size_t(n));
            return out;
        }
        // -1 is both "corrupt" and "does not fit": grow until the cap, then give up.
        if (size >= PngTextChunk::MAX_TEXT) return std::nullopt;
        size *= 4;
    }
}

// Keyword rules of the PNG format: 1 to 79 printable Latin-1 characters, no leading, trailing or double spaces.
bool validKeyword(std::string_view k) {
    if (k.empty() || k.size() > 79 || k.front() == ' ' || k.back() == ' ') return false;
    for (std::size_t i = 0; i < k.size(); ++i) {
        auto c = std::uint8_t(k[i]);
        // The gap from 127 to 160 leaves out delete, the upper control codes and the no-break
        // space.
        if (!((c >= 32 && c <= 126) || c >= 161)) return false;
        if (c == ' ' && i + 1 < k.size() && k[i + 1] == ' ') return false;
    }
    return true;
}

}  // namespace

// The table, built on the first call, holds the effect of eight bit steps for each byte value, so
// the loop needs one lookup per byte. The inversions at start and end cancel between calls, so
// passing an earlier result as crc continues it: crc32(b, crc32(a)) equals the CRC of a followed
// by b.
std::uint32_t PngTextChunk::crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
    return ~crc;
}

std::optional<std::vector<PngTextChunk::Chunk>> PngTextChunk::walk(std::span<const std::uint8_t> png) {
    if (png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), png.begin())) {
        trace("PngTextChunk: not a PNG (bad signature)");
        return std::nullopt;
    }
    std::vector<Chunk> chunks;
    std::size_t pos = kSignature.size();
    for (;;) {
        // Length, type and CRC take 4 bytes each, so 12 is the smallest chunk. pos never passes
        // the end, so the subtraction cannot wrap. A file that stops without IEND also ends here.
        if (png.size() - pos < 12) {
            trace("PngTextChunk: truncated PNG at byte ", pos);
            return std::nullopt;
        }
        const std::uint32_t length = be32(&png[pos]);
        if (length > kMaxChunkLength) {
            trace("PngTextChunk: bad chunk length ", length, " at byte ", pos);
            return std::nullopt;
        }
        // Compares with what is left instead of adding to pos, which could overflow. With 50 bytes
        // left, a chunk length of 40 is refused, as only 38 remain for data.
        if (png.size() - pos - 12 < length) {
            trace("PngTextChunk: truncated PNG at byte ", pos, " (chunk of ", length, " bytes)");
            return std::nullopt;
        }
        std::string type(reinterpret_cast<const char*>(&png[pos + 4]), 4);
        if (!std::all_of(type.begin(), type.end(),
                         [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); })) {
            trace("PngTextChunk: garbage chunk type at byte ", pos);
            return std::nullopt;
        }
        if (chunks.empty() && (type != "IHDR" || length != 13)) {
            trace("PngTextChunk: the first chunk is not a valid IHDR");
            return std::nullopt;
        }
        auto typeAndData = png.subspan(pos + 4, 4 + std::size_t(length));
        bool crcOk = true;
        // Only the chunks we read or rewrite are checked; pixel data is not ours to judge.
        if (isTextType(type) || type == "IHDR") crcOk = crc32(typeAndData) == be32(&png[pos + 8 + length]);
        chunks.push_back({pos, length, type, png.subspan(pos + 8, length), crcOk});
        // An IHDR at byte 8 with 13 data bytes puts the next chunk at 33.
        pos += 12 + std::size_t(length);
        // Bytes after IEND are not listed, so insert does not copy them either.
        if (type == "IEND") return chunks;
    }
}

// Gives nullopt both for another keyword and for a matching chunk that cannot be read; only the
// second logs. The keyword is compared before the CRC so that damage in unrelated text chunks
// stays quiet.
std::optional<std::string> PngTextChunk::textOf(const Chunk& chunk, std::string_view keyword) {
    auto data = chunk.data;
    auto nul = std::find(data.begin(), data.end(), std::uint8_t(0));
    if (nul == data.end()) return std::nullopt;
    std::string_view key(reinterpret_cast<const char*>(data.data()), std::size_t(nul - data.begin()));
    if (key != keyword) return std::nullopt;
    auto rest = data.subspan(key.size() + 1);
    if (!chunk.crcOk) {
        trace("PngTextChunk: bad CRC in the ", chunk.type, " chunk \"", keyword, "\"");
        return std::nullopt;
    }
    if (chunk.type == "tEXt") return latin1ToUtf8(rest);
    if (chunk.type == "zTXt") {
        if (rest.empty() || rest[0] != 0) {
            trace("PngTextChunk: unknown compression in the zTXt chunk \"", keyword, "\"");
            return std::nullopt;
        }
        auto text = inflate(rest.subspan(1));
        if (!text) {
            trace("PngTextChunk: cannot inflate the zTXt chunk \"", keyword, "\"");
            return std::nullopt;
        }
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
        return latin1ToUtf8(bytes);
    }
    // iTXt: compression flag, method, language tag NUL, translated keyword NUL, text.
    if (rest.size() < 2) {
        trace("PngTextChunk: truncated iTXt chunk \"", keyword, "\"");
        return std::nullopt;
    }
    const std::uint8_t compressed = rest[0], method = rest[1];
    auto tail = rest.subspan(2);
    // Skips the language tag and the translated keyword. Both NULs must be there even when the
    // fields are empty: "en", NUL, NUL, "Hi" leaves "Hi".
    for (int field = 0; field < 2; ++field) {
        auto end = std::find(tail.begin(), tail.end(), std::uint8_t(0));
        if (end == tail.end()) {
            trace("PngTextChunk: truncated iTXt chunk \"", keyword, "\"");
            return std::nullopt;
        }
        tail = tail.subspan(std::size_t(end - tail.begin()) + 1);
    }
    // The method byte has no meaning for uncompressed text and is not looked at.
    if (compressed == 0) return std::string(reinterpret_cast<const char*>(tail.data()), tail.size());
    if (compressed != 1 || method != 0) {
        trace("PngTextChunk: unknown compression in the iTXt chunk \"", keyword, "\"");
        return std::nullopt;
    }
    auto text = inflate(tail);
    if (!text) trace("PngTextChunk: cannot inflate the iTXt chunk \"", keyword, "\"");
    return text;
}

std::optional<std::string> PngTextChunk::read(std::span<const std::uint8_t> png, std::string_view keyword) {
    auto chunks = walk(png);
    if (!chunks) return std::nullopt;
    for (const auto& chunk : *chunks) {
        if (!isTextType(chunk.type)) continue;
        // A damaged match does not end the search; a later chunk with the same keyword can still
        // answer.
        if (auto text = textOf(chunk, keyword)) return text;
    }
    trace("PngTextChunk: no text chunk \"", keyword, "\"");
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> PngTextChunk::insert(std::span<const std::uint8_t> png,
                                                              std::string_view keyword, std::string_view text) {
    if (!validKeyword(keyword)) {
        trace("PngTextChunk: invalid keyword \"", keyword, "\"");
        return std::nullopt;
    }
    // keyword, NUL, flag, method, empty language NUL, empty translation NUL, text
    const std::size_t dataLength = keyword.size() + 5 + text.size();
    if (dataLength > kMaxChunkLength) {
        trace("PngTextChunk: text too long (", text.size(), " bytes)");
        return std::nullopt;
    }
    auto chunks = walk(png);
    if (!chunks) return std::nullopt;
    // IHDR is copied over unchanged, so a damaged one would be carried into the result.
    if (!(*chunks)[0].crcOk) {
        trace("PngTextChunk: bad CRC in IHDR");
        return std::nullopt;
    }

    std::vector<std::uint8_t> chunk;
    chunk.reserve(12 + dataLength);
    putBe32(chunk, std::uint32_t(dataLength));
    for (char c : std::string_view("iTXt")) chunk.push_back(std::uint8_t(c));
    for (char c : keyword) chunk.push_back(std::uint8_t(c));
    chunk.insert(chunk.end(), {0, 0, 0, 0, 0});
    for (char c : text) chunk.push_back(std::uint8_t(c));
    // Must come after all data is appended. subspan(4) leaves out the length field, which the CRC
    // does not cover.
    putBe32(chunk, crc32(std::span<const std::uint8_t>(chunk).subspan(4)));

    std::vector<std::uint8_t> out;
    out.reserve(png.size() + chunk.size());
    out.insert(out.end(), png.begin(), png.begin() + std::ptrdiff_t(kSignature.size()));
    for (std::size_t i = 0; i < chunks->size(); ++i) {
        const Chunk& c = (*chunks)[i];
        bool replaced = false;
        if (isTextType(c.type)) {
            // Without a NUL the whole data counts as the key. crcOk is not consulted, so damaged
            // chunks with this keyword are dropped as well.
            auto nul = std::find(c.data.begin(), c.data.end(), std::uint8_t(0));
            std::string_view key(reinterpret_cast<const char*>(c.data.data()), std::size_t(nul - c.data.begin()));
            replaced = key == keyword;
        }
        if (!replaced) {
            auto whole = png.subspan(c.offset, 12 + std::size_t(c.length));
            out.insert(out.end(), whole.begin(), whole.end());
        }
        // Element 0 is IHDR, which is not a text chunk and so has just been copied.
        if (i == 0) out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> PngTextChunk::imageSize(std::span<const std::uint8_t> png) {
    auto chunks = walk(png);
    if (!chunks) return std::nullopt;
    const Chunk& ihdr = (*chunks)[0];
    if (!ihdr.crcOk) {
        trace("PngTextChunk: bad CRC in IHDR");
        return std::nullopt;
    }
    // Width is in data bytes 0 to 3 and height in 4 to 7, within the 13 that walk guarantees.
    return std::make_pair(be32(ihdr.data.data()), be32(ihdr.data.data() + 4));
}

}  // namespace kit
