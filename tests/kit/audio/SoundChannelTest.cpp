/*
 * Checks sound channels on a fake backend whose clock moves only through advance, so positions and
 * ends are exact to the millisecond. Reaching the end and reporting it are separate steps: advance
 * lets a sound run out, and the following pump sends the notice and marks the channel as ended.
 * Many tests work in the gap between the two, where a channel can still be stopped, listened to or
 * moved off its backend.
 */
#include <cmath>

#include "kit/audio/FakeAudio.h"

using namespace kit;

TEST_F(FakeAudio, NaturalEndIsDeliveredOnlyByPump) {
    auto channel = tone(100)->play();
    ASSERT_TRUE(channel);
    int ends = 0;
    countEnds(channel, ends);
    fake->advance(99);
    pump();
    EXPECT_EQ(ends, 0);
    fake->advance(50);
    EXPECT_EQ(ends, 0);
    // The sound ran out at 100 ms, yet the channel counts as playing until the pump has delivered
    // its end.
    EXPECT_TRUE(channel->isPlaying());
    pump();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel->isPlaying());
    // The clock stands at 149 ms, but the position is held at the length of the sound.
    EXPECT_DOUBLE_EQ(channel->position(), 100);
    fake->advance(500);
    pump();
    EXPECT_EQ(ends, 1);
}

TEST_F(FakeAudio, StoppedChannelsSendNoEndNotice) {
    struct Case {
        const char* name;
        // 150 ms is past the end of the 100 ms sound, so a notice is already due; stop must drop
        // it as well.
        double beforeStop;  // ms played before stop()
    } cases[] = {{"while playing", 40}, {"ended but not yet pumped", 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto channel = tone(100)->play();
        int ends = 0;
        countEnds(channel, ends);
        fake->advance(c.beforeStop);
        channel->stop();
        EXPECT_FALSE(channel->isPlaying());
        fake->advance(200);
        pump();
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(AudioEngine::inst().playingCount(), 0u);
        channel->stop();  // a second stop does nothing
    }
}

TEST_F(FakeAudio, StopKeepsThePositionReached) {
    auto channel = tone(100)->play();
    fake->advance(40);
    channel->stop();
    fake->advance(30);
    // The position is fixed at the moment of the stop, so the 30 ms after it do not count.
    EXPECT_DOUBLE_EQ(channel->position(), 40);
}

TEST_F(FakeAudio, LoopsCountPassesAndZeroPlaysOnce) {
    // The number is the total of passes, not of extra repeats: 1 and 2 play once and twice, while
    // 0 and negative values also play once.
    struct Case {
        int loops;
        int passes;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {-3, 1}, {999, 999}};
    auto sound = tone(100);
    for (const auto& c : cases) {
        SCOPED_TRACE("loops " + std::to_string(c.loops));
        auto channel = sound->play(0, c.loops);
        int ends = 0;
        countEnds(channel, ends);
        // Stops 1 ms short of the end, so a pass too few or too many fails on one side or the
        // other.
        fake->advance(100.0 * c.passes - 1);
        pump();
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(channel->isPlaying());
        fake->advance(1);
        pump();
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(FakeAudio, EveryPassStartsAtTheStartPosition) {
    auto channel = tone(100)->play(30, 3);
    // Each pass covers 70 ms, from 30 to 100. At 70 ms in all the position is back at 30, at 139
    // ms it is 30 + 69 = 99, and at 210 ms the third pass ends at 100.
    struct Step {
        double advance;
        double position;
    } steps[] = {{0, 30}, {50, 80}, {20, 30}, {69, 99}, {71, 100}};
    for (const auto& s : steps) {
        fake->advance(s.advance);
        EXPECT_NEAR(channel->position(), s.position, 1e-9) << "at " << fake->now();
    }
    // Listening only now is early enough, although the sound has already run out, because the
    // notice waits for the pump.
    int ends = 0;
    countEnds(channel, ends);
    pump();
    EXPECT_EQ(ends, 1);  // 3 passes of 70 ms end at 210 ms
}

TEST_F(FakeAudio, VolumeIsClampedToZeroToOne) {
    struct Case {
        // NaN counts as silence and infinity as full volume, so neither can reach the backend as
        // it is.
        double asked, kept;
    } cases[] = {{0.4, 0.4}, {1.5, 1}, {-0.2, 0}, {NAN, 0}, {INFINITY, 1}};
    auto sound = tone(100);
    for (const auto& c : cases) {
        auto channel = sound->play(0, 0, c.asked);
        EXPECT_DOUBLE_EQ(channel->volume(), c.kept);
        EXPECT_DOUBLE_EQ(fake->voiceVolume(channel->voice()), c.kept);
        // Moves the volume away first, so the next call has a real change to make and the check
        // does not just see the value given to play.
        channel->setVolume(0.5);
        channel->setVolume(c.asked);
        EXPECT_DOUBLE_EQ(channel->volume(), c.kept);
        EXPECT_DOUBLE_EQ(fake->voiceVolume(channel->voice()), c.kept);
        channel->stop();
    }
}

TEST_F(FakeAudio, AChannelPlaysOnWhenTheCallerDropsIt) {
    // Declared outside the block because the listener keeps a reference to it after the caller's
    // channel handle is gone.
    int ends = 0;
    {
        auto channel = tone(100)->play();
        countEnds(channel, ends);
    }
    // The engine holds its own reference to a playing channel, which keeps its listeners alive
    // until the end is sent.
    EXPECT_EQ(AudioEngine::inst().playingCount(), 1u);
    EXPECT_EQ(fake->activeCount(), 1u);
    fake->advance(100);
    pump();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(AudioEngine::inst().playingCount(), 0u);
}

TEST_F(FakeAudio, NoticesComeInEndOrderAndAStopInsideOneDropsTheOthersNotice) {
    auto longer = tone(80)->play();
    auto shorter = tone(50)->play();
    auto third = tone(60)->play();
    std::vector<std::string> order;
    longer->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { order.push_back("longer"); });
    third->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { order.push_back("third"); });
    shorter->addEventListener(Event::SOUND_COMPLETE, [&](Event&) {
        order.push_back("shorter");
        third->stop();  // ended too, but stopped before its notice came
        tone(10)->play();  // playing from a handler is fine
    });
    // All three run out before a single pump, which must order them by end time, 50, 60 and 80 ms,
    // and not by when they were started.
    fake->advance(100);
    pump();
    EXPECT_EQ(order, (std::vector<std::string>{"shorter", "longer"}));
    // Only the tone started inside the handler is left, as the clock has not moved since.
    EXPECT_EQ(AudioEngine::inst().playingCount(), 1u);
}

TEST_F(FakeAudio, ReplacingTheBackendEndsItsChannelsSilently) {
    auto channel = tone(100)->play();
    int ends = 0;
    countEnds(channel, ends);
    fake->advance(30);
    auto next = std::make_shared<FakeBackend>();
    AudioEngine::inst().useBackend(next);
    EXPECT_FALSE(channel->isPlaying());
    // The old channel keeps the position it had when its backend was replaced, and later time on
    // the new one does not move it.
    EXPECT_DOUBLE_EQ(channel->position(), 30);
    next->advance(500);
    pump();
    EXPECT_EQ(ends, 0);
    // Calls on the old handle must do nothing, and must not touch a voice of the new backend.
    channel->setVolume(0.2);
    channel->stop();
    EXPECT_EQ(next->activeCount(), 0u);
}
