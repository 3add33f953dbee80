/*
 * Swaps two pairs of pictures so that one is shown while the other is hidden, and lets a clock
 * swap them back. Opening joins the clock and loads the countdown; ticks run it down until
 * closing, which also leaves the clock.
 */
#include "story/sprites/steal_coins/GiantMouth.h"

namespace story {

GiantMouth::GiantMouth(std::shared_ptr<kit::DisplayObject> shutL, std::shared_ptr<kit::DisplayObject> shutR,
                       std::shared_ptr<kit::DisplayObject> openL, std::shared_ptr<kit::DisplayObject> openR,
                       const std::shared_ptr<kit::Juggler>& clock)
    : _shutL(std::move(shutL)), _shutR(std::move(shutR)), _openL(std::move(openL)), _openR(std::move(openR)),
      _juggler(clock) {}

void GiantMouth::showPair(bool open) {
    for (const auto& p : {_shutL, _shutR})
        if (p) p->setVisible(!open);
    for (const auto& p : {_openL, _openR})
        if (p) p->setVisible(open);
}

void GiantMouth::open() {
    if (auto clock = _juggler.lock()) clock->add(shared_from_this());
    _time = DURATION;
    showPair(true);
}

void GiantMouth::close() {
    if (auto clock = _juggler.lock()) clock->remove(this);
    showPair(false);
}

bool GiantMouth::isOpen() const { return _openL ? _openL->visible() : false; }

void GiantMouth::advanceTime(double time) {
    _time -= time;
    // A countdown of exactly 0 still counts as open; the next tick with time in it closes the
    // mouth.
    if (_time < 0) close();
}

void GiantMouth::dispose() {
    if (auto clock = _juggler.lock()) clock->remove(this);
    _juggler.reset();
}

}  // namespace story
