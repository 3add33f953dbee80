/*
 * Builds an eye around its pupil, aims the pupil at stage points and runs blinks. A blink shows
 * the lids of the current mood and joins the clock; advanceTime() counts frames down, then leaves
 * the clock and opens the lids. Being in the clock is therefore what marks a blink as running.
 */
#include "story/sprites/healbird/Eye.h"

#include <algorithm>
#include <cmath>

#include "framework/app/Statics.h"
#include "story/sprites/healbird/BirdModes.h"
#include "story/sprites/healbird/BirdPicture.h"

namespace story {

Eye::Eye(const DisplayTable& images, std::string type, const std::shared_ptr<kit::Juggler>& clock)
    : _type(std::move(type)), _clock(clock), _mood(BirdModes::MOOD_SAD), _fps(framework::Statics::FPS) {
    _whiteImg = birdPicture(images, "eye_white_" + _type, "Eye");
    _pupilImg = birdPicture(images, "eye_pupil_" + _type, "Eye");
    _shineImg = birdPicture(images, "eye_shine_" + _type, "Eye");
    _lidsHappyImg = birdPicture(images, "eye_lids_happy_" + _type, "Eye");
    _lidsSadImg = birdPicture(images, "eye_lids_sad_" + _type, "Eye");
    // The eye turns about the pupil's placed point; every picture keeps its place on screen.
    setPosition(_pupilImg->x(), _pupilImg->y());
    // With the pupil placed at x 100, a white placed at 90 moves to -10 inside the eye.
    for (const auto& p : {_whiteImg, _pupilImg, _shineImg, _lidsHappyImg, _lidsSadImg}) {
        p->setPosition(p->x() - x(), p->y() - y());
        addChild(p);
    }
    _pupilImg->setPosition(0, 0);
    _lidsHappyImg->setVisible(false);
    _lidsSadImg->setVisible(false);
    // How far the pupil may travel before its edge meets the white's: a white 40 wide and a pupil
    // 20 wide give 10.
    _nMaxPupil = _whiteImg->width() / 2 - _pupilImg->width() / 2;
}

// Keeps the direction and caps the distance: with a limit of 10, a local point (30, 40) is 50 away
// and puts the pupil at (6, 8). A nearer point is met exactly.
void Eye::look(double stageX, double stageY) {
    if (isDisposed()) return;
    const kit::Point local = globalToLocal({stageX, stageY});
    const double dist = std::hypot(local.x, local.y);
    // A point right on the centre has no direction and would divide by zero.
    if (dist <= 0) {
        lookStraight();
        return;
    }
    const double reach = std::min(dist, _nMaxPupil);
    _pupilImg->setPosition(local.x / dist * reach, local.y / dist * reach);
}

void Eye::lookStraight() {
    if (_pupilImg) _pupilImg->setPosition(0, 0);
}

void Eye::blink() {
    if (isDisposed()) return;
    closeLids();
    // A tenth of a second in frames, 6 at 60 frames a second. A blink during a blink restarts the
    // count without joining the clock twice.
    _blinkTimeout = static_cast<int>(_fps * 0.1);
    if (auto clock = _clock.lock(); clock && !clock->contains(this))
        clock->add(std::static_pointer_cast<Eye>(sharedFromThis()));
}

bool Eye::blinking() const {
    auto clock = _clock.lock();
    return clock && clock->contains(this);
}

void Eye::closeLids() {
    if (!_lidsHappyImg || !_lidsSadImg) return;
    _lidsHappyImg->setVisible(_mood == BirdModes::MOOD_HAPPY);
    _lidsSadImg->setVisible(_mood == BirdModes::MOOD_SAD);
}

void Eye::openLids() {
    if (_lidsHappyImg) _lidsHappyImg->setVisible(false);
    if (_lidsSadImg) _lidsSadImg->setVisible(false);
}

// Counts calls and ignores the time passed, so the length of a blink follows the real frame rate.
void Eye::advanceTime(double) {
    if (--_blinkTimeout > 0) return;
    if (auto clock = _clock.lock()) clock->remove(this);
    openLids();
}

void Eye::dispose() {
    if (isDisposed()) return;
    if (auto clock = _clock.lock()) clock->remove(this);
    _clock.reset();
    kit::Sprite::dispose();
}

}  // namespace story
