/*
 * Plays a feeding game: a tap on the door lets out an angry cat, and treats appear one after
 * another to be dragged into its mouth. Each meal runs from press to drop to the cat's start and
 * complete events, with _nDraggingTreat carrying the treat's id between them; the end of a meal
 * either schedules the next treat or, after the last, puts the cat to sleep, lights the fires and
 * completes the screen. The cat's mode decides whether the door or the touches act on it, and its
 * voice speaks one line at a time. When the description is incomplete no cat is built, which is
 * why the handlers check _cat first.
 */
#include "story/screens/FeedCatScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ImageData.h"
#include "framework/screendata/RegionData.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ClickImg.h"
#include "framework/utils/Randomise.h"
#include "kit/core/Juggler.h"
#include "kit/display/Image.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/cat/CatModes.h"

namespace story {

namespace {
const char* const KEY = "FeedCatScreen";
const char* const DOOR_KEY = "FeedCatScreen.door";
const std::string SFX_THUNDER = "thunder";
const std::string SFX_SPARKLE = "sparkle";
const std::string SFX_DOOR = "hiss_3";
const std::string SFX_END = "purr_2";
const std::vector<std::string> ANGRY = {"hiss_1", "hiss_2", "hiss_3", "growl_1", "growl_2", "growl_3", "growl_4",
                                        "grumpy_meow_1", "grumpy_meow_2", "grumpy_meow_3", "grumpy_meow_4", "grumpy_meow_5"};
const std::vector<std::string> HAPPY = {"happy_meow_1", "happy_meow_2", "happy_meow_3", "happy_meow_4", "purr_1",
                                        "purr_2", "purr_3", "purr_4", "purr_5", "purr_6"};
const std::vector<std::string> CAT_PICTURES = {"body", "h_leg_l", "h_leg_r", "head", "tongue", "fang_l", "fang_r",
                                               "nose", "iris_l", "pupil_l", "lid_l", "iris_r", "pupil_r", "lid_r"};
const std::vector<std::string> FITTED = {"door_glow", "door", "torch_l", "flicker_l", "flame_l",
                                         "torch_r", "flicker_r", "flame_r"};
}  // namespace

// Finds the shape by substring, so an id like "fish_1" gives "fish_shadow". Each treat id has to
// contain one of the three shapes, because createTreat() looks the result up with at().
std::string FeedCatScreen::shadowOf(const std::string& treatId) {
    for (const char* shape : {"fish", "heart", "star"})
        if (treatId.find(shape) != std::string::npos) return std::string(shape) + "_shadow";
    return "";
}

FeedCatScreen::FeedCatScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                             std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {
    registerHandler("onClickDoor", &FeedCatScreen::onClickDoor);
}

// Lists what the later at() lookups depend on. The cat's, door's and torches' pictures must
// already be built, while treats and shadows need only a description, since createTreat() makes
// their images itself. An id used by the build or the play with at() belongs in this list too.
std::vector<std::string> FeedCatScreen::missingContract() const {
    std::vector<std::string> missing;
    if (!bgImage) missing.emplace_back("bg");
    if (!textureAtlases.count("gfx")) missing.emplace_back("gfx");
    std::vector<std::string> pictures = CAT_PICTURES;
    for (const char* id : {"door", "door_glow", "torch_l", "torch_r"}) pictures.emplace_back(id);
    for (const auto& id : pictures)
        if (!images.count(id) || !images.at(id)) missing.push_back(id);
    const auto& items = screenData->images();
    for (const auto& id : TREAT_IDS)
        if (!items.count(id)) missing.push_back(id);
    for (const char* id : {"fish_shadow", "heart_shadow", "star_shadow"})
        if (!items.count(id)) missing.emplace_back(id);
    for (const auto& id : FIRE_IDS)
        if (!animations.count(id) || !animations.at(id)) missing.push_back(id);
    if (!animations.count("tail") || !animations.at("tail")) missing.emplace_back("tail");
    for (const auto& id : SPOT_IDS)
        if (!screenData->regions().count(id)) missing.push_back(id);
    return missing;
}

// ---- building

void FeedCatScreen::initScreen() {
    YarnixScreenBase::initScreen();
    _nIdleTimer = 0;
    _nThunderTimer = 0;
    // Both delays are counted in frames by advanceTime(): at 60 fps they come to 270 and 600.
    _nIdleDelay = static_cast<int>(fps * 4.5);
    _nThunderDelay = fps * 10;
    _holder.clear();

    // Returning before the cat is made leaves _cat null, so taps, frames and replays pass without
    // touching game objects that do not exist.
    if (const auto missing = missingContract(); !missing.empty()) {
        std::string list;
        for (const auto& id : missing) list += (list.empty() ? "" : ", ") + id;
        kit::trace("FeedCatScreen initScreen > the description lacks: ", list, "; no game is built");
        return;
    }
    const DisplayTable table = toDisplayTable(images);
    // The layout view gets the treats but no cat, and the screen leaves the juggler at the end of
    // this method, so neither timer runs there.
    if (!screenData->showLayoutInfo()) {
        _cat = Cat::create(table, animations.at("tail"), juggler, fps);
        _cat->setEvil();
        _cat->setOffScreenY(2.5 * screenH);
        addChild(_cat);
        juggler->add(_cat);
        _cat->head()->addEventListener(framework::Events::EVT_COMPLETE, this, KEY, weakly(&FeedCatScreen::onTreatEaten));
        _cat->addEventListener(framework::Events::EVT_START, this, KEY, weakly(&FeedCatScreen::onStartEating));
    }
    createParticleSystem("gfx", "star");
    initTreats();
    _oDoorPulse = PulseAlpha::create(images.at("door_glow"));
    spAnimations->addChild(images.at("torch_l"));
    spAnimations->addChild(images.at("torch_r"));
    enableTouch(true);
    _angrySounds = framework::RandomList<std::string>(ANGRY);
    _happySounds = framework::RandomList<std::string>(HAPPY);
    // Comes after the cat and the treats have been added, as they would otherwise lie over the
    // panel.
    tabPanelToFront();
    if (screenData->showLayoutInfo()) juggler->remove(this);
}

// Shuffles treats and spots separately, so both the choice of treats and their places vary. Both
// lists need at least NUM_TREATS entries. The order in _vTreats is also the order in which
// activateTreat() offers them.
void FeedCatScreen::initTreats() {
    const std::vector<std::string> ids = framework::Randomise::fRandomise(TREAT_IDS);
    const std::vector<std::string> spots = framework::Randomise::fRandomise(SPOT_IDS);
    for (int i = 0; i < NUM_TREATS; ++i)
        createTreat(i, ids[static_cast<std::size_t>(i)], spots[static_cast<std::size_t>(i)]);
}

void FeedCatScreen::createTreat(int i, const std::string& treatId, const std::string& spotId) {
    const auto& items = screenData->images();
    auto img = createImage(*items.at(treatId));
    // Picture and shadow are placed in the treat's own space, the shadow offset by the same
    // distance on both axes; the treat as a whole is placed further down.
    img->setPosition(0, 0);
    images[treatId] = img;
    const std::string shadowId = shadowOf(treatId);
    auto shadow = createImage(*items.at(shadowId));
    shadow->setPosition(SHADOW_DISTANCE, SHADOW_DISTANCE);
    images[shadowId] = shadow;

    auto treat = CatTreat::create(img, shadow, juggler, i, screenW);
    treat->setName(TREAT_NAME);
    // The treat stores these listeners, so a strong pointer to it in the capture would make it own
    // itself and never be freed. The screen is held weakly for the same reason, as it owns the
    // treats.
    std::weak_ptr<FeedCatScreen> weak = self();
    std::weak_ptr<CatTreat> weakTreat = treat;
    treat->addEventListener(framework::Events::EVT_PRESS, this, KEY, [weak, weakTreat](kit::Event&) {
        auto s = weak.lock();
        auto t = weakTreat.lock();
        if (s && t && !s->isDisposed()) s->onPressTreat(*t);
    });
    treat->addEventListener(framework::Events::EVT_RELEASE, this, KEY, [weak, weakTreat](kit::Event& e) {
        auto s = weak.lock();
        auto t = weakTreat.lock();
        if (s && t && !s->isDisposed()) s->onDropTreat(*t, e.dataAs<kit::Point>());
    });
    addChild(treat);
    _vTreats.push_back(treat);
    // Alignment on the spot's region comes first, so that the start point is set with the treat
    // already in place.
    correctAlign(*treat, *screenData->regions().at(spotId));
    treat->setStartPt();
}

void FeedCatScreen::afterBuild() {
    YarnixScreenBase::afterBuild();
    if (bgImage && bgImage->scaleX() > 1) rescaleBg();
}

// Scales the door and torch pieces by the background's horizontal factor and moves them away from
// the stage centre by the same factor, so they stay on their painted places. With s = 1.25 and a
// stage 800 wide, an item at x 200 goes to 400 + (200 - 400) * 1.25 = 150. Running this twice
// would apply the factor twice.
void FeedCatScreen::rescaleBg() {
    const double s = bgImage->scaleX();
    const double cx = screenW * 0.5, cy = screenH * 0.5;
    for (const auto& id : FITTED) {
        std::shared_ptr<kit::DisplayObject> item;
        if (auto it = images.find(id); it != images.end()) item = it->second;
        else if (auto a = animations.find(id); a != animations.end()) item = a->second;
        if (!item) continue;
        item->setScaleX(s);
        item->setScaleY(s);
        item->setPosition(cx + (item->x() - cx) * s, cy + (item->y() - cy) * s);
    }
}

// ---- play

void FeedCatScreen::startScreen() {
    // onReplay() calls this method again, so the check keeps the pulse from being added a second
    // time.
    if (_oDoorPulse && !juggler->contains(_oDoorPulse.get())) juggler->add(_oDoorPulse);
    playSndById(SFX_THUNDER);
}

void FeedCatScreen::enableTouch(bool on) {
    setTouchable(on);
    if (bgImage) bgImage->setTouchable(on);
    // Removing the old listener first means repeated calls with true leave one listener, and a
    // touch is handled once.
    removeEventListener(kit::Event::TOUCH, this, KEY);
    if (on) addEventListener(kit::Event::TOUCH, this, KEY, weakly(&FeedCatScreen::onTouch));
}

// Acts only while the cat is hidden. The door then loses its touch and its release listeners;
// bindDoor() gives them back on a replay.
void FeedCatScreen::onClickDoor(kit::Event&) {
    if (!_cat || _cat->mode() != CatModes::HIDDEN) return;
    _cat->pounce();
    catSFX(SFX_DOOR);
    scheduleTreat();
    // The pulse has to leave the juggler before the fade, or both would be setting the glow's
    // alpha.
    juggler->remove(_oDoorPulse.get());
    _oDoorPulse->fadeOut(*juggler);
    const auto& door = images.at("door");
    door->setTouchable(false);
    door->removeEventListeners(framework::Events::EVT_RELEASE);
}

// Keeps the handle of the delayed call so that cancelTreat() can withdraw it on replay or
// disposal. The callback clears the handle before offering the treat, since the call is spent by
// then.
void FeedCatScreen::scheduleTreat() {
    std::weak_ptr<FeedCatScreen> weak = self();
    _delayedCall = juggler->delayCall(
        [weak] {
            if (auto s = weak.lock(); s && !s->isDisposed()) {
                s->_delayedCall = nullptr;
                s->activateTreat();
            }
        },
        TREAT_DELAY);
}

void FeedCatScreen::cancelTreat() {
    if (_delayedCall && juggler) juggler->remove(_delayedCall.get());
    _delayedCall = nullptr;
}

void FeedCatScreen::activateTreat() {
    // Takes the first uneaten treat in list order; eaten ones stay in the list and are passed
    // over.
    auto it = std::find_if(_vTreats.begin(), _vTreats.end(), [](const auto& t) { return !t->isEaten; });
    if (it == _vTreats.end() || !_cat) return;
    const auto& treat = *it;
    kit::trace("FeedCatScreen > treat offered: ", treat->img()->name());
    treat->show(true);
    particleFX(*treat);
    // The cat receives stage coordinates here, the same space in which onTouch() reports the
    // finger to it.
    const kit::Point at = localToGlobal({treat->x(), treat->y()});
    _cat->setTreatPt(at.x, at.y);
}

void FeedCatScreen::particleFX(kit::DisplayObject& item) {
    // The burst is centred on the item, taking x and y as its top left corner: an item at x 100
    // and 40 wide gets it at x 120.
    particlesAtPt(item.x() + item.width() * 0.5, item.y() + item.height() * 0.5);
    playSndById(SFX_SPARKLE);
}

std::shared_ptr<CatTreat> FeedCatScreen::treatById(int id) const {
    for (const auto& t : _vTreats)
        if (t->id() == id) return t;
    return nullptr;
}

void FeedCatScreen::onTouch(kit::Event& event) {
    auto touch = kit::TouchEvent::touchOf(event, this);
    if (!touch || !_cat || _cat->mode() == CatModes::HIDDEN) return;
    const double x = touch->globalX(), y = touch->globalY();
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        _cat->follow(x, y);
        // The flag set by onPressTreat() picks the voice: a treat in hand earns a happy line, a
        // bare touch an angry one.
        auto line = _cat->isDraggingTreat ? _happySounds.next() : _angrySounds.next();
        if (line) catSFX(*line);
    } else if (phase == kit::TouchPhase::MOVED) {
        _cat->look(x, y);
    } else if (phase == kit::TouchPhase::ENDED) {
        // While the cat is eating, a lifted finger must not restore it, as that would cut into the
        // meal.
        if (!_cat->isEating()) _cat->restore();
    }
}

void FeedCatScreen::onPressTreat(CatTreat& treat) {
    if (!_cat) return;
    // The cat's start and complete handlers take no treat from their events, so this id tells them
    // which one is being eaten.
    _nDraggingTreat = treat.id();
    _cat->isDraggingTreat = true;
    _cat->evilCat(false);
}

void FeedCatScreen::onDropTreat(CatTreat& treat, kit::Point p) {
    if (!_cat) return;
    _cat->isDraggingTreat = false;
    // On a hit the id is kept for the meal's events. On a miss it becomes -1, which matches no
    // treat as ids start at 0, and the treat and the cat's temper go back to what they were.
    if (_cat->hitTestMouth(p.x, p.y)) {
        treat.show(false);
        if (!_cat->isEating()) _cat->startEating();
        return;
    }
    _nDraggingTreat = -1;
    treat.restore();
    _cat->evilCat(true);
    _cat->restoreEyes();
    _cat->startIdle();
}

void FeedCatScreen::onStartEating(kit::Event&) {
    // The mouth point is in stage coordinates and the particles are placed in the screen's own,
    // hence the conversion.
    const kit::Point mouth = globalToLocal(_cat->ptMouth());
    particlesAtPt(mouth.x, mouth.y);
    _cat->isDraggingTreat = false;
    if (auto t = treatById(_nDraggingTreat)) t->setEaten();
}

void FeedCatScreen::onTreatEaten(kit::Event&) {
    // Marks the treat again before the count below, so the count is right even if the start event
    // did not mark it.
    if (auto t = treatById(_nDraggingTreat)) t->setEaten();
    // With two of three treats eaten this is false and another treat is scheduled; the third makes
    // it true and ends the game.
    const bool last = std::all_of(_vTreats.begin(), _vTreats.end(), [](const auto& t) { return t->isEaten; });
    kit::trace("FeedCatScreen > meal over", last ? ", the cat falls asleep" : "");
    _cat->treatEaten(last);
    if (!last) {
        if (auto line = _angrySounds.next()) catSFX(*line);
        scheduleTreat();
    } else {
        catSFX(SFX_END);
        catPacified();
    }
}

void FeedCatScreen::catPacified() {
    enableTouch(false);
    // enableTouch(false) also made the screen itself untouchable, which would cut its children off
    // from touches; only the background and the cat's touch listener stay off.
    setTouchable(true);
    images.at("door")->setAlpha(1);
    for (const auto& id : FIRE_IDS) {
        const auto& fire = animations.at(id);
        fire->setVisible(true);
        fire->play();
    }
    // The value -1 stops advanceTime() from counting towards the next thunder.
    _nThunderTimer = -1;
    screenCompleted(COMPLETION_DELAY);
}

// ---- the voice

void FeedCatScreen::catSFX(const std::string& id) {
    if (_bSfxBusy) return;
    auto channel = playSndById(id);
    if (!channel) return;
    kit::trace("FeedCatScreen > the cat says ", id);
    _bSfxBusy = true;
    _voiceId = id;
    if (_cat) _cat->openMouth();
    std::weak_ptr<FeedCatScreen> weak = self();
    framework::SndMgr::inst().bindSoundComplete(channel, self(), [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onCatSfxEnd();
    });
}

void FeedCatScreen::onCatSfxEnd() {
    _bSfxBusy = false;
    if (_cat) _cat->closeMouth();
}

// Needs a cat, which advanceTime() has checked. A calm cat in the middle of a meal stays silent.
void FeedCatScreen::idleSfx() {
    if (_cat->isEvil) {
        if (auto line = _angrySounds.next()) catSFX(*line);
    } else if (!_cat->isEating()) {
        if (auto line = _happySounds.next()) catSFX(*line);
    }
}

// Counts calls and ignores the time passed in. The increment stands last in the condition, so the
// idle count pauses, without resetting, while the cat is hidden, asleep or watching a dragged
// treat. With a delay of 270 the line comes on the 271st counted frame. Thunder bypasses catSFX(),
// so it neither waits for the cat's voice nor blocks it.
void FeedCatScreen::advanceTime(double) {
    if (_cat && _cat->mode() > CatModes::HIDDEN && !_cat->isSleeping() && !_cat->isDraggingTreat &&
        ++_nIdleTimer > _nIdleDelay) {
        _nIdleTimer = 0;
        idleSfx();
    }
    if (_nThunderTimer != -1 && ++_nThunderTimer == _nThunderDelay) {
        _nThunderTimer = 0;
        framework::SndMgr::inst().playSndById(SFX_THUNDER, false, THUNDER_VOLUME);
    }
}

// ---- replay and disposal

void FeedCatScreen::bindDoor() {
    auto it = images.find("door");
    if (it == images.end() || !it->second) return;
    const auto& door = it->second;
    door->removeEventListeners(framework::Events::EVT_RELEASE);
    door->enableTouch(true);
    door->setAlpha(0);
    door->addEventListener(framework::Events::EVT_RELEASE, this, DOOR_KEY, weakly(&FeedCatScreen::onClickDoor));
}

void FeedCatScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - FeedCatScreen");
    if (isDisposed()) return;
    if (_cat) {
        // The pending treat and the running tweens go before the resets; otherwise they could show
        // a treat or overwrite values that have just been reset.
        cancelTreat();
        _cat->dropMotions();
        for (const auto& t : _vTreats) juggler->removeTweens(t.get());
        if (_oDoorPulse)
            if (auto glow = _oDoorPulse->target()) juggler->removeTweens(glow.get());
        // A line stopped before its end (the background, the lightbox's fade) sends no end notice: free the
        // voice here, or the cat would never speak again.
        if (_bSfxBusy) stopSndById(_voiceId);
        _bSfxBusy = false;
        _cat->reset();
        for (const auto& t : _vTreats) t->reset();
        // Shuffles a copy and swaps it in, giving a new order of offering. treatById() compares
        // ids, not positions, so it does not depend on this order.
        _holder = _vTreats;
        framework::Randomise::fRandomiseContent(_holder);
        _vTreats.swap(_holder);
        _holder.clear();
        for (const auto& id : FIRE_IDS) {
            const auto& fire = animations.at(id);
            fire->setVisible(false);
            fire->stop();
        }
        startScreen();
        bindDoor();
    }
    YarnixScreenBase::onReplay(event);
    // Gives back the touch handling that catPacified() switched off at the end of the last game.
    if (_cat) enableTouch(true);
}

// Withdraws the delayed call, the sound notice and the listeners before disposing of the objects
// they refer to, so no callback reaches a half-dismantled screen. The base class goes after that,
// because the steps above still use the juggler.
void FeedCatScreen::dispose() {
    if (isDisposed()) return;
    enableTouch(false);
    cancelTreat();
    framework::SndMgr::inst().unbindSoundComplete(this);
    for (const auto& t : _vTreats) {
        t->removeListenersOf(this);
        t->dispose();
    }
    _vTreats.clear();
    _holder.clear();
    _angrySounds.dispose();
    _happySounds.dispose();
    if (_oDoorPulse) {
        if (juggler) juggler->remove(_oDoorPulse.get());
        _oDoorPulse->dispose();
    }
    if (_cat) {
        if (juggler) juggler->remove(_cat.get());
        _cat->head()->removeListenersOf(this);
        _cat->removeListenersOf(this);
        _cat->dispose();
    }
    YarnixScreenBase::dispose();
    _cat = nullptr;
    _oDoorPulse = nullptr;
}

}  // namespace story
