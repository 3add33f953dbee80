/*
 * Rains coins and beans over the stage, counts those a finger touches and shows the count in the
 * final lightbox. advanceTime creates them; their own events then lead to a bounce on the ground
 * or to destroyCoin, while touches reach it through testCoinHit. A coin taken away leaves _coins
 * at once but waits in _gone until releaseGone disposes it. _ready marks a finished initScreen,
 * and the game does nothing without it. The score field is lent to the lightbox and has to be
 * brought home before the screen is disposed.
 */
#include "story/screens/RainingCoinsScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/app/MainClock.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "kit/display/Button.h"
#include "framework/utils/Randomise.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"
#include "kit/display/Image.h"
#include "kit/display/Quad.h"
#include "kit/display/TextField.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"
#include "story/sprites/raining_coins/FinalLightbox.h"

namespace story {

namespace {
const char* const KEY = "RainingCoinsScreen";
const std::string SCORE_FIELD = "txt_score";
}  // namespace

RainingCoinsScreen::RainingCoinsScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                       std::shared_ptr<framework::ScreenData> data)
    : RainingCoinsScreenCelebration(std::move(parent), std::move(data)) {}

void RainingCoinsScreen::initScreen() {
    RainingCoinsScreenCelebration::initScreen();
    // In layout mode _ready stays false, so startScreen, advanceTime and onReplay leave the coin
    // game alone.
    if (layoutMode()) return;
    _createCoins = false;
    _coinCreationTimeout = 1;
    _fifthScreen = screenW / 5.0;
    // Coins fall over the middle three fifths: on a stage 1000 wide, from x 200 to 800.
    _dropWidth = 3 * _fifthScreen;
    _numCoins = 0;
    _coins.clear();

    std::shared_ptr<kit::TextureAtlas> gfx;
    if (auto a = textureAtlases.find("gfx"); a != textureAtlases.end()) gfx = a->second;
    if (!gfx) kit::trace("RainingCoinsScreen initScreen > missing atlas gfx: no coins and no fireworks");
    // Gives null for a missing texture and lets the set-up go on. A missing atlas is logged once
    // above, not again for each name.
    auto tex = [&](const std::string& name) {
        auto t = gfx ? gfx->getTexture(name) : nullptr;
        if (gfx && !t) kit::trace("RainingCoinsScreen initScreen > missing texture ", name, " of atlas gfx");
        return t;
    };
    _coinTexture = tex("coin");
    _faceSmileTexture = tex("face_smile");
    _faceGiggleTexture = tex("face_giggle");
    _beanFaceSmileTexture = tex("bean_face_smile");
    _beanFaceGiggleTexture = tex("bean_face_giggle");
    _fireworkTextures = std::make_shared<FireworkTextures>();
    _fireworkTextures->particle = tex("circle");
    _fireworkTextures->spark = tex("spark");
    // Missing bean pictures are skipped, so the list may hold fewer than five, or none.
    for (int i = 1; i <= 5; ++i)
        if (auto t = tex("bean" + std::to_string(i))) _beanTextures.push_back(t);

    std::vector<std::string> fw, collect;
    for (int i = 1; i <= 5; ++i) fw.push_back("firework_single_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) collect.push_back("particle" + std::to_string(i));
    _fireworkSnds = std::make_unique<framework::ItemList<std::string>>(fw);
    _collectSnds = std::make_unique<framework::ItemList<std::string>>(collect);

    // Fully transparent, it gives touches something to land on across the whole stage, as the
    // coins themselves let them through.
    _bgQuad = kit::Quad::create(screenW, screenH);
    _bgQuad->setAlpha(0);
    _bgQuad->setName("rain_area");
    spImages->addChild(_bgQuad);
    if (_chicken) spImages->addChild(_chicken->sp());  // the chicken stays above the touch quad

    // At the bottom of the layer and untouchable, so the fireworks burst behind the scene and take
    // no touches from it.
    _fireworksContainer = kit::Sprite::create();
    _fireworksContainer->setTouchable(false);
    spImages->addChildAt(_fireworksContainer, 0);

    createParticleSystem("gfx", "star");

    if (auto stars = images.find("stars"); stars != images.end() && stars->second) {
        auto& s = stars->second;
        if (s->width() < screenW) {
            s->setWidth(screenW);
            // Copies the horizontal scale so the picture widens without being distorted.
            s->setScaleY(s->scaleX());
            s->setX(0);
            s->setY(0);
        }
    }
    if (auto f = textfields.find(SCORE_FIELD); f != textfields.end() && f->second) {
        _scoreField = f->second;
        // The original parent and position are remembered because the lightbox takes the field
        // over and placeScoreField moves it.
        _scoreHome = _scoreField->parent();
        _scorePlace = {_scoreField->x(), _scoreField->y()};
        _scoreField->setVisible(false);
    } else {
        kit::trace("RainingCoinsScreen initScreen > missing text field txt_score: the lightbox shows no score");
    }
    _ready = true;
}

void RainingCoinsScreen::startScreen() {
    RainingCoinsScreenCelebration::startScreen();
    if (!_ready) return;
    attachTouch(true);
    _coinsCollected = 0;
    _createCoins = true;
    // The first rectangle is a strip just below the stage, the second an area in its upper half.
    // On a 1000 x 700 stage they span x 200 to 800 at y 710, and x 100 to 900 with y 50 to 300.
    _fireworks = Fireworks::create(_fireworksContainer, juggler,
                                   kit::Rectangle(200, screenH + 10, screenW - 400, 10),
                                   kit::Rectangle(100, 50, screenW - 200, screenH / 2.0 - 100), _fireworkTextures);
    // Taken off before it is added, so a second start does not play each explosion's sound twice.
    _fireworksContainer->removeEventListener(Firework::EXPLODE, this, KEY);
    std::weak_ptr<RainingCoinsScreen> weak = std::static_pointer_cast<RainingCoinsScreen>(sharedFromThis());
    _fireworksContainer->addEventListener(Firework::EXPLODE, this, KEY, [weak](kit::Event& e) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onFireworkExplode(e);
    });
    if (_oParticles) addChild(_oParticles);
}

// May be called repeatedly with the same value: the old listener is removed first, so there is at
// most one. _catching says the same to onTouch, in case a touch event still arrives.
void RainingCoinsScreen::attachTouch(bool on) {
    _catching = on;
    spImages->removeEventListener(kit::Event::TOUCH, this, KEY);
    if (!on) return;
    std::weak_ptr<RainingCoinsScreen> weak = std::static_pointer_cast<RainingCoinsScreen>(sharedFromThis());
    spImages->addEventListener(kit::Event::TOUCH, this, KEY, [weak](kit::Event& e) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onTouch(e);
    });
}

void RainingCoinsScreen::advanceTime(double time) {
    RainingCoinsScreenCelebration::advanceTime(time);
    // Comes before the early return, so coins already taken away are disposed even when no new
    // ones are being made.
    releaseGone();
    if (!_ready || !_createCoins) return;
    // The counter swings between 1 and 0, so a coin is tried on every second call.
    if (_coinCreationTimeout == 0) {
        _coinCreationTimeout = 1;
        if (_numCoins < MAX_COINS) {
            // The place is counted before the coin exists; createNextCoin gives it back if it has
            // no picture to use.
            ++_numCoins;
            createNextCoin();
        }
    } else {
        --_coinCreationTimeout;
    }
}

// Rounds to the nearest whole unit. A fifth of 204.8, a width of 614.4 and a draw of 0.5 give
// 204.8 + 307 = 511.8, so 512.
int RainingCoinsScreen::dropX(double fifth, double dropWidth, double draw) {
    return static_cast<int>(std::floor(fifth + draw * std::floor(dropWidth) + 0.5));
}

double RainingCoinsScreen::xVelocity(double x, double fifth, double dirDraw, double speedDraw) {
    const bool left = static_cast<int>(std::floor(dirDraw * 2)) == 0;
    double lo, hi;
    if (x <= 2 * fifth) {
        lo = left ? 0.5 : 1.5;
        hi = left ? 1 : 2;
    } else if (x <= 3 * fifth) {
        lo = 1;
        hi = 2;
    } else {
        lo = left ? 1.5 : 0.5;
        hi = left ? 2 : 1;
    }
    const double speed = lo + speedDraw * (hi - lo);
    return left ? -speed : speed;
}

void RainingCoinsScreen::createNextCoin() {
    // Four in five are coins, and all of them are when no bean picture was found.
    const bool isCoin = framework::Randomise::fPercChance(80) || _beanTextures.empty();
    std::shared_ptr<kit::Texture> body, smile, giggle;
    if (isCoin) {
        body = _coinTexture;
        smile = _faceSmileTexture;
        giggle = _faceGiggleTexture;
    } else {
        auto i = static_cast<std::size_t>(std::floor(framework::RandomSource::draw() * 5));
        // The draw is for five pictures, so the index is held to the last one present: with three,
        // the results 3 and 4 both become 2.
        body = _beanTextures[std::min(i, _beanTextures.size() - 1)];
        smile = _beanFaceSmileTexture;
        giggle = _beanFaceGiggleTexture;
    }
    if (!body) {
        --_numCoins;
        return;
    }
    const int x = dropX(_fifthScreen, _dropWidth, framework::RandomSource::draw());
    auto img = [](const std::shared_ptr<kit::Texture>& t) -> std::shared_ptr<kit::DisplayObject> {
        return t ? kit::Image::create(t) : nullptr;
    };
    auto coin = Coin::create(isCoin ? Coin::TYPE_COIN : Coin::TYPE_BEAN, img(body), img(smile), img(giggle), juggler,
                             screenW);
    // The listeners hold a plain pointer, because a shared one stored inside the coin's own
    // listeners would keep the coin alive for good.
    Coin* raw = coin.get();
    std::weak_ptr<RainingCoinsScreen> weak = std::static_pointer_cast<RainingCoinsScreen>(sharedFromThis());
    coin->addEventListener(Bouncer::CHANGE, this, KEY, [weak, raw](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->coinPositionChanged(*raw);
    });
    // Serves both the end of a coin's run and its removal from the juggler. If both arrive,
    // destroyCoin no longer finds the coin the second time and returns.
    auto drop = [weak, raw](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->destroyCoin(*raw, false);
    };
    coin->addEventListener(kit::Event::COMPLETE, this, KEY, drop);
    coin->addEventListener(kit::Event::REMOVE_FROM_JUGGLER, this, KEY, drop);
    coin->setName("coin");
    // Touches pass through the coins to the touch area below them: a finger that catches a coin as it comes
    // down keeps sweeping (its later phases would otherwise go to the coin it began on, gone by then).
    coin->setTouchable(false);
    coin->setX(x);
    // Starts above the stage's top edge, so the coin falls into view.
    coin->setY(-coin->height());
    // Drawn into variables first, because C++ does not fix the order in which call arguments are
    // evaluated.
    const double d1 = framework::RandomSource::draw();
    const double d2 = framework::RandomSource::draw();
    coin->velocityX = xVelocity(x, _fifthScreen, d1, d2);
    // A whole number from 5 to 9.
    coin->velocityY = 5 + std::floor(framework::RandomSource::draw() * 5);
    coin->slowestVelX = 0.5;
    coin->fastestVelX = 2;
    _coins.push_back(coin);
    spImages->addChild(coin);
    // Last, when the coin is listed and has a parent: coinPositionChanged measures in the parent's
    // space and destroyCoin searches _coins.
    coin->activate();
}

void RainingCoinsScreen::coinPositionChanged(Coin& coin) {
    // The turning point is half the coin's height plus 20 above the stage's bottom: a coin 60 high
    // on a stage 700 high turns at 650.
    const double ground = screenH - coin.getBounds(coin.parent()).height / 2 - 20;
    if (coin.y() >= ground) coin.reverseY(ground);
}

void RainingCoinsScreen::onTouch(kit::Event& event) {
    if (!_catching) return;
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te) return;
    for (const auto& touch : te->touches()) {
        if (!touch) continue;
        const std::string& phase = touch->phase();
        // Moves count as well as first contact, so one sweep of a finger can catch several coins.
        if (phase != kit::TouchPhase::BEGAN && phase != kit::TouchPhase::MOVED) continue;
        testCoinHit({touch->globalX(), touch->globalY()});
    }
}

// Runs from the newest coin to the oldest, because destroyCoin erases from the list being walked.
// One point catches all the coins lying under it, and the number caught is returned.
int RainingCoinsScreen::testCoinHit(const kit::Point& stagePoint) {
    int caught = 0;
    for (std::size_t i = _coins.size(); i-- > 0;) {
        if (i >= _coins.size()) continue;
        auto coin = _coins[i];
        if (!coin || coin->gone() || !coin->isHit(stagePoint)) continue;
        destroyCoin(*coin, true);
        ++_coinsCollected;
        ++caught;
    }
    return caught;
}

void RainingCoinsScreen::destroyCoin(Coin& coin, bool highlight) {
    auto it = std::find_if(_coins.begin(), _coins.end(), [&](const auto& c) { return c.get() == &coin; });
    if (it == _coins.end()) return;  // already taken away
    // This copy keeps the coin alive once the list lets go of it, as the lines below still use the
    // reference.
    auto held = *it;
    _coins.erase(it);
    --_numCoins;
    if (highlight) {
        particlesAtPt(coin.x(), coin.y());
        if (_collectSnds)
            if (auto id = _collectSnds->fNextItem()) playSndById(*id);
    }
    // Before the removal from the juggler, which has a listener of its own that would call back
    // into this method.
    coin.removeListenersOf(this);
    coin.removeFromParent();
    if (auto c = juggler) c->remove(&coin);
    // The coin may be inside its own step: it is freed after the clock's pass.
    _gone.push_back(held);
}

void RainingCoinsScreen::releaseGone() {
    // The list is emptied before the loop, so a coin added to _gone during a dispose would wait
    // for the next call and not upset this one.
    auto gone = std::move(_gone);
    _gone.clear();
    for (const auto& c : gone) c->dispose();
}

void RainingCoinsScreen::onFireworkExplode(kit::Event&) {
    if (_fireworkSnds)
        if (auto id = _fireworkSnds->fNextItem()) playSndById(*id);
}

void RainingCoinsScreen::screenCompleted(double delay) {
    // Ends the catching before the completion starts, so the score cannot change any more.
    // Creation of coins is not stopped here.
    attachTouch(false);
    RainingCoinsScreenCelebration::screenCompleted(delay);
}

void RainingCoinsScreen::createLightBox() {
    std::shared_ptr<kit::Texture> star;
    if (auto atlas = textureAtlases.find("lightbox"); atlas != textureAtlases.end() && atlas->second)
        star = atlas->second->getTexture("star");
    if (!star) kit::trace("RainingCoinsScreen createLightBox > missing texture star of atlas lightbox");
    // The text and place are set before the field is handed to the lightbox. Without a text field
    // the lightbox is still made, with no score.
    if (auto field = std::dynamic_pointer_cast<kit::TextField>(_scoreField)) {
        field->setText(std::to_string(_coinsCollected));
        placeScoreField();
        kit::trace("RainingCoinsScreen createLightBox > score shown: ", field->text());
    }
    _oLightbox = FinalLightbox::create(toDisplayTable(images), toDisplayTable(buttons), star,
                                       framework::MainClock::get(), _scoreField);
    // Before the lightbox lets go of its children the field comes home, hidden, for the next completion.
    std::weak_ptr<RainingCoinsScreen> weak = std::static_pointer_cast<RainingCoinsScreen>(sharedFromThis());
    _oLightbox->addEventListener(LightboxSprite::RELEASED, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->returnScoreField();
    });
}

void RainingCoinsScreen::placeScoreField() {
    // The score shows under the lightbox's star where the description puts it. A short stage (a wide phone's
    // 480 x 270) shrinks it as the lightbox shrinks its mascots, and lifts it clear of the replay button, which
    // it would otherwise cover.
    auto& field = *_scoreField;
    // Back to full size before measuring, or a second completion would shrink a field that is
    // already small.
    field.setScale(1);
    const double w = field.width(), h = field.height();
    // Never enlarges. A 480 x 270 stage gives 0.9375 and 0.703, so 0.703 is used.
    const double s = std::min({1.0, screenW / 512.0, screenH / 384.0});
    field.setScale(s);
    // Half the lost size is added to each coordinate, which keeps the centre where it was: a field
    // 100 wide at 0.703 moves right by about 15.
    field.setPosition(_scorePlace.x + w * (1 - s) / 2, _scorePlace.y + h * (1 - s) / 2);
    auto replay = buttons.find("lightbox_replay");
    if (replay == buttons.end() || !replay->second || !field.parent()) return;
    const auto button = replay->second->getBounds(field.parent());
    const double bottom = field.y() + h * s;
    const bool across = field.x() < button.x + button.width && button.x < field.x() + w * s;
    // The field moves only if it overlaps the button both ways. Its lower edge is then set on the
    // button's top: a field 28 high over a button at y 210 goes to 182.
    if (across && bottom > button.y && field.y() < button.y + button.height) field.setY(button.y - h * s);
}

// Can be called when the field is already home: it is then just hidden again. Both the lightbox's
// release and dispose use it.
void RainingCoinsScreen::returnScoreField() {
    if (!_scoreField) return;
    _scoreField->setVisible(false);
    if (_scoreHome && _scoreField->parent() != _scoreHome) {
        _scoreField->removeFromParent();
        _scoreHome->addChild(_scoreField);
    }
}

void RainingCoinsScreen::removeAllCoins() {
    auto coins = std::move(_coins);
    _coins.clear();
    for (const auto& coin : coins) {
        // Listeners go first, so leaving the juggler does not call destroyCoin for a coin this
        // loop is already handling.
        coin->removeListenersOf(this);
        coin->removeFromParent();
        if (juggler) juggler->remove(coin.get());
        _gone.push_back(coin);
    }
    _numCoins = 0;
}

void RainingCoinsScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - RainingCoinsScreen");
    if (isDisposed()) return;
    if (_ready) {
        // Needed because screenCompleted took the touch listener off.
        attachTouch(true);
        _coinsCollected = 0;
        _createCoins = true;
        removeAllCoins();
        releaseGone();
    }
    RainingCoinsScreenCelebration::onReplay(event);
    if (_oParticles) addChild(_oParticles);
}

void RainingCoinsScreen::dispose() {
    if (isDisposed()) return;
    if (spImages) spImages->removeEventListener(kit::Event::TOUCH, this, KEY);
    if (_fireworksContainer) _fireworksContainer->removeEventListener(Firework::EXPLODE, this, KEY);
    for (std::size_t i = _coins.size(); i-- > 0;) {
        auto coin = _coins[i];
        coin->removeListenersOf(this);
        coin->removeFromParent();
        if (juggler) juggler->remove(coin.get());
        coin->dispose();
    }
    _coins.clear();
    releaseGone();
    if (_fireworks) _fireworks->dispose();
    _fireworks = nullptr;
    if (_fireworksContainer) _fireworksContainer->removeFromParent();
    if (_fireworkSnds) _fireworkSnds->fDispose();
    if (_collectSnds) _collectSnds->fDispose();
    if (_bgQuad) _bgQuad->removeFromParent();
    // Empties the shared object itself, so whoever holds the same pointer lets go of the textures
    // too.
    if (_fireworkTextures) *_fireworkTextures = FireworkTextures{};
    // A lightbox still up gives the score field back before it goes, so the screen frees it once.
    if (_oLightbox) _oLightbox->dispose();
    returnScoreField();
    _beanTextures.clear();
    // The base goes last, since the steps above still use spImages and the juggler.
    RainingCoinsScreenCelebration::dispose();
}

}  // namespace story
