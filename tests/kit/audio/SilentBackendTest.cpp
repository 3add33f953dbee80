/*
 * Checks the backend that makes no sound but still ends its sounds on time, and the engine's
 * fallback to it when no device opens. Time here is real, so the first test pumps in a loop and
 * measures how long a sound takes to end.
 */
#include <chrono>
#include <cstdlib>
#include <thread>

#include "kit/audio/FakeAudio.h"
#include "kit/audio/SilentBackend.h"

using namespace kit;
using Clock = std::chrono::steady_clock;

namespace {
// Pumps until channel ends or limitMs pass; the elapsed ms, or -1 on time-out.
double msUntilEnd(const std::shared_ptr<SoundChannel>& channel, int& ends, double limitMs) {
    auto start = Clock::now();
    for (;;) {
        AudioEngine::inst().pump();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // A channel that stops without a notice also ends the wait, so the caller has to check
        // ends itself.
        if (ends > 0 || !channel->isPlaying()) return ms;
        if (ms > limitMs) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
}  // namespace

TEST_F(FakeAudio, SilentBackendKeepsRealTimeForShortSounds) {
    AudioEngine::inst().useBackend(std::make_shared<SilentBackend>());
    struct Case {
        double ms;
        int loops;
    } cases[] = {{20, 0}, {15, 3}};
    for (const auto& c : cases) {
        auto channel = tone(c.ms)->play(0, c.loops);
        ASSERT_TRUE(channel);
        int ends = 0;
        countEnds(channel, ends);
        double took = msUntilEnd(channel, ends, 2000);
        EXPECT_EQ(ends, 1);
        // Loops of 0 and 1 both mean one pass, so the cases last at least 20 ms and 3 * 15 = 45
        // ms, less 1 ms of tolerance.
        EXPECT_GE(took, c.ms * std::max(1, c.loops) - 1);
    }
}

TEST_F(FakeAudio, WithoutADeviceTheEngineFallsBackToSilenceWithOneLogLine) {
    // Closing drops the current backend, so the next call to backend() has to choose one under the
    // changed driver setting.
    AudioEngine::inst().close();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::inst().clear();
    EXPECT_EQ(AudioEngine::inst().backend().name(), "silent");
    EXPECT_EQ(Log::inst().lines().size(), 1u);
    EXPECT_TRUE(Log::inst().contains("Audio - no sound device"));
    // Asking again must reuse the silent backend and not try the device, and log, a second time.
    AudioEngine::inst().backend();
    EXPECT_EQ(Log::inst().lines().size(), 1u);
    if (before) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    auto channel = tone(10)->play();
    EXPECT_TRUE(channel);
}
