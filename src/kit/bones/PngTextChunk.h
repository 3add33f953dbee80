#pragma once
// Reads and writes the text chunks (tEXt, zTXt, iTXt) of PNG bytes: a skeleton travels inside its picture
// this way. Every read checks the signature, the chunk lengths and the text chunk's CRC, so truncated or
// garbage bytes give nullopt and a log line, never a read past the end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

class PngTextChunk {
public:
    // The text of the first intact text chunk with this keyword, as UTF-8 (tEXt and zTXt are Latin-1 and
    // converted). Compressed chunks are inflated up to MAX_TEXT bytes.
    static std::optional<std::string> read(std::span<const std::uint8_t> png, std::string_view keyword);

    // The same PNG with one uncompressed iTXt chunk (UTF-8 text) right after IHDR; text chunks with the same
    // keyword are dropped first, so writing twice leaves one. nullopt (and a log line) for a bad PNG or keyword.
    static std::optional<std::vector<std::uint8_t>> insert(std::span<const std::uint8_t> png, std::string_view keyword,
                                                           std::string_view text);

    // Width and height from IHDR, when the bytes are a well-formed PNG.
    static std::optional<std::pair<std::uint32_t, std::uint32_t>> imageSize(std::span<const std::uint8_t> png);

    // The PNG CRC-32 (as zlib computes it) of bytes; a chunk's CRC covers its type and data.
    static std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

    static constexpr std::size_t MAX_TEXT = 16u << 20;

private:
    struct Chunk {
        std::size_t offset;  // of the length field
        std::uint32_t length;
        std::string type;
        std::span<const std::uint8_t> data;
        bool crcOk;
    };
    // Every chunk from IHDR to IEND; nullopt with a log line when the structure is broken.
    static std::optional<std::vector<Chunk>> walk(std::span<const std::uint8_t> png);
    static std::optional<std::string> textOf(const Chunk& chunk, std::string_view keyword);
};

}  // namespace kit
