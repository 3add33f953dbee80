/*
 * Both formats start from the same tone made by sine(). For PCM the samples are only split into
 * bytes. For OGG they pass through the Vorbis encoder, whose packets are gathered into pages and
 * appended to the result.
 */
#pragma once
// Sound data made in the tests: sine tones as raw 16-bit PCM and as OGG Vorbis (through libvorbisenc).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testsounds {

// Samples are interleaved, and each channel gets the same value. The peak of 8000 stays well
// inside the 16-bit range.
inline std::vector<std::int16_t> sine(int frames, int channels, int rate = 44100, double hz = 440) {
    std::vector<std::int16_t> out;
    out.reserve(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        auto v = static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c) out.push_back(v);
    }
    return out;
}

inline std::vector<std::uint8_t> pcmBytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    for (std::int16_t s : samples) {
        // Going through the unsigned type makes the shift give the plain high byte: -200 is 0xff38
        // and is stored as 38 ff, low byte first on any host.
        auto u = static_cast<std::uint16_t>(s);
        out.push_back(static_cast<std::uint8_t>(u & 0xff));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

// Raw PCM of ms milliseconds at 44,100 Hz.
inline std::vector<std::uint8_t> pcm(double ms, int channels) {
    // The frame count is cut to a whole number: 0.5 ms gives 22 frames, not 22.05.
    return pcmBytes(sine(static_cast<int>(ms * 44.1), channels));
}

// An OGG Vorbis file of frames sample frames.
inline std::vector<std::uint8_t> ogg(int frames, int channels, int rate = 44100) {
    std::vector<std::uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A format the encoder does not support gives an empty vector. Only vi has been set up by
    // then, so only vi is cleared.
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // Vorbis needs these three header packets first and in this order. Flushing after them makes
    // the audio start on a new page.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // The page points into memory owned by the stream, so its bytes are copied before the next
    // page is asked for.
    auto emit = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    while (ogg_stream_flush(&os, &page)) emit();

    // Takes out the blocks that are ready and encodes them. pageout yields a page only once enough
    // data has gathered, so the rest waits for the flush at the end.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) emit();
            }
        }
    };
    auto samples = sine(frames, channels, rate);
    const int step = 1024;
    for (int at = 0; at < frames; at += step) {
        int n = std::min(step, frames - at);
        float** buffer = vorbis_analysis_buffer(&vd, n);
        // The encoder wants one float array per channel, so the interleaved samples are split and
        // scaled to between -1 and 1.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = samples[static_cast<std::size_t>(at + i) * channels + c] / 32768.0f;
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // Zero frames mark the end of the stream. Without this the last blocks would stay in the
    // encoder.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page)) emit();
    // vi is cleared last because the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace testsounds
