/*
 * Runs the audio engine against a real SDL_mixer device and skips its tests when none can be
 * opened. Sounds play in real time, so the tests pump the engine in a loop until its channels have
 * ended and check elapsed times with wide margins. Besides natural ends they cover stopped
 * handles, channel growth, closing the mixer while sounds still exist, and the single music stream
 * that streamed sounds compete for.
 */
#include <chrono>
#include <thread>

#include "kit/audio/FakeAudio.h"
#include "kit/audio/MixerBackend.h"

using namespace kit;
using Clock = std::chrono::steady_clock;

namespace {
class MixerAudio : public FakeAudio {
protected:
    void SetUp() override {
        // The base fixture installs the fake backend first; the mixer then replaces it, or the
        // fake stays in place when the test is skipped.
        FakeAudio::SetUp();
        std::string error;
        mixer = MixerBackend::open(&error);
        if (!mixer) GTEST_SKIP() << "no audio device: " << error;
        AudioEngine::inst().useBackend(mixer);
    }
    // Pumps until every channel has ended, or limitMs have passed; the time taken.
    double pumpUntilQuiet(double limitMs) {
        auto start = Clock::now();
        for (;;) {
            AudioEngine::inst().pump();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            // A time over limitMs means the wait gave up, so callers that need a natural end
            // compare the result with the limit.
            if (AudioEngine::inst().playingCount() == 0 || ms > limitMs) return ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::shared_ptr<MixerBackend> mixer;
};
}  // namespace

TEST_F(MixerAudio, PlaysAGeneratedSoundAndDeliversItsEnd) {
    auto sound = tone(100, 1);
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->chunk());
    // 100 ms at 44100 frames a second are 4410 frames. The frame size is the mixer's and not that
    // of the mono source, because the chunk holds converted samples.
    EXPECT_EQ(sound->chunk()->alen, 4410u * static_cast<Uint32>(mixer->spec().frameBytes()));
    auto channel = sound->play(0, 2, 0.5);
    ASSERT_TRUE(channel);
    int ends = 0;
    countEnds(channel, ends);
    double took = pumpUntilQuiet(3000);
    EXPECT_EQ(ends, 1);
    // Two passes of 100 ms last about 200 ms. The lower bound of 150 leaves room for device
    // buffering but still fails if only one pass plays.
    EXPECT_GE(took, 150);
    EXPECT_LT(took, 3000);
}

TEST_F(MixerAudio, DecodesOggIntoAChunk) {
    auto sound = Sound::fromOgg(testsounds::ogg(22050, 2));
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->chunk());
    // 22050 frames at 44100 a second are 500 ms.
    EXPECT_NEAR(sound->length(), 500, 1);
}

TEST_F(MixerAudio, AStoppedHandleNeverReachesTheSoundThatReusedItsMixerChannel) {
    auto first = tone(2000)->play();
    ASSERT_TRUE(first);
    int channel = -1;
    // Passing -1 only asks for the number of channels. The loop finds the one in use, so the test
    // can later tell that the same one was taken again.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
        if (Mix_Playing(i)) channel = i;
    ASSERT_GE(channel, 0);
    int firstEnds = 0, secondEnds = 0;
    countEnds(first, firstEnds);
    first->stop();
    auto second = tone(60)->play(0, 0, 1);
    ASSERT_TRUE(second);
    countEnds(second, secondEnds);
    ASSERT_TRUE(Mix_Playing(channel)) << "the new sound takes the freed mixer channel";
    // The old handle must have lost its hold on the channel: the volume has to stay at the maximum
    // and the second sound has to keep playing.
    first->setVolume(0.1);
    first->stop();
    // A volume of -1 reads the setting without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    EXPECT_TRUE(Mix_Playing(channel));
    pumpUntilQuiet(3000);
    EXPECT_EQ(secondEnds, 1);
    EXPECT_EQ(firstEnds, 0);
}

TEST_F(MixerAudio, GrowsItsChannelsSoEverySoundPlaysAtOnce) {
    auto sound = tone(300);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    // SDL_mixer starts with 8 channels, so 40 sounds at once fit only if the backend allocates
    // more.
    for (int i = 0; i < 40; ++i) channels.push_back(sound->play());
    for (const auto& c : channels) EXPECT_TRUE(c);
    EXPECT_GE(mixer->channelCount(), 40);
    // With -1, Mix_Playing returns how many channels are playing, not the state of one.
    EXPECT_EQ(Mix_Playing(-1), 40);
    for (auto& c : channels) c->stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    pumpUntilQuiet(100);
    EXPECT_EQ(AudioEngine::inst().playingCount(), 0u);
}

TEST_F(MixerAudio, StartsLaterInTheSoundAndStopsWithoutNotice) {
    auto sound = tone(1000);
    auto channel = sound->play(900);
    ASSERT_TRUE(channel);
    int ends = 0;
    countEnds(channel, ends);
    double took = pumpUntilQuiet(3000);
    EXPECT_EQ(ends, 1);
    EXPECT_LT(took, 800);  // only the last 100 ms were played

    auto stopped = sound->play();
    int stoppedEnds = 0;
    countEnds(stopped, stoppedEnds);
    stopped->stop();
    // The pump gives a wrongly queued notice the chance to arrive before the count is checked.
    pumpUntilQuiet(50);
    EXPECT_EQ(stoppedEnds, 0);
}

TEST_F(MixerAudio, SoundsOutliveTheMixer) {
    auto sound = tone(50);
    auto channel = sound->play();
    AudioEngine::inst().close();
    // The fixture holds the backend too, so its own reference has to go as well. The sound is kept
    // beyond this point on purpose, so that it is freed last.
    mixer.reset();
    EXPECT_FALSE(MixerBackend::isOpen());
    EXPECT_FALSE(channel->isPlaying());
    sound.reset();  // frees its chunk by hand now that the mixer is closed
}

// A streamed sound plays as the mixer's music stream and reports its end like any sound; a second one at
// the same time, and one started past its beginning, are decoded whole and play on channels.
TEST_F(MixerAudio, StreamedSoundsPlayAsTheMusicStreamOrDecodedWhenItIsTaken) {
    // 8820 frames at 44100 a second are 200 ms. Both sounds are made from the same bytes but play
    // independently.
    auto bytes = testsounds::ogg(8820, 2);
    auto first = Sound::streamOgg(bytes);
    auto second = Sound::streamOgg(bytes);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->streamed());
    EXPECT_FALSE(first->chunk());
    EXPECT_NEAR(first->length(), 200, 1);
    // This sound must start first, because it has to hold the music stream when the second one
    // asks to play. Its two passes also keep the stream busy for about 400 ms.
    auto music = first->play(0, 2);
    auto other = second->play();
    auto later = second->play(100);
    ASSERT_TRUE(music && other && later);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(second->decodedChunk(mixer->spec())) << "the stream was taken";
    int musicEnds = 0, otherEnds = 0, laterEnds = 0;
    countEnds(music, musicEnds);
    countEnds(other, otherEnds);
    countEnds(later, laterEnds);
    pumpUntilQuiet(3000);
    EXPECT_EQ(musicEnds, 1);
    EXPECT_EQ(otherEnds, 1);
    EXPECT_EQ(laterEnds, 1);
    EXPECT_FALSE(Mix_PlayingMusic());

    // 999 passes of 200 ms would run for more than three minutes, so silence after 50 ms can only
    // come from the stop.
    auto stopped = first->play(0, 999);
    ASSERT_TRUE(stopped);
    int stoppedEnds = 0;
    countEnds(stopped, stoppedEnds);
    stopped->stop();
    pumpUntilQuiet(50);
    EXPECT_EQ(stoppedEnds, 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}
