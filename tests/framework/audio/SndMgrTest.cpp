/*
 * Drives the sound manager through a fake audio backend and checks which channels sound, at what
 * volume, and which keys the manager still holds a record for. A typical test fills the manager
 * with tones, plays them by bare id or from an XML item, then moves time on, so that voices end
 * first, end notices are delivered next and fades advance last. A record and a sounding channel
 * are separate things here, and many tests check both because one can outlive the other. The
 * manager is a shared instance, so tables that need a clean start dispose of it and hand it the
 * clock again for each case. The carry-over tests replay a whole screen change in a fixed order of
 * clearing, setting and starting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "framework/audio/AudioFixture.h"
#include "framework/audio/SoundFade.h"

using framework::SndMgr;
using fwtest::AudioFixture;

namespace {

class SndMgrTest : public AudioFixture {
protected:
    // Gives the manager a separate tone for each id, ms milliseconds long. After the fixture's
    // dispose an empty list leaves every id unknown, which the not-found tests rely on.
    void load(std::initializer_list<const char*> ids, double ms = 100) {
        SndMgr::SoundMap sounds;
        for (const char* id : ids) sounds[id] = tone(ms);
        mgr().fSetSounds(sounds);
    }
};

// ---- plays by bare id -----------------------------------------------------------------------------------

TEST_F(SndMgrTest, BareOneShotTwiceBothSoundOnlySecondRecordedAndRecordOutlivesTheEnd) {
    load({"a"});
    auto first = mgr().playSndById("a");
    // One-shots overlap: the second play takes over the record under a, while the first channel
    // sounds on without a record that could be used to stop it by id.
    auto second = mgr().playSndById("a");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(mgr().channel("a"), second);
    // 300 ms is well past the 100 ms tone, so the voice is over, yet the record stands until
    // stopSndById removes it.
    run(300);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(mgr().isPlaying("a"));  // no end listener on bare plays
    mgr().stopSndById("a");
    EXPECT_FALSE(mgr().isPlaying("a"));
}

TEST_F(SndMgrTest, BareLoopRestartsInsteadOfDoublingAndEndsAfter999Passes) {
    load({"loop"}, 10);
    auto first = mgr().playSndById("loop", true, 0.5);
    auto second = mgr().playSndById("loop", true, 0.5);
    ASSERT_TRUE(first && second);
    // A loop started by id stops the channel recorded before it, so repeated calls cannot stack
    // loops on each other.
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_DOUBLE_EQ(second->volume(), 0.5);
    // 999 passes of a 10 ms tone last 9990 ms. At 9980 ms the channel is about to enter its last
    // pass, and at 10080 ms it is over.
    run(9980);
    EXPECT_TRUE(second->isPlaying());
    run(100);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(mgr().isPlaying("loop"));  // the record stays
}

TEST_F(SndMgrTest, MissingSoundLogsAndRecordsNothing) {
    load({});
    // A failed lookup must return before anything is recorded, or isPlaying would report a sound
    // that never started.
    EXPECT_EQ(mgr().playSndById("nope"), nullptr);
    EXPECT_TRUE(kit::Log::inst().contains("SndMgr playSnd - Error - sound not found nope"));
    EXPECT_FALSE(mgr().isPlaying("nope"));
}

TEST_F(SndMgrTest, RefusedStartLogsThePlayErrorAndRecordsNothing) {
    // A voice id of 0 means that no voice was started, and lastError supplies the reason that
    // appears in the log line.
    struct Refusing : kit::FakeBackend {
        kit::VoiceId start(const kit::Sound&, double, int, double) override { return 0; }
        std::string lastError() const override { return "no free channels"; }
    };
    // The engine now asks this backend for voices, so the fixture's fake has no part in this test
    // and no time needs to pass.
    kit::AudioEngine::inst().useBackend(std::make_shared<Refusing>());
    load({"a"});
    EXPECT_EQ(mgr().playSndById("a", true), nullptr);
    EXPECT_TRUE(kit::Log::inst().contains("Sound play error: no free channels >> a"));
    EXPECT_FALSE(mgr().isPlaying("a"));
}

TEST_F(SndMgrTest, ExceptionsCountOnlyWithAPath) {
    struct Case {
        const char* name;
        SndMgr::PathMap exceptions;
        bool aKept, bKept;
    } cases[] = {
        {"none", {}, false, false},
        {"a with a path", {{"a", "a.ogg"}}, true, false},
        {"a with an empty path", {{"a", ""}}, false, false},
        {"unknown id", {{"zz", "z.ogg"}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ids are loaded and started again for each case, since the case before may have kept
        // a or cleared it. No time passes, so a record that is gone can only have been removed by
        // fClearSounds.
        load({"a", "b"}, 1000);
        mgr().playSndById("a", true);
        mgr().playSndById("b", true);
        // An exception needs a known id and a path that is not empty. It then keeps the sound and
        // its playing channel together; everything else loses both.
        mgr().fClearSounds(c.exceptions);
        EXPECT_EQ(mgr().isPlaying("a"), c.aKept);
        EXPECT_EQ(mgr().getSound("a") != nullptr, c.aKept);
        EXPECT_EQ(mgr().isPlaying("b"), c.bKept);
        EXPECT_EQ(mgr().getSound("b") != nullptr, c.bKept);
    }
}

TEST_F(SndMgrTest, SoundThatFailedToLoadIsNotFound) {
    // A null entry in the map counts as a missing sound: it is logged as not found when played,
    // and the entry beside it is not affected.
    mgr().fSetSounds({{"raw", nullptr}, {"ok", tone()}});
    EXPECT_EQ(mgr().getSound("raw"), nullptr);
    EXPECT_EQ(mgr().playSndByData(*item(R"(<item id="raw">raw.wav</item>)")), nullptr);
    EXPECT_TRUE(kit::Log::inst().contains("SndMgr playSnd - Error - sound not found raw"));
    EXPECT_TRUE(mgr().playSndById("ok"));
}

// ---- description items: loop, unique, speech and music rules --------------------------------------------

TEST_F(SndMgrTest, DescriptionRules) {
    // mus1 and mus1b have different ids but the same file, which shows that music is compared by
    // path and not by id. spMissing is the one item that gets no sound.
    const std::map<std::string, std::string> xml = {
        {"fx", R"(<item id="fx">fx.ogg</item>)"},
        {"loopA", R"(<item id="loopA" loop="true">a.ogg</item>)"},
        {"uniq", R"(<item id="uniq" loop="true" unique="true">u.ogg</item>)"},
        {"sp1", R"(<item id="sp1" speech="true">s1.ogg</item>)"},
        {"sp2", R"(<item id="sp2" speech="true">s2.ogg</item>)"},
        {"spMissing", R"(<item id="spMissing" speech="true">none.ogg</item>)"},
        {"mus1", R"(<item id="mus1" music="true" loop="true">m1.ogg</item>)"},
        {"mus1b", R"(<item id="mus1b" music="true" loop="true">m1.ogg</item>)"},
        {"mus2", R"(<item id="mus2" music="true" loop="true">m2.ogg</item>)"},
    };
    // Per play: P still playing at the end, S stopped, N no channel.
    struct Case {
        const char* name;
        // Item ids in playing order. The outcome has one letter for each play at the same
        // position, so SP for sp1 and sp2 means that sp1 was stopped and sp2 still plays.
        std::vector<std::string> plays;
        std::string outcome;
        std::vector<std::string> recorded;  // keys recorded at the end
    } cases[] = {
        {"plain loop twice gives two loops", {"loopA", "loopA"}, "PP", {"loopA"}},
        {"unique loop restarts", {"uniq", "uniq"}, "SP", {"uniq"}},
        {"second speech stops the first", {"sp1", "sp2"}, "SP", {"internal.speechs1"}},
        {"speech without sound still stops the first", {"sp1", "spMissing"}, "SN", {}},
        {"same music file plays on", {"mus1", "mus1b"}, "PN", {}},
        {"other music replaces", {"mus1", "mus2"}, "SP", {}},
        {"one-shot is recorded", {"fx"}, "P", {"fx"}},
    };
    // In the missing speech case sp1 is stopped although spMissing then finds no sound, which
    // gives S and N. For the same music file the second play returns null and the first channel
    // stays, which gives P and N.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mgr().dispose();
        mgr().setJuggler(clock);
        SndMgr::SoundMap sounds;
        for (const auto& [id, text] : xml)
            if (id != "spMissing") sounds[id] = tone(1000);
        mgr().fSetSounds(sounds);
        std::vector<std::shared_ptr<kit::SoundChannel>> channels;
        for (const auto& id : c.plays) channels.push_back(mgr().playSndByData(*item(xml.at(id))));
        std::string outcome;
        // The letters are read after the last play and not after each one, so a channel that a
        // later play stopped shows as S.
        for (const auto& ch : channels) outcome += !ch ? 'N' : ch->isPlaying() ? 'P' : 'S';
        EXPECT_EQ(outcome, c.outcome);
        for (const auto& key : c.recorded) EXPECT_TRUE(mgr().isPlaying(key)) << key;
        // Ids that are not listed must have no record. Music never shows up under its own id, and
        // speech is kept under the speech prefix joined to the screen id, here internal.speechs1
        // for the screen s1.
        for (const auto& [id, text] : xml) {
            if (std::find(c.recorded.begin(), c.recorded.end(), id) == c.recorded.end()) {
                EXPECT_FALSE(mgr().isPlaying(id)) << id;
            }
        }
    }
}

TEST_F(SndMgrTest, DescriptionOneShotRecordGoesWhenItEnds) {
    load({"fx", "sp"});
    auto fx = mgr().playSndByData(*item(R"(<item id="fx">fx.ogg</item>)"));
    auto sp = mgr().playSndByData(*item(R"(<item id="sp" speech="true">sp.ogg</item>)"));
    ASSERT_TRUE(fx && sp);
    EXPECT_TRUE(mgr().isPlaying("fx"));
    EXPECT_TRUE(mgr().isPlaying(SndMgr::SPEECH + "s1"));
    // 200 ms outlasts both 100 ms tones. Unlike a bare play, an item's end notice removes its
    // record, and for speech that is the record under the speech key.
    run(200);
    EXPECT_FALSE(mgr().isPlaying("fx"));
    EXPECT_FALSE(mgr().isPlaying(SndMgr::SPEECH + "s1"));
}

TEST_F(SndMgrTest, MusicOneShotThatEndedCanPlayAgain) {
    load({"m"});
    auto music = item(R"(<item id="m" music="true">m.ogg</item>)");
    ASSERT_TRUE(mgr().playSndByData(*music));
    run(200);
    // The current music must be forgotten when its one-shot ends. Otherwise the next play of the
    // same file would count as already playing and return null.
    EXPECT_EQ(mgr().currentMusic(), nullptr);
    EXPECT_TRUE(mgr().playSndByData(*music));
}

TEST_F(SndMgrTest, SwitchesOffMusicOrEffectsButNotBareIds) {
    load({"fx", "m"});
    auto fx = item(R"(<item id="fx">fx.ogg</item>)");
    auto m = item(R"(<item id="m" music="true" loop="true">m.ogg</item>)");
    // The two switches are independent and are checked at each play: with music off an effect
    // still starts, and with effects off music still starts.
    mgr().musicEnabled = false;
    EXPECT_EQ(mgr().playSndByData(*m), nullptr);
    EXPECT_TRUE(mgr().playSndByData(*fx));
    mgr().musicEnabled = true;
    mgr().sfxEnabled = false;
    EXPECT_EQ(mgr().playSndByData(*fx), nullptr);
    EXPECT_TRUE(mgr().playSndByData(*m));
    // sfxEnabled is still false here, so this play shows that a bare id does not ask the switch.
    EXPECT_TRUE(mgr().playSndById("fx"));
}

TEST_F(SndMgrTest, StopMusicAndStopSnds) {
    load({"m", "a"});
    auto m = item(R"(<item id="m" music="true" loop="true">m.ogg</item>)");
    auto a = item(R"(<item id="a" loop="true">a.ogg</item>)");
    auto mc = mgr().playSndByData(*m);
    auto ac = mgr().playSndByData(*a);
    // One list may mix both kinds. The music item has no record under its id and must be stopped
    // through the music channel, the loop through its record.
    mgr().stopSnds({m, a});
    EXPECT_FALSE(mc->isPlaying());
    EXPECT_FALSE(ac->isPlaying());
    EXPECT_EQ(mgr().currentMusic(), nullptr);
    EXPECT_FALSE(mgr().isPlaying("a"));
}

// ---- mute -----------------------------------------------------------------------------------------------

TEST_F(SndMgrTest, MuteThenPlay) {
    load({"fx", "loop", "sp"});
    mgr().setMuted(true);
    // A muted one-shot is refused, with null and no record, while a muted loop is started at
    // volume 0 so that it is there when the sound comes back.
    EXPECT_EQ(mgr().playSndById("fx"), nullptr);
    EXPECT_FALSE(mgr().isPlaying("fx"));
    auto loop = mgr().playSndById("loop", true, 0.7);
    ASSERT_TRUE(loop);
    EXPECT_DOUBLE_EQ(loop->volume(), 0);
    auto sp = mgr().playSndByData(*item(R"(<item id="sp" speech="true" loop="true" volume="0.3">sp.ogg</item>)"));
    ASSERT_TRUE(sp);
    EXPECT_DOUBLE_EQ(sp->volume(), 0);
    // The loop gets its 0.7 back because its waiting volume and its record share the key loop.
    mgr().setMuted(false);
    EXPECT_DOUBLE_EQ(loop->volume(), 0.7);
    EXPECT_DOUBLE_EQ(sp->volume(), 1);  // its volume waits under the id, its record is under the speech key
}

TEST_F(SndMgrTest, WhileMutedVolumeChangesAndFadesStaySilentAndApplyOnUnmute) {
    struct Case {
        const char* name;
        bool fade;         // a fade instead of setVolume
        double value;      // the volume asked for, or the fade's target
        double unmuted;    // the channel's volume after unmuting
        bool stillPlaying;
    } cases[] = {
        {"setVolume", false, 0.4, 0.4, true},
        {"setVolume to 0", false, 0, 0, true},
        {"fade up", true, 1, 1, true},
        {"fade to 0 stops", true, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mgr().dispose();
        mgr().setJuggler(clock);
        load({"loop"}, 1000);
        // The start volume of 0.2 differs from every expected value, so a restored old volume
        // would be noticed.
        auto ch = mgr().playSndById("loop", true, 0.2);
        mgr().setMuted(true);
        if (c.fade)
            mgr().fadeSnd("loop", 0.5, c.value);
        else
            EXPECT_EQ(mgr().setVolume("loop", c.value), ch);
        // The checks at 200 ms and 700 ms fall inside the 500 ms fade and after its end, and at
        // neither may the volume rise above 0 while muted.
        run(200);
        EXPECT_DOUBLE_EQ(ch->volume(), 0);
        run(500);
        EXPECT_DOUBLE_EQ(ch->volume(), 0);
        EXPECT_EQ(mgr().isPlaying("loop"), c.stillPlaying);
        EXPECT_EQ(ch->isPlaying(), c.stillPlaying);
        mgr().setMuted(false);
        // A fade to 0 has stopped the channel and dropped its record, so there is no volume left
        // to bring back.
        if (c.stillPlaying) {
            EXPECT_NEAR(ch->volume(), c.unmuted, 1e-9);
        }
    }
}

TEST_F(SndMgrTest, MutingTwiceKeepsTheVolumesToRestore) {
    load({"loop"});
    auto ch = mgr().playSndById("loop", true, 0.6);
    mgr().setMuted(true);
    // The channel is already at 0 when the second call comes. Saving that 0 over the 0.6 would
    // make unmuting restore silence.
    mgr().setMuted(true);
    mgr().setMuted(false);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.6);
}

TEST_F(SndMgrTest, MuteReachesTheMusicChannel) {
    load({"m", "m2"});
    // Music is not recorded under its id, so muting has to reach its channel separately. The test
    // covers both orders: m is playing when the mute comes, and m2 starts while muted and keeps
    // its 0.5 for later.
    auto m = mgr().playSndByData(*item(R"(<item id="m" music="true" loop="true" volume="0.8">m.ogg</item>)"));
    mgr().setMuted(true);
    EXPECT_DOUBLE_EQ(m->volume(), 0);
    mgr().setMuted(false);
    EXPECT_DOUBLE_EQ(m->volume(), 0.8);
    mgr().setMuted(true);
    auto m2 = mgr().playSndByData(*item(R"(<item id="m2" music="true" loop="true" volume="0.5">m2.ogg</item>)"));
    ASSERT_TRUE(m2);
    EXPECT_DOUBLE_EQ(m2->volume(), 0);
    mgr().setMuted(false);
    EXPECT_DOUBLE_EQ(m2->volume(), 0.5);
}

// ---- fades ----------------------------------------------------------------------------------------------

TEST_F(SndMgrTest, DefaultFadeStopsAndForgetsBeforeTheDoneFunction) {
    load({"loop"}, 1000);
    auto ch = mgr().playSndById("loop", true, 1);
    int done = 0;
    bool recordedAtDone = true;
    // The done function asks for the record while it runs, because the channel must be forgotten
    // by then and not just afterwards.
    mgr().fadeSnd("loop", 1, 0, [&] {
        ++done;
        recordedAtDone = mgr().isPlaying("loop");
    });
    step(0);  // the first advance takes the start volume
    // Half of the 1 second fade from 1 to 0 gives 0.5. The next 550 ms bring the total to 1050 ms,
    // past the end.
    run(500);
    EXPECT_NEAR(ch->volume(), 0.5, 1e-9);
    run(550);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(recordedAtDone);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_FALSE(mgr().hasFade("loop"));
    // The finished fade must leave the clock as well as the manager's own registration.
    EXPECT_EQ(clock->size(), 0u);
}

TEST_F(SndMgrTest, FadeUpKeepsTheRecord) {
    load({"loop"}, 1000);
    auto ch = mgr().playSndById("loop", true, 0);
    mgr().fadeSnd("loop", 0.5, 1);
    // 600 ms cover the 500 ms fade with a step to spare. A fade that ends above 0 leaves the
    // channel playing and recorded; one that ends at 0 stops it.
    run(600);
    EXPECT_DOUBLE_EQ(ch->volume(), 1);
    EXPECT_TRUE(mgr().isPlaying("loop"));
    EXPECT_TRUE(ch->isPlaying());
}

TEST_F(SndMgrTest, FadeWithoutRecordOrClockOnlyLogs) {
    load({});
    int done = 0;
    mgr().fadeSnd("ghost", 1, 0, [&] { ++done; });
    EXPECT_TRUE(kit::Log::inst().contains("SndMgr > fadeSnd - no channel found for ghost"));
    // Without a clock the tweener line is logged although ghost has no record either, so the
    // missing record does not end the call first.
    mgr().setJuggler(nullptr);
    mgr().fadeSnd("ghost", 1, 0, [&] { ++done; });
    EXPECT_TRUE(kit::Log::inst().contains("SndMgr > fadeSnd - tweener is null"));
    // The fixture still moves its own clock, for twice the length asked for, so a fade registered
    // by mistake would have finished and called done.
    run(2000);
    EXPECT_EQ(done, 0);
}

TEST_F(SndMgrTest, FadesCancelledByStopAndByNewFade) {
    load({"a", "b"}, 5000);
    auto a = mgr().playSndById("a", true, 1);
    auto b = mgr().playSndById("b", true, 1);
    int doneA = 0, doneB1 = 0, doneB2 = 0;
    mgr().fadeSnd("a", 1, 0, [&] { ++doneA; });
    mgr().fadeSnd("b", 1, 0, [&] { ++doneB1; });
    // Both fades are halfway and near 0.5. Stopping a and fading b anew must each cancel the
    // running fade, so that its done function never runs.
    run(500);
    mgr().stopSndById("a");
    mgr().fadeSnd("b", 1, 1, [&] { ++doneB2; });  // from where the first fade left it
    run(1500);
    EXPECT_EQ(doneA, 0);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(doneB1, 0);
    EXPECT_EQ(doneB2, 1);
    // Had the first fade of b gone on, it would have reached 0 and stopped the channel.
    EXPECT_DOUBLE_EQ(b->volume(), 1);
    EXPECT_TRUE(mgr().isPlaying("b"));
    EXPECT_EQ(clock->size(), 0u);
}

TEST_F(SndMgrTest, PurgedClockLeavesTheVolumeAndTheNextFadeReplacesTheRegistration) {
    load({"a"}, 5000);
    auto a = mgr().playSndById("a", true, 1);
    mgr().fadeSnd("a");
    step(0);
    run(400);
    // Purging takes the fade off the clock without telling the manager. The volume stays at 0.6,
    // which is 400 ms into a fade of 1 second from 1 to 0, and the registration under a remains.
    clock->purge();
    run(1000);
    EXPECT_NEAR(a->volume(), 0.6, 1e-9);
    EXPECT_TRUE(mgr().hasFade("a"));
    // A stale registration must not block a new fade. This one goes from 0.6 to 0 in 200 ms, then
    // stops the channel and clears the registration.
    mgr().fadeSnd("a", 0.2, 0);
    run(300);
    EXPECT_FALSE(mgr().isPlaying("a"));
    EXPECT_FALSE(mgr().hasFade("a"));
}

TEST_F(SndMgrTest, FadeOutAllStopsEveryRecordedChannel) {
    load({"a", "b", "c"}, 5000);
    auto a = mgr().playSndById("a", true);
    auto b = mgr().playSndById("b", true);
    auto c = mgr().playSndById("c");
    mgr().fadeOutAll();
    // The one-shot c lasts 5000 ms, so when it is silent after 1100 ms the fade has stopped it and
    // not its own end.
    run(1100);
    for (const char* id : {"a", "b", "c"}) EXPECT_FALSE(mgr().isPlaying(id)) << id;
    EXPECT_FALSE(a->isPlaying() || b->isPlaying() || c->isPlaying());
}

// ---- carry-over between screens -------------------------------------------------------------------------

// One screen change as the framework runs it: load what does not carry over (pruning the old screen's
// map), the old screen's disposal, the new sounds, then the new screen's self-starting items.
struct Screen {
    std::vector<std::shared_ptr<framework::AudioData>> items;
    // Gives the file path under the id of each looped item and leaves one-shots out. The map is
    // used twice in a change: the old screen's map names what clearing may spare, and the new
    // screen's map goes along with its sounds.
    SndMgr::PathMap carryOverLoops() const {
        SndMgr::PathMap map;
        for (const auto& i : items)
            if (i->looped()) map[i->id()] = i->filePath();
        return map;
    }
};

class CarryOver : public AudioFixture {
protected:
    // What the last call of enter had to load. An item that was carried over is absent.
    SndMgr::SoundMap loadedAnew;
    // A null oldMap means that there is no earlier screen: nothing is carried and nothing is
    // cleared. Otherwise the caller's map is changed, so each change needs a fresh one.
    // afterDisposal runs between the clearing and the new sounds.
    void enter(const Screen& next, SndMgr::PathMap* oldMap, std::function<void()> afterDisposal = {}) {
        loadedAnew.clear();
        for (const auto& i : next.items) {
            // An item is carried only if the old screen looped the same file under the same id and
            // the new item both loops and starts by itself.
            bool carried = oldMap && oldMap->count(i->id()) && oldMap->at(i->id()) == i->filePath() &&
                           i->looped() && i->autoplay();
            if (carried) continue;
            loadedAnew[i->id()] = tone(10000);
            // Taking the id off the exceptions makes fClearSounds drop the old loop. If it stayed,
            // the old channel would play on and the new item would be skipped as already playing.
            if (oldMap) oldMap->erase(i->id());
        }
        if (oldMap) mgr().fClearSounds(*oldMap);
        if (afterDisposal) afterDisposal();
        // A loop that the next screen lacks was never erased from oldMap, so it survives the
        // clearing. It goes here, because the new screen's map does not name it. In the test below
        // amb takes this path.
        mgr().fSetSounds(loadedAnew, next.carryOverLoops());
        bool music = false;
        for (const auto& i : next.items) music = music || (i->autoplay() && i->isMusic());
        // Music has its own channel outside these maps, so it needs its own stop when no
        // self-starting item of the new screen is music.
        if (!music) mgr().stopMusic();
        // A carried loop still has its record and is skipped. Music has none under its id, so it
        // is played again, which leaves a running channel with the same file alone.
        for (const auto& i : next.items)
            if (i->autoplay() && !mgr().isPlaying(i->id())) mgr().playSndByData(*i);
    }
};

TEST_F(CarryOver, LoopsBetweenTwoDescriptions) {
    auto a = [](const char* xml) { return item(xml, "A"); };
    auto b = [](const char* xml) { return item(xml, "B"); };
    // The item with the id music has no music attribute, so it is an ordinary loop recorded under
    // its id. Beside it stand a loop that the next screens lack and a speech that must not outlive
    // its screen.
    Screen first{{a(R"(<item id="music" loop="true" autoplay="true" volume="0.5">menu/m.ogg</item>)"),
                  a(R"(<item id="amb" loop="true" autoplay="true">a.ogg</item>)"),
                  a(R"(<item id="hi" speech="true" autoplay="true">hi.ogg</item>)")}};
    struct Case {
        const char* name;
        const char* musicXml;  // the next screen's "music" item, or null
        bool sameChannel;      // the old loop plays on
        bool loadedAgain;
        bool playingAfter;     // a "music" channel is recorded after the change
    } cases[] = {
        {"same id and file", R"(<item id="music" loop="true" autoplay="true">menu/m.ogg</item>)", true, false, true},
        {"another file", R"(<item id="music" loop="true" autoplay="true">menu/other.ogg</item>)", false, true, true},
        {"not autoplay", R"(<item id="music" loop="true">menu/m.ogg</item>)", false, true, false},
        {"not looped", R"(<item id="music" autoplay="true">menu/m.ogg</item>)", false, true, true},
        {"absent", nullptr, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mgr().dispose();
        mgr().setJuggler(clock);
        enter(first, nullptr);
        auto oldMusic = mgr().channel("music");
        auto oldAmb = mgr().channel("amb");
        auto speech = mgr().channel(SndMgr::SPEECH + "A");
        ASSERT_TRUE(oldMusic && oldAmb && speech);
        // Differs from the item's 0.5, so a channel that was restarted or reset would show it.
        mgr().setVolume("music", 0.3);
        run(500);
        const double position = oldMusic->position();

        Screen next;
        if (c.musicXml) next.items.push_back(b(c.musicXml));
        auto oldMap = first.carryOverLoops();
        // The speech must be silent as soon as the old sounds are cleared, before any new ones are
        // set.
        enter(next, &oldMap, [&] { EXPECT_FALSE(speech->isPlaying()); });
        EXPECT_EQ(loadedAnew.count("music") == 1, c.loadedAgain);
        EXPECT_FALSE(oldAmb->isPlaying());
        EXPECT_FALSE(mgr().isPlaying("amb"));
        EXPECT_EQ(mgr().getSound("amb"), nullptr);
        EXPECT_EQ(oldMusic->isPlaying(), c.sameChannel);
        EXPECT_EQ(mgr().isPlaying("music"), c.playingAfter);
        if (c.sameChannel) {
            EXPECT_EQ(mgr().channel("music"), oldMusic);
            EXPECT_DOUBLE_EQ(oldMusic->volume(), 0.3);  // kept, not the item's volume
            EXPECT_GE(oldMusic->position(), position);  // not restarted
            EXPECT_TRUE(kit::Log::inst().contains("* except: music : menu/m.ogg"));
        }
    }
}

TEST_F(CarryOver, MusicChannelPlaysOnUntilAScreenWithoutMusic) {
    Screen menu{{item(R"(<item id="m" music="true" loop="true" autoplay="true">menu/m.ogg</item>)", "menu")}};
    Screen game{{item(R"(<item id="m" music="true" loop="true" autoplay="true">menu/m.ogg</item>)", "game")}};
    Screen quiet{{item(R"(<item id="fx">fx.ogg</item>)", "quiet")}};
    enter(menu, nullptr);
    auto music = mgr().currentMusicChannel();
    ASSERT_TRUE(music);
    auto map = menu.carryOverLoops();
    enter(game, &map);
    EXPECT_EQ(mgr().currentMusicChannel(), music);
    EXPECT_TRUE(music->isPlaying());
    // Each change takes the map of the screen being left, because enter may erase entries from it.
    map = game.carryOverLoops();
    // quiet has no self-starting music, so enter ends the channel with stopMusic.
    enter(quiet, &map);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(mgr().currentMusic(), nullptr);
}

// ---- end handlers of owners -----------------------------------------------------------------------------

TEST_F(SndMgrTest, EndHandlerNeverRunsOnAGoneOrUnboundOwner) {
    struct Owner {
        int ends = 0;
    };
    struct Case {
        const char* name;
        bool unbind, drop;
        int expected;
    } cases[] = {{"alive", false, false, 1}, {"unbound in dispose", true, false, 0}, {"destroyed", false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load({"fx"});
        auto owner = std::make_shared<Owner>();
        // Counted outside the owner, so a handler that runs after the owner is gone is noticed
        // even though lock then gives null.
        int calls = 0;
        auto ch = mgr().playSndById("fx");
        std::weak_ptr<Owner> weak = owner;
        mgr().bindSoundComplete(ch, owner, [weak, &calls](kit::Event&) {
            ++calls;
            if (auto o = weak.lock()) ++o->ends;
        });
        // Unbinding goes by the owner's address alone and needs neither the channel nor the
        // handler.
        if (c.unbind) mgr().unbindSoundComplete(owner.get());
        // This is the last strong reference in the test. With 0 calls expected, the binding must
        // not keep the owner alive.
        if (c.drop) owner.reset();
        run(200);
        EXPECT_EQ(calls, c.expected);
    }
}

}  // namespace
