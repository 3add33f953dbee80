/*
 * Checks how the sound loader turns raw samples, compressed files and library entries into sounds,
 * and what remains when it cannot. A test writes a file into the asset folder, starts a load,
 * steps the clock and then reads the sound, the loaded flag, the number of completion events and
 * the log. Failed loads complete too, so failure shows only in a null or empty sound and in a log
 * line. With a clock the completion waits for a later step; without one it comes within the call,
 * so listeners must be added before the load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/audio/AudioFixture.h"
#include "framework/audio/SoundLoader.h"
#include "kit/audio/SoundLibraryWriter.h"
#include "kit/core/Event.h"

using framework::SoundLoader;
using fwtest::AudioFixture;

namespace {

class SoundLoaderTest : public AudioFixture {
protected:
    // A loader on the test clock that counts its completion reports.
    std::shared_ptr<SoundLoader> loader(int channels = 2) {
        // The clock is set before any load, so completion waits for step. The listener captures
        // the fixture, so all loaders made here add to one count.
        auto l = SoundLoader::create(channels);
        l->setClock(clock);
        l->addEventListener(kit::Event::COMPLETE, [this](kit::Event&) { ++reports; });
        return l;
    }
    static void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // Built from the byte range and not from a C string, so zero bytes in the samples are
        // kept.
        fwtest::writeAsset(path, std::string(bytes.begin(), bytes.end()));
    }
    // Stores 50 ms of mono sound under className, which at 44,100 Hz gives the 2205 samples
    // expected below. A failed ASSERT_TRUE leaves only this helper and not the test that called
    // it.
    static void writeLibrary(const std::string& path, const std::string& className) {
        kit::SoundLibraryWriter writer;
        std::string error;
        ASSERT_TRUE(writer.add({className, kit::SoundLibraryEntry::Kind::Pcm16, 1, testsounds::pcm(50, 1)}, error))
            << error;
        writeBytes(path, writer.bytes());
    }
    // Completion events of all loaders in a test together. Loops that check it set it back to 0
    // for each case.
    int reports = 0;
};

TEST_F(SoundLoaderTest, RawByteCountsGiveSampleCounts) {
    struct Case {
        std::size_t bytes;
        int channels;
        std::size_t samples;
    } cases[] = {
        {1000, 2, 250}, {1001, 1, 500}, {1003, 2, 250}, {4, 2, 1}, {3, 2, 0}, {1, 1, 0}, {0, 2, 0}, {88200, 1, 44100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, " + std::to_string(c.channels) + " channels");
        writeBytes("audio/raw.wav", std::vector<std::uint8_t>(c.bytes, 0x11));
        auto l = loader(c.channels);
        l->fLoadUncompressed("audio/raw.wav");
        step(40);
        ASSERT_TRUE(l->loaded());
        ASSERT_TRUE(l->sound());
        // A 16 bit sample takes 2 bytes for each channel, and an incomplete one at the end is
        // dropped: 1003 stereo bytes give 1003 / 4 = 250, and 3 bytes give 0.
        EXPECT_EQ(l->sound()->sampleCount(), c.samples);
        // The byte count is that of the whole file, including bytes too few to form a sample.
        EXPECT_EQ(l->byteCount(), c.bytes);
        EXPECT_EQ(SoundLoader::sampleCount(c.bytes, c.channels, 16), c.samples);
        EXPECT_NEAR(l->sound()->length(), c.samples * 1000.0 / 44100, 1e-9);  // 44,100 Hz
    }
    // With 8 bits a sample takes one byte for each channel, so 1001 bytes are 500 samples in
    // stereo, with one byte left over, and 1001 in mono.
    EXPECT_EQ(SoundLoader::sampleCount(1001, 2, 8), 500u);
    EXPECT_EQ(SoundLoader::sampleCount(1001, 1, 8), 1001u);
}

TEST_F(SoundLoaderTest, RawFileIsSamplesFromItsFirstByteEvenWithAHeader) {
    std::string riff = "RIFF\x24\x00\x00\x00WAVEfmt ";
    riff.resize(44, '\0');
    auto samples = testsounds::pcm(10, 2);
    fwtest::writeAsset("audio/hdr.wav", riff + std::string(samples.begin(), samples.end()));
    auto l = loader(2);
    l->fLoadUncompressed("audio/hdr.wav");
    step(40);
    ASSERT_TRUE(l->sound());
    // 10 ms of stereo are 441 samples or 1764 bytes. With the 44 bytes in front that is 1808 / 4 =
    // 452; skipping the header would give 441.
    EXPECT_EQ(l->sound()->sampleCount(), (44 + samples.size()) / 4);
}

TEST_F(SoundLoaderTest, FormatChecksInOrderWithTheirTexts) {
    struct Case {
        int channels, rate, bits;
        const char* error;
    } cases[] = {
        {1, 44100, 16, ""},
        {2, 5512, 8, ""},
        {2, 22050, 16, ""},
        {1, 11025, 8, ""},
        {3, 44100, 16, "Only mono or stereo is supported."},
        {0, 44100, 16, "Only mono or stereo is supported."},
        {-1, 48000, 24, "Only mono or stereo is supported."},
        {2, 44100, 24, "Only 8 and 16 bit is supported."},
        {2, 48000, 24, "Only 8 and 16 bit is supported."},
        {2, 48000, 16, "48000is not supported."},
        {1, 0, 8, "0is not supported."},
    };
    // The first failing check decides the text, in the order channels, bits, rate. For -1, 48000
    // and 24 all three are wrong and the channels are named; for 2, 48000 and 24 the bits are.
    for (const auto& c : cases) EXPECT_EQ(SoundLoader::checkAll(c.channels, c.rate, c.bits), c.error);
}

TEST_F(SoundLoaderTest, UnsupportedFormatLogsAndCompletesWithNoSound) {
    struct Case {
        int channels, rate, bits;
        const char* error;
    } cases[] = {
        {0, 44100, 16, "Only mono or stereo is supported."},
        {5, 44100, 16, "Only mono or stereo is supported."},
        {2, 44100, 12, "Only 8 and 16 bit is supported."},
        {2, 48000, 16, "48000is not supported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        reports = 0;
        kit::Log::inst().clear();
        auto l = loader();
        // The format given with the bytes is what gets checked, not the two channels the loader
        // was made with.
        l->fromByteArray(testsounds::pcm(10, 2), c.channels, c.rate, c.bits);
        step(40);
        // A refused format still completes, so that code waiting for the event is not left
        // hanging.
        EXPECT_EQ(reports, 1);
        EXPECT_TRUE(l->loaded());
        EXPECT_EQ(l->sound(), nullptr);
        EXPECT_TRUE(kit::Log::inst().contains(c.error));
    }
}

TEST_F(SoundLoaderTest, FailuresOfEachKindCompleteWithTheirSoundAndLogLine) {
    // The library holds this one class, so asking for another finds the file but no sound.
    writeLibrary("audio/lib.pksl", "story.audio.Beats");
    fwtest::writeAsset("audio/notogg.ogg", "this is not a sound");
    enum Kind { Compressed, Library, Raw };
    // None is a null sound. Empty is a sound object without content whose play gives null, so
    // users of a loader have to expect both.
    enum Result { None, Empty };
    struct Case {
        const char* name;
        Kind kind;
        std::string path, className;
        Result result;
        std::string line;
    } cases[] = {
        {"missing compressed", Compressed, "audio/none.ogg", "", Empty,
         "SoundLoader - error loading file: assets_test/audio/none.ogg :: file not found"},
        {"undecodable compressed", Compressed, "audio/notogg.ogg", "", Empty,
         "SoundLoader - error loading file: assets_test/audio/notogg.ogg :: "},
        {"missing library", Library, "audio/none.pksl", "x.Y", Empty,
         "SoundLoader - error loading file: assets_test/audio/none.pksl :: file not found"},
        {"missing class", Library, "audio/lib.pksl", "story.audio.Other", Empty,
         "SoundLoader - error loading file: assets_test/audio/lib.pksl :: no sound class story.audio.Other"},
        {"no class name", Library, "audio/lib.pksl", "", None, "SoundLoader - no class was specified!"},
        {"missing raw", Raw, "audio/none.wav", "", None,
         "SoundLoader - error loading file: assets_test/audio/none.wav :: file not found"},
        {"raw above the asset folder", Raw, "../outside.wav", "", None,
         "SoundLoader - error loading file: ../outside.wav :: refused path outside the asset folder"},
        {"absolute compressed", Compressed, "/etc/hostname", "", Empty,
         "SoundLoader - error loading file: /etc/hostname :: refused path outside the asset folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports = 0;
        kit::Log::inst().clear();
        auto l = loader();
        if (c.kind == Compressed) l->fLoadCompressed(c.path);
        if (c.kind == Library) l->fLoadSwf(c.path, c.className);
        if (c.kind == Raw) l->fLoadUncompressed(c.path);
        EXPECT_EQ(reports, 0);  // never within the call
        step(40);
        // The second step would show a completion that is reported twice.
        step(40);
        EXPECT_EQ(reports, 1);
        EXPECT_TRUE(l->loaded());
        if (c.result == None) {
            EXPECT_EQ(l->sound(), nullptr);
        } else {
            ASSERT_TRUE(l->sound());
            EXPECT_TRUE(l->sound()->isEmpty());
            EXPECT_EQ(l->sound()->play(), nullptr);  // plays nothing
        }
        // Only part of a line has to match, which leaves the decoder's own reason open in the
        // undecodable case.
        EXPECT_TRUE(kit::Log::inst().contains(c.line)) << c.line;
    }
}

TEST_F(SoundLoaderTest, EveryKindLoadsAndReportsOnceOnALaterStep) {
    writeLibrary("audio/lib.pksl", "story.audio.Beats");
    writeBytes("audio/tune.ogg", testsounds::ogg(4410, 2));
    writeBytes("audio/click.caf", testsounds::pcm(20, 1));
    struct Case {
        const char* xml;
        std::size_t samples;
    } cases[] = {
        {R"(<item id="lib" classpath="story.audio.Beats">lib.pksl</item>)", 2205},
        {R"(<item id="tune">tune.ogg</item>)", 4410},
        {R"(<item id="click" channels="1">click.caf</item>)", 882},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        reports = 0;
        kit::Log::inst().clear();
        auto data = item(c.xml);
        // The item's channel count has to reach the loader: 20 ms of mono are 882 samples, but the
        // same 1764 bytes read as stereo would give 441.
        auto l = loader(data->channels());
        l->fLoadItem(*data);
        EXPECT_EQ(l->id, data->id());
        EXPECT_FALSE(l->loaded());
        step(40);
        EXPECT_EQ(reports, 1);
        run(200);
        EXPECT_EQ(reports, 1);
        ASSERT_TRUE(l->sound());
        EXPECT_EQ(l->sound()->sampleCount(), c.samples);
        EXPECT_FALSE(kit::Log::inst().contains("SoundLoader - error"));
        // Taken before fDispose, which clears the loader's own pointer. The shared reference keeps
        // the sound playable afterwards.
        auto sound = l->sound();
        l->fDispose();
        EXPECT_EQ(l->sound(), nullptr);
        auto ch = sound->play();  // still usable by the audio manager
        ASSERT_TRUE(ch);
        ch->stop();
    }
}

TEST_F(SoundLoaderTest, LibraryLoadLogsTheClass) {
    writeLibrary("audio/lib.pksl", "story.audio.Beats");
    auto l = loader();
    l->fLoadSwf("audio/lib.pksl", "story.audio.Beats");
    // No step has run yet, so this line is written within the call, ahead of the completion event.
    EXPECT_TRUE(kit::Log::inst().contains("SoundLoader onSwfLoaded story.audio.Beats"));
}

TEST_F(SoundLoaderTest, ItemWithBadChannelsOrNoClassStillCompletes) {
    writeBytes("audio/raw.wav", testsounds::pcm(10, 2));
    writeBytes("audio/raw.aif", testsounds::pcm(10, 2));
    writeLibrary("audio/lib.pksl", "story.audio.Beats");
    struct Case {
        const char* xml;
        const char* line;
    } cases[] = {
        {R"(<item id="r" channels="0">raw.wav</item>)", "Only mono or stereo is supported."},
        {R"(<item id="r" channels="-3">raw.aif</item>)", "Only mono or stereo is supported."},
        {R"(<item id="l">lib.pksl</item>)", "SoundLoader - no class was specified!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        reports = 0;
        kit::Log::inst().clear();
        auto data = item(c.xml);
        // A loader is made even for 0 or -3 channels. The bad count shows up as a log line and a
        // null sound, and the event still comes.
        auto l = loader(data->channels());
        l->fLoadItem(*data);
        step(40);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(l->sound(), nullptr);
        EXPECT_TRUE(kit::Log::inst().contains(c.line));
    }
}

TEST_F(SoundLoaderTest, DisposedBeforeItsStepNeverReportsAndASecondLoadIsIgnored) {
    writeBytes("audio/raw.wav", testsounds::pcm(10, 2));
    auto gone = loader();
    gone->fLoadUncompressed("audio/raw.wav");
    // Disposal drops the completion that was waiting for the next step, and a second disposal must
    // change nothing.
    gone->fDispose();
    gone->fDispose();
    auto twice = loader();
    twice->fLoadUncompressed("audio/raw.wav");
    // The first load is still waiting for its step, and this call must not add another completion.
    twice->fLoadUncompressed("audio/raw.wav");
    step(40);
    run(200);
    EXPECT_FALSE(gone->loaded());
    EXPECT_TRUE(twice->loaded());
    // Both loaders share the count, so 1 means one report from twice and none from gone.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(clock->size(), 0u);
}

TEST_F(SoundLoaderTest, WithoutAnyClockCompletionComesWithinTheCall) {
    writeBytes("audio/raw.wav", testsounds::pcm(10, 2));
    // With the manager's clock gone too, there is no later step to wait for. The loader is made
    // directly because the helper would give it a clock.
    mgr().setJuggler(nullptr);
    auto l = SoundLoader::create();
    l->addEventListener(kit::Event::COMPLETE, [this](kit::Event&) { ++reports; });
    l->fLoadUncompressed("audio/raw.wav");
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(l->loaded());
}

TEST_F(SoundLoaderTest, TheManagersClockServesWhenNoneIsGiven) {
    writeBytes("audio/raw.wav", testsounds::pcm(10, 2));
    // No setClock here: the loader falls back on the clock that the fixture gave the manager, so
    // completion waits for a step again.
    auto l = SoundLoader::create();
    l->addEventListener(kit::Event::COMPLETE, [this](kit::Event&) { ++reports; });
    l->fLoadUncompressed("audio/raw.wav");
    EXPECT_EQ(reports, 0);
    step(40);
    EXPECT_EQ(reports, 1);
}

}  // namespace

// Long looped music streams as it plays (only its file is held), with the length the decoded sound would
// have; a short loop, and a long sound that is not looped, are decoded whole.
TEST_F(SoundLoaderTest, LongLoopedMusicStreamsAndTheRestDecodesWhole) {
    // At 44.1 frames for each millisecond, the extra 4410 frames put the file 100 ms above the
    // length at which streaming starts.
    const int longFrames = static_cast<int>(SoundLoader::STREAM_FROM_MS * 44.1) + 4410;
    writeBytes("audio/long.ogg", testsounds::ogg(longFrames, 2));
    writeBytes("audio/short.ogg", testsounds::ogg(4410, 2));
    struct Case {
        const char* xml;
        bool streamed;
        std::size_t samples;
    } cases[] = {
        {R"(<item id="music" looped="true" autoplay="true">long.ogg</item>)", true, static_cast<std::size_t>(longFrames)},
        {R"(<item id="loop" looped="true">short.ogg</item>)", false, 4410},
        {R"(<item id="once">long.ogg</item>)", false, static_cast<std::size_t>(longFrames)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        reports = 0;
        auto data = item(c.xml);
        auto l = loader(data->channels());
        l->fLoadItem(*data);
        step(40);
        EXPECT_EQ(reports, 1);
        ASSERT_TRUE(l->sound());
        const auto sound = l->sound();
        EXPECT_EQ(sound->streamed(), c.streamed);
        EXPECT_EQ(sound->sampleCount(), c.samples);
        // A streamed sound holds no decoded samples, yet its sample count must already be known,
        // since its length comes from it.
        EXPECT_EQ(sound->samples().empty(), c.streamed);
        // Streamed or not, it lasts its length.
        auto ch = sound->play();
        ASSERT_TRUE(ch);
        bool ended = false;
        ch->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { ended = true; });
        // Stops 50 ms short of the end, where the channel must still play. The next 100 ms go 50
        // ms past it.
        run(sound->length() - 50);
        EXPECT_FALSE(ended);
        run(100);
        EXPECT_TRUE(ended);
    }
}
