/*
 * Turns the pull on a chain into the height of a gate. initScreen first checks that the
 * description holds what the game needs; if it does not, _chain stays null and the later methods
 * pass over the game. The chain's events then drive the screen: its position moves the gate, its
 * fall sets off dust and a thud, its end sets _gameEnded. From then on advanceTime counts frames
 * down to the torches and the completion, and onReplay winds that state back. Positions are
 * measured after the scenery is fitted, so the set-up calls must keep their order.
 */
#include "story/screens/OpenGateScreen.h"

#include <cmath>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ClickImg.h"
#include "framework/sprites/RegionSprite.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"

namespace story {

namespace {
const std::string ATLAS = "gfx";
const std::string TORCH_ANIMS[] = {"flame_l", "flicker_l", "flame_r", "flicker_r"};
const std::string REFIT_IMAGES[] = {"gate", "castle_back", "torch_l", "torch_r", "giant_face", "giant_hole"};
const std::string REFIT_ANIMS[] = {"flicker_l", "flicker_r", "flame_l", "flame_r"};
constexpr double CHAIN_SHIFT = 100;  // the chain and its hole move right by this times (scale - 1)
constexpr double DUST_TIME = 0.5;
constexpr double DUST_SPEED = 200;
constexpr double STAR_ABOVE_FOOT = 50;

// The landing dust: white puffs rising from a strip along the gate's foot and fading out, drawn additively.
kit::EmitterDescription dustDescription() {
    kit::EmitterDescription d;
    d.sourceX = 300;
    d.sourceY = 300;
    d.sourceVarianceX = 100;
    d.sourceVarianceY = 0;
    // chainFallen overrides this before a burst, scaling it by how hard the gate landed.
    d.speed = DUST_SPEED;
    d.speedVariance = 30;
    d.lifespan = 0.97;
    d.lifespanVariance = 0.54;
    d.angle = 268.66;
    d.angleVariance = 2;
    d.gravityX = d.gravityY = 0;
    d.radialAcceleration = d.radialAccelerationVariance = 0;
    d.tangentialAcceleration = d.tangentialAccelerationVariance = 0;
    d.startColor = {1, 1, 1, 1};
    d.startColorVariance = {0, 0, 0, 0};
    d.endColor = {1, 1, 1, 0};
    d.endColorVariance = {0, 0, 0, 0};
    d.maxParticles = 60;  // 59.76 in the design
    d.startSize = 60.72;
    d.startSizeVariance = 11.4;
    d.endSize = 10;
    d.endSizeVariance = 5;
    d.duration = -1;
    d.blendFuncSource = 770;  // source alpha
    d.blendFuncDestination = 1;  // one
    d.blendMode = kit::EmitterDescription::blendModeFor(d.blendFuncSource, d.blendFuncDestination);
    d.startRotation = d.startRotationVariance = d.endRotation = d.endRotationVariance = 0;
    return d;
}

// Counts from 1, so ("worried", 7) gives worried1 to worried7; a count of 0 gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}
}  // namespace

OpenGateScreen::OpenGateScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                               std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

const std::vector<std::string>& OpenGateScreen::requiredImages() {
    static const std::vector<std::string> ids = {"gate",        "chain",      "hole_fade",  "hole",
                                                 "clouds_fg",   "castle_front", "castle_back", "torch_l",
                                                 "torch_r",     "giant_hole", "giant_face", "lock_grey",
                                                 "lock_gold"};
    return ids;
}

const std::vector<std::string>& OpenGateScreen::requiredAnimations() {
    static const std::vector<std::string> ids(std::begin(TORCH_ANIMS), std::end(TORCH_ANIMS));
    return ids;
}

// The sign of the speed is dropped and the rest measured against LANDING_RANGE: -30 gives 0.2 and
// the small sound, 60 gives 0.4 and the medium one, 120 gives 0.8 and the big one. Speeds above
// the range stay with the big sound.
std::string OpenGateScreen::impactFor(double landingSpeed) {
    const double ratio = std::abs(landingSpeed) / LANDING_RANGE;
    if (ratio < 0.333) return "gate_impact_small";
    if (ratio < 0.666) return "gate_impact_medium";
    return "gate_impact_big";
}

// Goes through the whole list instead of stopping at the first gap, so one run logs all that is
// missing. It has to pass before the set-up methods run, because they fetch items with at(), which
// throws on an unknown id.
bool OpenGateScreen::hasContract() {
    bool ok = true;
    auto missing = [&](const std::string& kind, const std::string& id) {
        kit::trace("OpenGateScreen initScreen > missing ", kind, ": ", id);
        ok = false;
    };
    for (const auto& id : requiredImages()) {
        // Being in the table is not enough: the picture must be a direct child of spImages, since
        // the set-up looks up child indices there and inserts its own sprites by them.
        auto it = images.find(id);
        if (it == images.end() || !it->second || it->second->parent() != spImages.get()) missing("picture", id);
    }
    for (const auto& id : requiredAnimations()) {
        auto it = animations.find(id);
        if (it == animations.end() || !it->second) missing("animation", id);
    }
    if (auto it = regions.find("chain_mask"); it == regions.end() || !it->second) missing("region", "chain_mask");
    auto atlas = textureAtlases.find(ATLAS);
    if (atlas == textureAtlases.end() || !atlas->second) {
        missing("atlas", ATLAS);
    } else {
        for (const char* tx : {"star", "cloud"})
            if (!atlas->second->getTexture(tx)) missing("texture", ATLAS + "/" + tx);
    }
    if (!ok) kit::trace("OpenGateScreen initScreen > the description lacks the game's items: no game");
    return ok;
}

void OpenGateScreen::initScreen() {
    // Without the needed items the base still sets up its part, and _chain and _giantTimer remain
    // null, which playable() and startScreen rely on.
    if (!hasContract()) {
        YarnixScreenBase::initScreen();
        return;
    }
    _gate = images.at("gate");
    _sfxWorried = framework::RandomList<std::string>(numbered("worried", 7));
    createParticleSystem(ATLAS, "star");
    createChain();
    configTorches();
    // Has to follow createChain, whose sprite it shifts, and come before the gate is measured,
    // because it may scale and move the gate.
    fixDisplay();
    _gameEnded = false;
    _endTimeout = END_TIMEOUT;
    _gateStartY = _gate->y();
    // The raised gate stops with its foot GATE_KEPT below the top edge it had when shut. With a
    // start of 80 and a height of 400 the end is 80 - 400 + 100 = -220, and the foot then lies at
    // 180.
    _gateEndY = _gateStartY - _gate->height() + GATE_KEPT;
    createDust();
    _giant = std::make_shared<GiantFace>(images.at("giant_face"), juggler);
    _giantTimer = std::make_shared<framework::PassiveTimer>(FIRST_PEEK, 0);
    // The timer joins the juggler here but is started by startScreen, so the wait for the first
    // peek does not begin during set-up.
    juggler->add(_giantTimer);
    listen(*_giantTimer, framework::Events::TIMER, &OpenGateScreen::onGiantTimer);
    YarnixScreenBase::initScreen();
}

void OpenGateScreen::startScreen() {
    if (_giantTimer) _giantTimer->start();
}

// Puts a ChainPull in the layer in place of the plain chain picture, at the same position and
// depth. The position and index are read before the picture is handed over.
void OpenGateScreen::createChain() {
    auto picture = images.at("chain");
    auto cover = images.at("hole_fade");
    auto mask = regions.at("chain_mask");
    const double x = picture->x(), y = picture->y();
    // Where the chain picture stands among the layer's other children, whatever the cover's place.
    int index = spImages->getChildIndex(picture.get());
    const int coverIndex = spImages->getChildIndex(cover.get());
    // The index is for a layer that holds neither the picture nor its cover. With the cover at 2
    // and the chain at 5 the new sprite goes in at 4; with the cover above the chain it stays at
    // 5.
    if (coverIndex >= 0 && coverIndex < index) --index;
    mask->setHeight(screenH);
    _chain = ChainPull::create(picture, mask, cover, juggler);
    listen(*_chain, ChainLoop::UPDATE_POSITION, &OpenGateScreen::chainUpdate);
    listen(*_chain, ChainLoop::CHAIN_START, &OpenGateScreen::chainFallen);
    listen(*_chain, ChainPull::CHAIN_END, &OpenGateScreen::chainEnd);
    _chain->setName("chain_sprite");
    _chain->setPosition(x, y);
    spImages->addChildAt(_chain, index);
}

// Moves the flames behind the torch picture. For animations that come from above torch_l or from
// outside the layer, the pile from the bottom up is flicker_r, flame_r, flicker_l, flame_l,
// torch_l.
void OpenGateScreen::configTorches() {
    // Each at the same index: every one goes below those inserted before it.
    const int index = spImages->getChildIndex(images.at("torch_l").get());
    for (const auto& id : TORCH_ANIMS) {
        auto anim = animations.at(id);
        anim->removeFromParent();
        spImages->addChildAt(anim, index);
    }
}

// Enlarges the castle when it is narrower or lower than the stage, then carries the things drawn
// on it along. A 1024 x 768 castle at scale 1 on a 1280 x 720 stage grows by 1.25 to 1280 x 960
// and moves to y = -(960 - 720) / 2 = -120, so the surplus is cut equally at top and bottom.
void OpenGateScreen::fixDisplay() {
    const double W = screenW, H = screenH;
    auto clouds = images.at("clouds_fg");
    if (clouds->width() < W) {
        clouds->setWidth(W);
        clouds->setX(0);
    }
    auto castle = images.at("castle_front");
    const double w = castle->width(), h = castle->height();
    const double cx = castle->x(), cy = castle->y();
    _castleScale = 1;
    if (w < W) {
        castle->setScale(castle->scaleX() * W / w);
        const double nh = castle->height();
        castle->setPosition(0, nh > H ? -(nh - H) / 2 : 0);
        // Read back from the castle, as this scale is given to the other layers outright. It
        // equals the growth when the castle started at scale 1.
        _castleScale = castle->scaleX();
    } else if (h < H) {
        castle->setScale(castle->scaleY() * H / h);
        const double nw = castle->width();
        castle->setPosition(nw > W ? -(nw - W) / 2 : 0, 0);
        _castleScale = castle->scaleX();
    }
    const double s = _castleScale;
    // At a scale of 1 or less the layers keep the places the description gave them.
    if (s <= 1) return;
    // Keeps a layer on the same spot of the castle: its old offset from the castle is multiplied
    // by the scale and added to the new castle position. In the example above, a layer at (300,
    // 200) with the castle at (0, 0) goes to (375, 130).
    auto refit = [&](kit::DisplayObject& layer) {
        layer.setScale(s);
        layer.setPosition(castle->x() + (layer.x() - cx) * s, castle->y() + (layer.y() - cy) * s);
    };
    for (const auto& id : REFIT_IMAGES) refit(*images.at(id));
    for (const auto& id : REFIT_ANIMS) refit(*animations.at(id));
    // The chain and its hole are moved by the same amount but not scaled, so they stay aligned
    // with each other. A scale of 1.25 shifts both by 25.
    const double shift = CHAIN_SHIFT * (s - 1);
    _chain->setX(_chain->x() + shift);
    auto hole = images.at("hole");
    hole->setX(hole->x() + shift);
}

// Needs _gateStartY, so it runs after the gate has been measured. The emitter sits at the foot of
// the shut gate, in the middle of the stage, and is drawn directly above castle_front.
void OpenGateScreen::createDust() {
    auto texture = textureAtlases.at(ATLAS)->getTexture("cloud");
    _dust = kit::ParticleSystem::create(dustDescription(), texture);
    _dust->setName("dust");
    _dust->setAlpha(1);
    _dust->setEmitterX(screenW / 2.0);
    _dust->setEmitterY(_gateStartY + _gate->height());
    auto castle = images.at("castle_front");
    spImages->addChildAt(_dust, spImages->getChildIndex(castle.get()) + 1);
    juggler->add(_dust);
}

// ---- the chain's events

void OpenGateScreen::chainUpdate(kit::Event&) {
    if (!_chain || !_gate) return;
    // The gate follows the chain in proportion. With a start of 80 and an end of -220, a chain
    // pulled halfway puts it at 80 - 300 * 0.5 = -70.
    _gate->setY(_gateStartY - (_gateStartY - _gateEndY) * (_chain->yPos() / _chain->endY()));
}

// One speed sets both the dust and the sound. A landing at 75 has the ratio 0.5, giving dust at
// 100 and the medium impact. The ratio is not capped, so a faster landing than LANDING_RANGE
// throws dust faster than DUST_SPEED.
void OpenGateScreen::chainFallen(kit::Event&) {
    if (!_chain) return;
    const double speed = _chain->speed();
    const double ratio = std::abs(speed) / LANDING_RANGE;
    if (_dust) {
        // Worked out from the constant and not from the emitter's present speed, so repeated
        // landings do not add up. It is set before start so that it holds for this burst.
        _dust->setSpeed(DUST_SPEED * ratio);
        _dust->start(DUST_TIME);
    }
    const std::string impact = impactFor(speed);
    kit::trace("OpenGateScreen > the gate lands at ", speed, ": ", impact);
    framework::SndMgr::inst().playSndById(impact, false, 1);
}

void OpenGateScreen::chainEnd(kit::Event&) {
    kit::trace("OpenGateScreen > the chain is at its end, ", _endTimeout, " frames to go");
    winHighlight();
    // Lets advanceTime begin the countdown from _endTimeout.
    _gameEnded = true;
    // A release close to the end started the fall loop; the chain stands still from now on.
    framework::SndMgr::inst().stopSndById(ChainPull::SND_FALL);
    _chain->enable(false);
    _chain->setEnableMovement(false);
    images.at("lock_gold")->setVisible(true);
    images.at("lock_grey")->setVisible(false);
}

void OpenGateScreen::winHighlight() {
    // Uses the raised position instead of the gate's present y: with an end of -220 and a height
    // of 400 the stars burst at 130.
    particlesAtPt(screenW / 2.0, _gateEndY + _gate->height() - STAR_ABOVE_FOOT);
    playSndById("star_burst");
}

void OpenGateScreen::lightTorches() {
    kit::trace("OpenGateScreen > the torches light");
    for (const auto& id : TORCH_ANIMS) {
        auto anim = animations.at(id);
        anim->setVisible(true);
        anim->play();
    }
    playSndById("torch_ignite");
    playSndById("fire_crackle");
}

void OpenGateScreen::onGiantTimer(kit::Event&) {
    if (!_giant || !_giantTimer) return;
    kit::trace("OpenGateScreen > the giant peeks out");
    _giant->show();
    // Picks a new pause after a peek, so the giant keeps no fixed rhythm: a draw of 0.25 gives 8 +
    // 0.25 * 12 = 11 seconds.
    _giantTimer->delay = PEEK_GAP + framework::RandomSource::draw() * PEEK_GAP_RANGE;
    if (auto id = _sfxWorried.next()) playSndById(*id);
}

void OpenGateScreen::advanceTime(double seconds) {
    // Counts calls, not seconds, so the real length depends on the frame rate. From 50 the torches
    // light on the 20th call and the screen completes on the 50th; the test for a positive count
    // then keeps the completion from being repeated.
    if (_gameEnded && _endTimeout > 0) {
        --_endTimeout;
        if (_endTimeout == TORCHES_AT) lightTorches();
        if (_endTimeout == 0) screenCompleted();
    }
    YarnixScreenBase::advanceTime(seconds);
}

// ---- replay and disposal

void OpenGateScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - OpenGateScreen");
    if (isDisposed()) return;
    // A chain exists only after hasContract has passed, so the lookups by at() below find their
    // items.
    if (_chain) {
        _chain->enable(true);
        _chain->reset();
        // The gate is put down directly, without waiting for the chain to report a position.
        _gate->setY(_gateStartY);
        _gameEnded = false;
        // Starts the full countdown afresh, even if the replay comes while one is running.
        _endTimeout = END_TIMEOUT;
        for (const auto& id : TORCH_ANIMS) {
            auto anim = animations.at(id);
            anim->setVisible(false);
            anim->stop();
        }
        images.at("lock_gold")->setVisible(false);
        images.at("lock_grey")->setVisible(true);
    }
    YarnixScreenBase::onReplay(event);
}

// The screen's listeners come off the chain before it is disposed, so nothing it sends on the way
// out reaches this object. The dust and the timer also leave the juggler, which would otherwise
// still hold them.
void OpenGateScreen::dispose() {
    if (isDisposed()) return;
    if (_chain) {
        _chain->removeListenersOf(this);
        _chain->dispose();
    }
    _sfxWorried.dispose();
    if (_dust) {
        _dust->stop(true);
        _dust->removeFromParent();
        if (juggler) juggler->remove(_dust.get());
        _dust->dispose();
    }
    if (_giant) _giant->dispose();
    if (_giantTimer) {
        if (juggler) juggler->remove(_giantTimer.get());
        _giantTimer->removeListenersOf(this);
        _giantTimer->dispose();
    }
    YarnixScreenBase::dispose();
    _chain = nullptr;
    _dust = nullptr;
    _giant = nullptr;
    _giantTimer = nullptr;
    // The gate is a picture shared with the images table, so this just lets go of it and does not
    // dispose it.
    _gate = nullptr;
}

}  // namespace story
