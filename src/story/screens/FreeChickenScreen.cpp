/*
 * Leads one egg after another through a maze into cups and then lets the chicken fly off. Control
 * goes round a loop of events: a laid egg gets its cup from nextTarget, the maze takes touches
 * until the egg reaches its target, and after the jump two delayed steps clear the cup away and
 * lay the next egg. _nTargets counts the eggs still to be given a cup; at zero the loop ends in
 * chickenEscape, the flight and screenCompleted. The chicken is built apart from egg and maze,
 * once its skeleton is there, so the handlers test for null.
 */
#include "story/screens/FreeChickenScreen.h"

#include <cmath>

#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/core/Transitions.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"

namespace story {

namespace {
const char* const KEY = "FreeChickenScreen";
const char* const ATLAS = "bg";
}  // namespace

FreeChickenScreen::FreeChickenScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                     std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {
    _nTargets = _nTotalTargets;
}

void FreeChickenScreen::initScreen() {
    YarnixScreenBase::initScreen();
    // With layout info on, the egg and the maze are never made and their members stay null.
    if (screenData->showLayoutInfo()) return;
    // The egg has to exist before initMaze, which hands it to the maze as the player.
    initEgg();
    initMaze();
    shuffleCups();
    createParticleSystem(ATLAS, "star");
}

// Returns null after a trace when the atlas or the texture is missing, so callers must cope with
// null.
std::shared_ptr<kit::Texture> FreeChickenScreen::bgTexture(const std::string& name) const {
    auto it = textureAtlases.find(ATLAS);
    auto tx = it != textureAtlases.end() && it->second ? it->second->getTexture(name) : nullptr;
    if (!tx) kit::trace("FreeChickenScreen > missing texture ", name, " in atlas ", ATLAS);
    return tx;
}

void FreeChickenScreen::initEgg() {
    _egg = Egg::create(juggler);
    _egg->setName("egg");
    _egg->initGfx(animations, bgTexture("egg_idle"));
    _egg->setVisible(false);
    std::weak_ptr<FreeChickenScreen> weak = self();
    _egg->addEventListener(framework::Events::EVT_START, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onEggReachTarget();
    });
    // The event carries the number that onEggJumped uses to find the cup's pictures.
    _egg->addEventListener(framework::Events::EVT_COMPLETE, this, KEY, [weak](kit::Event& e) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onEggJumped(e.dataAs<int>(0));
    });
    _egg->addEventListener(framework::Events::EVT_READY, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onEggReady();
    });
}

void FreeChickenScreen::initMaze() {
    _oMaze = Maze::create(screenW, screenH);
    _oMaze->setName("maze_grid");
    spImages->addChild(_oMaze);
    _oMaze->createTiles(bgTexture("dot_dark"), bgTexture("dot_light"));
    _oMaze->setPlayer(_egg);
}

// The numbers are the endings of the picture ids, cup_1 to cup_6 and egg_in_cup_1 to egg_in_cup_6.
void FreeChickenScreen::shuffleCups() { _cups = framework::RandomList<int>({1, 2, 3, 4, 5, 6}); }

void FreeChickenScreen::onBonesTextureParsed(kit::Event& event) {
    if (isDisposed()) return;
    YarnixScreenBase::onBonesTextureParsed(event);
    // Tested again after the base call, which may have changed the state; an existing chicken is
    // kept, so a repeated event builds no second one.
    if (isDisposed() || _chicken) return;
    if (skeletons.count("chicken") && skeletons.at("chicken")) initChicken();
}

void FreeChickenScreen::initChicken() {
    _chicken = Chicken::create(skeletons.at("chicken"), screenW * 0.5);
    _chicken->setName("chicken");
    auto maze = image("maze");
    // A maze picture at y 240.6 gives 240 - 10 = 230. Without one, a screen 768 high gives 384 -
    // 150 - 10 = 224.
    _chicken->setY(std::trunc(maze ? maze->y() : screenH * 0.5 - 150) - 10);
    spImages->addChild(_chicken);
    _chicken->setEggPos();
    std::weak_ptr<FreeChickenScreen> weak = self();
    _chicken->addEventListener(framework::Events::EVT_RELEASE, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onClickChicken();
    });
    _chicken->addEventListener(framework::Events::EVT_ANIM_DONE, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onEggLaid();
    });
    _chicken->addEventListener(framework::Events::EVT_COMPLETE, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onChickenFree();
    });
    juggler->add(_chicken);
}

void FreeChickenScreen::onClickChicken() {
    if (_chicken) _chicken->layEgg();
}

void FreeChickenScreen::onEggLaid() {
    if (!_egg || !_oMaze || !_chicken) return;
    // Turns screen coordinates into the maze's own and lifts the egg by its height. An egg 40 high
    // laid at (500, 300) over a maze at (100, 200) starts at (400, 60).
    _egg->start(_chicken->eggX() - _oMaze->x(), _chicken->eggY() - _egg->height() - _oMaze->y());
    nextTarget();
}

void FreeChickenScreen::nextTarget() {
    const auto n = _cups.next();
    if (!n) return;
    if (auto cup = getCupImg(*n)) {
        // Counts up while _nTargets counts down: with a total of 3, the values 3, 2, 1 give turns
        // 1, 2, 3. The cup's look thus follows the turn, not its number; on other turns it keeps
        // the texture it has.
        const int turn = _nTotalTargets - _nTargets + 1;
        if (turn >= 1 && turn <= 3)
            if (auto tx = bgTexture("cup_" + std::to_string(turn))) cup->setTexture(tx);
        spImages->addChild(cup);
        _egg->setTarget(_oMaze->targetTile(cup->x(), cup->y() + cup->height() / 2), *n);
        cup->setVisible(true);
        particlesAtPt(cup->x(), cup->y());
    } else {
        // Without a cup picture the egg still gets its number, but no tile to aim for.
        _egg->setTarget(nullptr, *n);
    }
    // Counted when the cup is given out, not when the egg lands, so zero in eggFinished means that
    // the last egg is done.
    --_nTargets;
}

void FreeChickenScreen::onEggReady() {
    if (_oMaze) _oMaze->enableTouch(true);
}

void FreeChickenScreen::onEggReachTarget() {
    if (!_oMaze) return;
    // Touch stays off from here until the next egg reports ready, so tiles cannot be changed
    // during the jump.
    _oMaze->enableTouch(false);
    _oMaze->resetTiles();
}

void FreeChickenScreen::onEggJumped(int index) {
    if (auto eic = getEggInCupImg(index)) {
        spImages->addChild(eic);
        eic->setVisible(true);
    }
    if (_egg) _egg->setVisible(false);
    playSndById("egg_plop");
    // The cup number is copied into the step, because the step runs after this call has returned.
    delayNext([index](FreeChickenScreen& s) { s.eggFinished(index); }, CUP_TIME);
}

void FreeChickenScreen::eggFinished(int index) {
    auto eic = getEggInCupImg(index);
    if (eic) eic->setVisible(false);
    if (auto cup = getCupImg(index)) cup->setVisible(false);
    if (eic) particlesAtPt(eic->x(), eic->y());
    playSndById("egg_in_cup");
    // The last egg leads to the escape; after the others the chicken lays again by itself, without
    // a new tap.
    if (_nTargets <= 0) {
        if (_oMaze) _oMaze->enableTouch(false);
        disposeDelayedCall();
        chickenEscape();
    } else {
        delayNext([](FreeChickenScreen& s) {
            if (s._chicken) s._chicken->layEgg();
        }, NEXT_EGG_TIME);
    }
}

void FreeChickenScreen::chickenEscape() {
    if (!_chicken) {
        kit::trace("FreeChickenScreen chickenEscape > no chicken");
        return;
    }
    _chicken->freeChicken();
    particlesAtPt(_chicken->x(), _chicken->y() + _chicken->height());
    playSndById("egg_in_cup");
}

void FreeChickenScreen::onChickenFree() {
    if (!_chicken || !juggler) return;
    // Older tweens go first, so that none pulls the chicken against the flight.
    juggler->removeTweens(_chicken.get());
    _flyTween = juggler->tween(_chicken, FLY_TIME, kit::Transitions::EASE_IN);
    _flyTween->moveTo(FLY_X, FLY_Y);
    std::weak_ptr<FreeChickenScreen> weak = self();
    _flyTween->setOnStart([weak] {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->playSndById("fly");
    });
    _flyTween->setOnComplete([weak] {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onFlownOff();
    });
}

void FreeChickenScreen::onFlownOff() {
    _flyTween.reset();
    screenCompleted();
}

// Keeps at most one step pending: a new one replaces the old. The step gets the screen as an
// argument and is dropped if the screen is gone or disposed by then.
void FreeChickenScreen::delayNext(std::function<void(FreeChickenScreen&)> step, double delay) {
    disposeDelayedCall();
    if (!juggler) return;
    std::weak_ptr<FreeChickenScreen> weak = self();
    _delayedNext = juggler->delayCall(
        [weak, step = std::move(step)] {
            auto s = weak.lock();
            if (!s || s->isDisposed()) return;
            // Cleared before the step runs, because eggFinished may call delayNext itself;
            // clearing afterwards would lose track of the new call.
            s->_delayedNext.reset();
            step(*s);
        },
        delay);
}

void FreeChickenScreen::disposeDelayedCall() {
    if (_delayedNext && juggler) juggler->remove(_delayedNext.get());
    _delayedNext.reset();
}

std::shared_ptr<framework::ClickImg> FreeChickenScreen::image(const std::string& id) const {
    auto it = images.find(id);
    if (it != images.end() && it->second) return it->second;
    kit::trace("FreeChickenScreen > missing picture: ", id);
    return nullptr;
}

std::shared_ptr<framework::ClickImg> FreeChickenScreen::getCupImg(int n) const { return image("cup_" + std::to_string(n)); }

std::shared_ptr<framework::ClickImg> FreeChickenScreen::getEggInCupImg(int n) const {
    return image("egg_in_cup_" + std::to_string(n));
}

// Unlike image(), it passes over a missing picture without a trace.
void FreeChickenScreen::hideImg(const std::string& id) const {
    auto it = images.find(id);
    if (it != images.end() && it->second) it->second->setVisible(false);
}

// ---- replay and disposal

void FreeChickenScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - FreeChickenScreen");
    if (isDisposed()) return;
    // The pending step and the flight are cancelled before the resets; otherwise an old step could
    // still lay an egg or the tween carry the chicken off in the new game.
    disposeDelayedCall();
    if (_chicken && juggler) juggler->removeTweens(_chicken.get());
    _flyTween.reset();
    if (_oMaze) _oMaze->enableTouch(false);
    if (_chicken) _chicken->reset();
    if (_egg) _egg->reset();
    if (_oMaze) _oMaze->reset();
    _cups.randomise();
    // Hides all six of both kinds, since any of the cups may have been drawn.
    for (int i = 1; i <= 6; ++i) {
        hideImg("cup_" + std::to_string(i));
        hideImg("egg_in_cup_" + std::to_string(i));
    }
    _nTargets = _nTotalTargets;
    YarnixScreenBase::onReplay(event);
}

void FreeChickenScreen::disposeChicken() {
    if (!_chicken) return;
    // Only detached here; the chicken leaves the juggler and loses its listeners before dispose()
    // below.
    _chicken->removeFromParent(false);
    if (juggler) {
        juggler->removeTweens(_chicken.get());
        juggler->remove(_chicken.get());
    }
    _chicken->removeListenersOf(this);
    _chicken->dispose();
    _chicken.reset();
}

void FreeChickenScreen::dispose() {
    if (isDisposed()) return;
    if (_egg) {
        // Listeners go first, so nothing the egg sends while it is disposed reaches the screen.
        _egg->removeListenersOf(this);
        _egg->dispose();
    }
    if (_oMaze) _oMaze->dispose();
    _cups.dispose();
    _egg.reset();
    _oMaze.reset();
    disposeDelayedCall();
    _flyTween.reset();
    disposeChicken();
    YarnixScreenBase::dispose();
}

}  // namespace story
