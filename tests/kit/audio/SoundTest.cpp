/*
 * Checks how Sound is made from raw PCM and from OGG data, and when it will play. Raw PCM is
 * converted to 16-bit stereo at 44100 Hz, while sampleCount and length still describe the source.
 * Input that cannot be used gives a null Sound and a log line, whereas input with no whole sample
 * gives a real Sound that refuses to play.
 */
#include <cstring>

#include "kit/audio/FakeAudio.h"

using namespace kit;

// A sample here covers all channels, so its size is 2 bytes times the channel count, and leftover
// bytes are dropped. 1003 stereo bytes make 250 samples with 3 bytes over. 1001 mono bytes make
// 500, which grow to 2000 bytes once each is written to both sides.
TEST_F(FakeAudio, RawPcmCountsWholeSamplesAndConvertsToTheBackendFormat) {
    struct Case {
        std::size_t bytes;
        int channels;
        std::size_t samples;
        double lengthMs;
        std::size_t convertedBytes;  // 16-bit stereo
    } cases[] = {
        {1000, 2, 250, 250 * 1000.0 / 44100, 1000},
        {1001, 1, 500, 500 * 1000.0 / 44100, 2000},
        {1003, 2, 250, 250 * 1000.0 / 44100, 1000},
        {44100 * 4, 2, 44100, 1000, 44100 * 4},
        {44100 * 2, 1, 44100, 1000, 44100 * 4},
        {1, 1, 0, 0, 0},
        {0, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, " + std::to_string(c.channels) + " channels");
        std::vector<std::uint8_t> bytes(c.bytes, 0);
        auto sound = Sound::fromRawPcm(bytes, c.channels);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->sampleCount(), c.samples);
        EXPECT_NEAR(sound->length(), c.lengthMs, 1e-9);
        EXPECT_EQ(sound->samples().size(), c.convertedBytes);
        EXPECT_EQ(sound->spec().channels, 2);
        EXPECT_EQ(sound->spec().freq, 44100);
    }
}

TEST_F(FakeAudio, RawPcmIsPlayedFromItsFirstByteAndMonoFillsBothSides) {
    // A header-like first sample is sound, not skipped.
    std::vector<std::int16_t> mono = {0x4952, -200, 300};
    auto sound = Sound::fromRawPcm(testsounds::pcmBytes(mono), 1);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->samples().size(), 12u);
    std::int16_t stereo[6];
    // samples() holds bytes, so they are copied into 16-bit integers rather than read through a
    // cast pointer. Three mono samples become six values, left and right in turn.
    std::memcpy(stereo, sound->samples().data(), sizeof stereo);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stereo[2 * i], mono[i]);
        EXPECT_EQ(stereo[2 * i + 1], mono[i]);
    }
}

// Each case has one bad value: the channel count in the first three, then the bit depth, then the
// rate.
TEST_F(FakeAudio, RawPcmRefusesUnsupportedFormatsWithALogLine) {
    struct Case {
        int channels, rate, bits;
    } cases[] = {{0, 44100, 16}, {3, 44100, 16}, {-1, 44100, 16}, {2, 44100, 24}, {2, 0, 16}};
    std::vector<std::uint8_t> bytes(400, 0);
    for (const auto& c : cases) {
        Log::inst().clear();
        EXPECT_FALSE(Sound::fromRawPcm(bytes, c.channels, c.rate, c.bits));
        EXPECT_EQ(Log::inst().lines().size(), 1u);
    }
}

// Length follows from the source format: 22050 bytes of 8-bit stereo are 11025 samples, which last
// 1000 ms at 11025 Hz. The tolerance of 1e-9 leaves no room for rounding from a conversion to
// 44100 Hz.
TEST_F(FakeAudio, RawPcmAtOtherRatesAndDepthsKeepsItsLength) {
    struct Case {
        int rate, bits, channels;
        std::size_t bytes;
        double lengthMs;
    } cases[] = {{22050, 16, 1, 44100, 1000}, {11025, 8, 2, 22050, 1000}, {5512, 8, 1, 5512, 1000}};
    for (const auto& c : cases) {
        auto sound = Sound::fromRawPcm(std::vector<std::uint8_t>(c.bytes, 128), c.channels, c.rate, c.bits);
        ASSERT_TRUE(sound);
        EXPECT_NEAR(sound->length(), c.lengthMs, 1e-9);
    }
}

// Unlike raw PCM, a decoded OGG keeps its own channel count. The sample count must be exact, so
// padding from the last encoded block may not show.
TEST_F(FakeAudio, OggDecodesToItsLength) {
    struct Case {
        int frames, channels;
    } cases[] = {{22050, 1}, {22050, 2}, {1000, 2}};
    for (const auto& c : cases) {
        auto bytes = testsounds::ogg(c.frames, c.channels);
        auto sound = Sound::fromOgg(bytes);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->sampleCount(), static_cast<std::size_t>(c.frames));
        EXPECT_NEAR(sound->length(), c.frames * 1000.0 / 44100, 1e-6);
        EXPECT_EQ(sound->spec().channels, c.channels);
    }
}

TEST_F(FakeAudio, BadOggGivesNoSoundAndALogLine) {
    auto good = testsounds::ogg(4410, 1);
    // 60 bytes end within the Vorbis headers, before any audio.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 60);
    std::vector<std::uint8_t> garbage(200, 7);
    std::vector<std::uint8_t> headerOnly = {'O', 'g', 'g', 'S', 0, 0, 0};
    for (const auto& bytes : {truncated, garbage, headerOnly, std::vector<std::uint8_t>{}}) {
        Log::inst().clear();
        EXPECT_FALSE(Sound::fromOgg(bytes));
        EXPECT_TRUE(Log::inst().contains("Sound - "));
    }
}

// A start must lie before the end: 99 plays in a sound of 100 ms, but 100 does not. One byte is
// half a mono sample, so that sound is empty.
TEST_F(FakeAudio, EmptySoundsAndStartsPastTheEndGiveNoChannel) {
    EXPECT_FALSE(Sound::empty()->play());
    EXPECT_FALSE(Sound::fromRawPcm(std::vector<std::uint8_t>{1}, 1)->play());
    auto sound = tone(100);
    EXPECT_FALSE(sound->play(100));
    EXPECT_FALSE(sound->play(250));
    EXPECT_TRUE(sound->play(99));
}
