/*
 * Keeps the chain's position apart from its drawing. setYPos() stores and announces a position at
 * once, while the pictures move later, when the juggler calls advanceTime(), by the difference
 * between _currY and _prevY. init() builds the clipped strip and joins the juggler, so it must run
 * before the chain can slide. Derived classes change both positions directly, and dispose() takes
 * the strip apart again.
 */
#include "story/sprites/open_gate/ChainLoop.h"

#include <algorithm>
#include <cmath>

#include "framework/sprites/RegionSprite.h"
#include "kit/display/Image.h"

namespace story {

ChainLoop::ChainLoop(std::shared_ptr<kit::DisplayObject> picture, std::shared_ptr<framework::RegionSprite> region,
                     std::shared_ptr<kit::DisplayObject> cover, std::shared_ptr<kit::Juggler> clock)
    : _image(std::move(picture)), _cover(std::move(cover)), _region(std::move(region)), _juggler(clock) {
    if (_region) _region->setPosition(MASK_OFFSET, MASK_OFFSET);
}

// For example, 12.349 becomes 12.34 and -0.001 becomes -0.01.
double ChainLoop::cutToHundredths(double value) {
    // The small allowance keeps a value that lies on a hundredth (12.34 is stored a hair below) from
    // dropping to the hundredth below it each time it is set again.
    return std::floor(value * 100 + 1e-7) / 100;
}

void ChainLoop::init() {
    _imgHeight = _image ? _image->height() : 0;
    _currY = _prevY = 0;
    _pxMask = kit::MaskedContainer::create();
    if (_image) {
        _image->removeFromParent();
        _image->setPosition(0, 0);
        _pxMask->addChild(_image);
        if (auto* img = dynamic_cast<kit::Image*>(_image.get())) {
            _otherImage = kit::Image::create(img->texture());
            _otherImage->setName(_image->name() + "_copy");
            _otherImage->setTouchable(false);
            _otherImage->setScaleX(_image->scaleX());  // a picture sized by its item keeps that size
            _otherImage->setScaleY(_image->scaleY());
            // The copy starts one period below: with a height of 210 the period is 200, and the
            // copy lies at y 200, under the last 10 units of the picture.
            _otherImage->setPosition(0, _imgHeight - LINK_OVERLAP);
            _pxMask->addChildAt(_otherImage, 0);
        }
    }
    addChild(_pxMask);
    if (_cover) {
        _cover->removeFromParent();
        _cover->setPosition(0, 0);
        _pxMask->addChild(_cover);
    }
    // The strip is a rectangle clip of the region's size; the region itself leaves its layer.
    const double w = _region ? _region->width() : 0;
    const double h = _region ? _region->height() : 0;
    if (_region) _region->removeFromParent();
    _clip = kit::Quad::create(std::max(0.0, w), std::max(0.0, h), 0xffffff);
    _clip->setPosition(MASK_OFFSET, MASK_OFFSET);
    _pxMask->setMask(_clip);
    if (auto c = clock()) c->add(std::dynamic_pointer_cast<kit::IAnimatable>(sharedFromThis()));
}

// Landing is announced before the update, and again on each call that gives 0 or less. A small
// positive value can land too: 0.004 is cut to 0.
void ChainLoop::setYPos(double value) {
    _currY = cutToHundredths(value);
    if (_currY <= 0) {
        _currY = 0;
        chainStart();
    }
    send(UPDATE_POSITION);
}

void ChainLoop::chainStart() { send(CHAIN_START); }

void ChainLoop::advanceTime(double) { slidePicture(); }

void ChainLoop::slidePicture() {
    // A jump larger than the limit is not caught up later, since _prevY takes the full position:
    // going from 0 to 50 slides the picture 20, and the next frame adds nothing if the chain
    // stands still.
    const double d = std::clamp(_currY - _prevY, -MAX_SLIDE, MAX_SLIDE);
    _prevY = _currY;
    if (!_image) return;
    const double p = period();
    double n = _image->y() + d;
    // Wraps the picture by one period, which looks the same because the strip repeats. With a
    // period of 200, y 195 plus 10 gives 205 and becomes 5; the copy then goes to -195 to fill the
    // space above. At y -50 the copy goes below instead, to 150.
    if (n > p)
        n -= p;
    else if (n < -p)
        n += p;
    _image->setY(n);
    if (!_otherImage) return;
    if (n > -LINK_OVERLAP)
        _otherImage->setY(n - p);
    else if (n < -LINK_OVERLAP)
        _otherImage->setY(n + p);
}

void ChainLoop::dispose() {
    if (isDisposed()) return;
    if (auto c = clock()) c->remove(this);
    _juggler.reset();
    if (_pxMask) {
        _pxMask->setMask(nullptr);
        // The picture and the cover were handed in from outside, so they are taken out of the
        // strip before it is removed. The copy was made in init() and goes with the strip.
        if (_image && _image->parent() == _pxMask.get()) _pxMask->removeChild(_image.get());
        if (_cover && _cover->parent() == _pxMask.get()) _pxMask->removeChild(_cover.get());
        if (_otherImage) _otherImage->removeFromParent(true);
        _pxMask->removeFromParent(true);
    }
    _otherImage = nullptr;
    _pxMask = nullptr;
    _clip = nullptr;
    _image = nullptr;
    _cover = nullptr;
    _region = nullptr;
    kit::Sprite::dispose();
}

}  // namespace story
