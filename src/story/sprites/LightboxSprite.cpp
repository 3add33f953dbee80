/*
 * Runs a full-screen overlay as a chain of tweens: show() fades the container in, onFadedIn()
 * reveals the filled icon and fades its outline, and the start of that fade calls showLight() for
 * the rays, the repeated hops and the stars. fadeOut() cuts the chain and leads through
 * onFadedOut() to dispose(). Borrowed pictures and buttons are only detached at the end, while the
 * ray copies, mascots and emitter are the lightbox's own. The clock is held weakly and looked up
 * at each use, and the tween callbacks skip a lightbox that is gone or disposed.
 */
#include "story/sprites/LightboxSprite.h"

#include <algorithm>

#include "framework/app/AppData.h"
#include "kit/core/Juggler.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/sprites/StarEmitter.h"

namespace story {

namespace {
constexpr std::uint32_t SKY_COLOUR = 0x9BD9F0;
constexpr int RAY_COUNT = 15;
// 15 rays at 0.42 make 6.3, just over a full turn of 6.283, so the fan closes almost evenly. A
// change of RAY_COUNT needs a new step.
constexpr double RAY_STEP = 0.42;    // radians between two rays
constexpr double RAY_TURN = 0.1;     // radians per second
constexpr double FADE_TIME = 1;
constexpr double RAYS_FADE_TIME = 0.5;

// Offsets run from the stage centre in units of a 512 x 384 stage; the rotation is in radians.
struct MascotPlace {
    const char* prefix;
    double dx, dy, rotation;
};
constexpr double MASCOT_SIZE = 0.78;
// The table order is also the stacking order: a later mascot is drawn over an earlier one.
constexpr MascotPlace MASCOTS[] = {
    {"lb_green", 135, -120, 0.148},  {"lb_pink", 140, -40, 0.188},    {"lb_yellow", 80, 70, 0},
    {"lb_red", -230, -130, -0.331}, {"lb_purple", -230, -50, -0.075}, {"lb_blue", -120, 60, -0.061},
};
}  // namespace

std::shared_ptr<LightboxSprite> LightboxSprite::create(const DisplayTable& images, const DisplayTable& buttons,
                                                       std::shared_ptr<kit::Texture> particleTexture,
                                                       const std::shared_ptr<kit::Juggler>& clock) {
    auto lb = std::make_shared<LightboxSprite>(images, buttons, std::move(particleTexture), clock);
    lb->build();
    return lb;
}

LightboxSprite::LightboxSprite(const DisplayTable& images, const DisplayTable& buttons,
                               std::shared_ptr<kit::Texture> particleTexture,
                               const std::shared_ptr<kit::Juggler>& clock)
    : _juggler(clock), _images(images), _buttons(buttons), _particleTexture(std::move(particleTexture)) {
    screenW = framework::AppData::inst().stageW();
    screenH = framework::AppData::inst().stageH();
}

// Layers are added from back to front, so the order of calls is the picture's depth. createRays()
// must also come before createParticleSystem(), which reads the position of the ray group.
void LightboxSprite::build() {
    setAlpha(0);
    createQuad();
    addItem(_images, "night_sky");
    for (int i = 1; i <= 9; ++i) addItem(_images, "lb_cloud" + std::to_string(i));
    createRays();
    createParticleSystem();
    addItem(_images, "lightbox_bg_circle");
    // addItem() makes every item visible, so the hiding has to follow it; onFadedIn() shows the
    // picture again.
    if (auto filled = addItem(_images, "icon_filled")) filled->setVisible(false);
    if (auto shape = addItem(_images, "icon_shape")) shape->setAlpha(1);  // a previous lightbox faded it out
    createPomkins();
    for (const char* id : {"lightbox_home", "lightbox_replay", "lightbox_next"})
        if (auto btn = addItem(_buttons, id)) _lentButtons.push_back(btn);
}

void LightboxSprite::createQuad() {
    _bg = kit::Quad::create(screenW, screenH, SKY_COLOUR);
    addChild(_bg);  // opaque and touchable: nothing below can be touched
}

std::shared_ptr<kit::DisplayObject> LightboxSprite::addItem(const DisplayTable& table, const std::string& id) {
    auto item = findItem(table, id);
    if (!item) return nullptr;
    addChild(item);
    item->setVisible(true);
    // An item is recorded once however often it is added, so dispose() handles it once.
    if (std::find(_lent.begin(), _lent.end(), item) == _lent.end()) _lent.push_back(item);
    return item;
}

// Unlike addItem(), this leaves the item's visibility as it is. A disposed lightbox refuses the
// item, because its give-back pass has already run.
void LightboxSprite::lend(const std::shared_ptr<kit::DisplayObject>& item) {
    if (!item || isDisposed()) return;
    addChild(item);
    if (std::find(_lent.begin(), _lent.end(), item) == _lent.end()) _lent.push_back(item);
}

void LightboxSprite::createRays() {
    // The group is made before the picture is looked up: advanceTime(), showLight() and the
    // emitter use it even when there is no ray to put in it.
    _spRays = kit::Sprite::create();
    _spRays->setPosition(screenW / 2.0, screenH / 2.0);
    _spRays->setAlpha(0);
    addChild(_spRays);
    _descriptionRay = findItem(_images, "ray");
    if (!_descriptionRay) {
        kit::trace("LightboxSprite > missing image: ray");
        return;
    }
    _spRays->addChild(_descriptionRay);
    initRay(_descriptionRay, 0);
    auto picture = std::dynamic_pointer_cast<kit::Image>(_descriptionRay);
    if (!picture || !picture->texture()) {
        kit::trace("LightboxSprite > the image ray has no texture to copy");
        return;
    }
    // The borrowed ray is number 0, so the loop makes the other 14, all sharing its texture. The
    // last one stands at 14 * 0.42 = 5.88 radians.
    for (int i = 1; i < RAY_COUNT; ++i) {
        auto ray = kit::Image::create(picture->texture());
        _spRays->addChild(ray);
        initRay(ray, i * RAY_STEP);
    }
}

void LightboxSprite::initRay(const std::shared_ptr<kit::DisplayObject>& ray, double rotation) {
    // Measured in the ray's own space, so a scale or rotation it already carries does not distort
    // the pivot.
    auto own = ray->getBounds(ray.get());
    ray->setPivotX(own.width / 2);
    // With the pivot at the middle of the lower edge, each ray swings about its foot and the rays
    // spread like a fan.
    ray->setPivotY(own.height);
    ray->setRotation(rotation);
    ray->setVisible(true);
}

void LightboxSprite::createParticleSystem() {
    if (!_particleTexture) {
        kit::trace("LightboxSprite > missing particle texture: star");
        return;
    }
    _particles = StarEmitter::create(StarEmitter::SHOWER, _particleTexture);
    if (!_particles) return;
    _particles->setAlpha(0.5);
    _particles->setEmitterX(_spRays->x());
    _particles->setEmitterY(_spRays->y());
    addChild(_particles);
    // The emitter needs the clock to advance, but emission waits for emitParticles() in the light
    // step.
    if (auto c = juggler()) c->add(_particles);
}

void LightboxSprite::createPomkins() {
    std::vector<std::shared_ptr<Pomkin>> list;
    for (const auto& m : MASCOTS) list.push_back(createPomkin(m.prefix, m.dx, m.dy, m.rotation));
    // Both lists share the same mascots: this one is for disposal, the other picks who hops. The
    // copy must be taken before the move empties the local list.
    _pomkins = list;
    _rPomkins = framework::RandomList<std::shared_ptr<Pomkin>>(std::move(list));
}

std::shared_ptr<Pomkin> LightboxSprite::createPomkin(const std::string& prefix, double dx, double dy,
                                                     double rotation) {
    // The mascots stand about the centre as on a 512 x 384 stage, a little smaller than their art so that
    // neighbours 80 units apart do not overlap nor reach the replay button; a smaller stage (a wide phone's
    // 480 x 270) shrinks their offsets too, so that none is cut by an edge.
    const double s = std::min({1.0, screenW / 512.0, screenH / 384.0});
    // On a 480 x 270 stage s is min(1, 0.9375, 0.703) = 0.703, so the scale is about 0.548 and an
    // offset of -230 becomes about -162.
    auto p = Pomkin::create(_images, prefix, juggler(), s * MASCOT_SIZE);
    p->closeMouth();
    p->setLook(Pomkin::LOOK_AHEAD);
    // Adding the scaled pivot cancels the shift the pivot causes, so dx and dy place the art's own
    // origin before rotation. On a 512 x 384 stage lb_green's origin lands at (391, 72).
    p->setPosition(screenW / 2.0 + s * dx + p->pivotX() * p->scaleX(), screenH / 2.0 + s * dy + p->pivotY() * p->scaleY());
    p->setRotation(rotation);
    p->setTouchable(false);  // a tap near a button is always the button's
    addChild(p);
    return p;
}

bool LightboxSprite::onClock() const {
    auto c = juggler();
    return c && c->contains(static_cast<const kit::IAnimatable*>(this));
}

void LightboxSprite::show() {
    if (isDisposed()) return;
    fadeIn();
    // The check keeps a repeated show() from putting the lightbox on the clock twice.
    if (auto c = juggler(); c && !c->contains(this)) c->add(self());
    jiggle();
}

void LightboxSprite::fadeIn() {
    auto c = juggler();
    if (!c) return;
    auto tween = c->tween(self(), FADE_TIME);
    tween->fadeTo(1);
    // A weak pointer, so the callback itself does not keep the lightbox alive.
    std::weak_ptr<LightboxSprite> weak = self();
    tween->setOnComplete([weak] {
        if (auto lb = weak.lock(); lb && !lb->isDisposed()) lb->onFadedIn();
    });
}

void LightboxSprite::onFadedIn() {
    auto shape = findItem(_images, "icon_shape");
    auto c = juggler();
    // The chain ends here when the outline is missing or has been moved to another parent: the
    // rays stay transparent, and neither the timed hops nor the stars start.
    if (!c || !shape || shape->parent() != this) return;
    if (auto filled = findItem(_images, "icon_filled"); filled && filled->parent() == this) filled->setVisible(true);
    auto tween = c->tween(shape, FADE_TIME);
    tween->fadeTo(0);
    std::weak_ptr<LightboxSprite> weak = self();
    // Hooked to the start of the fade, not its end, so the rays brighten while the outline is
    // still fading.
    tween->setOnStart([weak] {
        if (auto lb = weak.lock(); lb && !lb->isDisposed()) lb->showLight();
    });
}

void LightboxSprite::showLight() {
    if (auto c = juggler()) {
        auto tween = c->tween(_spRays, RAYS_FADE_TIME);
        tween->fadeTo(1);
        std::weak_ptr<LightboxSprite> weak = self();
        tween->setOnComplete([weak] {
            if (auto lb = weak.lock(); lb && !lb->isDisposed()) lb->onRaysShown();
        });
    }
    // Giving the counter a value is what switches on the timed hops in advanceTime().
    _jiggleCounter = 0;
    jiggle();
    emitParticles(_particleDuration);
}

void LightboxSprite::emitParticles(double seconds) {
    if (_particles) _particles->start(seconds);
}

void LightboxSprite::advanceTime(double seconds) {
    // At 0.1 radians per second a full turn takes about 63 seconds.
    _spRays->setRotation(_spRays->rotation() + RAY_TURN * seconds);
    if (!_jiggleCounter) return;
    *_jiggleCounter += seconds;
    // The excess is kept, so the rhythm does not drift: 0.25 + 0.1 = 0.35 triggers a hop and
    // leaves 0.05. One call makes at most one hop; after a long step the rest follow on later
    // calls.
    if (*_jiggleCounter > _jiggleDelay) {
        *_jiggleCounter -= _jiggleDelay;
        jiggle();
    }
}

void LightboxSprite::jiggle() {
    // Covers both an empty list and a null entry.
    if (auto p = _rPomkins.next(); p && *p) (*p)->jiggle();
}

// Covers the three targets this class tweens: the ray group, the lightbox itself and the outline.
// The outline is found through _images, so this must run before dispose() clears that table.
void LightboxSprite::stopTweens() {
    auto c = juggler();
    if (!c) return;
    c->removeTweens(_spRays.get());
    c->removeTweens(this);
    if (auto shape = findItem(_images, "icon_shape")) c->removeTweens(shape.get());
}

void LightboxSprite::leaveClock() {
    if (auto c = juggler()) c->remove(this);
}

void LightboxSprite::fadeOut() {
    if (isDisposed()) return;
    // Goes first, so that no fade-in or later step of the chain works against the fade to 0.
    stopTweens();
    leaveClock();
    if (_particles) _particles->stop();  // the stars in flight live on
    auto c = juggler();
    if (!c) return;
    auto tween = c->tween(self(), FADE_TIME);
    tween->fadeTo(0);
    std::weak_ptr<LightboxSprite> weak = self();
    tween->setOnComplete([weak] {
        if (auto lb = weak.lock(); lb && !lb->isDisposed()) lb->onFadedOut();
    });
}

void LightboxSprite::onFadedOut() {
    // Leaving the clock and the parent may drop the last other owners; this reference keeps the
    // object alive to the end of the method.
    auto keep = self();
    leaveClock();
    removeFromParent();
    // Done before the event, so a listener to RELEASED finds the buttons already detached.
    removeBtns();
    dispatchEventWith(RELEASED);
    dispose();
}

void LightboxSprite::removeBtns() {
    // A button that has meanwhile been given another parent is left there.
    for (const auto& btn : _lentButtons)
        if (btn->parent() == this) removeChild(btn);
}

// Clearing the pointer at the end makes a second call harmless. The clock has held the emitter
// since it was built, so it has to be taken off there too.
void LightboxSprite::disposeParticles() {
    if (!_particles) return;
    _particles->stop(true);
    _particles->removeEventListeners();
    if (auto c = juggler()) c->remove(_particles.get());
    _particles->removeFromParent();
    _particles->dispose();
    _particles = nullptr;
}

void LightboxSprite::disposePomkins() {
    for (const auto& p : _pomkins) p->dispose();
    _pomkins.clear();
    _rPomkins.dispose();
}

// The order matters: particles, tweens and the clock entry are removed while the clock can still
// be reached, and lent items are detached before the base class disposes the container with its
// remaining children.
void LightboxSprite::dispose() {
    if (isDisposed()) return;
    auto keep = self();
    disposeParticles();
    disposePomkins();
    stopTweens();
    leaveClock();
    _juggler.reset();
    // The description's ray and the other lent items go back to the screen, detached; what the lightbox
    // made itself (rays, group, backdrop) goes with the container.
    if (_descriptionRay && _descriptionRay->parent() == _spRays.get()) _spRays->removeChild(_descriptionRay);
    // Buttons already returned by removeBtns() have another parent or none, so they are passed
    // over here.
    for (const auto& item : _lent)
        if (item->parent() == this) removeChild(item);
    _lent.clear();
    _lentButtons.clear();
    _descriptionRay = nullptr;
    _images.clear();
    _buttons.clear();
    kit::Sprite::dispose();
}

}  // namespace story
