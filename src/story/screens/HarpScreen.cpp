/*
 * Runs the harp game as a chain of events between the strings, the notes, the giant and the outro.
 * A pluck plays its string and opens the harp's mouth, while a chord starts a short burst of notes
 * of which the first is flagged. Flagged notes that land are counted, and enough of them make the
 * giant doze. When he reports that he is asleep a countdown starts; a touch on him cancels it, and
 * if it runs out, touch and strings are switched off and the outro plays. Replay switches them on
 * again and takes back the pictures the outro used.
 */
#include "story/screens/HarpScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/evt/Events.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "story/sprites/DisplayTable.h"

namespace story {

namespace {
const char* const KEY = "HarpScreen";
// A separate key lets the giant's touch listener be removed and added again without disturbing
// listeners registered under KEY.
const char* const GIANT_TOUCH_KEY = "HarpScreen.giant";
const char* const HARP_ATLAS = "harp1";
const char* const CHICKEN = "chicken";
}  // namespace

HarpScreen::HarpScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                       std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

void HarpScreen::initScreen() {
    YarnixScreenBase::initScreen();
    if (!spImages || !juggler || layoutMode()) return;
    const DisplayTable table = toDisplayTable(images);
    auto itemOf = [&](const std::string& id) -> std::shared_ptr<kit::DisplayObject> {
        if (auto p = story::findItem(table, id)) return p;
        kit::trace("HarpScreen initScreen > missing picture: ", id);
        return nullptr;
    };

    // Falls back to the top of the layer when the pillow is missing or is not a direct child of
    // spImages.
    int pillowIndex = spImages->numChildren();
    if (auto pillow = itemOf("pillow"); pillow && pillow->parent() == spImages.get())
        pillowIndex = spImages->getChildIndex(pillow.get());

    _mouthSing = itemOf("harp_face_sing");
    _mouthClosed = itemOf("harp_face");
    _wokenSoundIds = framework::ItemList<std::string>({"woken_1", "woken_2", "woken_3", "woken_4", "woken_5"});

    // Notes start 10 units right of and below the middle of the singing mouth. A mouth at 100, 80
    // that measures 40 x 20 gives 130, 100.
    if (_mouthSing)
        _noteStartPoint = {_mouthSing->x() + _mouthSing->width() / 2 + 10,
                           _mouthSing->y() + _mouthSing->height() / 2 + 10};
    // On a 512 x 384 stage this is 426, 182. The distance is worked out once here because both
    // ends stay fixed for the whole game.
    _noteEndPoint = {screenW / 2.0 + 170, screenH / 2.0 - 10};
    _noteDist = std::hypot(_noteEndPoint.x - _noteStartPoint.x, _noteEndPoint.y - _noteStartPoint.y);

    _showNotes = false;
    _chordsCounter = 0;
    _noteTotalTimeCounter = _noteStepTimeCounter = 0;
    if (_mouthSing) _mouthSing->setVisible(false);

    _blanket = std::make_unique<harp::Blanket>(itemOf("blanket"), juggler);

    _giant = harp::Giant::create(table, juggler);
    placeGiant();
    _giant->addEventListener(harp::Giant::ASLEEP, this, KEY, weakly(&HarpScreen::onGiantAsleep));
    _giant->addEventListener(harp::Giant::AWAKE, this, KEY, [](kit::Event&) {});
    _giant->addEventListener(harp::Giant::SETTLING, this, KEY, weakly(&HarpScreen::onGiantSettling));
    _giant->addEventListener(harp::Giant::DOZE, this, KEY, weakly(&HarpScreen::onGiantDoze));
    // The listeners are attached before init, so an event sent while it runs would already be
    // heard.
    _giant->init();
    // The index was noted before the giant took his pictures out of the layer.
    spImages->addChildAt(_giant, std::clamp(pillowIndex, 0, spImages->numChildren()));

    // An invisible quad the size of the stage. It may cover the giant without harm, since
    // onGiantTouch listens on the whole layer and hit-tests the giant directly.
    _bgQuad = kit::Quad::create(screenW, screenH);
    _bgQuad->setAlpha(0);
    spImages->addChild(_bgQuad);
    listenToGiantTouch(true);

    _wires = harp::Wires::create(juggler, spImages);
    _wires->addEventListener(harp::Wires::PLUCK, this, KEY, weakly(&HarpScreen::onPluck));
    _wires->addEventListener(harp::Wires::CHORD, this, KEY, weakly(&HarpScreen::onChord));
    for (int i = 0; i < 5; ++i) {
        auto string = itemOf("string_" + std::to_string(i + 1));
        // A missing picture is replaced by a 1 x 1 quad, so all five indices exist and the
        // remaining strings keep their numbers.
        _wires->createString(i, string ? string : kit::Quad::create(1, 1));
    }

    auto atlas = textureAtlases.find(HARP_ATLAS);
    if (atlas == textureAtlases.end()) kit::trace("HarpScreen initScreen > missing atlas: ", HARP_ATLAS);
    _notePool = harp::NotePool::create(atlas != textureAtlases.end() ? atlas->second : nullptr);
    _notePool->addEventListener(framework::Events::EVT_ACTIVATE, this, KEY, weakly(&HarpScreen::onNoteArrived));

    if (atlas != textureAtlases.end()) createParticleSystem(HARP_ATLAS, "star");
}

// Turns the giant by 45 degrees and puts his origin below the bottom edge: 116, 504 on a 512 x 384
// stage. It is called again after his reset on replay.
void HarpScreen::placeGiant() {
    if (!_giant) return;
    _giant->setRotation(std::numbers::pi / 4);
    _giant->setPosition(screenW / 2.0 - 140, screenH + 120);
}

// Removing first means that repeated calls with true still leave one listener, as when a replay
// comes before the touch was ever switched off.
void HarpScreen::listenToGiantTouch(bool on) {
    if (!spImages) return;
    spImages->removeEventListener(kit::Event::TOUCH, this, GIANT_TOUCH_KEY);
    if (on) spImages->addEventListener(kit::Event::TOUCH, this, GIANT_TOUCH_KEY, weakly(&HarpScreen::onGiantTouch));
}

void HarpScreen::onBonesTextureParsed(kit::Event& event) {
    YarnixScreenBase::onBonesTextureParsed(event);
    // The outro needs the skeleton, so it is made here and not in initScreen. The check on _outro
    // keeps a second event from building another, and count avoids adding an empty entry to the
    // map.
    if (!_outro && !layoutMode() && skeletons.count(CHICKEN) && skeletons[CHICKEN]) makeOutro();
}

void HarpScreen::makeOutro() {
    _outro = harp::OutroAnimation::create(toDisplayTable(images), skeletons[CHICKEN], juggler, screenW, screenH);
    _outro->addEventListener(framework::Events::EVT_ANIM_DONE, this, KEY, weakly(&HarpScreen::onOutroDone));
    _outro->addEventListener(harp::OutroAnimation::REQUEST_SOUND, this, KEY, weakly(&HarpScreen::onOutroSound));
}

// ---- strings and notes

void HarpScreen::onPluck(kit::Event& event) {
    const int index = event.dataAs<harp::Wires::PluckData>().index;
    if (_mouthClosed) _mouthClosed->setVisible(false);
    if (_mouthSing) _mouthSing->setVisible(true);
    // Indices start at 0 and sound ids at 1, so index 0 plays string_1. Stopping the sound first
    // makes a quick second stroke start it afresh.
    const std::string id = "string_" + std::to_string(index + 1);
    stopSndById(id);
    playSndById(id);
    // Each pluck replaces the running timer, so the mouth closes one second after the last one.
    // Plucks at 0 and 0.8 seconds close it at 1.8.
    removeTimer(_singDelayTween);
    _singDelayTween = juggler->tween(nullptr, SING_MOUTH_TIME);
    std::weak_ptr<HarpScreen> weak = self();
    _singDelayTween->setOnComplete([weak] {
        auto s = weak.lock();
        if (!s || s->isDisposed()) return;
        s->_singDelayTween = nullptr;
        if (s->_mouthClosed) s->_mouthClosed->setVisible(true);
        if (s->_mouthSing) s->_mouthSing->setVisible(false);
    });
}

void HarpScreen::onChord(kit::Event&) {
    kit::trace("HarpScreen > chord");
    // The burst's other notes come from advanceTime. A chord during a running burst adds its own
    // flagged note but leaves the counters alone, so the burst ends when it would have anyway.
    _showNotes = true;
    launchNote(true);
}

void HarpScreen::advanceTime(double time) {
    YarnixScreenBase::advanceTime(time);
    if (!_showNotes) return;
    _noteTotalTimeCounter += time;
    _noteStepTimeCounter += time;
    // At most one note starts per frame, and time beyond the step is dropped. Frames of 0.25
    // seconds launch at 0.25, 0.5, 0.75 and 1, and the burst then closes, because the launch is
    // checked before the total.
    if (_noteStepTimeCounter >= NOTE_STEP_TIME) {
        _noteStepTimeCounter = 0;
        launchNote(false);
    }
    if (_noteTotalTimeCounter >= NOTE_TOTAL_TIME) {
        _noteTotalTimeCounter = _noteStepTimeCounter = 0;
        _showNotes = false;
    }
}

void HarpScreen::launchNote(bool flagged) {
    if (!_notePool || !spImages) return;
    auto note = _notePool->next();
    if (!note) return;
    note->setPosition(_noteStartPoint.x, _noteStartPoint.y);
    // Written on every launch, so a note that the pool hands out again cannot keep an earlier
    // mark.
    note->unique = flagged;
    spImages->addChild(note);
    // The last argument grows with the distance: 400 units give 400 / 200 * 1.5 = 3.
    note->flyTo(_noteEndPoint, juggler, true, _noteDist / 200 * 1.5);
}

void HarpScreen::onNoteArrived(kit::Event& event) {
    // Only the flagged note counts, so a chord scores once however many notes its burst sends. The
    // third one to land calls doze and sets the count back to 0, and the sixth calls it again.
    if (!event.dataAs<harp::NotePool::ActivateData>().unique) return;
    particlesAtPt(_noteEndPoint.x, _noteEndPoint.y);
    if (++_chordsCounter >= CHORDS_PER_SLEEP) {
        _chordsCounter = 0;
        if (_giant) _giant->doze();
    }
}

// ---- the giant

void HarpScreen::onGiantDoze(kit::Event&) {
    kit::trace("HarpScreen > the giant dozes");
    playSndById("yawn");
}

void HarpScreen::onGiantAsleep(kit::Event&) {
    kit::trace("HarpScreen > the giant sleeps");
    if (_blanket) _blanket->move();
    // Clears any countdown still running, so the giant gets the full five seconds from this
    // moment.
    removeTimer(_endSleepTween);
    _endSleepTween = juggler->tween(nullptr, END_SLEEP_TIME);
    std::weak_ptr<HarpScreen> weak = self();
    _endSleepTween->setOnComplete([weak] {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->endSleep();
    });
    playSndById("snoring");
}

void HarpScreen::onGiantSettling(kit::Event&) {
    if (_blanket) _blanket->drop();
}

void HarpScreen::onGiantTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || !_giant || !spImages) return;
    auto touch = te->getTouch(spImages.get(), kit::TouchPhase::BEGAN);
    if (!touch) return;
    // hitTest works in the giant's own coordinates and he is rotated, so the touch point is
    // converted first. A touch that meets any other part of him than hit() is ignored.
    const kit::Point local = _giant->globalToLocal(touch->getLocation(nullptr));
    if (_giant->hitTest(local) != _giant->hit().get()) return;
    kit::trace("HarpScreen > the giant wakes");
    // The countdown is dropped, not paused. If he is woken after 4 seconds, the next time he falls
    // asleep it begins again from five.
    removeTimer(_endSleepTween);
    _giant->wake();
    if (_blanket) _blanket->lift();
    stopSndById("snoring");
    if (auto id = _wokenSoundIds.fNextItem()) playSndById(*id);
}

// ---- the end

void HarpScreen::endSleep() {
    // This runs from the timer's own completion, so dropping the pointer is enough. Touch and
    // strings go off next, so that nothing can wake the giant during the outro.
    _endSleepTween = nullptr;
    listenToGiantTouch(false);
    if (_wires) _wires->enable(false);
    if (_outro) {
        kit::trace("HarpScreen > the outro starts");
        // The outro is a child of the screen, not of spImages, and onReplay checks for that parent
        // before removing it.
        addChild(_outro);
        _outro->start();
    } else {
        kit::trace("HarpScreen endSleep > no outro (the skeleton \"chicken\" is missing): completing");
        screenCompleted(COMPLETE_DELAY);
    }
    playSndById("chicken");
}

void HarpScreen::onOutroSound(kit::Event& event) {
    const auto request = event.dataAs<harp::OutroAnimation::SoundRequest>();
    if (!request.id.empty()) playSndById(request.id);
}

void HarpScreen::onOutroDone(kit::Event&) {
    kit::trace("HarpScreen > the outro is over");
    screenCompleted(COMPLETE_DELAY);
}

// Takes the member by reference and nulls it, which countdownRunning relies on. The completion
// handler is cleared before removal so that it can no longer fire. A null timer is accepted.
void HarpScreen::removeTimer(std::shared_ptr<kit::Tween>& timer) {
    if (!timer) return;
    timer->setOnComplete(nullptr);
    timer->removeEventListeners();
    if (juggler) juggler->remove(timer.get());
    timer = nullptr;
}

// ---- replay and disposal

void HarpScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - HarpScreen");
    if (isDisposed()) return;
    // Comes first, so that a countdown from the previous game cannot start the outro in the new
    // one.
    removeTimer(_endSleepTween);
    if (_giant) {
        _giant->reset();
        placeGiant();
    }
    if (_blanket) _blanket->reset();
    if (_outro) {
        if (_outro->parent() == this) removeChild(_outro.get());
        // The outro's reset hands back the pictures it held, and they return to the layer for the
        // new game.
        for (const auto& p : _outro->reset())
            if (spImages) spImages->addChild(p);
    }
    _showNotes = false;
    if (_mouthSing && spImages) {
        _mouthSing->setVisible(false);
        spImages->addChild(_mouthSing);
    }
    if (_mouthClosed) _mouthClosed->setVisible(true);
    _chordsCounter = 0;
    _noteTotalTimeCounter = _noteStepTimeCounter = 0;
    // Undoes what endSleep switched off.
    if (_giant) listenToGiantTouch(true);
    if (_wires) _wires->enable(true);
    YarnixScreenBase::onReplay(event);
}

void HarpScreen::dispose() {
    if (isDisposed()) return;
    // Touch goes first, so no tap can reach the giant while he is taken apart. Each piece loses
    // this screen's listeners before its own dispose.
    listenToGiantTouch(false);
    if (_outro) {
        _outro->removeListenersOf(this);
        _outro->removeFromParent();
        _outro->dispose();
        _outro = nullptr;
    }
    if (_giant) {
        _giant->removeFromParent();
        _giant->removeListenersOf(this);
        _giant->dispose();
        _giant = nullptr;
    }
    if (_wires) {
        _wires->removeListenersOf(this);
        _wires->dispose();
        _wires = nullptr;
    }
    if (_notePool) {
        _notePool->removeListenersOf(this);
        _notePool->dispose();
        _notePool = nullptr;
    }
    if (_blanket) _blanket->dispose();
    _blanket = nullptr;
    if (_bgQuad) {
        _bgQuad->removeEventListeners();
        _bgQuad->removeFromParent(true);
        _bgQuad = nullptr;
    }
    // The timers are removed while the inherited juggler can still be used, and therefore before
    // the base class is disposed.
    removeTimer(_singDelayTween);
    removeTimer(_endSleepTween);
    _wokenSoundIds.fDispose();
    YarnixScreenBase::dispose();
}

}  // namespace story
