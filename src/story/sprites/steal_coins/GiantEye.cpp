/*
 * The constructor records where each picture rests, and every mood, blink and glance aims at a
 * place measured from those records. A blink closes both lids; as each closing tween ends, lidBack
 * reopens that lid and passes a direction to glance, which pairs the two calls through
 * _blinkCounter and moves the pupil on the second. Setting a mood changes _state first, because
 * lidPlace and glance read it. look bypasses the tweens and places the pupil directly.
 */
#include "story/sprites/steal_coins/GiantEye.h"

#include <cmath>

namespace story {

GiantEye::GiantEye(std::shared_ptr<kit::DisplayObject> pupil, std::shared_ptr<kit::DisplayObject> lidTop,
                   std::shared_ptr<kit::DisplayObject> lidBottom, std::shared_ptr<kit::DisplayObject> eyebrow,
                   const std::shared_ptr<kit::Juggler>& clock)
    : _lidTop(std::move(lidTop)),
      _lidBottom(std::move(lidBottom)),
      _juggler(clock),
      _pupil(std::move(pupil)),
      _eyebrow(std::move(eyebrow)) {
    if (_lidTop) _topY = _lidTop->y();
    if (_lidBottom) _bottomY = _lidBottom->y();
    if (_eyebrow) _browY = _eyebrow->y();
    if (_pupil) {
        _nEyeDiameter = _pupil->width();
        _nPupilRadius = _nEyeDiameter / 2;
        _nMaxPupil = _nPupilRadius;
        _pupil->setPivotX(_nPupilRadius);
        _pupil->setPivotY(_nPupilRadius);
        // Moving the pupil by the pivot's offset cancels the shift the new pivot causes. From here
        // on _nX and _nY are the centre of the pupil, not its corner.
        _pupil->setPosition(_pupil->x() + _nPupilRadius, _pupil->y() + _nPupilRadius);
        _nX = _pupil->x();
        _nY = _pupil->y();
    }
}

void GiantEye::tween(const std::shared_ptr<kit::DisplayObject>& target, double x, double y, bool moveX) {
    auto clock = _juggler.lock();
    if (!clock || !target) return;
    auto t = clock->tween(target, BLINK_TIME);
    // The lids move only vertically; callers pass false for them, and the x they give is unused.
    if (moveX) t->animate("x", x);
    t->animate("y", y);
}

void GiantEye::tweenBrow(double y, double rotation) {
    auto clock = _juggler.lock();
    if (!clock || !_eyebrow) return;
    auto t = clock->tween(_eyebrow, BLINK_TIME);
    t->animate("y", y);
    t->animate("rotation", rotation);
}

double GiantEye::lidPlace(bool top) const {
    const double wide = _state == STATE_WORRIED ? WIDE : 0;
    return top ? _topY - wide : _bottomY + wide;
}

void GiantEye::worried() {
    _state = STATE_WORRIED;
    lidBack(_lidTop, 0);
    lidBack(_lidBottom, 0);
    tweenBrow(_browY - WIDE, 0);
}

void GiantEye::idle() {
    _state = STATE_IDLE;
    // These two calls also run through glance, where a direction of 0 moves nothing. The counter
    // is cleared at the end so the next blink starts its pair from zero.
    lidBack(_lidTop, 0);
    lidBack(_lidBottom, 0);
    tweenBrow(_browY, 0);
    tween(_pupil, _nX, _nY);
    _blinkCounter = 0;
}

void GiantEye::angry() {
    // The lids are not touched here: after worried they stay wide until a blink returns them to
    // their plain rest places.
    _state = STATE_ANGRY;
    // A brow mirrored with a scale of -1 turns by -0.26, so a mirrored pair tilts symmetrically.
    tweenBrow(_browY, ANGRY_TURN * (_eyebrow ? _eyebrow->scaleX() : 1));
    tween(_pupil, _nX, _nY);
}

void GiantEye::blink(int dir) {
    auto clock = _juggler.lock();
    if (!clock) return;
    // The top lid's tween joins first, so in the frame both end the top one ends first.
    struct Lid { std::shared_ptr<kit::DisplayObject> lid; double y; int dir; };
    // The top lid's call counts 1 and stops; the bottom lid's counts 2 and uses its direction. In
    // the other order the second call would carry 0 and no glance would follow.
    for (const Lid& l : {Lid{_lidTop, _topY + BLINK_DIST, 0}, Lid{_lidBottom, _bottomY - BLINK_DIST, dir}}) {
        if (!l.lid) continue;
        auto t = clock->tween(l.lid, BLINK_TIME);
        t->animate("y", l.y);
        std::weak_ptr<kit::DisplayObject> lid = l.lid;
        // The eye must be owned by a shared_ptr. Otherwise this pointer is empty and the lids stay
        // closed after a blink.
        std::weak_ptr<GiantEye> eye = weak_from_this();
        const int d = l.dir;
        t->setOnComplete([eye, lid, d] {
            auto e = eye.lock();
            auto p = lid.lock();
            if (e && p) e->lidBack(p, d);
        });
    }
}

void GiantEye::lidBack(const std::shared_ptr<kit::DisplayObject>& lid, int dir) {
    if (!lid) return;
    // The mood is read when the lid reopens, so a mood set in mid-blink decides how wide it opens.
    tween(lid, 0, lidPlace(lid == _lidTop), false);
    glance(dir);
}

void GiantEye::glance(int dir) {
    if (_state != STATE_IDLE) return;
    if (++_blinkCounter <= 1) return;
    _blinkCounter = 0;
    if (dir == LOOK_LEFT)
        tween(_pupil, _nX - _nMaxPupil / 2, _nY);
    else if (dir == LOOK_RIGHT)
        tween(_pupil, _nX + _nMaxPupil / 2, _nY);
    else if (dir == LOOK_CENTRE)
        tween(_pupil, _nX, _nY);
}

void GiantEye::look(double x, double y) {
    if (!_pupil) return;
    double dx = x - _nX, dy = y - _nY;
    const double length = std::hypot(dx, dy);
    // A point farther off than the reach is pulled in along its own direction: with a reach of 20,
    // an offset of (30, 40) has length 50 and becomes (12, 16).
    if (length > _nMaxPupil && length > 0) {
        dx = dx / length * _nMaxPupil;
        dy = dy / length * _nMaxPupil;
    }
    _pupil->setPosition(_nX + dx, _nY + dy);
}

void GiantEye::dispose() {
    if (auto clock = _juggler.lock())
        for (const auto& p : {_pupil, _lidTop, _lidBottom, _eyebrow})
            if (p) clock->removeTweens(p.get());
    _juggler.reset();
}

}  // namespace story
