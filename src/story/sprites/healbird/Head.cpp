/*
 * Puts the head together from pictures and eyes, and drives its looks, beaks and idle life. Mood
 * chooses the beak and is handed on to the eyes for their lids. State decides whether
 * advanceTime() counts toward the next blink: look() switches to STATE_SELECT, which halts the
 * count until reset() or setState() returns to idle.
 */
#include "story/sprites/healbird/Head.h"

#include "framework/app/AppData.h"
#include "framework/app/Statics.h"
#include "framework/utils/Randomise.h"
#include "story/sprites/healbird/BirdModes.h"
#include "story/sprites/healbird/BirdPicture.h"

namespace story {

Head::Head(const std::shared_ptr<kit::Juggler>& clock, const DisplayTable&)
    : _clock(clock),
      _mood(BirdModes::MOOD_SAD),
      _state(BirdModes::STATE_IDLE),
      _fps(framework::Statics::FPS),
      _screenW(framework::AppData::inst().stageW()) {}

std::shared_ptr<Head> Head::create(const std::shared_ptr<kit::Juggler>& clock, const DisplayTable& images) {
    auto head = std::make_shared<Head>(clock, images);
    head->build(images);
    if (clock) clock->add(head);
    // Without this draw the count would still be 0 and the first idle frame would blink.
    head->drawBlinkTimeout();
    return head;
}

void Head::build(const DisplayTable& images) {
    auto clock = _clock.lock();
    _eyeLeft = Eye::create(images, Eye::TYPE_LEFT, clock);
    _eyeRight = Eye::create(images, Eye::TYPE_RIGHT, clock);
    _headImg = birdPicture(images, "head", "Head");
    auto tear = birdPicture(images, "teardrop", "Head");
    _beakOpenHappy = birdPicture(images, "beak_happy_open", "Head");
    _beakShutHappy = birdPicture(images, "beak_happy_closed", "Head");
    _beakOpenSad = birdPicture(images, "beak_sad_open", "Head");
    _beakShutSad = birdPicture(images, "beak_sad_closed", "Head");
    // The head turns about the head picture's placed point (its pivot); the parts keep their places on screen.
    setPosition(_headImg->x(), _headImg->y());
    // The order is the drawing order: the eyes lie beneath the head picture, the tear and beaks
    // above it.
    const std::shared_ptr<kit::DisplayObject> parts[] = {_eyeLeft,      _eyeRight,      _headImg,     tear,
                                                         _beakOpenHappy, _beakShutHappy, _beakOpenSad, _beakShutSad};
    // Moves the parts into the head's own coordinates: with the head picture at (200, 150), a beak
    // at (210, 170) goes to (10, 20).
    for (const auto& p : parts) {
        p->setPosition(p->x() - x(), p->y() - y());
        addChild(p);
    }
    _teardrop = std::make_unique<TearDrop>(tear, clock);
    // Measured once, after the parts are in; moving the head later does not update it.
    _bottomY = y() + height();
}

// Nothing visible changes yet: lids and beak take the new mood the next time they are opened or
// closed.
void Head::setMood(int mood) {
    _mood = mood;
    if (_eyeLeft) _eyeLeft->setMood(mood);
    if (_eyeRight) _eyeRight->setMood(mood);
}

void Head::reset() {
    setMood(BirdModes::MOOD_SAD);
    _state = BirdModes::STATE_IDLE;
    // Comes after setMood(), because the beak is chosen by mood.
    closeBeak();
}

void Head::look(double stageX, double stageY) {
    if (isDisposed()) return;
    _state = BirdModes::STATE_SELECT;
    _eyeLeft->look(stageX, stageY);
    _eyeRight->look(stageX, stageY);
    // The stage in thirds: the head leans toward the finger, the other way when the finger is low.
    const double v = _screenW > 0 ? stageX / _screenW * 3 : 1.5;
    const double lean = v > 2 ? RAD : (v < 1 ? -RAD : 0);
    setRotation(stageY > _bottomY - 100 ? lean : -lean);
}

void Head::lookStraight(bool includeHead) {
    if (isDisposed()) return;
    if (includeHead) setRotation(0);
    _eyeLeft->lookStraight();
    _eyeRight->lookStraight();
}

void Head::tilt() { setRotation(RAD); }

void Head::cry() {
    if (_teardrop) _teardrop->cry();
}

void Head::showBeak(const std::shared_ptr<kit::DisplayObject>& shown) {
    for (const auto& b : {_beakOpenHappy, _beakShutHappy, _beakOpenSad, _beakShutSad})
        if (b) b->setVisible(b == shown);
}

// Any mood other than happy gets the sad beak.
void Head::openBeak() { showBeak(_mood == BirdModes::MOOD_HAPPY ? _beakOpenHappy : _beakOpenSad); }

void Head::closeBeak() { showBeak(_mood == BirdModes::MOOD_HAPPY ? _beakShutHappy : _beakShutSad); }

void Head::openEyes() {
    if (isDisposed()) return;
    _eyeLeft->openLids();
    _eyeRight->openLids();
}

void Head::closeEyes() {
    if (isDisposed()) return;
    _eyeLeft->closeLids();
    _eyeRight->closeLids();
}

// The wait is kept in frames: a draw of 4 at 60 frames a second gives 60 * (3 + 4) = 420.
void Head::drawBlinkTimeout() { _blinkTimeout = _fps * (3 + framework::Randomise::fRandomInt(7)); }

// Outside the idle state the count stands still and later goes on from where it stopped.
void Head::advanceTime(double) {
    if (isDisposed() || _state != BirdModes::STATE_IDLE) return;
    if (--_blinkTimeout > 0) return;
    _eyeLeft->blink();
    _eyeRight->blink();
    drawBlinkTimeout();
    // Every blink also picks a new pose: a tilt one way, a tilt the other way, or straight with a
    // tear.
    switch (framework::Randomise::fRandomInt(2)) {
        case 0:
            setRotation(RAD);
            break;
        case 1:
            setRotation(-RAD);
            break;
        default:
            setRotation(0);
            cry();
            break;
    }
}

void Head::dispose() {
    if (isDisposed()) return;
    // Leaves the clock first, so no further frame reaches eyes that are being disposed.
    if (auto clock = _clock.lock()) clock->remove(this);
    _clock.reset();
    if (_teardrop) _teardrop->dispose();
    if (_eyeLeft) _eyeLeft->dispose();
    if (_eyeRight) _eyeRight->dispose();
    kit::Sprite::dispose();
}

}  // namespace story
