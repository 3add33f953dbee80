/*
 * Plays the harp game's closing scene as a chain in which the end of one phase starts the next.
 * The chicken's motion completes, the mascots walk in, the harp is lifted, and after a pause all
 * but the blue mascot carry it off; the blue one follows late, and the end of its run sends
 * EVT_ANIM_DONE. Callbacks hold the outro weakly and do nothing once it is disposed. The clock is
 * held weakly too, and the chain stops where it is gone. reset() breaks the chain at whatever
 * phase it has reached.
 */
#include "story/sprites/harp/OutroAnimation.h"

#include "framework/evt/Events.h"
#include "kit/bones/Armature.h"
#include "kit/core/Tween.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"

namespace story::harp {

namespace {
const char* const KEY = "OutroAnimation";
struct MascotPlace {
    const char* prefix;
    double x;
};
// The order matters: the indices below pick mascots by their place here, and the carriers are
// those before blue, so blue has to stay last.
constexpr MascotPlace MASCOTS[] = {{"pink", 400}, {"purple", 325}, {"green", 210},
                                   {"red", 140},  {"yellow", 100}, {"blue", 20}};
// The harp face stands last because the walk is measured from the last part found.
const char* const HARP_PARTS[] = {"harp_base", "string_1", "string_2", "string_3", "string_4",
                                  "string_5",  "knots",    "harp",     "harp_face"};
constexpr std::size_t PINK = 0, YELLOW = 4, BLUE = 5;
}  // namespace

std::shared_ptr<OutroAnimation> OutroAnimation::create(const DisplayTable& images,
                                                       const std::shared_ptr<framework::ArmatureWrapper>& chicken,
                                                       const std::shared_ptr<kit::Juggler>& clock, int stageW,
                                                       int stageH) {
    auto outro = std::make_shared<OutroAnimation>(chicken, clock, stageW, stageH);
    outro->build(images);
    return outro;
}

OutroAnimation::OutroAnimation(const std::shared_ptr<framework::ArmatureWrapper>& chicken,
                               const std::shared_ptr<kit::Juggler>& clock, int stageW, int stageH)
    : _screenH(stageH), _screenW(stageW), _chicken(chicken), _juggler(clock) {}

void OutroAnimation::build(const DisplayTable& images) {
    // Nothing of the outro takes touches, so the settings button and panel under it stay usable.
    setTouchable(false);
    if (_chicken && _chicken->sp()) {
        placeChicken();
        addChild(_chicken->sp());
    }
    _harpSprite = kit::Sprite::create();
    for (const char* id : HARP_PARTS) {
        if (auto p = findItem(images, id))
            _harpParts.push_back(p);
        else
            kit::trace("OutroAnimation > missing picture: ", id);
    }
    auto clock = _juggler.lock();
    for (const auto& m : MASCOTS) {
        auto p = HarpPomkin::create(images, m.prefix, clock);
        p->openMouth();
        p->setLook(2);
        // The pivot drops to the bottom edge, using the height read before the scale is applied.
        p->setPivotY(p->height());
        p->setScale(0.75);
        p->setBaseY(_screenH - 20);
        // Everyone starts one stage width to the left of their place: on a stage 1024 wide, pink
        // starts at -624 and blue at -1004, out of sight.
        p->setStartX(m.x - _screenW);
        addChild(p);
        p->stop();
        _vPomkins.push_back(p);
    }
}

void OutroAnimation::placeChicken() {
    if (!_chicken) return;
    _chicken->setX(_screenW + CHICKEN_START);
    _chicken->setY(_screenH - _chicken->height());
}

void OutroAnimation::listenToChicken(bool on) {
    if (!_chicken || !_chicken->armature()) return;
    const auto& armature = _chicken->armature();
    // Dropping the old listener first means a second start() does not make one completion count
    // twice.
    armature->removeEventListener(kit::Event::COMPLETE, this, KEY);
    if (!on) return;
    std::weak_ptr<OutroAnimation> weak = std::static_pointer_cast<OutroAnimation>(sharedFromThis());
    armature->addEventListener(kit::Event::COMPLETE, this, KEY, [weak](kit::Event&) {
        if (auto o = weak.lock(); o && !o->isDisposed()) o->onChickenDone();
    });
}

void OutroAnimation::start() {
    if (isDisposed()) return;
    // Listening begins before the motion plays, so its completion cannot be missed.
    listenToChicken(true);
    if (_chicken) {
        _chicken->setX(_screenW + CHICKEN_START);
        // From the motion's start, also after a reset that stopped it half-way.
        const std::string motion = _chicken->movementID();
        if (motion.empty())
            _chicken->play();
        else
            _chicken->gotoAndPlay(motion);
    }
    addChild(_harpSprite);
    // The harp pictures move into the outro's own sprite only now; until the start they stay where
    // the screen has them.
    for (const auto& p : _harpParts) _harpSprite->addChild(p);
    if (!_chicken || !_chicken->armature()) onChickenDone();  // no motion to wait for
}

void OutroAnimation::onChickenDone() {
    // One completion is enough: a motion that plays again must not start a second walk.
    listenToChicken(false);
    // Without a harp part there is nothing to measure the walk from, so none begins.
    if (_vPomkins.empty() || _harpParts.empty()) return;
    // All the mascots get the same distance, the one that brings pink to the harp's last part, so
    // their spacing holds. With that part at 600 and pink at -624 it is 1224.
    const double d1 = _harpParts.back()->x() - _vPomkins[PINK]->x();
    std::weak_ptr<OutroAnimation> weak = std::static_pointer_cast<OutroAnimation>(sharedFromThis());
    for (std::size_t i = 0; i < _vPomkins.size(); ++i) {
        const auto& p = _vPomkins[i];
        p->start();
        p->bob(true);
        auto tween = p->tweenX(d1, WALK_TIME);
        // All the walks take the same time, so blue's completion alone stands for the whole group.
        if (i == BLUE && tween)
            tween->setOnComplete([weak] {
                if (auto o = weak.lock(); o && !o->isDisposed()) o->onWalkedIn();
            });
    }
    requestSound("pattering");
}

void OutroAnimation::onWalkedIn() {
    auto clock = _juggler.lock();
    if (!clock) return;
    auto lift = kit::Tween::create(_harpSprite, LIFT_TIME, kit::Transitions::EASE_IN);
    // Lifting the sprite raises all the harp parts together without touching their own positions.
    lift->animate("y", LIFT_Y);
    lift->setDelay(LIFT_DELAY);
    std::weak_ptr<OutroAnimation> weak = std::static_pointer_cast<OutroAnimation>(sharedFromThis());
    lift->setOnComplete([weak] {
        if (auto o = weak.lock(); o && !o->isDisposed()) o->onLifted();
    });
    clock->add(lift);
    for (const auto& p : _vPomkins) p->bob(false);
    requestSound("lifting");
}

void OutroAnimation::onLifted() {
    auto clock = _juggler.lock();
    if (!clock) return;
    // Only one pending exit is kept, so that cancelExit() can always reach it.
    cancelExit();
    std::weak_ptr<OutroAnimation> weak = std::static_pointer_cast<OutroAnimation>(sharedFromThis());
    _exit = clock->delayCall(
        [weak] {
            if (auto o = weak.lock(); o && !o->isDisposed()) o->exit();
        },
        EXIT_PAUSE);
}

void OutroAnimation::exit() {
    // The delayed call has just run, so there is nothing left to cancel.
    _exit = nullptr;
    auto clock = _juggler.lock();
    if (!clock) return;
    // Yellow is the rearmost of the carriers, so the distance that takes it past the right edge
    // clears the others too. The harp moves by the same distance in the same time and stays with
    // them.
    const double d2 = (_screenW + PAST_EDGE) - _vPomkins[YELLOW]->x();
    for (std::size_t i = 0; i < BLUE; ++i) {
        _vPomkins[i]->bob(true);
        _vPomkins[i]->tweenX(d2, CARRY_TIME);
    }
    auto carry = clock->tween(_harpSprite, CARRY_TIME);
    carry->animate("x", _harpSprite->x() + d2);
    const auto& blue = _vPomkins[BLUE];
    auto run = kit::Tween::create(blue, CARRY_TIME - 1.5);
    // Blue runs to a fixed point past the edge instead of by the shared distance, since it starts
    // further back and later.
    run->animate("x", _screenW + PAST_EDGE);
    run->setDelay(BLUE_WAIT);
    std::weak_ptr<OutroAnimation> weak = std::static_pointer_cast<OutroAnimation>(sharedFromThis());
    // The sound waits for the run itself, after the delay, not for the moment the tween is added.
    run->setOnStart([weak] {
        if (auto o = weak.lock(); o && !o->isDisposed()) o->requestSound("left_behind");
    });
    run->setOnComplete([weak] {
        if (auto o = weak.lock(); o && !o->isDisposed()) o->dispatchEventWith(framework::Events::EVT_ANIM_DONE);
    });
    clock->add(run);
    blue->bob(true);
}

void OutroAnimation::requestSound(const std::string& id) {
    kit::trace("OutroAnimation > sound: ", id);
    // No sound is played here; listeners get the id with the event.
    dispatchEventWith(REQUEST_SOUND, false, SoundRequest{id});
}

void OutroAnimation::cancelExit() {
    if (!_exit) return;
    if (auto clock = _juggler.lock()) clock->remove(_exit.get());
    _exit = nullptr;
}

std::vector<std::shared_ptr<kit::DisplayObject>> OutroAnimation::reset() {
    // The listener goes first, so a completion during the reset cannot set off the walk.
    listenToChicken(false);
    if (_chicken) {
        _chicken->stop();
        placeChicken();
    }
    for (const auto& p : _vPomkins) {
        p->reset();
        p->stop();
        p->openMouth();
        p->setLook(2);
    }
    // This takes off the lift or the carry, whichever is running; the pause between them is a
    // delayed call and is cancelled separately.
    if (auto clock = _juggler.lock(); clock && _harpSprite) clock->removeTweens(_harpSprite.get());
    cancelExit();
    if (_harpSprite) {
        _harpSprite->setPosition(0, 0);
        if (_harpSprite->parent() == this) removeChild(_harpSprite.get());
    }
    // The parts are still children of the detached harp sprite when they are handed back; the next
    // start() adds them again.
    return _harpParts;
}

void OutroAnimation::dispose() {
    if (isDisposed()) return;
    for (const auto& p : _vPomkins) {
        removeChild(p.get());
        p->dispose();
    }
    _vPomkins.clear();
    listenToChicken(false);
    // The chicken's display and the harp pictures belong to the screen's tables: they leave, unfreed.
    if (_chicken && _chicken->sp() && _chicken->sp()->parent() == this) removeChild(_chicken->sp().get());
    _chicken = nullptr;
    for (const auto& p : _harpParts)
        if (p && p->parent() == _harpSprite.get()) _harpSprite->removeChild(p.get());
    _harpParts.clear();
    // The pending exit is cancelled while the clock can still be reached, before the pointer to it
    // is dropped.
    cancelExit();
    _juggler.reset();
    kit::Sprite::dispose();
}

}  // namespace story::harp
