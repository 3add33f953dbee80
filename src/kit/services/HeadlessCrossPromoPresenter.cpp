/*
 * Keeps one close callback and a showing flag in place of a real overlay, so a second show() is
 * refused while the first is up.
 */
#include "kit/services/HeadlessCrossPromoPresenter.h"

namespace kit {

bool HeadlessCrossPromoPresenter::show(const std::string& picturePath, std::function<void()> onClose) {
    if (_failNext || _showing) {
        _failNext = false;
        return false;
    }
    _picture = picturePath;
    _onClose = std::move(onClose);
    _showing = true;
    ++_shows;
    return true;
}

void HeadlessCrossPromoPresenter::hide() {
    _showing = false;
    _onClose = nullptr;
}

void HeadlessCrossPromoPresenter::close() {
    if (!_showing) return;
    // The state is reset before the callback runs, so onClose may itself call show().
    _showing = false;
    auto onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
}

}  // namespace kit
