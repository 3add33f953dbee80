/*
 * Feeds touches to a TouchProcessor, either directly by id or as SDL events, and checks which quad
 * hears about them and in what order. The Scene listens on two quads and turns their touch events
 * into strings such as "left:1:began", so that a test can compare a whole sequence at once. Direct
 * calls use stage coordinates; SDL events first pass through the surface and viewport conversion.
 * A touch belongs to the object it began on until it ends, and most of the expected logs rest on
 * that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchProcessor.h"

using namespace kit;

namespace {
// Two quads side by side on a 512 x 384 stage; every touch event each receives is recorded.
struct Scene {
    // The stage must be declared before the processor: members are initialised in declaration
    // order and the processor is built from it.
    std::shared_ptr<Stage> stage = Stage::create(512, 384);
    std::shared_ptr<Quad> left = Quad::create(100, 100);
    std::shared_ptr<Quad> right = Quad::create(100, 100);
    TouchProcessor touches{stage};
    std::vector<std::string> log;

    Scene() {
        right->setX(200);
        stage->addChild(left);
        stage->addChild(right);
        // A fixed clock keeps real time out of the results.
        touches.setClock([] { return 1.0; });
        listen(left, "left");
        listen(right, "right");
    }
    void listen(const std::shared_ptr<Quad>& q, std::string who) {
        // The listener captures the scene's address, so a Scene must stay where it was built. It
        // captures the quad as a plain pointer, because a shared one would make the quad own
        // itself through its own listener.
        q->addEventListener(Event::TOUCH, [this, q = q.get(), who](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            // An event can also carry touches that did not change, for instance a second finger at
            // rest. Leaving out the stationary ones keeps the log to real changes.
            for (const auto& t : te.getTouches(q))
                if (t->phase() != TouchPhase::STATIONARY) log.push_back(who + ":" + std::to_string(t->id()) + ":" + t->phase());
        });
    }
};

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events keep their position in different members,
    // so the type decides which one is filled. The motion's button state stays zero; the drag case
    // still expects a move, because the press came before it.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    // SDL gives finger positions as fractions of the window: 0.45 of 512 points is x 230.4, and
    // 0.1 of 384 is y 38.4, the same spot as the mouse events at (230, 38).
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = device;
    return e;
}
}  // namespace

TEST(TouchProcessor, TouchKeepsItsTargetWhenTheFingerLeavesIt) {
    Scene s;
    s.touches.beginTouch(1, 50, 50);
    s.touches.moveTouch(1, 250, 50);  // now over the right quad
    s.left->setTouchable(false);      // switched off and hidden while touched: it still gets the rest
    s.left->setVisible(false);
    s.touches.moveTouch(1, 260, 50);
    s.touches.endTouch(1, 260, 50);
    // Nothing is logged for the right quad, although the finger was over it from the first move
    // on.
    std::vector<std::string> expected = {"left:1:began", "left:1:moved", "left:1:moved", "left:1:ended"};
    EXPECT_EQ(s.log, expected);
    EXPECT_EQ(s.touches.numTouches(), 0);
}

TEST(TouchProcessor, EventsBubbleAndCarryLocations) {
    Scene s;
    auto box = Sprite::create();
    box->setPosition(300, 200);
    box->setScale(2);
    auto inner = Quad::create(10, 10);
    box->addChild(inner);
    s.stage->addChild(box);
    Point local, movement;
    bool interacts = false;
    box->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        // The phase filter skips the began event, so the values below come from the move alone.
        if (auto t = te.getTouch(box.get(), TouchPhase::MOVED)) {
            local = t->getLocation(box.get());
            movement = t->getMovement(box.get());
            interacts = te.interactsWith(inner.get());
        }
    });
    s.touches.beginTouch(3, 304, 204);
    s.touches.moveTouch(3, 310, 206);
    // The box sits at (300, 200) with scale 2, so (310, 206) is (5, 3) inside it. The finger moved
    // by (6, 2) on the stage, which is (3, 1) in the box.
    EXPECT_DOUBLE_EQ(local.x, 5);
    EXPECT_DOUBLE_EQ(local.y, 3);
    EXPECT_DOUBLE_EQ(movement.x, 3);
    EXPECT_DOUBLE_EQ(movement.y, 1);
    EXPECT_TRUE(interacts);
}

TEST(TouchProcessor, MultiTouchKeepsIdsApart) {
    Scene s;
    s.touches.beginTouch(1, 50, 50);
    s.touches.beginTouch(2, 250, 50);
    // This point is over the left quad, so had the second begin been accepted, the log would show
    // touch 2 there.
    s.touches.beginTouch(2, 50, 50);  // already down: ignored
    s.touches.moveTouch(2, 260, 60);
    s.touches.endTouch(1, 50, 50);
    s.touches.endTouch(2, 260, 60);
    s.touches.endTouch(2, 260, 60);  // already up: ignored
    std::vector<std::string> expected = {"left:1:began", "right:2:began", "right:2:moved", "left:1:ended",
                                         "right:2:ended"};
    EXPECT_EQ(s.log, expected);
}

TEST(TouchProcessor, SdlMouseAndFingerEventsCountOncePerPhysicalTouch) {
    Scene s;
    // A 1024 x 768 pixel surface in a 512 x 384 point window, the stage letterboxed 32 pixels down.
    s.touches.setSurface(512, 384, 1024, 768);
    s.touches.setViewport({0, 32, 1024, 704});
    // Window y 100 is pixel 200; less the 32 pixel band it is 168 of 704, which makes about 91.6
    // of the stage's 384.
    const double stageY = (100.0 * 2 - 32) * 384 / 704;  // window y 100 on the stage
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"mouse drag",
         {mouse(SDL_MOUSEBUTTONDOWN, 25, 25), mouse(SDL_MOUSEMOTION, 30, 30), mouse(SDL_MOUSEBUTTONUP, 30, 30)},
         {"left:0:began", "left:0:moved", "left:0:ended"}},
        {"mouse events made from a finger are ignored",
         {finger(SDL_FINGERDOWN, 0.45f, 0.1f, 7), mouse(SDL_MOUSEBUTTONDOWN, 230, 38, SDL_TOUCH_MOUSEID),
          mouse(SDL_MOUSEBUTTONUP, 230, 38, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 0.45f, 0.1f, 7)},
         {"right:1:began", "right:1:ended"}},
        {"finger events made from the mouse are ignored",
         {mouse(SDL_MOUSEBUTTONDOWN, 25, 25), finger(SDL_FINGERDOWN, 0.05f, 0.06f, 0, SDL_MOUSE_TOUCHID),
          finger(SDL_FINGERUP, 0.05f, 0.06f, 0, SDL_MOUSE_TOUCHID), mouse(SDL_MOUSEBUTTONUP, 25, 25)},
         {"left:0:began", "left:0:ended"}},
        {"motion without a button is no touch", {mouse(SDL_MOUSEMOTION, 25, 25)}, {}},
    };
    // The cases share one scene, so each has to lift what it pressed, or the next would start with
    // a touch still down. The mouse reports as touch 0, and finger 7 is renumbered to touch 1.
    for (const Case& c : cases) {
        s.log.clear();
        for (const SDL_Event& e : c.events) s.touches.handleEvent(e);
        EXPECT_EQ(s.log, c.expected) << c.what;
    }
    Point p = s.touches.pixelsToStage(200, 200);
    EXPECT_DOUBLE_EQ(p.x, 100);
    EXPECT_DOUBLE_EQ(p.y, stageY);
}

TEST(TouchProcessor, TargetRemovedOrDisposedMidTouchIsSafe) {
    Scene s;
    s.touches.beginTouch(1, 50, 50);
    s.left->removeFromParent(true);
    // With the quad off the stage and the scene's own pointer gone, the move and the end must
    // still be accepted and the touch count must return to zero.
    s.left.reset();
    s.touches.moveTouch(1, 60, 60);
    s.touches.endTouch(1, 60, 60);
    EXPECT_EQ(s.touches.numTouches(), 0);
    s.touches.beginTouch(2, 250, 50);
    s.touches.cancelTouches();
    // A cancelled touch reaches its target as an ended one; the log has no separate phase for it.
    EXPECT_EQ(s.log.back(), "right:2:ended");
}
