/*
 * Wraps the two sprout pictures in one group and moves only that group, so both share a single
 * height above the ground. step() and megaSprout() build tweens that the caller must put on a
 * clock. Step heights are measured from the stored start, not from the present position, so an
 * interrupted tween adds no error to the next.
 */
#include "story/sprites/grow/Sprout.h"

#include "kit/core/Tween.h"
#include "kit/runtime/Log.h"

namespace story {

Sprout::Sprout(std::shared_ptr<kit::DisplayObject> sprout, std::shared_ptr<kit::DisplayObject> megaSprout,
               int totalSteps)
    : _img(std::move(sprout)), _megaImg(std::move(megaSprout)), _spSprout(kit::Sprite::create()),
      _totalSteps(totalSteps) {
    if (_totalSteps <= 0) {
        kit::trace("Sprout > bad number of steps ", totalSteps, ", taking 1");
        _totalSteps = 1;
    }
    if (!_img) {
        kit::trace("Sprout > missing picture sprout");
    } else {
        _nStartY = _img->y();
        _nTotalMoveY = MOVE_SHARE * _img->height();
        _nStepY = _nTotalMoveY / _totalSteps;
        // The group takes over the picture's parent, depth and position before the picture is
        // moved into it and zeroed.
        if (auto* parent = _img->parent()) parent->addChildAt(_spSprout, parent->getChildIndex(_img.get()));
        _spSprout->setPosition(_img->x(), _nStartY);
        _img->setPosition(0, 0);
        _spSprout->addChild(_img);
    }
    if (!_megaImg) {
        kit::trace("Sprout > missing picture mega_sprout");
        return;
    }
    _spSprout->addChild(_megaImg);
    _megaImg->setPosition(MEGA_X, megaRestY());
    _megaImg->setVisible(false);
}

double Sprout::megaRestY() const { return _megaImg ? _megaImg->height() : 0; }

std::shared_ptr<kit::Tween> Sprout::step(int left) const {
    // With 10 steps and a picture 200 high, a step is 16; 7 taps left means 3 made, so the group
    // goes to 48 above its start.
    const int made = _totalSteps - left;
    auto tween = kit::Tween::create(_spSprout, STEP_SECS, kit::Transitions::LINEAR);
    tween->animate("y", _nStartY - _nStepY * made);
    return tween;
}

std::shared_ptr<kit::Tween> Sprout::megaSprout(double time) {
    // The target is worked out before the pictures swap, from the group as it stands with the
    // small sprout showing.
    const double target = _spSprout->y() - MEGA_RISE * _spSprout->height();
    auto tween = kit::Tween::create(_spSprout, time, kit::Transitions::LINEAR);
    tween->animate("y", target);
    if (_img) _img->setVisible(false);
    if (_megaImg) _megaImg->setVisible(true);
    return tween;
}

void Sprout::reset() {
    _spSprout->setY(_nStartY);
    if (_megaImg) {
        _megaImg->setVisible(false);
        _megaImg->setY(megaRestY());
    }
    if (_img) _img->setVisible(true);
}

void Sprout::dispose() {
    _spSprout->removeFromParent(true);
    _img.reset();
    _megaImg.reset();
}

}  // namespace story
