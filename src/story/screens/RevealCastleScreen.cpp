/*
 * Hides a castle under puffs of fog that the player sweeps away, then plays the reveal and
 * completes the screen. Drags push puffs through moveFog; a lift fades the pushed ones and lets
 * checkProgress measure the fog left over the castle. Below the threshold doReveal turns touch off
 * and schedules animateCastle, whose big bird reports the end of its flight to endScreen. _hasGame
 * guards the whole game, and _rCastle, set by initCastle, is the reference for both the measuring
 * and the show. advanceTime drives the ray spin, the sound pause and the return of faded fog.
 */
#include "story/screens/RevealCastleScreen.h"

#include <algorithm>

#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ImageData.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ClickImg.h"
#include "framework/sprites/RegionSprite.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
// The same key must be used to add and to remove the touch listener, or enableTouch would leave
// the old one in place.
const char* const KEY = "RevealCastleScreen";
const std::string CASTLE = "castle";
const std::string LIGHT = "light";
const std::string GLOW = "glow";
const std::string FG = "fg";
const std::string FOG = "fog";
const std::string CASTLE_HIT = "castle_hit";
const std::string PARTICLE_ATLAS = "gfx2";
const std::string SFX_REVEAL = "reveal";
const std::string SFX_BIRD_FLY = "bird_fly";
const std::string SND_BIRDS = "bg_birds";
const std::string SND_WIND = "bg_wind";

std::string birdId(int k) { return "bird" + std::to_string(k + 1); }

void moveBy(kit::DisplayObject* item, double dx, double dy) {
    if (item) item->setPosition(item->x() + dx, item->y() + dy);
}

template <class Map>
kit::DisplayObject* itemIn(const Map& items, const std::string& id) {
    // Uses find, so looking for a missing id does not insert an empty entry into the map.
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second.get();
}
}  // namespace

RevealCastleScreen::RevealCastleScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                       std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)),
      _smallSfx({"small_1", "small_2", "small_3"}),
      _bigSfx({"big_1", "big_2", "big_3"}),
      _nSfxPause(static_cast<int>(framework::Statics::FPS * 0.5)) {}

std::map<std::string, bool> RevealCastleScreen::getLayoutConfig() const { return {{"hc", true}, {"vc", true}}; }

// Every item the game reads must be there; a missing one is named and no game is built.
bool RevealCastleScreen::contractComplete() const {
    // The checks run on after a failure, so one pass names all the missing items.
    bool complete = true;
    auto missing = [&](const char* kind, const std::string& id) {
        kit::trace("RevealCastleScreen > missing ", kind, ": ", id);
        complete = false;
    };
    for (const std::string& id : {CASTLE, LIGHT, GLOW, FG, std::string("bird_body"), std::string("wing_r"),
                                  std::string("wing_l")})
        if (!images.count(id) || !images.at(id)) missing("image", id);
    // Fog is looked up in the descriptions and not among the built images, because createFog makes
    // a new picture from the description for each puff.
    if (!screenData || !screenData->images().count(FOG)) missing("image", FOG);
    for (int k = 0; k < BIRDS; ++k)
        if (!animations.count(birdId(k)) || !animations.at(birdId(k))) missing("animation", birdId(k));
    if (!regions.count(CASTLE_HIT) || !regions.at(CASTLE_HIT)) missing("region", CASTLE_HIT);
    if (!textureAtlases.count(PARTICLE_ATLAS)) missing("atlas", PARTICLE_ATLAS);
    return complete;
}

void RevealCastleScreen::initScreen() {
    YarnixScreenBase::initScreen();
    _ptMove = {0, 0};
    _rCastle = {};
    if (screenData && screenData->showLayoutInfo()) return;
    if (!contractComplete()) return;
    // Set only after both early returns. With it false, touch stays off and a replay skips the
    // game's own reset.
    _hasGame = true;
    initCastle();
    addChild(spImages);  // the pictures above the small birds, the regions and the buttons
    createFog();
    createParticleSystem(PARTICLE_ATLAS, "star");
    initBird();
    // Added after the big bird, so the buttons are drawn above it.
    addChild(spButtons);
}

void RevealCastleScreen::startScreen() {
    if (_hasGame) enableTouch(true);
}

void RevealCastleScreen::initCastle() {
    auto* castle = itemIn(images, CASTLE);
    auto* hit = dynamic_cast<framework::RegionSprite*>(itemIn(regions, CASTLE_HIT));
    if (!castle || !hit) return;
    const double u = framework::RandomSource::draw();
    const double v = framework::RandomSource::draw();
    // The castle lands around a fixed share of the stage: with screenW 1000, a draw of 0 gives 220
    // and a draw of 0.5 gives 350. The height works the same way, with 50 either side of 0.4 of
    // screenH.
    const double nx = 0.35 * screenW + u * 260 - 130;
    const double ny = 0.4 * screenH + v * 100 - 50;
    const double dx = nx - castle->x(), dy = ny - castle->y();
    // Everything moves by the same offset from the castle's present place, so the parts keep their
    // arrangement even when a replay places the castle again.
    for (const std::string& id : {CASTLE, LIGHT, GLOW}) moveBy(itemIn(images, id), dx, dy);
    for (int k = 0; k < BIRDS; ++k) moveBy(itemIn(animations, birdId(k)), dx, dy);
    moveBy(hit, dx, dy);
    // The rectangle has to be refreshed after the move, since _rCastle is copied from it and
    // decides when the castle counts as revealed.
    hit->updateRect();
    _rCastle = hit->rect();
}

kit::Point RevealCastleScreen::castleCentre() const {
    return {_rCastle.x + _rCastle.width / 2, _rCastle.y + _rCastle.height / 2};
}

std::vector<kit::Point> RevealCastleScreen::defineQuadrants(double w, double h) {
    // Centres of a grid of three columns and two rows. On a 1200 by 800 stage both steps are 200,
    // giving x at 200, 600 and 1000 and y at 200 and 600.
    const double sx = w / 6, sy = h / 4;
    return {{sx, sy}, {sx, 3 * sy}, {3 * sx, sy}, {3 * sx, 3 * sy}, {5 * sx, sy}, {5 * sx, 3 * sy}};
}

// The two rows of cells lie H/2 apart; on a stage much taller than wide a scatter of W/6 would leave a bare band
// across the middle, where the castle stands, so there the rows spread until they meet (less a puff's height).
double RevealCastleScreen::fogRangeY(double w, double h, double puffH) {
    // With a puff 200 high, a 600 by 1600 stage gives max(100, 300) = 300, while a 1200 by 800
    // stage gives max(200, 100) = 200 and keeps the plain sideways range.
    return std::max(w / 6, h / 4 - puffH / 2);
}

void RevealCastleScreen::createFog() {
    _spFog = kit::Sprite::create();
    _spFog->setTouchable(true);
    auto* fg = itemIn(images, FG);
    // Inserting at the index of the foreground picture puts the fog just beneath it. If that
    // picture is not in spImages, the fog goes on top.
    const int at = fg && fg->parent() == spImages.get() ? spImages->getChildIndex(fg) : spImages->numChildren();
    spImages->addChildAt(_spFog, at);
    _nFogs = fogCount(screenW, screenH);
    const auto cells = defineQuadrants(screenW, screenH);
    const double range = screenW / 6.0;
    const auto& item = *screenData->images().at(FOG);
    _vFog.clear();
    _vFog.reserve(static_cast<std::size_t>(_nFogs));
    double rangeY = range;
    for (int i = 0; i < _nFogs; ++i) {
        auto picture = createImage(item);
        // The puff height is known only once a picture exists. The first one serves for the rest,
        // as they share one description.
        if (i == 0) rangeY = fogRangeY(screenW, screenH, picture->height());
        // The index modulo 6 deals the puffs out over the cells in turn, so the cover stays even:
        // puffs 0, 6 and 12 share the first cell.
        auto puff = FogSprite::create(picture, cells[static_cast<std::size_t>(i % 6)], range, rangeY);
        _spFog->addChild(puff);
        juggler->add(puff);
        _vFog.push_back(puff);
    }
}

void RevealCastleScreen::initBird() {
    _spBird = BirdFly::create(toDisplayTable(images), juggler, screenW);
    addChild(_spBird);
    // The screen owns the bird, so the bird's listener holds the screen weakly to avoid a cycle.
    std::weak_ptr<RevealCastleScreen> weak = self();
    _spBird->addEventListener(framework::Events::EVT_ANIM_DONE, this, KEY, [weak](kit::Event& e) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->endScreen(e);
    });
}

// ---- touch

void RevealCastleScreen::enableTouch(bool on) {
    // The old listener is removed first in either case, so switching on twice does not make a
    // touch count twice.
    removeEventListener(kit::Event::TOUCH, this, KEY);
    _touchOn = false;
    if (!on || !_hasGame) return;
    std::weak_ptr<RevealCastleScreen> weak = self();
    addEventListener(kit::Event::TOUCH, this, KEY, [weak](kit::Event& e) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onTouch(e);
    });
    _touchOn = true;
}

void RevealCastleScreen::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || !_spFog) return;
    for (const auto& touch : te->getTouches(this)) {
        if (!_touchOn) return;  // a lift that revealed the castle ends the event's handling
        if (touch->phase() == kit::TouchPhase::MOVED) {
            // Movement and position are both measured in the fog layer, the parent of the puffs.
            _ptMove = touch->getMovement(_spFog.get());
            moveFog(touch->getLocation(_spFog.get()));
        } else if (touch->phase() == kit::TouchPhase::ENDED) {
            // A lift has no movement of its own; without this the last drag's step would be
            // applied again.
            _ptMove = {0, 0};
            moveFog(touch->getLocation(_spFog.get()));
            for (const auto& puff : _vFog)
                if (puff->hasMoved) puff->fadeOut(*juggler, FogSprite::FADE_TIME);
            // Runs after the lift has been applied, so puffs pushed by this very gesture are
            // already left out of the sum.
            checkProgress();
        }
    }
}

int RevealCastleScreen::moveFog(const kit::Point& at) {
    int moved = 0;
    for (const auto& puff : _vFog)
        if (!puff->isComplete && puff->moveFog(at.x, at.y, _ptMove)) ++moved;
    // _nSfxDelay is counted down one per frame in advanceTime and limits the sounds to about one
    // per half second, however many move events arrive. At 60 frames a second the pause is 30
    // frames.
    if (moved > 0 && _nSfxDelay == 0) {
        _nSfxDelay = _nSfxPause;
        auto id = moved > MANY_PUFFS ? _smallSfx.fNextItem() : _bigSfx.fNextItem();
        if (id) framework::SndMgr::inst().playSndById(*id);
    }
    return moved;
}

// ---- reveal

double RevealCastleScreen::fogOverCastle() const {
    // Sums the overlap of each unmoved puff's bounds with the castle's rectangle. A pushed puff
    // counts as gone even while it is still fading. Puffs that lie over one another are each
    // counted, so the sum can exceed the castle's own area.
    double sum = 0;
    for (const auto& puff : _vFog) {
        if (puff->hasMoved) continue;
        const kit::Rectangle b = puff->getBounds(_spFog.get());
        const double w = std::min(b.right(), _rCastle.right()) - std::max(b.left(), _rCastle.left());
        const double h = std::min(b.bottom(), _rCastle.bottom()) - std::max(b.top(), _rCastle.top());
        // Both sides must be positive: two negative ones, from a puff off to one corner, would
        // multiply to a false overlap. A puff from x 0 to 100 against a castle from 60 has a width
        // of 40; with a height of 50 it adds 2000.
        if (w > 0 && h > 0) sum += w * h;
    }
    return sum;
}

void RevealCastleScreen::checkProgress() {
    if (fogOverCastle() < REVEAL_THRESHOLD) {
        kit::trace("Castle revealed!");
        doReveal();
    }
}

void RevealCastleScreen::doReveal() {
    // Touch goes off first, which also ends the loop in onTouch that led here, so one event cannot
    // reveal the castle twice.
    enableTouch(false);
    _revealed = true;
    for (const auto& puff : _vFog)
        if (!puff->isComplete) puff->fadeOut(*juggler, REVEAL_FADE);
    cancelShow();
    // A value of -1 stops the regrowth in advanceTime, so no puff comes back over the revealed
    // castle. A replay sets it to 0 to start it again.
    _regenerateTime = -1;
    const kit::Point c = castleCentre();
    particlesAtPt(c.x, c.y);
    framework::SndMgr::inst().playSndById(SFX_REVEAL);
    std::weak_ptr<RevealCastleScreen> weak = self();
    _delayedAnimation = juggler->delayCall(
        [weak] {
            if (auto s = weak.lock(); s && !s->isDisposed()) {
                // The call has fired, so its handle is dropped and cancelShow has nothing stale to
                // remove.
                s->_delayedAnimation = nullptr;
                s->animateCastle();
            }
        },
        SHOW_DELAY);
}

void RevealCastleScreen::animateCastle() {
    if (auto glow = images[GLOW]) juggler->tween(glow, 1)->fadeTo(1);
    lightRays();
    releaseBirds();
    bigBirdFly();
    auto& snd = framework::SndMgr::inst();
    snd.fadeSnd(SND_WIND, 1, 0);
    // The birdsong starts silent and is then faded up as the wind fades out.
    snd.playSndById(SND_BIRDS, true, 0);
    snd.fadeSnd(SND_BIRDS, 1, 1);
}

void RevealCastleScreen::lightRays() {
    auto light = images[LIGHT];
    if (!light) return;
    juggler->tween(light, 2, kit::Transitions::EASE_OUT_BACK)->scaleTo(1);
    juggler->tween(light, 2)->fadeTo(1);
    // Setting _rays is what makes advanceTime turn the light; while it is null there is no spin.
    _rays = light;
}

std::shared_ptr<framework::Animation> RevealCastleScreen::smallBird(int k) const {
    auto it = animations.find(birdId(k));
    return it == animations.end() ? nullptr : it->second;
}

void RevealCastleScreen::releaseBirds() {
    const kit::Point c = castleCentre();
    for (int k = 0; k < BIRDS; ++k) {
        auto bird = smallBird(k);
        if (!bird) continue;
        bird->setPosition(c.x, c.y - 10);
        bird->setAlpha(1);
        bird->setVisible(true);
        bird->play();
        // A separate draw for each bird, from 2 s up to about 4 s, keeps the flock from moving in
        // step. Both tweens share it, so a bird is fully faded as it arrives.
        const double time = 2 + 2 * framework::RandomSource::draw();
        // The end points fan out from 100 left of the centre in steps of 200 / BIRDS, so the last
        // bird stops one step short of 100 to the right.
        juggler->tween(bird, time)->moveTo(c.x - 100 + k * 200.0 / BIRDS, c.y - 70);
        juggler->tween(bird, time, kit::Transitions::EASE_IN)->fadeTo(0);
    }
}

void RevealCastleScreen::resetBirds() {
    const kit::Point c = castleCentre();
    for (int k = 0; k < BIRDS; ++k) {
        auto bird = smallBird(k);
        if (!bird) continue;
        bird->setPosition(c.x, c.y - 10);
        bird->setVisible(false);
        bird->stop();
    }
}

void RevealCastleScreen::bigBirdFly() {
    if (!_spBird) return;
    // The flight ends over the castle's middle, at the share BIRD_TARGET of its height below the
    // top edge. Its end event leads to endScreen.
    _spBird->flyTo(castleCentre().x, _rCastle.top() + BIRD_TARGET * _rCastle.height);
    playSndById(SFX_BIRD_FLY);
}

void RevealCastleScreen::endScreen(kit::Event&) {
    kit::trace("endScreen");
    screenCompleted();
}

// ---- per frame

void RevealCastleScreen::advanceTime(double elapsed) {
    if (_rays) _rays->setRotation(_rays->rotation() + RAY_SPIN);
    if (_nSfxDelay > 0) --_nSfxDelay;
    if (_regenerateTime > -1) {
        _regenerateTime += elapsed;
        if (_regenerateTime > REGENERATE_INTERVAL) {
            // Subtracting the interval and not zeroing keeps the overshoot, so uneven frames do
            // not slow the regrowth.
            _regenerateTime -= REGENERATE_INTERVAL;
            regenerateCloud();
        }
    }
}

// Brings back the first fully cleared puff and stops there, so the fog returns one puff per
// interval. With none cleared, nothing happens.
void RevealCastleScreen::regenerateCloud() {
    for (const auto& puff : _vFog)
        if (puff->isComplete) {
            puff->restore(*juggler, FogSprite::FADE_TIME);
            return;
        }
}

// ---- settings, replay and disposal

void RevealCastleScreen::openSettings(kit::Event& event) {
    YarnixScreenBase::openSettings(event);
    enableTouch(false);
}

void RevealCastleScreen::onCloseSettings(kit::Event& event) {
    YarnixScreenBase::onCloseSettings(event);
    // After the reveal touch stays off, or closing the settings during the show would let a lift
    // start the reveal a second time.
    if (!_revealed) enableTouch(true);
}

void RevealCastleScreen::cancelShow() {
    // Without the removal, a replay or disposal within SHOW_DELAY would still be followed by the
    // old show.
    if (_delayedAnimation && juggler) juggler->remove(_delayedAnimation.get());
    _delayedAnimation = nullptr;
}

void RevealCastleScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - RevealCastleScreen");
    if (isDisposed()) return;
    if (_hasGame && juggler) {
        cancelShow();
        // Running tweens are removed before positions and alphas are reset; otherwise they would
        // go on writing their own values over the new ones.
        for (const auto& puff : _vFog) juggler->removeTweens(puff.get());
        for (int k = 0; k < BIRDS; ++k)
            if (auto bird = smallBird(k)) juggler->removeTweens(bird.get());
        if (_spBird) juggler->removeTweens(_spBird.get());
        // Has to come before resetBirds, which places the small birds at the centre of the new
        // _rCastle.
        initCastle();
        if (auto light = images[LIGHT]) {
            juggler->removeTweens(light.get());
            // The reveal scales the light up to 1, so the starting scale is read again from the
            // description.
            light->setScale(screenData->images().at(LIGHT)->scale());
            light->setAlpha(0);
        }
        _rays = nullptr;
        resetBirds();
        if (auto glow = images[GLOW]) {
            juggler->removeTweens(glow.get());
            glow->setAlpha(0);
        }
        for (const auto& puff : _vFog) puff->reset();
        _nSfxDelay = 0;
        _regenerateTime = 0;
        if (_spBird) _spBird->reset();
        _revealed = false;
    }
    YarnixScreenBase::onReplay(event);
    // The reveal turned touch off, so the new round has to turn it on again.
    if (_hasGame) enableTouch(true);
}

void RevealCastleScreen::disposeFog() {
    for (const auto& puff : _vFog) {
        if (juggler) {
            // A puff is on the juggler in its own right and may also be the target of fades, so
            // the two are removed separately.
            juggler->remove(puff.get());
            juggler->removeTweens(puff.get());
        }
        puff->removeFromParent();
        puff->dispose();
    }
    _vFog.clear();
    if (_spFog) _spFog->removeFromParent(true);
    _spFog = nullptr;
}

void RevealCastleScreen::dispose() {
    if (isDisposed()) return;
    enableTouch(false);
    // Fog, bird and the pending show are let go while the juggler can still be reached, which is
    // why the base disposal comes last.
    disposeFog();
    _smallSfx.fDispose();
    _bigSfx.fDispose();
    if (_spBird) {
        _spBird->removeListenersOf(this);
        _spBird->removeFromParent();
        _spBird->dispose();
        _spBird = nullptr;
    }
    cancelShow();
    _rays = nullptr;
    YarnixScreenBase::dispose();
}

}  // namespace story
