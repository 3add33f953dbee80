/*
 * Drives a note's flight with two things on one clock: a tween that moves the note itself, and
 * advanceTime(), which wobbles and grows the picture inside it. The two never fight over a
 * position, since the wobble only shifts the child. Arrival and reset() both end in arrive(),
 * which subclasses may extend.
 */
#include "story/sprites/grow/Note.h"

#include <cmath>

#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/runtime/Log.h"

namespace story {

std::shared_ptr<Note> Note::create(std::shared_ptr<kit::DisplayObject> img) {
    auto note = std::make_shared<Note>(std::move(img));
    if (note->_img) note->addChild(note->_img);
    return note;
}

Note::Note(std::shared_ptr<kit::DisplayObject> img) : _img(std::move(img)) {
    if (!_img) kit::trace("Note > no picture");
}

void Note::flyTo(const kit::Point& pt, const std::shared_ptr<kit::Juggler>& juggler, bool horizontal, double time) {
    if (_bDisposed || !juggler) return;
    dropFlight();
    auto old = _juggler.lock();
    // A note changing clocks leaves the old one, or it would be stepped by both.
    if (old && old != juggler) old->remove(this);
    const double dx = pt.x - x();
    const double dy = pt.y - y();
    const double duration = time < 0 ? flightTime(std::sqrt(dx * dx + dy * dy)) : time;
    auto self = std::static_pointer_cast<Note>(sharedFromThis());
    _tw = kit::Tween::create(self, duration, kit::Transitions::LINEAR);
    _tw->moveTo(pt.x, pt.y);
    // The note owns the tween, so the callback holds the note only weakly.
    std::weak_ptr<Note> weak = self;
    _tw->setOnComplete([weak] {
        if (auto note = weak.lock()) note->arrive();
    });
    _juggler = juggler;
    juggler->add(_tw);
    juggler->add(self);
    _nScale = START_SCALE;
    if (_img) {
        _img->setScale(_nScale);
        _img->setPosition(0, 0);
    }
    _nCounter = 0;
    _nAmount = _nBaseAmount;
    setAlpha(1);
    _bHorizontal = horizontal;
}

void Note::advanceTime(double) {
    _nCounter += _nSpeed;
    if (_nAmount > 0) {
        // The swing starts at 5 and loses 0.25 a frame, so it is over after 20 frames; an offset
        // of 5 stretches the height by 0.1.
        const double offset = std::sin(_nCounter) * _nAmount;
        if (_img) {
            if (_bHorizontal)
                _img->setX(offset);
            else
                _img->setY(offset);
            _img->setScaleY(_nScale + offset / 5 * 0.1);
            _img->setScaleX(_nScale);
        }
        _nAmount -= _nDecay;
        if (_nScale < 1) _nScale += GROWTH;
    }
    if (alpha() > 0 && _tw && _tw->totalTime() > 0 && _tw->currentTime() / _tw->totalTime() > FADE_FROM)
        setAlpha(alpha() - FADE_STEP);
}

void Note::reset() {
    dropFlight();
    arrive();
}

void Note::dropFlight() {
    if (!_tw) return;
    if (auto juggler = _juggler.lock()) juggler->remove(_tw.get());
    // The callback is cleared too, so a dropped tween cannot report an arrival.
    _tw->setOnComplete(nullptr);
    _tw.reset();
}

void Note::arrive() {
    auto keep = weak_from_this().lock();  // a listener may drop the last other owner
    dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
    removeFromParent();
    _tw.reset();
}

void Note::dispose() {
    if (_bDisposed) return;
    _bDisposed = true;
    dropFlight();
    if (auto juggler = _juggler.lock()) juggler->remove(this);
    _juggler.reset();
    removeFromParent();
    _img.reset();
    kit::Sprite::dispose();
}

}  // namespace story
