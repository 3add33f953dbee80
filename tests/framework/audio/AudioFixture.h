#pragma once
// A fixture for the audio manager and the sound loader: a fake backend on a test clock, a fresh manager on
// its own main clock, description items from XML, and a step that moves sound and clock together.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/TestAssets.h"
#include "framework/audio/SndMgr.h"
#include "framework/screendata/AudioData.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/FakeBackend.h"
#include "kit/audio/Sound.h"
#include "kit/audio/SoundChannel.h"
#include "kit/audio/TestSounds.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "kit/xml/XmlDocument.h"

namespace fwtest {

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        assetFolder();
        fake = std::make_shared<kit::FakeBackend>();
        kit::AudioEngine::inst().useBackend(fake);
        mgr().dispose();
        clock = kit::Juggler::create();
        mgr().setJuggler(clock);
        kit::Log::inst().setEcho(false);
        kit::Log::inst().clear();
    }
    void TearDown() override {
        mgr().dispose();
        kit::AudioEngine::inst().close();
    }

    static framework::SndMgr& mgr() { return framework::SndMgr::inst(); }

    // A stereo tone of ms milliseconds.
    static std::shared_ptr<kit::Sound> tone(double ms = 100) {
        return kit::Sound::fromRawPcm(testsounds::pcm(ms, 2), 2);
    }
    // An audio item of a description with the screen id screen.
    static std::shared_ptr<framework::AudioData> item(const std::string& xml, const std::string& screen = "s1") {
        kit::XmlDocument doc;
        auto r = doc.parse(xml);
        EXPECT_TRUE(r) << xml;
        auto data = std::make_shared<framework::AudioData>(doc.root());
        data->screen = screen;
        return data;
    }
    // Moves the sound clock and the main clock on by ms, delivering end notices in between.
    void step(double ms) {
        fake->advance(ms);
        kit::AudioEngine::inst().pump();
        clock->advanceTime(ms / 1000.0);
    }
    // Steps of at most 100 ms until ms have passed.
    void run(double ms) {
        while (ms > 0) {
            double d = ms < 100 ? ms : 100;
            step(d);
            ms -= d;
        }
    }

    std::shared_ptr<kit::FakeBackend> fake;
    std::shared_ptr<kit::Juggler> clock;
};

}  // namespace fwtest
