/*
 * Runs the key puzzle from the first drag to the end sequence. Presses and releases come in
 * through onPartEvent; a release that hits snaps the part, and once isAllParts holds, keyBuilt
 * starts the sequence. From there advanceTime drives a chain of flags, where each step but the
 * last clears its own flag and sets the next: lock-in delay, lock slide, key slide, turn delay,
 * open delay, slide of key and lock together. Completion hangs on the end of the unlock sound, not
 * on the last slide. None of this runs unless initScreen found the pictures and the atlas.
 */
#include "story/screens/FixKeyScreen.h"

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/sprites/ClickImg.h"
#include "kit/runtime/Log.h"
#include "story/sprites/DisplayTable.h"

namespace story {

namespace {
const char* const KEY = "FixKeyScreen";
const std::string KEY_SHAPE = "key_shape";
const std::string GOLDEN_KEY = "golden_key";
const std::string GOLDEN_KEY_TURNED = "golden_key_turned";
const std::string LOCK_FRONT = "lock_front";
const std::string LOCK_BACK = "lock_back";
const std::string ATLAS = "gfx";
const std::string SFX_PICK = "pick";
const std::string SFX_DROP = "drop";
const std::string SFX_SLOT = "slot";
const std::string SFX_COMPLETE = "complete";
const std::string SFX_UNLOCK = "unlock";
const std::string MUSIC = "music";
// Counts add up frame steps that are not exact in binary; a wait of its full length has reached it.
constexpr double REACHED = 1e-9;
}  // namespace

FixKeyScreen::FixKeyScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                           std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

// Goes through the whole list instead of stopping at the first gap, so one run traces every
// missing id. The list has 23 entries: five fixed pictures and three for each of the six parts. A
// null entry counts as missing, which is why initScreen can use images.at() without a check.
bool FixKeyScreen::hasContract() const {
    std::vector<std::string> ids = {KEY_SHAPE, GOLDEN_KEY, GOLDEN_KEY_TURNED, LOCK_FRONT, LOCK_BACK};
    for (int i = 0; i < NUM_PARTS; ++i) {
        ids.push_back(DragPart::partId(i));
        ids.push_back(DragPart::shadowId(i));
        ids.push_back(DragPart::targetId(i));
    }
    bool complete = true;
    for (const auto& id : ids) {
        auto it = images.find(id);
        if (it == images.end() || !it->second) {
            kit::trace("FixKeyScreen > missing image: ", id);
            complete = false;
        }
    }
    if (auto it = textureAtlases.find(ATLAS); it == textureAtlases.end() || !it->second) {
        kit::trace("FixKeyScreen > missing atlas: ", ATLAS);
        complete = false;
    }
    return complete;
}

void FixKeyScreen::initScreen() {
    _built = hasContract();
    if (!_built) {
        kit::trace("FixKeyScreen > the key game is not built");
        // The base is still initialised, but the picture members stay null; _built keeps
        // advanceTime and onReplay away from them.
        YarnixScreenBase::initScreen();
        return;
    }
    _keyShape = images.at(KEY_SHAPE);
    _goldenKey = images.at(GOLDEN_KEY);
    _goldenKeyTurned = images.at(GOLDEN_KEY_TURNED);
    _goldenKey->setVisible(false);
    _goldenKeyTurned->setVisible(false);
    // Read before anything moves, because onReplay puts both keys back to these x values.
    _goldKeyStartX = _goldenKey->x();
    _goldKeyTurnedStartX = _goldenKeyTurned->x();
    _lockFront = images.at(LOCK_FRONT);
    _lockBack = images.at(LOCK_BACK);

    _numParts = NUM_PARTS;
    _lockSpeed = LOCK_SPEED;
    _keySpeed = KEY_SPEED;
    _keyAndDoorSpeed = KEY_AND_DOOR_SPEED;
    // The goal is counted from the right edge: on a screen 1024 wide the key stops at 1024 - 275 =
    // 749.
    _keyEnd = screenW - KEY_END_FROM_RIGHT;
    // The group starts its slide at x 0, so this goal shifts it by one key width.
    _keyAndDoorEnd = _goldenKey->width();
    _turnDelayEnd = TURN_DELAY;
    _openDelayEnd = OPEN_DELAY;
    _lockInDelayEnd = LOCK_IN_DELAY;
    stopSequence();

    // Must come before the shift below: these are the places the lock slides back to, while the
    // pictures wait hidden, LOCK_OFFSET further right.
    _startLockFrontX = _lockFront->x();
    _startLockBackX = _lockBack->x();
    for (const auto& lock : {_lockFront, _lockBack}) {
        lock->setX(lock->x() + LOCK_OFFSET);
        lock->setVisible(false);
    }

    createParts();
    createParticleSystem(ATLAS, "star");
    _keyAndDoor = kit::Sprite::create();
    YarnixScreenBase::initScreen();
}

void FixKeyScreen::createParts() {
    const DisplayTable table = toDisplayTable(images);
    // The handlers hold the screen weakly; the screen owns the parts, so a strong pointer stored
    // in a part would keep both alive.
    std::weak_ptr<FixKeyScreen> weak = self();
    for (int i = 0; i < _numParts; ++i) {
        auto part = DragPart::create(i, table, juggler);
        auto handler = [weak, i](kit::Event& e) {
            if (auto s = weak.lock(); s && !s->isDisposed()) s->onPartEvent(i, e);
        };
        part->addEventListener(framework::Events::EVT_RELEASE, this, KEY, handler);
        part->addEventListener(framework::Events::EVT_PRESS, this, KEY, handler);
        part->enableTouch(true);
        addChild(part);
        part->setPosition(part->startPoint().x, part->startPoint().y);
        _parts.push_back(part);
    }
}

// ---- assembling

void FixKeyScreen::onPartEvent(int index, kit::Event& event) {
    if (index < 0 || index >= static_cast<int>(_parts.size())) return;
    // Only the part's own events, not those of something below it that bubble through.
    if (event.target() != _parts[static_cast<std::size_t>(index)].get()) return;
    if (event.type() == framework::Events::EVT_PRESS)
        playSndById(SFX_PICK);
    else if (event.type() == framework::Events::EVT_RELEASE)
        releasePart(*_parts[static_cast<std::size_t>(index)]);
}

void FixKeyScreen::releasePart(DragPart& part) {
    if (part.isHit()) {
        // The order matters: isAllParts below must already see this part as placed, or the last
        // part would never complete the key.
        part.snap();
        layerPart(part);
        part.enableTouch(false);
        playSndById(SFX_SLOT);
        playGiantWorriedSound();
        if (isAllParts())
            keyBuilt();
        else
            particlesAtPt(part.x(), part.y());
    } else {
        part.restore();
        playSndById(SFX_DROP);
    }
}

// Moves a placed part into spImages, close above the outline. Part 6 goes straight above the
// outline, parts 3 to 5 above part 6. With the outline at index 4 and part 6 at 5, part 3 goes in
// at 6. If part 6 is not placed yet, part 3 takes 5 and is pushed up to 6 when part 6 comes in
// below it.
void FixKeyScreen::layerPart(DragPart& part) {
    const int number = part.index() + 1;
    if (number <= 2 || !spImages || !_keyShape) return;  // the top pieces stay above every layer
    if (_keyShape->parent() != spImages.get()) return;
    auto held = std::static_pointer_cast<DragPart>(part.sharedFromThis());
    // Taken out first, a part that already lay in the layer (after a replay) cannot shift the outline's index.
    if (held->parent() == spImages.get()) spImages->removeChild(held);
    const int k = spImages->getChildIndex(_keyShape.get());
    const bool lowestPlaced = _parts.size() == NUM_PARTS && _parts[NUM_PARTS - 1]->isComplete();
    spImages->addChildAt(held, (number == NUM_PARTS || !lowestPlaced) ? k + 1 : k + 2);
}

void FixKeyScreen::playGiantWorriedSound() {
    // A false or absent entry ends the call before a sound id is drawn, so a silent turn uses up
    // no sound.
    const auto play = _giantWorriedPlayList.fNextItem();
    if (!play || !*play) return;
    if (auto id = _giantWorriedSoundIds.fNextItem()) playSndById(*id);
}

bool FixKeyScreen::isAllParts() const {
    for (const auto& p : _parts)
        if (!p->isComplete()) return false;
    // An empty list is not a whole key, although the loop finds nothing incomplete in it.
    return !_parts.empty();
}

// Swaps the parts and the outline for the golden key and sets the first flag of the sequence. The
// front of the lock already shows at its waiting place; the back stays hidden until animateLock
// moves both.
void FixKeyScreen::keyBuilt() {
    kit::trace("FixKeyScreen > the key is whole");
    for (const auto& p : _parts) p->hide();
    _keyShape->setVisible(false);
    _goldenKey->setVisible(true);
    _lockFront->setVisible(true);
    particlesAtPt(_goldenKey->x() + _goldenKey->width() / 2, _goldenKey->y() + _goldenKey->height() / 2);
    _runLockInDelay = true;
    playSndById(SFX_COMPLETE);
    stopSndById(MUSIC);
}

// ---- the end sequence

void FixKeyScreen::advanceTime(double time) {
    // The pictures are null after dispose(), hence the second test. Slides run before delays, so a
    // slide started by a delay begins on the next frame, while a finished slide hands over within
    // the same frame.
    if (_built && !isDisposed()) {
        animateLock(time);
        animateKey(time);
        animateKeyAndDoor(time);
        delayTurn(time);
        delayOpen(time);
        delayLockIn(time);
    }
    YarnixScreenBase::advanceTime(time);
}

void FixKeyScreen::animateLock(double t) {
    if (!_moveLock) return;
    _lockFront->setVisible(true);
    _lockBack->setVisible(true);
    _lockFront->setX(_lockFront->x() - _lockSpeed * t);
    _lockBack->setX(_lockBack->x() - _lockSpeed * t);
    // The back decides for both halves, which move by equal steps. The offset of 150 at speed 150
    // takes about a second; the frame that passes the place overshoots, so both are set to their
    // exact x.
    if (_lockBack->x() < _startLockBackX) {
        _lockFront->setX(_startLockFrontX);
        _lockBack->setX(_startLockBackX);
        _moveLock = false;
        _moveKey = true;
        kit::trace("FixKeyScreen > the key slides");
    }
}

void FixKeyScreen::animateKey(double t) {
    if (!_moveKey) return;
    const double x = _goldenKey->x() + _keySpeed * t;
    // An overshoot is cut back to the goal, so a long frame cannot push the key too far.
    if (x > _keyEnd) {
        _goldenKey->setX(_keyEnd);
        _moveKey = false;
        _runTurnDelay = true;
        kit::trace("FixKeyScreen > the key is in the lock");
    } else {
        _goldenKey->setX(x);
    }
}

void FixKeyScreen::animateKeyAndDoor(double t) {
    if (!_moveKeyAndDoor) return;
    const double x = _keyAndDoor->x() + _keyAndDoorSpeed * t;
    if (x > _keyAndDoorEnd) {
        _keyAndDoor->setX(_keyAndDoorEnd);
        _moveKeyAndDoor = false;
    } else {
        _keyAndDoor->setX(x);
    }
}

void FixKeyScreen::delayTurn(double t) {
    if (!_runTurnDelay) return;
    _turnDelayCount += t;
    // Ten steps of 0.1 add up to 0.9999999999999999, just under the delay of 1; with the tolerance
    // the tenth step still ends the wait.
    if (_turnDelayCount + REACHED < _turnDelayEnd) return;
    _runTurnDelay = false;
    _turnDelayCount = 0;
    // The turned key still lies at its starting x, so it takes over the x that the slide has
    // reached.
    _goldenKeyTurned->setX(_goldenKey->x());
    _goldenKey->setVisible(false);
    _goldenKeyTurned->setVisible(true);
    kit::trace("FixKeyScreen > the key turns");
    auto channel = playSndById(SFX_UNLOCK);
    if (channel) {
        _unlockSound = channel;
        // The value is unused: the pointer's address identifies the binding, and dropUnlockNotice
        // unbinds by it.
        _unlockNotice = std::make_shared<int>(0);
        std::weak_ptr<FixKeyScreen> weak = self();
        framework::SndMgr::inst().bindSoundComplete(channel, _unlockNotice, [weak](kit::Event&) {
            if (auto s = weak.lock(); s && !s->isDisposed()) s->onUnlockSoundComplete();
        });
    } else {
        // Without a channel no end notice can come, so the game is completed at once.
        onUnlockSoundComplete();
    }
    _runOpenDelay = true;
}

void FixKeyScreen::delayOpen(double t) {
    if (!_runOpenDelay) return;
    _openDelayCount += t;
    if (_openDelayCount + REACHED < _openDelayEnd) return;
    _runOpenDelay = false;
    _openDelayCount = 0;
    groupKeyAndDoor();
    _moveKeyAndDoor = true;
    kit::trace("FixKeyScreen > the lock opens");
}

void FixKeyScreen::delayLockIn(double t) {
    if (!_runLockInDelay) return;
    _lockInDelayCount += t;
    if (_lockInDelayCount + REACHED < _lockInDelayEnd) return;
    _runLockInDelay = false;
    _lockInDelayCount = 0;
    _moveLock = true;
    kit::trace("FixKeyScreen > the lock slides in");
}

// Back, turned key and front are added in this order, so the key lies between the two halves. A
// replay only hides the group where its slide left it, so x has to return to 0 here.
void FixKeyScreen::groupKeyAndDoor() {
    _keyAndDoor->setX(0);
    _keyAndDoor->addChild(_lockBack);
    _keyAndDoor->addChild(_goldenKeyTurned);
    _keyAndDoor->addChild(_lockFront);
    _keyAndDoor->setVisible(true);
    addChild(_keyAndDoor);
}

void FixKeyScreen::onUnlockSoundComplete() {
    // Cleared before completion is reported, so a replay that follows finds no stored channel to
    // stop.
    dropUnlockNotice();
    screenCompleted();
}

void FixKeyScreen::dropUnlockNotice() {
    // Unbinding needs the address of the owner, so it has to happen before the pointer is
    // released.
    if (_unlockNotice) framework::SndMgr::inst().unbindSoundComplete(_unlockNotice.get());
    _unlockNotice = nullptr;
    _unlockSound = nullptr;
}

void FixKeyScreen::stopSequence() {
    _moveLock = _moveKey = _moveKeyAndDoor = false;
    _runTurnDelay = _runOpenDelay = _runLockInDelay = false;
    _turnDelayCount = _openDelayCount = _lockInDelayCount = 0;
}

// ---- replay and disposal

void FixKeyScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - FixKeyScreen");
    if (isDisposed()) return;
    if (_built) {
        if (_unlockSound) {
            // The copy keeps the channel at hand while dropUnlockNotice clears the member. The
            // notice goes before the stop, so stopping the sound cannot complete the game that is
            // being restarted.
            auto channel = _unlockSound;
            dropUnlockNotice();
            auto& snd = framework::SndMgr::inst();
            // Stops by id only if the manager still has this very channel under it; a later sound
            // with the same id is left alone.
            if (snd.channel(SFX_UNLOCK) == channel) snd.stopSndById(SFX_UNLOCK);
            channel->stop();
        }
        _keyShape->setVisible(true);
        _goldenKey->setVisible(false);
        _goldenKeyTurned->setVisible(false);
        _keyAndDoor->setVisible(false);
        // Takes the pictures back out of the group, with the keys again between the back and the
        // front of the lock.
        for (const auto& p : {_lockBack, _goldenKeyTurned, _goldenKey, _lockFront}) spImages->addChild(p);
        _lockFront->setX(_startLockFrontX + LOCK_OFFSET);
        _lockBack->setX(_startLockBackX + LOCK_OFFSET);
        _lockFront->setVisible(false);
        _lockBack->setVisible(false);
        _goldenKey->setX(_goldKeyStartX);
        _goldenKeyTurned->setX(_goldKeyTurnedStartX);
        for (const auto& p : _parts) p->reset();
        stopSequence();
    }
    YarnixScreenBase::onReplay(event);
}

void FixKeyScreen::dispose() {
    if (isDisposed()) return;
    for (const auto& p : _parts) p->removeListenersOf(this);
    dropUnlockNotice();
    _giantWorriedSoundIds.fDispose();
    _keyShape = _goldenKey = _goldenKeyTurned = _lockFront = _lockBack = nullptr;
    // The group is in the display tree only once groupKeyAndDoor has run. Before that the base
    // cannot reach it, so it is kept here and disposed last, unless that has already happened.
    auto group = std::move(_keyAndDoor);
    _parts.clear();
    YarnixScreenBase::dispose();
    if (group && !group->isDisposed()) group->dispose();
}

}  // namespace story
