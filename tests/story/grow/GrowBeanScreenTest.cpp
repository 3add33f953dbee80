/*
 * Plays the growing game through its real screen, built from the shipped description, and follows
 * one chain: a tap makes a bean sing, its notes fly to targets near the mega bean, and the first
 * arrival runs the bean's pending sparkle. A sparkle lifts the sprout while taps are left and
 * wakes the mega bean when none are. The helpers tap beans and let time run, and the tests read
 * sprout height, pictures, sounds and the analytics text. Replay, disposal and layout mode are
 * checked for what they must stop or leave unmade.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/audio/SndMgr.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "story/screens/GrowBeanScreen.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/sprites/grow/GrowBean.h"
#include "story/sprites/grow/Note.h"
#include "story/sprites/grow/NotePool.h"
#include "story/sprites/grow/Sprout.h"

using story::GrowBeanScreen;

namespace {

namespace fs = std::filesystem;

// The shipped growing description with its built pictures and sounds, on the story fixture's shared atlases.
class GrowScreen : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        if (!useBuiltGame("3_grow_bean_screen.xml", {"gfx/grow", "audio/grow"})) GTEST_SKIP() << "not built";
        // The description names its screen class as text, so the class must be registered before a
        // screen is built.
        framework::ScreenFactory::registerClass<GrowBeanScreen>("story.screens.GrowBeanScreen");
    }

    // The edit function can change the description's text before the screen is built. A fatal
    // assertion can't be used in a function that returns a value, so callers assert on the pointer
    // themselves.
    std::shared_ptr<GrowBeanScreen> makeGrow(const std::function<void(std::string&)>& edit = {}) {
        auto screen = std::dynamic_pointer_cast<GrowBeanScreen>(buildBuiltGame("3_grow_bean_screen.xml", "grow_bean.xml", edit));
        EXPECT_TRUE(screen);
        return screen;
    }

    void tapBean(const GrowBeanScreen& s, int index) {
        const auto& bean = s.beans()[static_cast<std::size_t>(index)];
        tap(bean->x(), bean->y());
    }
    // Taps every bean that still has taps, in turn, leaving `keep` taps on the beans listed, and lets each
    // tap's song and sparkle run out.
    void tapDown(const GrowBeanScreen& s, const std::map<int, int>& keep = {}) {
        // A bean has three taps, so three rounds use them all. With {4, 1} the last bean is passed
        // over in the third round, when its one remaining tap has reached the floor.
        for (int round = 0; round < 3; ++round)
            for (int i = 0; i < GrowBeanScreen::BEANS; ++i) {
                const auto& bean = s.beans()[static_cast<std::size_t>(i)];
                const int floor = keep.count(i) ? keep.at(i) : 0;
                if (bean->presses() <= floor) continue;
                tapBean(s, i);
                // Outlasts a three-beat song, since a bean drops touches while it sings.
                frames(30);
            }
        run(3);  // the last notes arrive
    }
    // Frames until the mega bean wakes (at the next note end after the last tap); false if it never does.
    bool untilAwake(const GrowBeanScreen& s) {
        // The limit turns a mega bean that never wakes into a failed check instead of an endless
        // loop.
        for (int f = 0; f < 100 && !s.awake(); ++f) frames(1);
        return s.awake();
    }
    // Counts completions in the logged analytics, so a game that is reported twice shows up as 2.
    int completions() const {
        const std::string text = analyticsText();
        int n = 0;
        for (auto at = text.find("Game Completed"); at != std::string::npos; at = text.find("Game Completed", at + 1))
            ++n;
        return n;
    }
    static std::shared_ptr<kit::DisplayObject> image(const GrowBeanScreen& s, const char* id) {
        return s.imageItems().at(id);
    }
    static int notesOnScreen(const GrowBeanScreen& s) {
        int n = 0;
        // The pool keeps all its notes for good, so a parent is what tells a note on screen from
        // one at rest.
        for (const auto& note : s.notePool()->notes())
            if (note->parent()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(GrowScreen, BuildsBeansOnTopTheMegaBeanAtItsDepthAndTheNoteTargetsAboutTheCentre) {
    auto s = makeGrow();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->beans().size(), 5u);
    auto* layer = s->beans()[0]->parent();
    ASSERT_TRUE(layer);
    // The beans are the last five children in their own order, so nothing in the layer covers them
    // at the start.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(layer->getChildIndex(s->beans()[static_cast<std::size_t>(i)].get()), layer->numChildren() - 5 + i);
    EXPECT_EQ(s->tapsLeft(), 15);
    ASSERT_TRUE(s->sprout());
    EXPECT_EQ(s->sprout()->sprout()->parent(), layer);
    const auto& mega = s->megaBean();
    ASSERT_TRUE(mega);
    EXPECT_LT(layer->getChildIndex(s->sprout()->sprout().get()), layer->getChildIndex(mega.get()));
    EXPECT_EQ(image(*s, "mega_bean")->parent(), mega.get());
    // The mega bean's pictures are moved into a sprite of its own, and the order inside it decides
    // which face covers which.
    EXPECT_EQ(mega->getChildIndex(image(*s, "mega_bean_sing").get()), 2);
    EXPECT_DOUBLE_EQ(image(*s, "mega_bean")->x(), 256);
    EXPECT_DOUBLE_EQ(image(*s, "mega_bean")->y(), 236);
    EXPECT_FALSE(image(*s, "mega_bean_smile")->visible());
    EXPECT_FALSE(image(*s, "mega_sprout")->visible());
    EXPECT_EQ(s->notePool()->notes().size(), 36u);
    struct Case {
        const char* bean;
        double x, y;
    } cases[] = {{"bean_1", 346, 132}, {"bean_2", 316, 202}, {"bean_3", 256, 217}, {"bean_4", 196, 212},
                 {"bean_5", 166, 132}};
    // Measured from the stage's middle at x 256, the targets lie 90, 60, 0, -60 and -90 across, so
    // the notes of the five beans spread out around the mega bean.
    for (const auto& c : cases) {
        auto t = s->noteTarget(c.bean);
        ASSERT_TRUE(t) << c.bean;
        EXPECT_DOUBLE_EQ(t->x, c.x) << c.bean;
        EXPECT_DOUBLE_EQ(t->y, c.y) << c.bean;
    }
    // Keeps each flight within a sensible length: a target too near the mouth would end it almost
    // at once.
    for (const auto& bean : s->beans()) {
        const double d = std::hypot(bean->ptMouth().x - s->noteTarget(bean->beanName())->x,
                                    bean->ptMouth().y - s->noteTarget(bean->beanName())->y);
        EXPECT_GT(d, 90) << bean->beanName();
        EXPECT_LT(d, 200) << bean->beanName();
    }
}

TEST_F(GrowScreen, ATapSingsNotesFromTheMouthAndTheFirstNoteEndLiftsTheSprout) {
    auto s = makeGrow();
    ASSERT_TRUE(s);
    const double startY = s->sprout()->sprout()->y();
    tapBean(*s, 0);
    EXPECT_EQ(s->beans()[0]->presses(), 2);
    // The first beat comes on the first frame after the tap, so one frame is enough to launch a
    // note.
    frames(1);
    ASSERT_EQ(notesOnScreen(*s), 1);
    // The ring moves a launched note to the back, so back() is the latest one.
    auto note = s->notePool()->notes().back();
    EXPECT_EQ(note->parent()->getChildAt(-1), note) << "above the beans and the mega bean";
    EXPECT_FALSE(note->horizontal());
    // The flight time is read from the tween and not assumed, because it depends on the distance
    // from the mouth to the target.
    const double flight = note->tween()->totalTime();
    EXPECT_NEAR(flight, story::Note::flightTime(std::hypot(346 - s->beans()[0]->ptMouth().x,
                                                           132 - s->beans()[0]->ptMouth().y)), 1e-9);
    // Stops just short of the arrival to show that the tap alone lifts nothing; the sparkle waits
    // for the note.
    run(flight - 0.1);
    EXPECT_TRUE(s->beans()[0]->sparkleDue);
    EXPECT_DOUBLE_EQ(s->sprout()->sprout()->y(), startY);
    run(0.2);  // the first note arrives: the sparkle
    EXPECT_FALSE(s->beans()[0]->sparkleDue);
    // Leaves time for the lift to finish. The sprout rises by one stepY, which makes its y
    // smaller.
    run(0.3);
    EXPECT_NEAR(s->sprout()->sprout()->y(), startY - s->sprout()->stepY(), 1e-9);
    // The first arrival cleared sparkleDue, so the later notes find nothing to run.
    run(2);  // the other two notes of the song change nothing
    EXPECT_NEAR(s->sprout()->sprout()->y(), startY - s->sprout()->stepY(), 1e-9);
    EXPECT_EQ(notesOnScreen(*s), 0);

    tapBean(*s, 2);
    frames(1);
    EXPECT_TRUE(s->notePool()->notes().back()->horizontal()) << "the middle bean's notes wobble sideways";
}

TEST_F(GrowScreen, FifteenTapsWakeTheMegaBeanAndCompleteTheGame) {
    auto s = makeGrow();
    ASSERT_TRUE(s);
    const double startY = s->sprout()->sprout()->y();
    // Leaves one tap on the last bean: 14 of 15 are spent, and each has lifted the sprout by one
    // step.
    tapDown(*s, {{4, 1}});
    EXPECT_EQ(s->tapsLeft(), 1);
    EXPECT_NEAR(s->sprout()->sprout()->y(), startY - 14 * s->sprout()->stepY(), 1e-9);
    // These beans have no taps left, and a bean's third song has no end.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(s->beans()[static_cast<std::size_t>(i)]->singing()) << "sings on";
    EXPECT_FALSE(s->awake());
    tapBean(*s, 4);
    ASSERT_TRUE(untilAwake(*s));  // the next note end runs the last sparkle
    EXPECT_NEAR(s->sprout()->sprout()->y(), startY - 14 * s->sprout()->stepY(), 1e-9) << "no last step";
    auto smile = image(*s, "mega_bean_smile");
    EXPECT_TRUE(smile->visible());
    // The smile is made visible at zero alpha first, so the fade starts from nothing.
    EXPECT_DOUBLE_EQ(smile->alpha(), 0);
    // The fade waits a second and takes about one more, so 1.5 seconds in it is halfway.
    run(1.5);
    EXPECT_NEAR(smile->alpha(), 0.5, 0.05) << "fading in after a second";
    EXPECT_EQ(completions(), 0);
    // At 2.1 seconds the fade is over: the singing face replaces the smile, the mega sprout
    // replaces the sprout, and the game is reported as completed at this point and not at the
    // wake.
    run(0.6);
    EXPECT_FALSE(smile->visible());
    EXPECT_TRUE(image(*s, "mega_bean_sing")->visible());
    EXPECT_TRUE(image(*s, "mega_sprout")->visible());
    EXPECT_FALSE(image(*s, "sprout")->visible());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("sing_deep"));
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(progress->isGameCompleted("grow_bean"));
    EXPECT_TRUE(progress->isGameUnlocked("climb_beanstalk"));
    run(3.2);
    EXPECT_TRUE(s->lightbox());
    EXPECT_LT(s->sprout()->sprout()->y(), startY - 14 * s->sprout()->stepY() - 150) << "the mega sprout shot up";
}

// A tap is counted at once but its sparkle waits for a note. Both taps are therefore spent before
// either sparkle runs, each finds none left, and the second must not start another wake.
TEST_F(GrowScreen, TheLastTwoTapsTogetherWakeTheMegaBeanOnce) {
    auto s = makeGrow();
    ASSERT_TRUE(s);
    tapDown(*s, {{0, 1}, {4, 1}});
    ASSERT_EQ(s->tapsLeft(), 2);
    tapBean(*s, 0);
    tapBean(*s, 4);  // both sparkles find no taps left
    run(2);
    ASSERT_TRUE(s->awake());
    EXPECT_FALSE(s->beans()[0]->sparkleDue);
    EXPECT_FALSE(s->beans()[4]->sparkleDue);
    // Far longer than the 2.1 seconds within which a wake reports its completion, so a second wake
    // would have been counted by now.
    run(8);
    EXPECT_EQ(completions(), 1);
    EXPECT_DOUBLE_EQ(image(*s, "mega_bean_smile")->alpha(), 1);
}

TEST_F(GrowScreen, AReplayDuringTheWakeStopsItAndTheNextGameWakesAgain) {
    auto s = makeGrow();
    ASSERT_TRUE(s);
    const double startY = s->sprout()->sprout()->y();
    tapDown(*s, {{1, 1}});
    tapBean(*s, 1);
    ASSERT_TRUE(untilAwake(*s));
    run(1.5);  // the smile is fading in
    auto smile = image(*s, "mega_bean_smile");
    ASSERT_TRUE(smile->visible());
    ASSERT_GT(smile->alpha(), 0);
    ASSERT_LT(smile->alpha(), 1);
    s->onReplay(nullptr);
    EXPECT_FALSE(s->awake());
    EXPECT_FALSE(smile->visible());
    EXPECT_EQ(s->tapsLeft(), 15);
    EXPECT_EQ(notesOnScreen(*s), 0);
    EXPECT_DOUBLE_EQ(s->sprout()->sprout()->y(), startY);
    for (const auto& bean : s->beans()) EXPECT_FALSE(bean->singing());
    // Runs well past the moment the interrupted wake would have sung and completed, to show that
    // none of its delayed steps survived the replay.
    run(6);
    EXPECT_FALSE(image(*s, "mega_bean_sing")->visible());
    EXPECT_FALSE(image(*s, "mega_sprout")->visible());
    EXPECT_FALSE(framework::SndMgr::inst().isPlaying("sing_deep"));
    EXPECT_EQ(completions(), 0);
    EXPECT_DOUBLE_EQ(s->sprout()->sprout()->y(), startY);

    tapDown(*s);
    run(6);
    EXPECT_TRUE(s->awake());
    // The total over both games is 1, so the interrupted one added nothing.
    EXPECT_EQ(completions(), 1);
}

TEST_F(GrowScreen, AReplayWithASparklePendingTriggersNothingAndFadesTheSongLoops) {
    auto s = makeGrow();
    ASSERT_TRUE(s);
    const double startY = s->sprout()->sprout()->y();
    // Spends the middle bean's three taps, which leaves it in its endless song with a sound loop
    // playing.
    for (int i = 0; i < 3; ++i) {
        tapBean(*s, 2);
        frames(30);
    }
    run(3);
    ASSERT_EQ(s->beans()[2]->presses(), 0);
    int loops = 0;
    for (const char* id : {"sing1", "sing2", "sing3", "sing4", "sing5"})
        if (framework::SndMgr::inst().isPlaying(id)) ++loops;
    EXPECT_EQ(loops, 1) << "the bean's own song loop";
    tapBean(*s, 0);
    frames(2);
    // The tap's note is in the air and its sparkle is still owed when the replay comes.
    ASSERT_TRUE(s->beans()[0]->sparkleDue);
    const double before = s->sprout()->sprout()->y();
    s->onReplay(nullptr);
    EXPECT_FALSE(s->beans()[0]->sparkleDue);
    EXPECT_DOUBLE_EQ(s->sprout()->sprout()->y(), startY);
    // Shows that the sprout had really risen, so its return to startY proves the reset.
    EXPECT_NE(before, startY);
    // The loops fade out instead of stopping dead, so they get a little over a second.
    run(1.2);
    for (const char* id : {"sing1", "sing2", "sing3", "sing4", "sing5"})
        EXPECT_FALSE(framework::SndMgr::inst().isPlaying(id)) << id;
    // Long enough for the abandoned note to have arrived and run its sparkle.
    run(3);
    EXPECT_DOUBLE_EQ(s->sprout()->sprout()->y(), startY) << "no sparkle after the replay";
    EXPECT_EQ(notesOnScreen(*s), 0);
    EXPECT_EQ(s->tapsLeft(), 15);
}

TEST_F(GrowScreen, ManyNotesInFlightReuseTheRingWithoutTwoFlightsOnANote) {
    auto s = makeGrow();
    ASSERT_TRUE(s);
    // A copy, because the pool reorders its own list as notes are launched.
    const auto ring = s->notePool()->notes();
    std::set<const story::Note*> made;
    for (const auto& note : ring) made.insert(note.get());
    // Every bean to its endless song, then a long stretch at 60 frames a second: beats come every 9 frames
    // while flights are timed, so more notes are wanted than the ring holds.
    tapDown(*s, {{3, 1}});
    tapBean(*s, 3);
    int arrivals = 0, early = 0;  // notes taken off the screen before their own flight was over
    for (const auto& note : ring) {
        auto* raw = note.get();
        // The listener holds a plain pointer: a shared one, stored in the note's own listener
        // list, would keep the note alive for ever.
        note->addEventListener(kit::Event::REMOVE_FROM_JUGGLER, [raw, &arrivals, &early](kit::Event&) {
            // A note already off the screen has no flight to judge.
            if (!raw->parent()) return;
            ++arrivals;
            if (!raw->tween() || !raw->tween()->isComplete()) ++early;
        });
    }
    int mostOnScreen = 0;
    // 600 frames hold 66 full intervals of 9 frames for each bean, some 330 notes wanted in all
    // from a ring of 36.
    for (int f = 0; f < 600; ++f) {
        step(1000.0 / 60);
        int onScreen = 0;
        for (const auto& note : s->notePool()->notes()) {
            // Checked on each frame: a note is on screen exactly while it flies, and its tween is
            // then on the screen's juggler. A note reused in mid-flight would break one of the
            // two.
            ASSERT_EQ(note->parent() != nullptr, note->flying()) << "frame " << f;
            if (note->flying()) {
                ASSERT_TRUE(s->screenJuggler()->contains(note->tween().get()));
                ++onScreen;
            }
        }
        mostOnScreen = std::max(mostOnScreen, onScreen);
    }
    EXPECT_EQ(mostOnScreen, 36) << "the ring came round while notes were flying";
    EXPECT_GT(arrivals, 0);
    EXPECT_EQ(early, 0);
    std::set<const story::Note*> now;
    for (const auto& note : s->notePool()->notes()) now.insert(note.get());
    // Compares addresses, so a replaced note would show even if the count stayed at 36.
    EXPECT_EQ(now, made) << "no note is ever made during play";
}

TEST_F(GrowScreen, InLayoutModeNothingIsMadeAndReplayAndDisposalSkipIt) {
    auto s = makeGrow([](std::string& xml) {
        auto at = xml.find("layout=\"false\"");
        ASSERT_NE(at, std::string::npos);
        // 14 is the length of the text layout="false" with its quotes.
        xml.replace(at, 14, "layout=\"true\"");
    });
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->beans().empty());
    EXPECT_FALSE(s->notePool());
    EXPECT_FALSE(s->sprout());
    EXPECT_TRUE(image(*s, "bean_1")->visible());
    // Replay and disposal must cope with missing beans, pool and sprout, and a second disposal
    // must do nothing.
    s->onReplayLB(nullptr);
    frames(2);
    s->dispose();
    s->dispose();
}

TEST_F(GrowScreen, DisposalMidSongLeavesNothingRunning) {
    auto s = makeGrow();
    ASSERT_TRUE(s);
    tapBean(*s, 1);
    // Beats fall on frames 1 and 10, so two notes have been launched when the screen goes.
    frames(12);
    s->dispose();
    frames(100);
    EXPECT_EQ(completions(), 0);
}
