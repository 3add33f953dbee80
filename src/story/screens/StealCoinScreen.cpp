/*
 * Runs a game of dragging coins into a sack. initScreen() builds the giant, the coin pool, two
 * coin layers and the sack, unless an asset is missing; built() then stays false, and start and
 * replay skip the game. A timer on the juggler feeds the coins in one by one, and each coin's
 * press, move and release events lead back here. A coin changes layers as it is dragged, a good
 * drop raises the sack's count, and the end of a star burst checks that count for completion.
 */
#include "story/screens/StealCoinScreen.h"

#include <cmath>

#include "framework/evt/Events.h"
#include "framework/screendata/ImageData.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/display/Image.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"

namespace story {

namespace {
const char* const KEY = "StealCoinScreen";
const std::string SFX_SELECT = "select";
const std::string SFX_WRONG = "wrong";

// Counts from 1: numbered("bounce", 3) gives bounce1, bounce2 and bounce3.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}
}  // namespace

StealCoinScreen::StealCoinScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                 std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

// Stops at the first gap, so the trace names one item at a time. The two coin pictures are looked
// up in the screen data and not in the display table, because initScreen() makes a fresh pair of
// images from these items for each coin, and its at() calls rely on this check.
std::string StealCoinScreen::missingItem() const {
    if (!bgImage) return "a background picture";
    auto atlas = textureAtlases.find("gfx");
    if (atlas == textureAtlases.end() || !atlas->second) return "atlas gfx";
    if (!atlas->second->getTexture("star")) return "texture star of atlas gfx";
    const DisplayTable table = toDisplayTable(images);
    for (const char* id : {"sack", "sack_top", "sack_top_front", "sack_tie"})
        if (!findItem(table, id)) return id;
    if (auto id = GiantHead::missingPicture(table); !id.empty()) return id;
    for (const char* id : {"coin", "coin_shadow"})
        if (!screenData->images().count(id)) return id;
    return "";
}

void StealCoinScreen::initScreen() {
    YarnixScreenBase::initScreen();
    if (screenData->showLayoutInfo()) return;
    // Returning here leaves _coinSack null, which is what built() tests, so startScreen() and
    // onReplay() touch none of the parts that were not made.
    if (const std::string missing = missingItem(); !missing.empty()) {
        kit::trace("StealCoinScreen initScreen > missing ", missing, ": the game is not built");
        return;
    }

    _sfxBounce = std::make_shared<CoinSprite::SoundList>(numbered("bounce", 3));
    _sfxDrop = framework::RandomList<std::string>(numbered("drop", 3));
    _sfxCollect = framework::RandomList<std::string>(numbered("collect", 5));
    _sfxParticles = framework::RandomList<std::string>(numbered("particle", 8));
    _sfxAppear = framework::RandomList<std::string>(numbered("appear", 2));
    _sfxAngry = framework::RandomList<std::string>(numbered("angry", 6));
    _sfxWorried = framework::RandomList<std::string>(numbered("worried", 7));

    const DisplayTable table = toDisplayTable(images);
    _giant = GiantHead::create(table, juggler, screenH);
    _giant->addEventListener(framework::Events::EVT_ACTIVATE, this, KEY, weakly(&StealCoinScreen::onGiantShown));
    // Index 0 puts the giant behind everything else in the images layer.
    spImages->addChildAt(_giant, 0);

    const auto& shadowItem = screenData->images().at("coin_shadow");
    const auto& coinItem = screenData->images().at("coin");
    std::weak_ptr<StealCoinScreen> weak = self();
    for (int i = 0; i < NUM_COINS; ++i) {
        auto shadow = createImage(*shadowItem);
        auto picture = createImage(*coinItem);
        auto coin = CoinSprite::create(_sfxBounce, screenW, screenH);
        coin->addImages(shadow, picture);
        CoinSprite* raw = coin.get();
        // Each handler must know its coin, so the coin is bound in here. It is held by raw
        // pointer, as a shared one inside the coin's own listener would form a cycle; the screen
        // is held weakly and skipped once disposed.
        auto on = [weak, raw](void (StealCoinScreen::*fn)(CoinSprite&)) {
            return [weak, raw, fn](kit::Event&) {
                if (auto s = weak.lock(); s && !s->isDisposed()) (s.get()->*fn)(*raw);
            };
        };
        coin->addEventListener(framework::Events::EVT_PRESS, this, KEY, on(&StealCoinScreen::onCoinPress));
        coin->addEventListener(framework::Events::EVT_RELEASE, this, KEY, on(&StealCoinScreen::onCoinRelease));
        coin->addEventListener(framework::Events::EVT_MOVE, this, KEY, on(&StealCoinScreen::onCoinMove));
        _vCoins.push_back(coin);
    }
    _coinBackLayer = kit::Sprite::create();
    _coinFrontLayer = kit::Sprite::create();

    _coinSack = std::make_shared<CoinSack>(table, juggler, TOTAL);
    // The back layer takes the sack's index and so lies behind it; the front layer goes directly
    // beneath the sack's front picture, so a coin there shows inside the mouth. The second index
    // is read after the first insertion, which may have shifted it.
    spImages->addChildAt(_coinBackLayer, spImages->getChildIndex(_coinSack->sack().get()));
    spImages->addChildAt(_coinFrontLayer, spImages->getChildIndex(_coinSack->sackFront().get()));

    createParticleSystem("gfx", "star");

    _startTimer = std::make_shared<framework::PassiveTimer>(RELEASE_DELAY, NUM_COINS);
    _startTimer->addEventListener(framework::Events::TIMER, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->releaseCoin();
    });
    // Once out of ticks the timer leaves the juggler; startPlay() adds it again for a replay.
    _startTimer->addEventListener(framework::Events::TIMER_COMPLETE, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed() && s->juggler) s->juggler->remove(s->_startTimer.get());
    });
}

void StealCoinScreen::startScreen() {
    if (!built()) return;
    startPlay();
    if (_oParticles) addChild(_oParticles);
}

// Serves both the first start and a replay. A replay may come while the timer is still in the
// juggler, hence the contains() check before adding.
void StealCoinScreen::startPlay() {
    _startTimer->reset();
    _startTimer->start();
    if (juggler && !juggler->contains(_startTimer.get())) juggler->add(_startTimer);
}

// Moves the front coin to the back of the pool, so successive ticks release different coins and
// _vCoins keeps owning all ten for replay and disposal. The local copy keeps the coin alive across
// erase().
void StealCoinScreen::releaseCoin() {
    if (_vCoins.empty()) return;
    auto coin = _vCoins.front();
    _vCoins.erase(_vCoins.begin());
    _coinBackLayer->addChild(coin);
    juggler->add(coin);
    _vCoins.push_back(coin);
}

void StealCoinScreen::playNext(framework::RandomList<std::string>& list) {
    if (auto id = list.next()) playSndById(*id);
}

// Strictly inside the radius of 60: an offset of (30, 40) is 50 away and hits, (36, 48) is exactly
// 60 away and misses.
bool StealCoinScreen::onTarget(double x, double y) const {
    if (!_coinSack) return false;
    return std::hypot(x - _coinSack->trackingX(), y - _coinSack->trackingY()) < HIT_RADIUS;
}

// ---- the coins

void StealCoinScreen::onCoinPress(CoinSprite& coin) {
    _coinSack->show();
    playSndById(SFX_SELECT);
    // Until the first coin is in, the giant is not up and a pick-up gets no reaction from him.
    if (_giant->isShown) {
        _giant->worried();
        playNext(_sfxWorried);
    }
    spImages->addChild(coin.sharedFromThis());
}

void StealCoinScreen::onCoinMove(CoinSprite& coin) {
    // Inside the target the coin goes beneath the sack's front picture, outside it returns to the
    // top of the images layer. The parent is compared first, so the coin is re-added only when it
    // crosses the edge and not at every move.
    if (onTarget(coin.x(), coin.y())) {
        if (coin.parent() != _coinFrontLayer.get()) _coinFrontLayer->addChild(coin.sharedFromThis());
    } else if (coin.parent() != spImages.get()) {
        spImages->addChild(coin.sharedFromThis());
    }
}

// A hit takes the coin out of the juggler and the display but not out of _vCoins, so the reference
// stays valid and a replay can use the coin again. A miss puts it into the back layer, behind the
// sack. Either way the sack shown by onCoinPress() is hidden at the end.
void StealCoinScreen::onCoinRelease(CoinSprite& coin) {
    if (onTarget(coin.x(), coin.y())) {
        particlesAtPt(coin.x(), coin.y());
        juggler->remove(&coin);
        coin.removeFromParent();
        ++_coinSack->numCoins;
        kit::trace("StealCoinScreen > coins in the sack: ", _coinSack->numCoins);
        playNext(_sfxCollect);
        playNext(_sfxParticles);
        // The count is already raised here: 1 means the first coin, which brings the giant up;
        // later coins make him angry.
        if (_coinSack->numCoins == 1) {
            _giant->show();
            playNext(_sfxAppear);
        } else {
            _giant->angry();
            playNext(_sfxAngry);
        }
    } else {
        _coinBackLayer->addChild(coin.sharedFromThis());
        kit::trace("StealCoinScreen > a coin let go outside the sack");
        _giant->idle();
        playNext(_sfxDrop);
        playSndById(SFX_WRONG);
    }
    _coinSack->hide();
}

// ---- the giant

void StealCoinScreen::onGiantShown(kit::Event&) { enableTouch(true); }

void StealCoinScreen::enableTouch(bool enable) {
    setTouchable(enable);
    if (bgImage) bgImage->setTouchable(enable);
    // Removed before adding, because the giant may activate again after a replay and a second
    // listener would handle each touch twice.
    removeEventListener(kit::Event::TOUCH, this, KEY);
    if (enable) addEventListener(kit::Event::TOUCH, this, KEY, weakly(&StealCoinScreen::onTouch));
}

void StealCoinScreen::onTouch(kit::Event& event) {
    // A replay does not detach this listener, so isShown decides whether a touch counts.
    if (!_giant || !_giant->isShown) return;
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || te->touches().empty()) return;
    auto touch = te->getTouch(this);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN || phase == kit::TouchPhase::MOVED) {
        // The screen's own units, so the eyes aim right also on a stage scaled into a short window.
        const kit::Point at = touch->getLocation(this);
        _giant->look(at.x, at.y);
    } else if (phase == kit::TouchPhase::ENDED) {
        _giant->idle();
    }
}

// ---- completion, replay and disposal

void StealCoinScreen::onParticlesComplete(kit::Event&) {
    // A burst that ends with 1 to 8 coins in the sack changes nothing; at 9 the screen completes.
    if (!_coinSack || _coinSack->numCoins != TOTAL) return;
    kit::trace("ALL COINS COLLECTED!");
    screenCompleted(COMPLETE_DELAY);
}

// Takes every coin off the stage, those from the sack included, before startPlay() lets the timer
// release them afresh. The pool's order is not restored: the release goes on from where the
// rotation stands.
void StealCoinScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - StealCoinScreen");
    if (isDisposed()) return;
    if (built()) {
        for (const auto& coin : _vCoins) {
            coin->dropHold();  // a finger still on a coin lets go of nothing later
            juggler->remove(coin.get());
            coin->removeFromParent();
            coin->reset();
        }
        _giant->reset();
        _coinSack->hide();
        _coinSack->reset();
        startPlay();
    }
    YarnixScreenBase::onReplay(event);
    if (_oParticles) addChild(_oParticles);
}

// The null checks cover a screen whose initScreen() stopped early. The timer goes first, so that
// no tick releases a coin during the teardown, and the pointers are cleared only after the base
// class's disposal.
void StealCoinScreen::dispose() {
    if (isDisposed()) return;
    removeEventListener(kit::Event::TOUCH, this, KEY);
    if (_startTimer) {
        _startTimer->removeListenersOf(this);
        if (juggler) juggler->remove(_startTimer.get());
        _startTimer->dispose();
    }
    for (const auto& coin : _vCoins) {
        coin->removeListenersOf(this);
        if (juggler) juggler->remove(coin.get());
        coin->removeFromParent();
        coin->dispose();
    }
    _vCoins.clear();
    if (_coinBackLayer) _coinBackLayer->removeFromParent();
    if (_coinFrontLayer) _coinFrontLayer->removeFromParent();
    if (_coinSack) _coinSack->dispose();
    if (_giant) {
        _giant->removeListenersOf(this);
        _giant->removeFromParent();
        _giant->dispose();
    }
    if (_sfxBounce) _sfxBounce->dispose();
    for (auto* list : {&_sfxDrop, &_sfxCollect, &_sfxAngry, &_sfxWorried, &_sfxAppear, &_sfxParticles}) list->dispose();
    YarnixScreenBase::dispose();
    _coinSack = nullptr;
    _giant = nullptr;
    _coinBackLayer = _coinFrontLayer = nullptr;
    _startTimer = nullptr;
}

}  // namespace story
