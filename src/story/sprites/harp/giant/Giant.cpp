/*
 * Assembles the giant from the screen's pictures and turns the state of his eyes into mouth
 * changes, rotation tweens and events. doze() and wake() act on both eyes; the right eye's events
 * then come back through the listeners set in build(), which move the mouth, turn the head and
 * tell the outside. Turning runs through one tween slot, so a new turn replaces the old one, and
 * rocking is a chain of such turns. init() has to run before the first turn, because the three
 * angles hold -1 until then.
 */
#include "story/sprites/harp/giant/Giant.h"

#include <numbers>

#include "kit/core/Tween.h"
#include "kit/runtime/Log.h"

namespace story::harp {

namespace {
const char* const KEY = "Giant";
constexpr double DEG = std::numbers::pi / 180;
// Added to a mouth's placed y together with ADJ_Y: a closed mouth placed at y 0 ends at 0 + 73 -
// 400 = -327.
constexpr double MOUTH_OPEN_DY = 80, MOUTH_RELAXED_DY = 76.5, MOUTH_CLOSED_DY = 73;
constexpr double LEFT_EYE_X = -55, RIGHT_EYE_X = 60, EYE_Y = -384;
constexpr double LEFT_BROW_X = -52, RIGHT_BROW_X = 62, BROW_Y = -420;

// Never returns null: a missing picture becomes a 1 by 1 quad, so build() can read positions and
// add children without checks.
std::shared_ptr<kit::DisplayObject> giantPicture(const DisplayTable& images, const std::string& id) {
    if (auto p = findItem(images, id)) return p;
    kit::trace("Giant > missing picture: ", id);
    return kit::Quad::create(1, 1);
}
}  // namespace

// Building is a separate step because build() calls sharedFromThis(), which needs the shared
// pointer that does not exist yet inside the constructor.
std::shared_ptr<Giant> Giant::create(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock) {
    auto giant = std::make_shared<Giant>(clock);
    giant->build(images);
    return giant;
}

Giant::Giant(const std::shared_ptr<kit::Juggler>& clock) : _juggler(clock) {}

void Giant::build(const DisplayTable& images) {
    _headImg = giantPicture(images, "head");
    _mouthOpenImg = giantPicture(images, "mouth_open");
    _mouthRelaxedImg = giantPicture(images, "mouth_relaxed");
    _mouthClosedImg = giantPicture(images, "mouth_closed");
    // The placed heights are kept before any offset is applied. reset() computes from them again,
    // so repeated resets do not add up.
    _headStartY = _headImg->y();
    _mouthOpenStartY = _mouthOpenImg->y();
    _mouthRelaxedStartY = _mouthRelaxedImg->y();
    _mouthClosedStartY = _mouthClosedImg->y();
    for (const auto& p : {_headImg, _mouthOpenImg, _mouthRelaxedImg, _mouthClosedImg}) addChild(p);

    _browImgLeft = giantPicture(images, "eye_brow_" + Eye::TYPE_LEFT);
    _browImgRight = giantPicture(images, "eye_brow_" + Eye::TYPE_RIGHT);
    _browImgLeft->setPosition(LEFT_BROW_X, BROW_Y);
    _browImgRight->setPosition(RIGHT_BROW_X, BROW_Y);
    addChild(_browImgLeft);
    addChild(_browImgRight);

    auto clock = _juggler.lock();
    _eyeLeft = Eye::create(images, Eye::TYPE_LEFT, clock, _browImgLeft);
    _eyeLeft->setPosition(LEFT_EYE_X, EYE_Y);
    _eyeLeft->startBlinking();
    // Index 0 puts the eye behind the head picture, while the brows added above stay in front of
    // it.
    addChildAt(_eyeLeft, 0);
    _eyeRight = Eye::create(images, Eye::TYPE_RIGHT, clock, _browImgRight);
    _eyeRight->setPosition(RIGHT_EYE_X, EYE_Y);
    _eyeRight->startBlinking();
    addChildAt(_eyeRight, 0);

    // The listeners hold the giant weakly, so they neither keep him alive nor call into him once
    // he is disposed.
    std::weak_ptr<Giant> weak = std::static_pointer_cast<Giant>(sharedFromThis());
    auto on = [weak](void (Giant::*fn)()) {
        return [weak, fn](kit::Event&) {
            if (auto g = weak.lock(); g && !g->isDisposed()) (g.get()->*fn)();
        };
    };
    // The right eye alone is heard; listening to both would send every event twice, since they are
    // stepped together.
    _eyeRight->addEventListener(Eye::SETTLING, this, KEY, on(&Giant::onEyeSettling));
    _eyeRight->addEventListener(Eye::SETTLED, this, KEY, [](kit::Event&) {});
    _eyeRight->addEventListener(Eye::ASLEEP, this, KEY, on(&Giant::onEyeAsleep));
    _eyeRight->addEventListener(Eye::AWAKE, this, KEY, [weak](kit::Event&) {
        if (auto g = weak.lock(); g && !g->isDisposed()) g->dispatchEventWith(AWAKE);
    });
    _eyeRight->addEventListener(Eye::DOZE, this, KEY, on(&Giant::onEyeDoze));

    _headImg->setY(_headStartY + ADJ_Y);
    _mouthOpenImg->setY(_mouthOpenStartY + MOUTH_OPEN_DY + ADJ_Y);
    _mouthRelaxedImg->setY(_mouthRelaxedStartY + MOUTH_RELAXED_DY + ADJ_Y);
    _mouthClosedImg->setY(_mouthClosedStartY + MOUTH_CLOSED_DY + ADJ_Y);
    // The closed mouth is left showing as the starting face.
    _mouthOpenImg->setVisible(false);
    _mouthRelaxedImg->setVisible(false);

    // A transparent touch area over the face, from x -105 to 110 and y -460 to -230. It is added
    // last and so lies on top of the other parts.
    _hit = kit::Quad::create(HIT_W, HIT_H, 0xFFFFFF);
    _hit->setAlpha(0);
    _hit->setPosition(HIT_X, HIT_Y);
    addChild(_hit);
}

// The angles are in radians around the present rotation: from 0, sleep is about 0.0175 and wake
// about -0.0611. Calling this in the middle of a turn would take the tilted angle as rest.
void Giant::init() {
    _startAngle = rotation();
    _sleepAngle = _startAngle + 1 * DEG;
    _wakeAngle = _startAngle - 3.5 * DEG;
}

// Moves each eye on by one stage, up to STAGE_5. The mouth and the giant's events are not touched
// here; they follow from what the right eye reports.
void Giant::doze() {
    if (isDisposed()) return;
    for (const auto& eye : {_eyeLeft, _eyeRight})
        if (eye && eye->sleepStage() < Eye::STAGE_5) eye->setSleepStage(eye->sleepStage() + 1);
}

void Giant::wake() {
    if (isDisposed()) return;
    // Passing false for rock also ends any rocking, since the swing that would have started the
    // next one is replaced.
    turnTo(_wakeAngle, WAKE_TURN, false);
    for (const auto& eye : {_eyeLeft, _eyeRight})
        if (eye) eye->wakeUp();
    showMouth(_mouthOpenImg);
}

void Giant::reset() {
    if (isDisposed()) return;
    _headImg->setY(_headStartY + ADJ_Y);
    _mouthOpenImg->setY(_mouthOpenStartY + MOUTH_OPEN_DY + ADJ_Y);
    _mouthRelaxedImg->setY(_mouthRelaxedStartY + MOUTH_RELAXED_DY + ADJ_Y);
    _mouthClosedImg->setY(_mouthClosedStartY + MOUTH_CLOSED_DY + ADJ_Y);
    showMouth(_mouthClosedImg);
    _browImgLeft->setPosition(LEFT_BROW_X, BROW_Y);
    _browImgRight->setPosition(RIGHT_BROW_X, BROW_Y);
    // Dropping both tweens with their handlers keeps an old swing or mouth delay from changing the
    // giant after the reset.
    removeTween(_tweenRotate);
    removeTween(_tweenMouthDelay);
    _rocking = false;
    for (const auto& eye : {_eyeLeft, _eyeRight}) {
        eye->reset();
        eye->startBlinking();
    }
}

// Compares pointers, so the given mouth shows and the other two hide; it must be one of the three
// fields.
void Giant::showMouth(const std::shared_ptr<kit::DisplayObject>& mouth) {
    for (const auto& m : {_mouthOpenImg, _mouthRelaxedImg, _mouthClosedImg})
        if (m) m->setVisible(m == mouth);
}

// Turns to an angle in radians over the given seconds, replacing the turn under way. With rock
// set, the end of the turn calls sleep(), which calls back here for the opposite swing, and so on
// until another turn or removeTween() breaks the chain.
void Giant::turnTo(double angle, double time, bool rock) {
    removeTween(_tweenRotate);
    _rocking = rock;
    auto clock = _juggler.lock();
    if (!clock) return;
    _tweenRotate = clock->tween(std::static_pointer_cast<Giant>(sharedFromThis()), time);
    _tweenRotate->animate("rotation", angle);
    if (!rock) return;
    std::weak_ptr<Giant> weak = std::static_pointer_cast<Giant>(sharedFromThis());
    _tweenRotate->setOnComplete([weak] {
        if (auto g = weak.lock(); g && !g->isDisposed()) g->sleep();
    });
}

void Giant::sleep() {
    // The swing's turn is read from the rotation itself: a swing ends exactly on its angle.
    turnTo(rotation() == _startAngle ? _sleepAngle : _startAngle, ROCK_TIME, true);
}

// Brings the head back from the wake angle to rest and ends any rocking.
void Giant::onEyeSettling() {
    turnTo(_startAngle, SETTLE_TURN, false);
    showMouth(_mouthClosedImg);
    dispatchEventWith(SETTLING);
}

// The mouth hangs relaxed for 1.5 seconds and then closes. A further doze within that time drops
// the old wait and starts a new one.
void Giant::onEyeDoze() {
    showMouth(_mouthRelaxedImg);
    removeTween(_tweenMouthDelay);
    if (auto clock = _juggler.lock()) {
        // A tween without a target serves as a plain timer.
        _tweenMouthDelay = clock->tween(nullptr, MOUTH_CLOSE_WAIT);
        std::weak_ptr<Giant> weak = std::static_pointer_cast<Giant>(sharedFromThis());
        _tweenMouthDelay->setOnComplete([weak] {
            if (auto g = weak.lock(); g && !g->isDisposed()) {
                g->_tweenMouthDelay = nullptr;
                g->showMouth(g->_mouthClosedImg);
            }
        });
    }
    dispatchEventWith(DOZE);
}

// Rocking starts before the event goes out, so a listener already sees rocking() as true.
void Giant::onEyeAsleep() {
    showMouth(_mouthRelaxedImg);
    sleep();
    dispatchEventWith(ASLEEP);
}

// Takes the field by reference so that it ends up null. The handler is cleared first, so a removed
// tween cannot start another swing or close the mouth.
void Giant::removeTween(std::shared_ptr<kit::Tween>& tween) {
    if (!tween) return;
    tween->setOnComplete(nullptr);
    if (auto clock = _juggler.lock()) clock->remove(tween.get());
    tween = nullptr;
}

void Giant::dispose() {
    if (isDisposed()) return;
    removeTween(_tweenRotate);
    removeTween(_tweenMouthDelay);
    // Our listeners come off before the eye is disposed, so nothing it sends while closing down
    // reaches the giant.
    for (auto* eye : {&_eyeLeft, &_eyeRight}) {
        if (!*eye) continue;
        (*eye)->removeListenersOf(this);
        (*eye)->dispose();
        removeChild(eye->get());
        *eye = nullptr;
    }
    // The pictures belong to the screen's tables: they leave the giant, the screen frees them.
    for (const auto& p : {_headImg, _mouthOpenImg, _mouthRelaxedImg, _mouthClosedImg, _browImgLeft, _browImgRight})
        if (p && p->parent() == this) removeChild(p.get());
    // The touch quad is the giant's own, unlike the pictures above.
    if (_hit) removeChild(_hit.get(), true);
    _headImg = _mouthOpenImg = _mouthRelaxedImg = _mouthClosedImg = _browImgLeft = _browImgRight = nullptr;
    _hit = nullptr;
    _juggler.reset();
    // The base class comes last, when the pictures have already left the child list.
    kit::Sprite::dispose();
}

}  // namespace story::harp
