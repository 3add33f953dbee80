/*
 * Shows one bean as a set of nested pictures and swaps its faces. A touch or a caller starts a
 * short up-and-down jiggle: jiggle() loads a counter and joins the clock, advanceTime() spends it,
 * and stopJiggle() leaves the clock and brings the resting face back. Swelling is a separate tween
 * on the same clock, so reset() can cancel it without disturbing a jiggle.
 */
#include "story/sprites/water/WaterBean.h"

#include <string>

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "story/sprites/BeanPictures.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "WaterBean.touch";
}

std::shared_ptr<WaterBean> WaterBean::create(const DisplayTable& images, int index,
                                             std::shared_ptr<kit::Juggler> juggler) {
    auto bean = std::make_shared<WaterBean>(index, std::move(juggler));
    bean->build(images);
    return bean;
}

WaterBean::WaterBean(int index, std::shared_ptr<kit::Juggler> juggler)
    : _index(index), _juggler(std::move(juggler)), _spBean(kit::Sprite::create()) {}

void WaterBean::build(const DisplayTable& images) {
    const std::string k = std::to_string(_index + 1);
    _oBean = findItem(images, "bean_" + k);
    _oFace = findItem(images, "face_" + k);
    _oGiggle = findItem(images, "giggle_" + k);
    _oSing = findItem(images, "sing_" + k);
    BeanPictures{_oBean, _oFace, _oGiggle, _oSing}.nestIn(*this, *_spBean, "WaterBean", k);
    show(_oFace, true);
    enableTouch(true);
}

void WaterBean::enableTouch(bool on) {
    setTouchable(on);
    for (const auto& picture : {_oBean, _oFace, _oSing})
        if (picture) picture->setTouchable(on);
    // Removed first under the same key, so enabling twice still leaves one listener and one giggle
    // per touch.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (on) addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void WaterBean::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te) return;
    auto touch = te->getTouch(this);
    if (!touch || touch->phase() != kit::TouchPhase::BEGAN) return;
    jiggle(false);
    // Sent even when jiggle() ignored the touch because a jiggle was already running.
    dispatchEventWith(framework::Events::EVT_PRESS, true);
}

void WaterBean::jiggle(bool sing) {
    if (_bDisposed) return;
    if (!sing && _nJiggleCounter > 0) return;
    _nJiggleCounter = JIGGLE_FRAMES;
    // Held weakly: the bean holds the clock it steps itself on.
    if (_juggler) _juggler->addHeldWeakly(std::static_pointer_cast<WaterBean>(sharedFromThis()));
    show(_oGiggle, !sing);
    show(_oSing, sing);
    show(_oFace, false);
}

void WaterBean::advanceTime(double) {
    if (_nJiggleCounter > 0) {
        --_nJiggleCounter;
        // From y 0 the first tick gives 1, the next -1 and so on; the tenth ends on -1, and the
        // eleventh finds the counter at 0 and goes to stopJiggle(), which restores 0.
        _spBean->setY(_spBean->y() > 0 ? -1 : 1);
    } else {
        stopJiggle();
    }
}

void WaterBean::stopJiggle() {
    _nJiggleCounter = 0;
    if (_juggler) _juggler->remove(this);
    _spBean->setPosition(0, 0);
    show(_oGiggle, false);
    show(_oSing, false);
    show(_oFace, true);
}

void WaterBean::swell() {
    if (!_juggler || _bDisposed) return;
    _juggler->tween(std::static_pointer_cast<WaterBean>(sharedFromThis()), SWELL_SECS, kit::Transitions::EASE_IN)
        ->animate("scaleX", SWELL_SCALE)
        .animate("scaleY", SWELL_SCALE);
}

void WaterBean::reset() {
    setScale(1);
    if (_juggler) _juggler->removeTweens(this);
}

void WaterBean::dispose() {
    if (_bDisposed) return;
    _bDisposed = true;
    // The bean comes off the clock while it still has the pointer to it; afterwards the flag keeps
    // jiggle() and swell() from joining again.
    if (_juggler) {
        _juggler->removeTweens(this);
        _juggler->remove(this);
    }
    _juggler.reset();
    enableTouch(false);
    kit::Sprite::dispose();
}

void WaterBean::show(const std::shared_ptr<kit::DisplayObject>& picture, bool visible) {
    if (picture) picture->setVisible(visible);
}

}  // namespace story
