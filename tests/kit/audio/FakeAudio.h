#pragma once
// A fixture that plays every sound on the test clock of a FakeBackend.
#include <gtest/gtest.h>

#include <memory>

#include "kit/audio/AudioEngine.h"
#include "kit/audio/FakeBackend.h"
#include "kit/audio/Sound.h"
#include "kit/audio/SoundChannel.h"
#include "kit/runtime/Log.h"
#include "kit/audio/TestSounds.h"  // tests/kit/audio

class FakeAudio : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<kit::FakeBackend>();
        kit::AudioEngine::inst().useBackend(fake);
        kit::Log::inst().setEcho(false);
        kit::Log::inst().clear();
    }
    void TearDown() override {
        kit::AudioEngine::inst().close();
        kit::Log::inst().setEcho(true);
    }
    // A stereo (or mono) tone of ms milliseconds.
    static std::shared_ptr<kit::Sound> tone(double ms, int channels = 2) {
        return kit::Sound::fromRawPcm(testsounds::pcm(ms, channels), channels);
    }
    // Counts "soundComplete" events of channel into counter.
    static void countEnds(const std::shared_ptr<kit::SoundChannel>& channel, int& counter) {
        channel->addEventListener(kit::Event::SOUND_COMPLETE, [&counter](kit::Event&) { ++counter; });
    }
    void pump() { kit::AudioEngine::inst().pump(); }

    std::shared_ptr<kit::FakeBackend> fake;
};
