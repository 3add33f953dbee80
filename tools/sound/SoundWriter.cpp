/*
 * Converts interleaved float samples to bytes, either as plain 16-bit PCM or as an Ogg Vorbis
 * stream, and tells by a path's ending whether it is a raw one. The functions share no state. The
 * Vorbis path feeds samples to the encoder in chunks, takes out blocks, turns them into packets
 * and gathers those into pages, which are appended to the result.
 */
#include "SoundWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ToolError.h"

namespace tools {

bool SoundWriter::isRawPath(const std::string& path)
{
    // Guards the substr below, which would throw if the start wrapped round. The comparison is
    // case-sensitive, so ".WAV" does not count as raw.
    if (path.size() < 4) {
        return false;
    }
    const std::string ext = path.substr(path.size() - 4);
    return ext == ".wav" || ext == ".caf" || ext == ".aif";
}

std::string SoundWriter::rawPcm(const std::vector<float>& samples)
{
    std::string bytes(samples.size() * 2, '\0');
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes before the conversion because a larger value would not fit 16 bits. Full
        // scale maps to -32767 and 32767; 0.5 gives 16384, stored as the bytes 00 40.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        // Going through the unsigned type makes the shift give the plain high byte for negative
        // values, and writing byte by byte keeps the order the same on any host.
        const auto u = static_cast<std::uint16_t>(v);
        bytes[i * 2] = static_cast<char>(u & 0xFF);
        bytes[i * 2 + 1] = static_cast<char>(u >> 8);
    }
    return bytes;
}

std::string SoundWriter::oggVorbis(const std::vector<float>& samples, int channels, int rate, double quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&info);
        throw ToolError("the Vorbis encoder refused " + std::to_string(channels) + " channels at "
                        + std::to_string(rate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x504F4D4B);   // a fixed serial number keeps the output the same run after run

    std::string out;
    auto appendPage = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flush forces out pages that are not full, so the three headers end their page and the audio
    // starts on a fresh one, as Ogg Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(page);
    }

    // Counts whole frames, one sample per channel; leftover samples of an incomplete last frame
    // are not encoded.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t chunk = 1024;
    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t now = std::min(chunk, frames - done);
        // Writing zero samples tells the encoder that the input has ended. With 2500 frames the
        // rounds take 1024, 1024, 452 and then 0.
        if (now == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(now));
            for (std::size_t i = 0; i < now; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // The input is interleaved, but the encoder wants a separate array for each
                    // channel.
                    buffer[c][i] = samples[(done + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(now));
            done += now;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                // Unlike flush, pageout hands over a page only once enough data has gathered,
                // which keeps the page overhead low.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page);
                    if (ogg_page_eos(&page)) {
                        ended = true;
                    }
                }
            }
        }
        if (now == 0) {
            // Sends out what is left in a page that did not fill, then ends the loop even if no
            // end-of-stream page was seen.
            while (ogg_stream_flush(&stream, &page) != 0) {
                appendPage(page);
            }
            ended = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace tools
