/*
 * Alternates between resting and sweeping. A call of advanceTime() either steps the private sweep
 * tween or adds to the rest time, and sweep() starts once the interval is passed. The _nStart
 * values hold the picture's original place, the _nEnd values the rest place; a sweep runs from one
 * to the other in either direction.
 */
#include "story/sprites/chop/GiantHand.h"

#include <cmath>

#include "framework/audio/SndMgr.h"
#include "framework/utils/RandomSource.h"
#include "kit/runtime/Log.h"

namespace story {

GiantHand::GiantHand(std::shared_ptr<kit::DisplayObject> img)
    : _img(std::move(img)),
      _sfxRoar({"roar_1", "roar_2", "roar_3", "roar_4"}),
      _sfxSwish({"swish_1", "swish_2"}) {
    if (!_img) {
        kit::trace("GiantHand > no picture");
        return;
    }
    _nStartX = _img->x();
    _nStartY = _img->y();
    _nStartR = _img->rotation();
    _nEndX = -_img->width();
    _nEndY = _nStartY - REST_RISE;
    _img->setPosition(_nEndX, _nEndY);
}

void GiantHand::advanceTime(double time) {
    if (!_img) return;
    if (_bSweeping) {
        auto tween = _twSweep;  // the step may end the sweep
        if (tween) tween->advanceTime(time);
        if (!tween || tween->isComplete()) {
            _bSweeping = false;
            _twSweep.reset();
            // A rightward sweep ends at the original place, so the picture has to be taken back to
            // rest here.
            _img->setPosition(_nEndX, _nEndY);
        }
        return;
    }
    if (stopped) return;
    _time += time;
    if (_time > _interval) {
        // Keeps the excess: at 7.02 s the next rest begins with 0.02 s already counted.
        _time -= _interval;
        sweep();
    }
}

void GiantHand::sweep() {
    const bool toRight = framework::RandomSource::draw() > 0.5;
    _twSweep = kit::Tween::create(_img, SWEEP_TIME);
    if (toRight) {
        _img->setPosition(_nEndX, _nEndY);
        _img->setRotation(_nEndR);
        // abs() makes the mirroring independent of the previous sweep: negative for rightward,
        // positive for leftward.
        _img->setScaleX(-std::abs(_img->scaleX()));
        _twSweep->animate("x", _nStartX).animate("y", _nStartY).animate("rotation", _nStartR);
    } else {
        _img->setPosition(_nStartX, _nStartY);
        _img->setRotation(_nStartR);
        _img->setScaleX(std::abs(_img->scaleX()));
        _twSweep->animate("x", _nEndX).animate("y", _nEndY).animate("rotation", _nEndR);
    }
    _bSweeping = true;
    auto& snd = framework::SndMgr::inst();
    if (auto id = _sfxRoar.next()) snd.playSndById(*id);
    if (auto id = _sfxSwish.next()) snd.playSndById(*id);
}

void GiantHand::dispose() {
    // With no picture advanceTime() returns at once, so a step after this does nothing.
    _img.reset();
    _twSweep.reset();
    _bSweeping = false;
    _sfxRoar.dispose();
    _sfxSwish.dispose();
}

}  // namespace story
