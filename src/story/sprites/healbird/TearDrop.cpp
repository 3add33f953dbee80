/*
 * Runs one tear on a juggler it holds only weakly: the constructor records both ends of the fall,
 * cry() rewinds the picture and starts the tween between them, and the tween's end hides the
 * picture and puts it back.
 */
#include "story/sprites/healbird/TearDrop.h"

namespace story {

TearDrop::TearDrop(std::shared_ptr<kit::DisplayObject> picture, const std::shared_ptr<kit::Juggler>& clock)
    : _picture(std::move(picture)), _clock(clock) {
    if (_picture) _startY = _picture->y();
    _endY = _startY + FALL;
}

void TearDrop::cry() {
    auto clock = _clock.lock();
    if (!_picture || !clock) return;
    // A tear still falling is dropped first, so two tweens do not drive the same y and alpha.
    clock->removeTweens(_picture.get());
    _picture->setY(_startY);
    _picture->setAlpha(1);
    _picture->setVisible(true);
    std::weak_ptr<kit::DisplayObject> weak = _picture;
    const double startY = _startY;
    auto tween = clock->tween(_picture, TIME);
    tween->animate("y", _endY).fadeTo(0);
    tween->setOnComplete([weak, startY] {
        if (auto p = weak.lock()) {
            p->setVisible(false);
            p->setY(startY);
            p->setAlpha(1);
        }
    });
}

void TearDrop::dispose() {
    if (auto clock = _clock.lock(); clock && _picture) clock->removeTweens(_picture.get());
    _clock.reset();
}

}  // namespace story
