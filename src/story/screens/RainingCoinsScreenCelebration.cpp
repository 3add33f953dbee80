/*
 * Runs the timed side of the coin game: one repeating timer on the juggler drives both the parade
 * and the end of play. initScreen builds the timer and the performers and then shuffles them;
 * startScreen sets the timer going, and onTimer wakes the next performer and checks the time.
 * Elapsed time is worked out from the tick count, so the game's clock and the parade cannot drift
 * apart. In layout mode none of this is built, and the null _timer and false _built make the later
 * steps return early.
 */
#include "story/screens/RainingCoinsScreenCelebration.h"

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "kit/display/Button.h"
#include "framework/sprites/Animation.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"
#include "story/sprites/raining_coins/celebration/EggRun.h"
#include "story/sprites/raining_coins/celebration/HappyPomkin.h"

namespace story {

namespace {
const char* const KEY = "RainingCoinsScreenCelebration";
// Prefixes of picture ids: pink is looked up as pink_body before its mascot is built.
const char* const COLOURS[] = {"pink", "purple", "green", "red", "yellow", "blue"};
constexpr double POMKIN_SCALE = 0.375;
}  // namespace

RainingCoinsScreenCelebration::RainingCoinsScreenCelebration(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                                             std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

void RainingCoinsScreenCelebration::initScreen() {
    YarnixScreenBase::initScreen();
    if (layoutMode()) return;
    _playingQuickMusic = false;
    // The builders below read this ground line, so it has to be set before they run.
    _charY = screenH - 50;
    createTimer();
    _characters = framework::RandomList<std::shared_ptr<ICelebratable>>();
    createPomkins();
    createHarp();
    createEgg();
    _characters.randomise();
    _built = true;
}

void RainingCoinsScreenCelebration::createTimer() {
    _timer = std::make_shared<framework::PassiveTimer>(PERIOD);
    // The screen owns the timer, so a strong pointer in the listener would form a cycle that keeps
    // both alive.
    std::weak_ptr<RainingCoinsScreenCelebration> weak =
        std::static_pointer_cast<RainingCoinsScreenCelebration>(sharedFromThis());
    _timer->addEventListener(framework::Events::TIMER, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onTimer();
    });
    if (juggler) juggler->add(_timer);
}

void RainingCoinsScreenCelebration::createPomkins() {
    const DisplayTable table = toDisplayTable(images);
    for (const char* colour : COLOURS) {
        if (!findItem(table, std::string(colour) + "_body")) {
            kit::trace("RainingCoinsScreenCelebration > missing picture ", colour, "_body: no such mascot");
            continue;
        }
        auto p = HappyPomkin::create(table, colour, juggler, screenW);
        p->closeMouth();
        p->setLook(Pomkin::LOOK_AHEAD);
        // The height is read before the scale is applied, since a pivot is in unscaled units. A
        // mascot 400 high gets pivot 400 and is drawn 150 high, standing on the ground line.
        p->setPivotY(p->height());
        p->setScaleX(POMKIN_SCALE);
        p->setScaleY(POMKIN_SCALE);
        p->setBaseY(_charY);
        p->setX(-60);
        p->setTouchable(false);
        spImages->addChild(p);
        p->stop();
        p->start();
        _characters.push(p);
    }
}

void RainingCoinsScreenCelebration::createHarp() {
    std::shared_ptr<kit::Texture> texture;
    if (auto atlas = textureAtlases.find("gfx"); atlas != textureAtlases.end() && atlas->second)
        texture = atlas->second->getTexture("harp");
    if (!texture) {
        kit::trace("RainingCoinsScreenCelebration > missing texture harp of atlas gfx: no harp");
        return;
    }
    // The harp is held twice, in _harp for the accessor and in _characters for its turn in the
    // parade.
    _harp = Harp::create(texture, juggler, screenW, _charY);
    spImages->addChild(_harp);
    _characters.push(_harp);
}

void RainingCoinsScreenCelebration::createEgg() {
    auto it = animations.find("egg");
    if (it == animations.end() || !it->second) {
        kit::trace("RainingCoinsScreenCelebration > missing animation egg: no egg");
        return;
    }
    auto egg = it->second;
    egg->setScaleX(0.5);
    egg->setScaleY(0.5);
    egg->setX(-100);
    egg->setY(_charY);
    egg->setTouchable(false);
    spImages->addChild(egg);
    egg->stop();
    // The parade needs an ICelebratable, so the plain animation is wrapped; it stays stopped off
    // the left edge until then.
    _characters.push(std::make_shared<EggRun>(egg, juggler, screenW));
}

void RainingCoinsScreenCelebration::onBonesTextureParsed(kit::Event& event) {
    YarnixScreenBase::onBonesTextureParsed(event);
    // The skeleton arrives by its own event. _built makes sure the parade list is ready, and
    // _chicken keeps a second event from adding the bird twice.
    if (!_built || _chicken || isDisposed()) return;
    auto it = skeletons.find("chicken");
    if (it == skeletons.end() || !it->second) return;
    _chicken = std::make_shared<ChickenPopup>(it->second, juggler, screenW, screenH);
    _characters.push(_chicken);
    spImages->addChild(_chicken->sp());
}

void RainingCoinsScreenCelebration::startScreen() {
    YarnixScreenBase::startScreen();
    if (!_timer) return;
    _timer->start();
    // Called by hand so that the first performer starts at 0 s; the timer's own first tick comes
    // only after 2 s.
    onTimer();
}

void RainingCoinsScreenCelebration::onTimer() {
    if (auto member = _characters.next()) (*member)->activate();
    checkTimeProgress();
}

void RainingCoinsScreenCelebration::checkTimeProgress() {
    // Ten ticks make 20 s and start the quick music; fifteen make 30 s and complete the game. The
    // end is tested first, so a finished game does not start new music.
    const double elapsed = _timer ? _timer->currentCount() * PERIOD : 0;
    if (elapsed >= TOTAL_GAME_TIME) {
        screenCompleted();
    } else if (elapsed >= SPEEDUP_TIME && !_playingQuickMusic) {
        _playingQuickMusic = true;
        auto& snd = framework::SndMgr::inst();
        // Started silent and then faded up while the normal music fades out. The flag set above
        // keeps the later ticks from starting it again.
        snd.playSndById(QUICK_MUSIC, true, 0);
        snd.fadeSnd(MUSIC, 1, 0, [] {});
        snd.fadeSnd(QUICK_MUSIC, 1, 1);
    }
}

void RainingCoinsScreenCelebration::onReplay(kit::Event* event) {
    if (isDisposed()) return;
    // The quick music of this play goes with it; the restarted "music" plays alone.
    if (_playingQuickMusic) framework::SndMgr::inst().stopSndById(QUICK_MUSIC);
    _playingQuickMusic = false;
    if (_timer) {
        _timer->reset();
        // The timer advances only while the juggler holds it; the contains test avoids adding it
        // twice, and so counting double.
        if (juggler && !juggler->contains(_timer.get())) juggler->add(_timer);
    }
    YarnixScreenBase::onReplay(event);
}

void RainingCoinsScreenCelebration::disposeTimer() {
    if (!_timer) return;
    if (juggler) juggler->remove(_timer.get());
    _timer->removeListenersOf(this);
    _timer->dispose();
    _timer = nullptr;
}

void RainingCoinsScreenCelebration::disposeCharacters() {
    // Members are disposed before the list that holds them is emptied.
    for (const auto& member : _characters.items())
        if (member) member->dispose();
    _characters.dispose();
    _chicken = nullptr;
}

void RainingCoinsScreenCelebration::dispose() {
    if (isDisposed()) return;
    // The sound manager outlives the screen, so the quick music has to be stopped here. The base
    // disposal comes last because the steps before it still use the juggler.
    if (_playingQuickMusic) framework::SndMgr::inst().stopSndById(QUICK_MUSIC);
    disposeTimer();
    if (_harp) _harp->removeFromParent();
    disposeCharacters();
    _harp = nullptr;
    YarnixScreenBase::dispose();
}

}  // namespace story
