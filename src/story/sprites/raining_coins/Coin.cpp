/*
 * Adds faces, spin and a side exit to the bouncing body. The owner sets the speeds and then calls
 * activate(), which fixes the spin and joins the clock. Each step runs the base movement first,
 * then checks the stage sides, turns the coin and picks the face. A coin that settles sends the
 * base's complete event, while one that leaves sideways sends the remove event.
 */
#include "story/sprites/raining_coins/Coin.h"

#include "framework/utils/Maths.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"

namespace story {

namespace {
constexpr double SLOWEST_ROTATION = 8;
constexpr double FASTEST_ROTATION = 40;

void centre(const std::shared_ptr<kit::DisplayObject>& img) {
    if (!img) return;
    img->setPivotX(img->width() / 2);
    img->setPivotY(img->height() / 2);
    img->setX(0);
    img->setY(0);
}
}  // namespace

Coin::Coin(int type, std::shared_ptr<kit::DisplayObject> image, std::shared_ptr<kit::DisplayObject> smile,
           std::shared_ptr<kit::DisplayObject> giggle, const std::shared_ptr<kit::Juggler>& clock, double screenW)
    : Bouncer(std::move(image), clock), _faceSmileImg(std::move(smile)), _faceGiggleImg(std::move(giggle)),
      _type(type), _screenW(screenW) {
    if (_image) {
        _halfCoinW = _image->width() / 2;
        // Centred on the origin, like the picture, so isHit() can test a point in the coin's own
        // coordinates.
        _rect = kit::Rectangle(-_image->width() / 2, -_image->height() / 2, _image->width(), _image->height());
    }
    for (const auto& face : {_faceSmileImg, _faceGiggleImg}) {
        if (!face) continue;
        centre(face);
        if (_type == TYPE_BEAN) {
            face->setX(-2);
            face->setY(-18);
        }
        // Touches pass through the face to what lies below it.
        face->setTouchable(false);
        addChild(face);
    }
    if (_faceGiggleImg) _faceGiggleImg->setVisible(false);
}

double Coin::spinFor(double vx, double slowest, double fastest) {
    // A straight line through both ends, not clamped: speed 0.5 gives 8 degrees, 1.25 gives 24, 2
    // gives 40, and -1 gives -24, a turn the other way. The two limits must differ.
    return (FASTEST_ROTATION - SLOWEST_ROTATION) * (vx - slowest) / (fastest - slowest) + SLOWEST_ROTATION;
}

double Coin::spinDegrees() const { return framework::Maths::radToDeg(_rotationPerFrame); }

bool Coin::smiling() const { return _faceSmileImg && _faceSmileImg->visible(); }

void Coin::activate() {
    // Read once, so later changes of velocityX leave the spin as it is.
    _rotationPerFrame = framework::Maths::degToRad(spinFor(velocityX, slowestVelX, fastestVelX));
    startTest();
}

bool Coin::isHit(const kit::Point& stagePoint) {
    const kit::Point local = globalToLocal(stagePoint);
    return _rect.contains(local.x, local.y);
}

void Coin::advanceTime(double time) {
    if (gone()) return;
    Bouncer::advanceTime(time);
    if (gone() || isDisposed()) return;  // settled or taken away by the owner in this step
    // The whole width must be outside: with a half width of 30 on a screen of 800, the coin leaves
    // below -30 or above 830.
    if (x() + _halfCoinW < 0 || x() - _halfCoinW > _screenW) {
        leaveClock();
        _gone = true;
        dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
        return;
    }
    setRotation(rotation() + _rotationPerFrame);
    // A vertical speed of exactly 0 counts as rising and shows the giggle.
    const bool falling = velocityY > 0;
    if (_faceSmileImg) _faceSmileImg->setVisible(falling);
    if (_faceGiggleImg) _faceGiggleImg->setVisible(!falling);
}

void Coin::dispose() {
    for (auto* face : {&_faceSmileImg, &_faceGiggleImg}) {
        if (*face) (*face)->removeFromParent();
        *face = nullptr;
    }
    Bouncer::dispose();
}

}  // namespace story
