/*
 * Takes a LightboxSprite through building, showing, fading out and disposal on a juggler stepped
 * by hand, and checks layers, alphas and the clock at chosen moments. The fixture owns the tables
 * of images and buttons and lends them to the sprite, so several tests end by checking that these
 * items come back detached and undisposed. runTo moves the time on and lets countHops look at the
 * mascots after each frame. Times given to runTo count from the start of the test, not from show,
 * because the elapsed time is never reset.
 */
#include <gtest/gtest.h>

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "story/StoryTestSupport.h"
#include "story/sprites/LightboxSprite.h"

using story::LightboxSprite;

namespace {

struct LightboxScene : ::testing::Test {
    std::shared_ptr<kit::Sprite> screen = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    story::DisplayTable images, buttons;
    std::shared_ptr<kit::Texture> star = kit::Texture::empty(32, 32);
    double now = 0;
    int hops = 0;
    // For each mascot, whether it had a tween on the clock at the last look. It needs one entry
    // per mascot before countHops runs, since the entries are indexed without a bounds check.
    std::vector<bool> hopping;

    void SetUp() override {
        framework::AppData::inst().stageSize(512, 384);
        storytest::addLightboxItems(images, buttons);
    }
    // Puts the sprite under the screen, so that a test can see it leave its parent. The hop flags
    // start afresh here, while the hop count and the time carry on from an earlier lightbox.
    std::shared_ptr<LightboxSprite> make() {
        auto lb = LightboxSprite::create(images, buttons, star, clock);
        screen->addChild(lb);
        hopping.assign(lb->pomkins().size(), false);
        return lb;
    }
    // Steps the clock in frames of 0.05 s up to time t, counting the hops that begin.
    void runTo(const std::shared_ptr<LightboxSprite>& lb, double t) {
        // Sums of 0.05 are not exact in binary. The margin keeps a total that falls just short of
        // t from costing one frame too many: up to 0.9 it takes 18 frames.
        while (now < t - 1e-9) {
            clock->advanceTime(0.05);
            now += 0.05;
            countHops(lb);
        }
    }
    // Counts a hop when a mascot without a tween at the last look has one now. Two hops with no
    // idle frame between them therefore count as one.
    void countHops(const std::shared_ptr<LightboxSprite>& lb) {
        for (std::size_t i = 0; i < lb->pomkins().size(); ++i) {
            bool h = clock->containsTweens(lb->pomkins()[i].get());
            if (h && !hopping[i]) ++hops;
            hopping[i] = h;
        }
    }
    void expectLentItemsBack() {
        for (auto* table : {&images, &buttons})
            for (auto& [id, item] : *table) {
                // Every entry must hold an item: looking up an absent id with [] would insert a
                // null pointer, which is dereferenced here.
                EXPECT_EQ(item->parent(), nullptr) << id;
                EXPECT_FALSE(item->isDisposed()) << id;
            }
    }
};

}  // namespace

TEST_F(LightboxScene, BuildsItsLayersInvisibleFromTheLentItems) {
    auto lb = make();
    EXPECT_DOUBLE_EQ(lb->alpha(), 0);
    EXPECT_FALSE(lb->onClock());
    const char* bottom[] = {"night_sky", "lb_cloud1", "lb_cloud2"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lb->getChildAt(i + 1)->name(), bottom[i]);
    EXPECT_EQ(lb->getChildAt(4), lb->rays());
    EXPECT_EQ(lb->rays()->numChildren(), 15);
    // The lent picture itself serves as the first ray, so this very object has to come back later.
    EXPECT_EQ(lb->rays()->getChildAt(0), images["ray"]);
    EXPECT_DOUBLE_EQ(images["ray"]->pivotX(), 24);
    EXPECT_DOUBLE_EQ(images["ray"]->pivotY(), 250);
    // 14 * 0.42 is 5.88 rad, more than half a turn, so the rotation reads one full turn less,
    // about -0.403.
    EXPECT_NEAR(lb->rays()->getChildAt(14)->rotation(), 14 * 0.42 - 2 * 3.14159265358979, 1e-9);
    EXPECT_DOUBLE_EQ(lb->rays()->x(), 256);
    EXPECT_FALSE(images["icon_filled"]->visible());
    EXPECT_TRUE(images["icon_shape"]->visible());
    // Mascots: their top-left corner at the offset from the stage centre, then turned; a little smaller than
    // their art, so that the red one ends above the purple one, 80 units below it.
    const auto& red = lb->pomkins()[3];
    EXPECT_EQ(red->prefix(), "lb_red");
    // x and y place the pivot, so the scaled pivot is subtracted to get the corner before turning:
    // 26 across and 62 down.
    EXPECT_DOUBLE_EQ(red->x() - red->pivotX() * red->scaleX(), 256 - 230);
    EXPECT_DOUBLE_EQ(red->y() - red->pivotY() * red->scaleY(), 192 - 130);
    // 62 + 100 * scale may be at most 142, so the scale may be at most 0.8.
    EXPECT_LE(192 - 130 + 100 * red->scaleY(), 192 - 50);  // the 100-unit art, upright
    EXPECT_DOUBLE_EQ(red->rotation(), -0.331);
    const char* top[] = {"lightbox_home", "lightbox_replay", "lightbox_next"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lb->getChildAt(lb->numChildren() - 3 + i)->name(), top[i]);
        EXPECT_TRUE(buttons[top[i]]->visible());
    }
}

TEST_F(LightboxScene, ShowRevealsTheBadgeThenTheRaysAndHopsInTurn) {
    auto lb = make();
    lb->show();
    // Looks before the clock moves, to catch the hop that show itself starts. Its flag is then
    // set, so the next frame does not count it again.
    countHops(lb);
    EXPECT_EQ(hops, 1);  // one at once
    runTo(lb, 0.9);
    EXPECT_EQ(hops, 1);
    EXPECT_FALSE(lb->jiggleCounter().has_value());
    // The rays turn by 0.1 rad per second from show on, hence 0.09 after 0.9 s.
    EXPECT_NEAR(lb->rays()->rotation(), 0.09, 1e-9);  // turning while still invisible
    runTo(lb, 1.1);
    EXPECT_DOUBLE_EQ(lb->alpha(), 1);
    EXPECT_TRUE(images["icon_filled"]->visible());
    EXPECT_TRUE(lb->jiggleCounter().has_value());
    EXPECT_EQ(hops, 2);  // the light step
    runTo(lb, 1.7);
    EXPECT_DOUBLE_EQ(lb->rays()->alpha(), 1);
    // A fade of one second moves 0.05 per frame, so the tolerance of 0.06 lets the step begin one
    // frame earlier or later.
    EXPECT_NEAR(images["icon_shape"]->alpha(), 0.3, 0.06);
    runTo(lb, 2.9);
    // From 1.1 to 2.9 s there is room for 1.8 / 0.3 = 6 more hops; the tolerance of one allows for
    // frame alignment.
    EXPECT_NEAR(hops, 2 + 6, 1);  // one every 0.3 s
}

TEST_F(LightboxScene, WithoutTheOutlineNoLightStepFollows) {
    // The light step depends on the outline. Without it the rays stay invisible, the jiggle
    // counter stays empty and the first hop remains the only one, even after 3 s.
    images.erase("icon_shape");
    auto lb = make();
    lb->show();
    countHops(lb);
    runTo(lb, 3);
    EXPECT_EQ(hops, 1);
    EXPECT_DOUBLE_EQ(lb->rays()->alpha(), 0);
    EXPECT_FALSE(lb->jiggleCounter().has_value());
}

TEST_F(LightboxScene, FadeOutFromWhereTheFadeInWasThenReleasesItselfAndGivesTheItemsBack) {
    int released = 0;
    auto lb = make();
    lb->addEventListener(LightboxSprite::RELEASED, [&](kit::Event&) { ++released; });
    int replays = 0;
    buttons["lightbox_replay"]->addEventListener(framework::Events::EVT_RELEASE, [&](kit::Event&) { ++replays; });
    lb->show();
    runTo(lb, 0.5);
    double from = lb->alpha();
    EXPECT_NEAR(from, 0.5, 1e-9);
    lb->fadeOut();
    // The lightbox leaves the clock at once, but its fade still runs there, as the falling alpha
    // below shows.
    EXPECT_FALSE(lb->onClock());
    runTo(lb, 1.0);
    // Half of the one-second fade from 0.5 has passed. The second call starts from 0.25 at 1.0 s
    // and ends at 2.0 s. The first fade would have ended at 1.5 s, so being undisposed at 1.95 s
    // shows that it was replaced.
    EXPECT_NEAR(lb->alpha(), 0.25, 1e-9);
    lb->fadeOut();  // again: a new 1-s fade from where it is
    runTo(lb, 1.95);
    EXPECT_FALSE(lb->isDisposed());
    runTo(lb, 2.0);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(lb->isDisposed());
    EXPECT_EQ(lb->parent(), nullptr);
    expectLentItemsBack();
    // The buttons keep the handlers the screen bound to them.
    buttons["lightbox_replay"]->dispatchEventWith(framework::Events::EVT_RELEASE);
    EXPECT_EQ(replays, 1);
}

TEST_F(LightboxScene, ASecondLightboxShowsTheSameItemsAgain) {
    auto first = make();
    first->show();
    runTo(first, 2);
    first->fadeOut();
    runTo(first, 3.1);
    ASSERT_TRUE(first->isDisposed());

    auto second = make();
    EXPECT_EQ(second->rays()->getChildAt(0), images["ray"]);
    EXPECT_EQ(second->pomkins()[0]->numChildren(), 8);
    // The first showing faded this same picture, so building must restore its alpha.
    EXPECT_DOUBLE_EQ(images["icon_shape"]->alpha(), 1);  // the outline reveals the badge again
    EXPECT_EQ(buttons["lightbox_next"]->parent(), second.get());
    second->show();
    // The time stood at 3.1 s when the second one was shown, so this is 1.4 s into its showing,
    // past the reveal at about 1 s.
    runTo(second, 4.5);
    EXPECT_TRUE(images["icon_filled"]->visible());
}

TEST_F(LightboxScene, DisposedWithTheScreenGivesTheItemsBackAndLeavesTheClock) {
    auto lb = make();
    lb->show();
    runTo(lb, 1.5);
    lb->removeFromParent();
    lb->dispose();
    // Nothing else uses this clock, so a size of zero means that the tweens of the lightbox and
    // its mascots are gone too.
    EXPECT_EQ(clock->size(), 0u);
    expectLentItemsBack();
    lb->dispose();  // a second time does nothing
}

TEST_F(LightboxScene, AMissingRayIsLoggedAndTheRestStillShows) {
    // The log is shared by the whole process; an earlier test's message could otherwise satisfy
    // the check below.
    kit::Log::inst().clear();
    images.erase("ray");
    images.erase("lb_cloud1");
    auto lb = make();
    EXPECT_TRUE(kit::Log::inst().contains("LightboxSprite > missing image: ray"));
    EXPECT_EQ(lb->rays()->numChildren(), 0);
    lb->show();
    runTo(lb, 2);
    EXPECT_DOUBLE_EQ(lb->alpha(), 1);
}

// A subclass's show runs through the base (a final lightbox adds its score), and a display object lent to the
// lightbox survives its fade-out, detached and whole.
namespace {
class ScoringLightbox : public LightboxSprite {
public:
    using LightboxSprite::LightboxSprite;
    static std::shared_ptr<ScoringLightbox> make(const story::DisplayTable& images, const story::DisplayTable& buttons,
                                                 std::shared_ptr<kit::Texture> star,
                                                 const std::shared_ptr<kit::Juggler>& clock) {
        auto lb = std::make_shared<ScoringLightbox>(images, buttons, std::move(star), clock);
        // Building is a separate step after construction: inside a constructor no shared_ptr owns
        // the object yet, and virtual calls do not reach the subclass.
        lb->build();
        return lb;
    }
    void show() override {
        ++shows;
        LightboxSprite::show();
    }
    int shows = 0;
};
}  // namespace

TEST_F(LightboxScene, ASubclassShowsThroughTheBaseAndALentItemOutlivesTheFadeOut) {
    auto lb = ScoringLightbox::make(images, buttons, star, clock);
    screen->addChild(lb);
    // The fixture's make is bypassed here, so the hop flags must be sized by hand before runTo.
    hopping.assign(lb->pomkins().size(), false);
    auto score = kit::Sprite::create();
    lb->lend(score);
    EXPECT_EQ(score->parent(), lb.get());
    std::shared_ptr<LightboxSprite> base = lb;
    // Called through a pointer to the base, so the count below proves that the override ran, and
    // onClock proves that it passed the call on.
    base->show();
    EXPECT_EQ(lb->shows, 1);
    EXPECT_TRUE(lb->onClock());
    runTo(lb, 1);
    lb->fadeOut();
    runTo(lb, 2.1);
    ASSERT_TRUE(lb->isDisposed());
    EXPECT_EQ(score->parent(), nullptr);
    EXPECT_FALSE(score->isDisposed());
}
