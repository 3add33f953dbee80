/*
 * Passes on the touches of a feather's picture and reports the end of its moves, always with the
 * feather's index. The first move after creation or reset() counts as the fall; until it ends,
 * presses are ignored and a draggable picture takes no touches. Moves are tweens on the picture,
 * not on the feather, which is no display object itself.
 */
#include "story/sprites/healbird/Feather.h"

#include "framework/evt/Events.h"
#include "kit/display/DisplayObjectContainer.h"

namespace story {

namespace {
// dispose() must use the same keys and owner as listen() to take the listeners off again.
const char* const PRESS_KEY = "Feather.press";
const char* const RELEASE_KEY = "Feather.release";
}  // namespace

Feather::Feather(int index, const std::shared_ptr<kit::Juggler>& clock, std::shared_ptr<kit::DisplayObject> picture,
                 bool drag)
    : image(std::move(picture)), _clock(clock), _index(index), _draggable(drag) {}

// listen() needs a shared pointer to the feather, so it runs here and not in the constructor. A
// draggable feather must come with a picture.
std::shared_ptr<Feather> Feather::create(int index, const std::shared_ptr<kit::Juggler>& clock,
                                         std::shared_ptr<kit::DisplayObject> picture, bool drag) {
    auto f = std::make_shared<Feather>(index, clock, std::move(picture), drag);
    if (f->_draggable) {
        f->listen();
        f->image->setTouchable(false);  // until its first fall has ended
    }
    return f;
}

void Feather::listen() {
    if (!image) return;
    std::weak_ptr<Feather> weak = std::static_pointer_cast<Feather>(shared_from_this());
    image->addEventListener(framework::Events::EVT_PRESS, this, PRESS_KEY, [weak](kit::Event& e) {
        if (auto f = weak.lock()) f->onPicturePress(e);
    });
    image->addEventListener(framework::Events::EVT_RELEASE, this, RELEASE_KEY, [weak](kit::Event& e) {
        if (auto f = weak.lock()) f->onPictureRelease(e);
    });
}

void Feather::onPicturePress(kit::Event&) {
    if (_firstDrop || _inPlace) return;
    // A feather caught on its way back stays in the finger: its return must not end (and count) later.
    stopMoves();
    _pressed = true;
    dispatchEventWith(framework::Events::EVT_PRESS, false, _index);
}

// Passed on only after a press that was passed on, so a touch ignored during the fall gives no
// stray release.
void Feather::onPictureRelease(kit::Event&) {
    if (!_pressed) return;
    _pressed = false;
    dispatchEventWith(framework::Events::EVT_RELEASE, false, _index);
}

// Removes the picture's tweens from the clock, whoever started them.
void Feather::stopMoves() {
    if (auto clock = _clock.lock(); clock && image) clock->removeTweens(image.get());
}

void Feather::moveTo(const kit::Point& point, double seconds) {
    auto clock = _clock.lock();
    if (!clock || !image) return;
    stopMoves();
    std::weak_ptr<Feather> weak = std::static_pointer_cast<Feather>(shared_from_this());
    auto tween = clock->tween(image, seconds);
    tween->moveTo(point.x, point.y);
    tween->setOnComplete([weak] {
        if (auto f = weak.lock()) f->onMoveDone();
    });
}

void Feather::onMoveDone() {
    if (_firstDrop) {
        // Cleared before the event goes out, so a move started by a FIRST_DROP listener ends with
        // EVT_ANIM_DONE.
        _firstDrop = false;
        if (_draggable && image) image->setTouchable(!_inPlace);
        dispatchEventWith(FIRST_DROP, false, _index);
    } else {
        dispatchEventWith(framework::Events::EVT_ANIM_DONE, false, _index);
    }
}

// Touches need both conditions: landed from the fall and not yet in place on the wing.
void Feather::setInPlace(bool inPlace) {
    _inPlace = inPlace;
    if (_draggable && image) image->setTouchable(!inPlace && !_firstDrop);
}

void Feather::reset(kit::DisplayObjectContainer& layer) {
    stopMoves();
    // Set before setInPlace(), which would otherwise make the picture touchable before the new
    // fall.
    _firstDrop = true;
    _pressed = false;
    setInPlace(false);
    if (image) layer.addChild(image);
}

void Feather::dispose() {
    stopMoves();
    removeEventListeners();
    // The picture may outlive the feather, so just the listeners are removed and the picture
    // itself is left as it is.
    if (image) {
        image->removeEventListener(framework::Events::EVT_PRESS, this, PRESS_KEY);
        image->removeEventListener(framework::Events::EVT_RELEASE, this, RELEASE_KEY);
    }
    _clock.reset();
}

}  // namespace story
