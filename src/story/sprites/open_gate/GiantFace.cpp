/*
 * Moves a face picture between a shown and a hidden place with tweens on a weakly held clock.
 * show() slides it out; the end of that tween puts this object on the clock, where advanceTime()
 * counts the linger down and then calls hide(). Each slide first drops the picture's running
 * tweens, so a hide() during the slide out cancels the linger as well.
 */
#include "story/sprites/open_gate/GiantFace.h"

#include "kit/core/Transitions.h"
#include "kit/core/Tween.h"

namespace story {

GiantFace::GiantFace(std::shared_ptr<kit::DisplayObject> face, std::shared_ptr<kit::Juggler> clock)
    : _face(std::move(face)), _juggler(clock) {
    if (!_face) return;
    _nShowX = _face->x();
    _nShowY = _face->y();
    // A picture at (300, 200) that is 100 wide and 150 high hides at (200, 305).
    _nHideX = _nShowX - _face->width();
    _nHideY = _nShowY + HIDE_DROP * _face->height();
    _face->setPosition(_nHideX, _nHideY);
}

bool GiantFace::lingering() const {
    auto clock = _juggler.lock();
    return clock && clock->contains(this);
}

void GiantFace::slideTo(double x, double y, const char* transition) {
    auto clock = _juggler.lock();
    if (!clock || !_face) return;
    clock->removeTweens(_face.get());
    clock->tween(_face, TWEEN_TIME, transition)->moveTo(x, y);
}

void GiantFace::show() {
    auto clock = _juggler.lock();
    if (!clock || !_face) return;
    clock->removeTweens(_face.get());
    auto tween = clock->tween(_face, TWEEN_TIME, kit::Transitions::EASE_OUT);
    tween->moveTo(_nShowX, _nShowY);
    // Held weakly so that a waiting tween does not keep this object alive. It needs a shared_ptr
    // owner: without one the lock fails and the linger never starts.
    std::weak_ptr<GiantFace> weak = weak_from_this();
    tween->setOnComplete([weak] {
        auto self = weak.lock();
        if (!self) return;
        auto c = self->_juggler.lock();
        if (!c) return;
        self->_nLingerTime = LINGER_TIME;
        c->add(self);
    });
}

void GiantFace::hide() { slideTo(_nHideX, _nHideY, kit::Transitions::EASE_IN.c_str()); }

void GiantFace::advanceTime(double seconds) {
    _nLingerTime -= seconds;
    if (_nLingerTime >= 0) return;
    if (auto clock = _juggler.lock()) clock->remove(this);
    hide();
}

void GiantFace::dispose() {
    if (auto clock = _juggler.lock()) {
        clock->remove(this);
        if (_face) clock->removeTweens(_face.get());
    }
    _juggler.reset();
    _face = nullptr;
}

}  // namespace story
