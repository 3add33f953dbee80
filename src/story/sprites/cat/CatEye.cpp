/*
 * Keeps a pupil inside its iris and a lid over both, with the eye's origin at the pupil's centre
 * so that offsets from it are plain distances. The lid is placed as a sibling in the head's
 * coordinates, so moving the eye does not move it. Blinks are counted down in frames on the clock,
 * while mood changes run as tweens of the pupil's horizontal scale.
 */
#include "story/sprites/cat/CatEye.h"

#include <algorithm>
#include <cmath>

#include "kit/core/Tween.h"

namespace story {

std::shared_ptr<CatEye> CatEye::create(std::shared_ptr<kit::DisplayObject> iris, std::shared_ptr<kit::DisplayObject> pupil,
                                       std::shared_ptr<kit::DisplayObject> lid, const std::shared_ptr<kit::Juggler>& clock) {
    auto eye = std::make_shared<CatEye>(std::move(iris), std::move(pupil), std::move(lid), clock);
    if (clock) clock->add(eye);
    return eye;
}

CatEye::CatEye(std::shared_ptr<kit::DisplayObject> iris, std::shared_ptr<kit::DisplayObject> pupil,
               std::shared_ptr<kit::DisplayObject> lid, const std::shared_ptr<kit::Juggler>& clock)
    : _iris(std::move(iris)), _pupil(std::move(pupil)), _lid(std::move(lid)), _juggler(clock) {
    _nEyeDiameter = _iris->width();
    _nEyeRadius = _nEyeDiameter * 0.5;
    _nPupilRadius = _pupil->width() * 0.5;
    // The farthest the pupil's centre can go without crossing the iris edge: an iris 40 wide and a
    // pupil 16 wide leave 20 - 8 = 12.
    _nMaxPupil = _nEyeRadius - _nPupilRadius;
    setPosition(_pupil->x() + _nPupilRadius, _pupil->y() + _nPupilRadius);
    _pupil->setPivotX(_nPupilRadius / _pupil->scaleX());
    _pupil->setPivotY(_nPupilRadius / _pupil->scaleY());
    _pupil->setPosition(0, 0);
    _lid->setPivotX(_lid->width() * 0.5 / _lid->scaleX());
    _lid->setPivotY(_lid->height() * 0.5 / _lid->scaleY());
    _lid->setPosition(x(), y());
    _iris->setPosition(-_nEyeRadius, -0.5 * _iris->height());
    addChild(_iris);
    addChild(_pupil);
}

// Has to run again after the head shifts its children, since the lid is not yet one of them and
// would stay at the eye's old place.
void CatEye::initLid() {
    _lid->setPosition(x(), y());
    _lid->setVisible(false);
}

// Keeps the direction and caps the distance. With a limit of 12, a local point (30, 40) is 50 away
// and puts the pupil at (7.2, 9.6); a point nearer than the limit is met exactly.
void CatEye::look(double stageX, double stageY) {
    const kit::Point local = globalToLocal({stageX, stageY});
    const double a = std::atan2(local.y, local.x);
    const double d = std::min(std::hypot(local.x, local.y), _nMaxPupil);
    _pupil->setPosition(d * std::cos(a), d * std::sin(a));
}

void CatEye::restore() { _pupil->setPosition(0, 0); }

void CatEye::evilEye(bool on) {
    if (auto clock = _juggler.lock()) clock->tween(_pupil, MOOD_TIME)->animate("scaleX", on ? EVIL_SCALE : 1.0);
}

void CatEye::setEvil() { _pupil->setScaleX(EVIL_SCALE); }

void CatEye::blink() {
    _lid->setVisible(true);
    _nBlink = BLINK_FRAMES;
}

void CatEye::shut() { _lid->setVisible(true); }

void CatEye::open() { _lid->setVisible(false); }

void CatEye::advanceTime(double) {
    if (_nBlink > 0 && --_nBlink == 0) open();
}

void CatEye::dispose() {
    if (isDisposed()) return;
    if (auto clock = _juggler.lock()) {
        clock->remove(this);
        clock->removeTweens(_pupil.get());
    }
    _juggler.reset();
    kit::Sprite::dispose();
    _iris.reset();
    _pupil.reset();
}

}  // namespace story
