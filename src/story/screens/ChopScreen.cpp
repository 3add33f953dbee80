/*
 * Turns horizontal strokes across the stalk into blows and, once the stalk reports that it is cut
 * through, swaps it for two halves and lets the upper one topple. initScreen builds everything,
 * startScreen sets the hand and arrows moving, and after that listeners drive the game: the swipe
 * detector calls blow, blow calls chop on the stalk, the stalk's COMPLETE event leads to
 * onStalkFelled, and the end of the fall tween reports the screen as completed. The fall moves
 * pictures from spImages into _topple and changes their coordinates, so onReplay and dispose have
 * to bring them back.
 */
#include "story/screens/ChopScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/gestures/SwipeGesture.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "framework/sprites/RegionSprite.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/core/Transitions.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/character/Pomkin.h"
#include "story/sprites/chop/ChopFragment.h"
#include "story/sprites/chop/ChoppedStalk.h"
#include "story/sprites/chop/GiantHand.h"

namespace story {

namespace {
const char* const KEY = "ChopScreen";
const std::string ATLAS = "chop";
const std::string AREA = "chop_area";

// makePomkins adds the sprite's pivot to x and to the ground line plus dy, so the table gives top
// left corners, not pivot points.
struct PomkinPlace {
    const char* colour;
    double x;
    double dy;  // below the ground line
};
constexpr PomkinPlace POMKINS[] = {
    {"yellow", 15, 10}, {"blue", 83, 0}, {"green", 170, 10}, {"red", 255, 20}, {"purple", 325, 0}, {"pink", 400, -20},
};
}  // namespace

ChopScreen::ChopScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

// The sign of distance is dropped, so strokes to either side throw alike. With max at 20, 50 px in
// 100 ms gives 16 * 50 / 100 = 8 chips, while 200 px in 100 ms gives 32 and is cut to 20.
int ChopScreen::chipCount(double distance, int durationMs, int max) {
    if (durationMs <= 0) return 0;
    const double n = std::floor(16 * std::abs(distance) / durationMs);
    // The cap is applied while the value is still a double, so a huge speed cannot overflow the
    // int in the cast.
    return static_cast<int>(std::min<double>(n, max));
}

std::shared_ptr<kit::DisplayObject> ChopScreen::image(const std::string& id) const { return item(id); }

void ChopScreen::initScreen() {
    YarnixScreenBase::initScreen();
    // In layout mode nothing below is built and _choppedStalk stays null; startScreen, blow and
    // onReplay test that through built().
    if (layoutMode()) return;

    _sfxAxe = framework::RandomList<std::string>({"axe1", "axe2", "axe3", "axe4", "axe5", "axe6", "axe7", "axe8"});
    // The two halves stay hidden until onStalkFelled shows them in place of the notched stalk.
    for (const char* id : {"chop_10_top", "chop_10_bottom"})
        if (auto p = image(id)) p->setVisible(false);

    _choppedStalk = ChoppedStalk::create(toDisplayTable(images));
    listenToStalk();
    spImages->addChild(_choppedStalk);

    // The fall puts this picture and the upper half into _topple with new coordinates, so their
    // resting places are kept here for onReplay.
    if (auto p = image("stalk")) {
        _stalkX = p->x();
        _stalkY = p->y();
    }
    if (auto p = image("chop_10_top")) {
        _topChopX = p->x();
        _topChopY = p->y();
    }

    // The region takes the stalk's own size and is centred, then raised by AREA_RISE. On a 512 x
    // 384 stage a stalk of 200 x 100 gives x = 156 and y = 142 - 20 = 122.
    const kit::Rectangle bounds = _choppedStalk->getBounds(_choppedStalk.get());
    std::shared_ptr<framework::RegionSprite> area;
    if (auto it = regions.find(AREA); it != regions.end()) area = it->second;
    if (area) {
        area->setWidth(bounds.width);
        area->setHeight(bounds.height);
        area->setPosition((screenW - bounds.width) / 2, (screenH - bounds.height) / 2 - AREA_RISE);
        area->updateRect();
    } else {
        kit::trace("ChopScreen > missing region: ", AREA, " (strokes count over the whole stage)");
    }

    // Fully transparent but touchable and as large as the stage, the quad gives the layer handed
    // to the swipe detector a surface beyond its pictures.
    _bgQuad = kit::Quad::create(screenW, screenH);
    _bgQuad->setAlpha(0);
    _bgQuad->setTouchable(true);
    spImages->addChild(_bgQuad);

    // The container stays out of the display list until the stalk is felled; onStalkFelled fills
    // and places it.
    _topple = kit::Sprite::create();
    _topple->setTouchable(false);

    // The detector measures strokes on the stage, where a scaled screen's section is narrower or wider.
    const kit::DisplayObject* areaObj = area ? static_cast<const kit::DisplayObject*>(area.get()) : _choppedStalk.get();
    // Half the section's width on the stage is the travel asked of a stroke: a section 180 px wide
    // gives 90.
    const double travel = areaObj->getBounds(nullptr).width / 2;
    _swipe = framework::SwipeGesture::create(framework::Gesture::HORIZONTAL, travel, STROKE_TIME, spImages, area,
                                             juggler);
    // The screen owns the detector and the detector holds this listener, so a strong pointer here
    // would keep the screen alive in a cycle.
    std::weak_ptr<ChopScreen> weak = self();
    _swipe->addEventListener(framework::Gesture::GESTURE_ACHIEVED, this, KEY, [weak](kit::Event& e) {
        auto s = weak.lock();
        auto info = e.dataAs<std::shared_ptr<framework::GestureInfo>>();
        if (s && !s->isDisposed() && info) s->blow(*info);
    });

    createParticleSystem(ATLAS, "star");

    std::shared_ptr<kit::TextureAtlas> atlas;
    if (auto it = textureAtlases.find(ATLAS); it != textureAtlases.end()) atlas = it->second;
    if (!atlas) kit::trace("ChopScreen > missing atlas: ", ATLAS);
    // i % 3 + 1 runs through particle1 to particle3, ten chips of each. A blank 6 x 6 texture
    // stands in where the atlas has none, which keeps the pool at full size.
    for (int i = 0; i < POOL_SIZE; ++i) {
        const std::string name = "particle" + std::to_string(i % 3 + 1);
        auto texture = atlas ? atlas->getTexture(name) : nullptr;
        if (!texture) texture = kit::Texture::empty(6, 6);
        _vFragments.push_back(ChopFragment::create(texture, screenH));
    }

    _hand = std::make_shared<GiantHand>(image("hand"));
    _arrowL = framework::BounceX::create(image("pointer_left"), juggler, -10);
    _arrowR = framework::BounceX::create(image("pointer_right"), juggler, 10);
    makePomkins();
}

// Removing first leaves a single listener however often this is called. onReplay may call it while
// the old listener is still attached, and a second one would run onStalkFelled twice for one
// felling.
void ChopScreen::listenToStalk() {
    std::weak_ptr<ChopScreen> weak = self();
    _choppedStalk->removeEventListener(kit::Event::COMPLETE, this, KEY);
    _choppedStalk->addEventListener(kit::Event::COMPLETE, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onStalkFelled();
    });
}

void ChopScreen::makePomkins() {
    const DisplayTable table = toDisplayTable(images);
    const double ground = screenH - GROUND_RISE;
    for (const auto& place : POMKINS) {
        auto p = Pomkin::create(table, place.colour, juggler, 1);
        p->openMouth();
        p->setLook(Pomkin::LOOK_UP);
        // On a stage 384 high the ground line is at 284, so the green one, with dy 10, has its top
        // edge at 294.
        p->setPosition(place.x + p->pivotX(), ground + place.dy + p->pivotY());
        spImages->addChild(p);
        _vPomkins.push_back(p);
    }
}

void ChopScreen::startScreen() {
    YarnixScreenBase::startScreen();
    if (!built()) return;
    // The hand is built in initScreen but moves from here on; the test keeps a second start from
    // adding it twice.
    if (!juggler->contains(_hand.get())) juggler->add(_hand);
    _arrowL->start();
    _arrowR->start();
}

void ChopScreen::blow(const framework::GestureInfo& info) {
    if (!built() || isDisposed()) return;
    // The stroke ends in stage coordinates, whereas the star particles and chips are placed in the
    // screen's own.
    const kit::Point hit = globalToLocal(info.endPoint);
    // Both values are copied before chop() runs, so nothing after it depends on the caller's info.
    const double distance = info.distance;
    const int duration = info.duration;
    particlesAtPt(hit.x, hit.y);
    // The count is read before chop() raises it: zero marks the first blow, when the player no
    // longer needs the arrows.
    if (_choppedStalk->chopCount() == 0) {
        for (const auto& arrow : {_arrowL, _arrowR})
            if (arrow) arrow->fade();
        kit::trace("hide the arrows! ");
    }
    _choppedStalk->chop();
    // If the stalk sends COMPLETE from inside chop(), listeners run before it returns and the
    // screen may be disposed by then.
    if (isDisposed()) return;
    const int n = chipCount(distance, duration, _maxFrags);
    for (int i = 0; i < n; ++i) throwChip(hit.x, hit.y, distance);
    if (auto id = _sfxAxe.next()) playSndById(*id);
}

// The pool works as a ring: the chip at the front is thrown and goes to the back, so the one
// thrown longest ago is reused first. A blow takes at most 20 of the 30 and cannot use a chip
// twice; two full blows in a row take 40 and call back the first ten. direction is the stroke's
// signed distance.
void ChopScreen::throwChip(double x, double y, double direction) {
    if (_vFragments.empty()) return;
    auto chip = _vFragments.front();
    _vFragments.erase(_vFragments.begin());
    _vFragments.push_back(chip);
    // A draw of 0.25 gives -15 + 30 * 0.25 = -7.5 px, and 0.5 gives no offset.
    const double dx = -CHIP_SPREAD + 2 * CHIP_SPREAD * framework::RandomSource::draw();
    const double dy = -CHIP_SPREAD + 2 * CHIP_SPREAD * framework::RandomSource::draw();
    chip->setPosition(x + dx, y + dy);
    spImages->addChild(chip);
    chip->fire(direction);
    // A reused chip may still be in the juggler from its last flight.
    if (!juggler->contains(chip.get())) juggler->add(chip);
}

void ChopScreen::onStalkFelled() {
    for (const auto& p : _vPomkins) {
        p->setLook(Pomkin::LOOK_AHEAD);
        p->closeMouth();
    }
    _hand->stopped = true;
    // With the detector off, strokes made during the fall do not reach blow.
    _swipe->enabled = false;
    _choppedStalk->removeFromParent();
    _choppedStalk->removeEventListener(kit::Event::COMPLETE, this, KEY);

    _topple->setRotation(0);
    if (auto bottom = image("chop_10_bottom")) bottom->setVisible(true);
    auto top = image("chop_10_top");
    // The container's origin goes to the bottom middle of the upper half, the point it turns
    // about, and the picture is shifted back by the same amount so it does not jump. A picture of
    // 80 x 60 at (200, 100) puts _topple at (240, 160) and itself at (-40, -60) inside it.
    const double w = top ? top->width() / 2 : 0;
    const double h = top ? top->height() : 0;
    const double tx = top ? top->x() : _topChopX;
    const double ty = top ? top->y() : _topChopY;
    _topple->setPosition(tx + w, ty + h);
    if (top) {
        _topple->addChild(top);
        top->setPosition(-w, -h);
        top->setVisible(true);
    }
    if (auto stalk = image("stalk")) {
        // The position is read before the move, then made relative to _topple; the stalk ends up
        // one pixel lower than it stood.
        const double sx = stalk->x(), sy = stalk->y();
        _topple->addChild(stalk);
        stalk->setPosition(sx - _topple->x(), sy - _topple->y() + 1);
    }
    // Index 0 puts the falling stalk behind everything else in the layer.
    spImages->addChildAt(_topple, 0);

    if (_fallTween) juggler->remove(_fallTween.get());
    _crashed = false;
    _fallTween = juggler->tween(_topple, FALL_TIME, kit::Transitions::EASE_OUT_BOUNCE);
    _fallTween->animate("rotation", FALL_ROTATION).animate("y", _topple->y() - FALL_RISE);
    std::weak_ptr<ChopScreen> weak = self();
    // The tween owns this callback, so it is held weakly to avoid a tween that keeps itself alive.
    std::weak_ptr<kit::Tween> weakTween = _fallTween;
    _fallTween->setOnUpdate([weak, weakTween] {
        auto s = weak.lock();
        auto t = weakTween.lock();
        // The update runs again and again, and _crashed lets the sound start once, at the first
        // step past 0.7 s of the 2.5 s fall.
        if (!s || !t || s->_crashed || t->currentTime() <= CRASH_AFTER) return;
        s->_crashed = true;
        s->playSndById("crash");
    });
    _fallTween->setOnComplete([weak] {
        auto s = weak.lock();
        if (!s || s->isDisposed()) return;
        s->_fallTween.reset();
        s->screenCompleted(COMPLETE_DELAY);
    });
    playSndById("fall");
}

void ChopScreen::onReplay(kit::Event* event) {
    if (isDisposed()) return;
    kit::trace("onReplay - ChopScreen");
    if (built()) {
        // The tween goes first, or it would go on turning _topple while the pictures are put back.
        if (_fallTween) juggler->remove(_fallTween.get());
        _fallTween.reset();
        if (auto bottom = image("chop_10_bottom")) bottom->setVisible(false);
        _choppedStalk->reset();
        listenToStalk();
        spImages->addChild(_choppedStalk);
        for (const auto& arrow : {_arrowL, _arrowR}) {
            if (auto item = arrow->item()) juggler->removeTweens(item.get());  // a fade under way
            arrow->start();
        }
        // Adding the stalk to spImages takes it out of _topple, so the saved coordinates are valid
        // again; the upper half follows the same way.
        if (auto stalk = image("stalk")) {
            spImages->addChild(stalk);
            stalk->setPosition(_stalkX, _stalkY);
        }
        if (auto top = image("chop_10_top")) {
            spImages->addChild(top);
            top->setPosition(_topChopX, _topChopY);
            top->setVisible(false);
        }
        _hand->stopped = false;
        // The hand is added after the stalk pictures so that it passes in front of them.
        if (_hand->img()) spImages->addChild(_hand->img());
        _swipe->enabled = true;
        for (const auto& p : _vPomkins) {
            p->setLook(Pomkin::LOOK_UP);
            p->openMouth();
        }
    }
    YarnixScreenBase::onReplay(event);
}

void ChopScreen::dispose() {
    if (isDisposed()) return;
    if (_fallTween && juggler) juggler->remove(_fallTween.get());
    _fallTween.reset();
    for (const auto& chip : _vFragments) {
        // A chip leaves the juggler before it is disposed, so it is not advanced afterwards.
        if (juggler) juggler->remove(chip.get());
        chip->removeFromParent();
        chip->dispose();
    }
    _vFragments.clear();
    for (const auto& p : _vPomkins) p->dispose();
    _vPomkins.clear();
    if (_swipe) {
        _swipe->removeListenersOf(this);
        _swipe->dispose();
        _swipe.reset();
    }
    if (_hand) {
        if (juggler) juggler->remove(_hand.get());
        _hand->dispose();
        _hand.reset();
    }
    // The loop goes over the fields' addresses: reset() has to empty the members, not copies of
    // them.
    for (auto* arrow : {&_arrowL, &_arrowR})
        if (*arrow) {
            (*arrow)->dispose();
            arrow->reset();
        }
    _sfxAxe.dispose();
    if (_choppedStalk) {
        _choppedStalk->removeListenersOf(this);
        _choppedStalk->removeFromParent();
        _choppedStalk->dispose();
        _choppedStalk.reset();
    }
    if (_topple) {
        // The falling pictures belong to the screen's table: back into the layer, which frees them.
        for (const char* id : {"chop_10_top", "stalk"})
            if (auto it = images.find(id); it != images.end() && it->second && it->second->parent() == _topple.get())
                spImages->addChild(it->second);
        _topple->removeFromParent();
        _topple->dispose();
        _topple.reset();
    }
    if (_bgQuad) {
        _bgQuad->removeFromParent();
        _bgQuad->dispose();
        _bgQuad.reset();
    }
    // The base comes last because the steps above still use juggler, images and spImages.
    YarnixScreenBase::dispose();
}

}  // namespace story
