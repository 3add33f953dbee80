/*
 * Moves a character through jumps, landings, pickups and an ending. Tweens do not move the sprite
 * itself in a jump: they change _ptJump, kept in layer coordinates, and advanceTime() copies it to
 * the sprite while _bJumping is set. A jump to a target first goes through intoLayer(); its
 * tween's completion then calls the landing method, which sends events and may lead to another
 * jump. A final leaf starts a countdown in advanceTime() that ends in finish() or jumpDown().
 * Event handlers may dispose or reset the jumper, so its state is checked again after events that
 * more work follows.
 */
#include "story/sprites/climb_beanstalk/Jumper.h"

#include <cmath>

#include "framework/app/AppData.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/utils/Maths.h"
#include "framework/utils/Randomise.h"
#include "kit/core/Transitions.h"
#include "kit/runtime/Log.h"
#include "story/sprites/climb_beanstalk/Leaf.h"
#include "story/sprites/climb_beanstalk/Nest.h"
#include "story/sprites/climb_beanstalk/PeaPod.h"

namespace story {

namespace {
constexpr double FULL_TURN = 6.283;
constexpr double FLIP_TIME = 0.3;
constexpr double POD_SLIDE_TIME = 0.75;
constexpr double FINISH_RISE = 100;
constexpr double FINISH_TIME = 0.3;

void play(const std::string& id, double volume = 1) { framework::SndMgr::inst().playSndById(id, false, volume); }
}  // namespace

std::shared_ptr<Jumper> Jumper::create(double startX, double startY, const DisplayTable& images,
                                       const std::shared_ptr<kit::Juggler>& juggler) {
    auto j = std::make_shared<Jumper>();
    j->build(startX, startY, images, juggler);
    return j;
}

std::shared_ptr<Jumper> Jumper::self() { return std::static_pointer_cast<Jumper>(sharedFromThis()); }

void Jumper::build(double startX, double startY, const DisplayTable& images,
                   const std::shared_ptr<kit::Juggler>& juggler) {
    _juggler = juggler;
    _nFPS = framework::Statics::FPS;
    _startX = startX;
    _startY = startY;
    setPosition(startX, startY);
    _ptJump = std::make_shared<Pt3>(startX, startY, 0);

    auto take = [&images](const char* id) {
        auto p = findItem(images, id);
        // An empty sprite takes the place of a missing picture, so the five pointers can be used
        // without null checks until dispose() clears them.
        if (!p) {
            kit::trace("Jumper > missing picture: ", id);
            p = kit::Sprite::create();
        }
        return p;
    };
    _shadow = take("character_shadow");
    _body = take("character");
    _eyesOpen = take("eyes_open");
    _eyesBlink = take("eyes_blink");
    _bodyJumping = take("character_jump");
    // Added in drawing order, so the shadow lies at the back.
    for (const auto& p : {_shadow, _body, _eyesOpen, _eyesBlink, _bodyJumping}) {
        addChild(p);
        p->setTouchable(false);
    }
    _shadow->setY(0);
    // Lifts the four figure pictures by half the body's height while the shadow stays at y 0: with
    // a body 80 high, a picture at y 0 goes to -40.
    const double half = _body->height() / 2;
    for (const auto& p : {_body, _eyesOpen, _eyesBlink, _bodyJumping}) p->setY(p->y() - half);
    _shadow->setVisible(true);
    _body->setVisible(true);
    _eyesOpen->setVisible(true);
    setTouchable(false);

    _endFunction = &Jumper::finish;
    _sfxLand = framework::RandomList<std::string>({"land_1", "land_2", "land_3"});
    // Counted in clock steps, not seconds: with an _nFPS of 60, a random 1 gives 60 * (2 + 1) =
    // 180 steps.
    _nBlinkTimeout = _nFPS * (2 + framework::Randomise::fRandomInt(3));
    // self() needs a shared owner, which does not exist yet in a constructor; create() therefore
    // calls build() afterwards.
    if (juggler) juggler->add(self());
}

// On a leaf the sprite's position is relative to that leaf. This restores layer coordinates and
// the layer as parent, and has to come before jumpToPt(), which measures the distance from x() and
// y().
void Jumper::intoLayer(const Layer& layer) {
    setPosition(_ptJump->x, _ptJump->y);
    layer->addChild(sharedFromThis());
}

// Three tweens on _ptJump make the arc: x and y go straight to the target during the whole time t,
// while offset rises in the first half and falls in the second. Both t and the peak grow with the
// distance, so a jump twice as long takes twice the time and rises twice as high. Needs a live
// clock, which the callers check beforehand. The x/y tween is returned so that they can attach the
// landing to it.
std::shared_ptr<kit::Tween> Jumper::jumpToPt(double tx, double ty) {
    auto clock = _juggler.lock();
    const double d = framework::Maths::distance(x(), y(), tx, ty);
    const double t = d / PX_SEC;
    auto move = clock->tween(_ptJump, t);
    move->animate("x", tx).animate("y", ty);
    auto up = clock->tween(_ptJump, t / 2, kit::Transitions::EASE_OUT);
    up->animate("offset", BEZIER_H * t);
    const double direction = tx > _ptJump->x ? 1 : -1;
    // Only a long jump flips, and it does so at its peak, because the callback hangs on the rising
    // half.
    if (d > FLIP_THRESHOLD) {
        std::weak_ptr<Jumper> weak = self();
        up->setOnComplete([weak, direction] {
            if (auto s = weak.lock()) s->doFlip(direction);
        });
    }
    auto down = clock->tween(_ptJump, t / 2, kit::Transitions::EASE_IN);
    down->animate("offset", 0);
    down->setDelay(t / 2);
    jumpState(tx);
    _bJumping = true;
    return move;
}

void Jumper::doFlip(double direction) {
    auto clock = _juggler.lock();
    if (!clock || isDisposed()) return;
    setRotation(0);
    auto spin = clock->tween(self(), FLIP_TIME);
    spin->animate("rotation", direction * FULL_TURN);
    std::weak_ptr<Jumper> weak = self();
    // Back to exactly 0 after the turn, since FULL_TURN is only close to 2 pi.
    spin->setOnComplete([weak] {
        if (auto s = weak.lock()) s->setRotation(0);
    });
    play("swish");
}

void Jumper::jumpToLeaf(const std::shared_ptr<Leaf>& leaf, const Layer& layer) {
    // A jump under way refuses another one; otherwise two sets of tweens would pull at the same
    // _ptJump.
    if (_bJumping || !leaf || !layer || isDisposed() || _juggler.expired()) return;
    intoLayer(layer);
    auto move = jumpToPt(leaf->hitX(), leaf->hitY());
    std::weak_ptr<Jumper> weak = self();
    std::weak_ptr<Leaf> weakLeaf = leaf;
    move->setOnComplete([weak, weakLeaf] {
        auto s = weak.lock();
        if (!s) return;
        if (auto l = weakLeaf.lock(); l && !l->isDisposed()) {
            s->onJumpedToLeaf(l);
        } else {
            // With the leaf gone, the jumper stays in the layer where the jump ended and sends no
            // landing events.
            s->_bJumping = false;
            s->resetCharacter();
        }
    });
}

void Jumper::onJumpedToLeaf(const std::shared_ptr<Leaf>& leaf) {
    auto keep = self();
    // Has to be cleared before the sprite gets leaf coordinates, as advanceTime() would write
    // layer coordinates over them.
    _bJumping = false;
    leaf->addChild(keep);
    // As a child of the leaf the jumper moves along with it. _ptJump at (310, 190) on a leaf at
    // (300, 200) gives (10, -10), while _ptJump itself keeps the layer coordinates for the next
    // jump.
    setPosition(_ptJump->x - leaf->x(), _ptJump->y - leaf->y());
    resetCharacter();
    landSfx();
    dispatchEventWith(framework::Events::EVT_UPDATE);
    if (isDisposed()) return;
    // A final leaf takes only this branch, so a collectible on it is not sent. The leaf's parent
    // is remembered as the layer for the ending, and advanceTime() counts down _nFPS steps before
    // starting it.
    if (leaf->isFinal) {
        dispatchEventWith(framework::Events::EVT_DEACTIVATE);
        if (isDisposed()) return;
        auto* container = leaf->parent();
        _spFinishParent = container ? std::dynamic_pointer_cast<kit::DisplayObjectContainer>(container->sharedFromThis())
                                    : nullptr;
        _nFinishCounter = _nFPS;
    } else if (leaf->hasCollectible()) {
        dispatchEventWith(framework::Events::EVT_COLLECT, false, leaf->collectible());
        if (isDisposed()) return;
    }
    leaf->twang();
}

void Jumper::jumpOnSpot(const Layer& layer) {
    auto clock = _juggler.lock();
    if (_bJumping || !layer || !clock || isDisposed()) return;
    std::shared_ptr<Leaf> leaf;
    // Read before intoLayer(), which replaces the parent.
    if (auto* p = parent()) leaf = std::dynamic_pointer_cast<Leaf>(p->sharedFromThis());
    const double groundY = _ptJump->y;
    intoLayer(layer);
    auto hop = clock->tween(_ptJump, HOP_TIME, kit::Transitions::EASE_OUT);
    hop->animate("y", _ptJump->y - HOP_HEIGHT);
    jumpState(_ptJump->x);
    _bJumping = true;
    std::weak_ptr<Jumper> weak = self();
    std::weak_ptr<Leaf> weakLeaf = leaf;
    std::weak_ptr<kit::DisplayObjectContainer> weakLayer = layer;
    hop->setOnComplete([weak, weakLeaf, weakLayer, groundY] {
        auto s = weak.lock();
        if (!s) return;
        // Cleared first because jumpToLeaf() refuses while it is set. A hop from a leaf comes down
        // through onJumpedToLeaf() and so sends the landing events again.
        s->_bJumping = false;
        auto l = weakLeaf.lock();
        auto lay = weakLayer.lock();
        if (l && lay && !l->isDisposed())
            s->jumpToLeaf(l, lay);
        else
            s->comeDown(groundY);  // from the ground or the nest there is no leaf to land on
    });
}

void Jumper::comeDown(double groundY) {
    auto clock = _juggler.lock();
    if (!clock || isDisposed()) return;
    _bJumping = true;
    auto fall = clock->tween(_ptJump, HOP_TIME, kit::Transitions::EASE_IN);
    fall->animate("y", groundY);
    std::weak_ptr<Jumper> weak = self();
    fall->setOnComplete([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->_bJumping = false;
        // advanceTime() stops copying _ptJump once the flag is down, so the final place is set
        // here.
        s->setPosition(s->_ptJump->x, s->_ptJump->y);
        s->resetCharacter();
        s->landSfx();
    });
}

void Jumper::jumpToNest(const std::shared_ptr<Nest>& nest, const Layer& layer) {
    if (_bJumping || !nest || !layer || isDisposed() || _juggler.expired()) return;
    kit::trace("jumpToNest y: ", nest->y());
    intoLayer(layer);
    auto move = jumpToPt(nest->x(), nest->y());
    std::weak_ptr<Jumper> weak = self();
    std::weak_ptr<Nest> weakNest = nest;
    move->setOnComplete([weak, weakNest] {
        auto s = weak.lock();
        if (!s) return;
        if (auto n = weakNest.lock(); n && !n->isDisposed()) {
            s->onJumpedToNest(n);
        } else {
            s->_bJumping = false;
            s->resetCharacter();
        }
    });
}

void Jumper::onJumpedToNest(const std::shared_ptr<Nest>& nest) {
    auto keep = self();
    kit::trace("onJumpedToNest");
    nest->hatch();
    _bJumping = false;
    // Unlike a leaf, the nest does not become the parent: the jumper stays in the layer and takes
    // _ptJump unchanged.
    setPosition(_ptJump->x, _ptJump->y);
    resetCharacter();
    landSfx();
    dispatchEventWith(framework::Events::EVT_UPDATE);
    if (isDisposed()) return;
    if (nest->hasCollectible()) {
        dispatchEventWith(framework::Events::EVT_COLLECT, false, nest->collectible());
        if (isDisposed()) return;
        nest->collected();
    }
    auto clock = _juggler.lock();
    if (!clock) return;
    // At most one hatch sound is pending: a new landing replaces the one still waiting.
    if (_delayedSfx) clock->remove(_delayedSfx.get());
    std::weak_ptr<Jumper> weak = keep;
    _delayedSfx = clock->delayCall(
        [weak] {
            if (auto s = weak.lock()) s->_delayedSfx.reset();
            play("hatch");
        },
        HATCH_SFX_DELAY);
}

void Jumper::jumpToPod(const std::shared_ptr<PeaPod>& pod, const Layer& layer) {
    if (_bJumping || !pod || !layer || isDisposed() || _juggler.expired()) return;
    intoLayer(layer);
    auto move = jumpToPt(pod->x(), pod->y());
    std::weak_ptr<Jumper> weak = self();
    std::weak_ptr<PeaPod> weakPod = pod;
    move->setOnComplete([weak, weakPod] {
        auto s = weak.lock();
        if (!s) return;
        if (auto p = weakPod.lock(); p && !p->isDisposed()) {
            s->onJumpedToPod(p);
        } else {
            s->_bJumping = false;
            s->resetCharacter();
        }
    });
}

// _bJumping stays set from the jump, so advanceTime() goes on copying _ptJump during the slide.
// The slide ends at the collectible's y, or stays at the current y when there is none.
void Jumper::onJumpedToPod(const std::shared_ptr<PeaPod>& pod) {
    auto clock = _juggler.lock();
    if (!clock) return;
    resetCharacter();
    _shadow->setVisible(false);
    const double footY = pod->collectible() ? pod->collectible()->y() : _ptJump->y;
    auto slide = clock->tween(_ptJump, POD_SLIDE_TIME, kit::Transitions::EASE_IN);
    slide->animate("y", footY);
    play("pod");
    // The tween holds its own callback, so a strong pointer to it in there would keep it alive.
    std::weak_ptr<kit::Tween> weakSlide = slide;
    std::weak_ptr<PeaPod> weakPod = pod;
    auto opened = std::make_shared<bool>(false);
    slide->setOnUpdate([weakSlide, weakPod, opened] {
        auto t = weakSlide.lock();
        // Called at each update, but the pod is opened once, in the second half: after 0.375 s of
        // the 0.75.
        if (*opened || !t || t->currentTime() <= t->totalTime() / 2) return;
        *opened = true;
        if (auto p = weakPod.lock()) p->play();
    });
    std::weak_ptr<Jumper> weak = self();
    slide->setOnComplete([weak, weakPod] {
        auto s = weak.lock();
        auto p = weakPod.lock();
        if (!s) return;
        s->_bJumping = false;
        if (!p || p->isDisposed()) {
            s->resetCharacter();
            return;
        }
        p->twang();
        // The item is hidden before the event and a hidden one is passed over, so it is not
        // collected twice. An item that is not an Image is sent as a null texture.
        if (const auto& item = p->collectible(); item && item->visible()) {
            item->setVisible(false);
            auto img = std::dynamic_pointer_cast<kit::Image>(item);
            s->dispatchEventWith(framework::Events::EVT_COLLECT, false,
                                 img ? img->texture() : std::shared_ptr<kit::Texture>());
            if (s->isDisposed()) return;
        }
        const auto& leaf = p->leaf();
        // The slide leads on to the pod's own leaf. Without a leaf on display comeDown() gets the
        // current y, which only settles the jumper where it is.
        auto* container = leaf ? leaf->parent() : nullptr;
        if (container)
            s->jumpToLeaf(leaf, std::dynamic_pointer_cast<kit::DisplayObjectContainer>(container->sharedFromThis()));
        else
            s->comeDown(s->_ptJump->y);
    });
}

void Jumper::landSfx() {
    if (auto id = _sfxLand.next()) play(*id);
}

void Jumper::startDescent(const std::shared_ptr<Leaf>& leaf, const Layer& layer) {
    // Chosen before the first jump, so that a final leaf leads down instead of up; reset() leaves
    // this choice as it is.
    _endFunction = &Jumper::jumpDown;
    jumpToLeaf(leaf, layer);
}

void Jumper::finish(const Layer& layer) {
    kit::trace("Jumper > finish");
    auto clock = _juggler.lock();
    if (!clock || isDisposed()) return;
    if (layer) intoLayer(layer);
    // Only offset changes, from 0 to 100: advanceTime() subtracts it, so the sprite rises while y
    // in _ptJump stays. _bJumping has to be set for that, and it remains set after the ending,
    // which refuses further jumps until reset().
    _ptJump->offset = 0;
    auto rise = clock->tween(_ptJump, FINISH_TIME, kit::Transitions::EASE_OUT);
    rise->animate("offset", FINISH_RISE);
    _shadow->setVisible(false);
    _bJumping = true;
    play("end");
    std::weak_ptr<Jumper> weak = self();
    rise->setOnComplete([weak] {
        if (auto s = weak.lock()) {
            s->resetCharacter();
            s->onFinished();
        }
    });
}

void Jumper::jumpDown(const Layer& layer) {
    auto clock = _juggler.lock();
    if (!clock || isDisposed()) return;
    const auto& app = framework::AppData::inst();
    if (layer) intoLayer(layer);
    setPosition(_ptJump->x, _ptJump->y);
    // On a stage of 1024 by 768 the target is (402, 703).
    auto move = jumpToPt(app.stageW() * 0.5 - 110, app.stageH() - 65);
    play("end");
    std::weak_ptr<Jumper> weak = self();
    move->setOnComplete([weak] {
        if (auto s = weak.lock()) {
            s->resetCharacter();
            s->onFinished();
        }
    });
}

void Jumper::onFinished() {
    kit::trace("onFinished");
    dispatchEventWith(framework::Events::EVT_COMPLETE);
}

void Jumper::doBlink() {
    // The hidden open eyes are the signal for advanceTime(), which shows the blink picture on the
    // next step and the open eyes on the one after.
    if (_eyesOpen) _eyesOpen->setVisible(false);
}

void Jumper::resetCharacter() {
    if (isDisposed() || !_body) return;
    _body->setVisible(true);
    _eyesOpen->setVisible(true);
    _shadow->setVisible(true);
    _eyesBlink->setVisible(false);
    _bodyJumping->setVisible(false);
}

void Jumper::jumpState(double targetX) {
    if (isDisposed() || !_body) return;
    _body->setVisible(false);
    _eyesOpen->setVisible(false);
    _eyesBlink->setVisible(false);
    _shadow->setVisible(false);
    _bodyJumping->setVisible(true);
    // A target at the same x, as in jumpOnSpot(), counts as -1. abs() below removes the mirroring
    // of the previous jump before the new direction is applied.
    const double direction = targetX > _ptJump->x ? 1 : -1;
    _bodyJumping->setScaleX(std::abs(_bodyJumping->scaleX()) * direction);
}

void Jumper::advanceTime(double) {
    if (isDisposed() || !_ptJump) return;
    auto keep = self();
    if (_bJumping) {
        setPosition(_ptJump->x, _ptJump->y - _ptJump->offset);
    } else {
        if (_nBlinkTimeout > 0) --_nBlinkTimeout;
        if (_nBlinkTimeout == 0) {
            doBlink();
            _nBlinkTimeout = _nFPS * (2 + framework::Randomise::fRandomInt(3));
        } else if (!_eyesOpen->visible()) {
            if (!_eyesBlink->visible()) {
                _eyesBlink->setVisible(true);
            } else {
                _eyesBlink->setVisible(false);
                _eyesOpen->setVisible(true);
            }
        }
    }
    if (_nFinishCounter > 0 && --_nFinishCounter == 0) {
        // May be null if the layer has gone meanwhile; both endings accept that and then leave the
        // parent unchanged.
        auto container = _spFinishParent.lock();
        const int resets = _nResets;
        dispatchEventWith(framework::Events::EVT_READY);
        if (isDisposed() || resets != _nResets) return;  // a reset in the handler drops the ending
        _spFinishParent.reset();
        (this->*_endFunction)(container);
    }
}

void Jumper::reset() {
    if (isDisposed()) return;
    if (auto clock = _juggler.lock()) {
        // Tweens go first, so that none of them moves _ptJump after it has been put back. The
        // contains() check below returns the jumper to the clock only if it was taken off.
        clock->removeTweens(_ptJump.get());
        if (_delayedSfx) clock->remove(_delayedSfx.get());
        if (!clock->contains(this)) clock->add(self());
    }
    _delayedSfx.reset();
    _ptJump->x = _startX;
    _ptJump->y = _startY;
    _ptJump->offset = 0;
    setPosition(_startX, _startY);
    _bJumping = false;
    _nFinishCounter = 0;
    _spFinishParent.reset();
    ++_nResets;
    resetCharacter();
}

void Jumper::dispose() {
    if (isDisposed()) return;
    if (auto clock = _juggler.lock()) {
        // Jumps tween _ptJump while flips tween the sprite itself, so both targets have to be
        // cleared before the clock is let go.
        clock->removeTweens(_ptJump.get());
        clock->removeTweens(this);
        if (_delayedSfx) clock->remove(_delayedSfx.get());
        clock->remove(this);
    }
    _juggler.reset();
    _delayedSfx.reset();
    _shadow.reset();
    // A null _body also makes resetCharacter() and jumpState() return early.
    _body.reset();
    _eyesOpen.reset();
    _eyesBlink.reset();
    _bodyJumping.reset();
    _startX = _startY = 0;
    _sfxLand.dispose();
    _nFinishCounter = 0;
    kit::Sprite::dispose();
}

}  // namespace story
