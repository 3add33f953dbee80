/*
 * Runs a bean from tap to song and back to rest. A touch shrinks the inner sprite, and its release
 * starts a countdown that advanceTime() lowers by one a frame, sending a beat at each multiple of
 * the note gap. That countdown also serves as the busy flag, because touches are dropped while it
 * is above zero. The presses left decide whether a song ends or goes on until reset() or
 * dispose().
 */
#include "story/sprites/grow/GrowBean.h"

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "story/sprites/BeanPictures.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "GrowBean.touch";
}

std::shared_ptr<GrowBean> GrowBean::create(const DisplayTable& images, int index,
                                           std::shared_ptr<kit::Juggler> juggler) {
    auto bean = std::make_shared<GrowBean>(index, std::move(juggler));
    bean->build(images);
    return bean;
}

GrowBean::GrowBean(int index, std::shared_ptr<kit::Juggler> juggler)
    : _sId("bean_" + std::to_string(index + 1)), _index(index), _juggler(std::move(juggler)),
      _spBean(kit::Sprite::create()) {}

void GrowBean::build(const DisplayTable& images) {
    const std::string k = std::to_string(_index + 1);
    _oBean = findItem(images, "bean_" + k);
    _oFace = findItem(images, "face_" + k);
    _oGiggle = findItem(images, "giggle_" + k);
    _oSing = findItem(images, "sing_" + k);
    BeanPictures{_oBean, _oFace, _oGiggle, _oSing}.nestIn(*this, *_spBean, "GrowBean", k);
    // The scale left by the nesting is the rest scale; presses, the singing stretch and reset()
    // all work from it.
    if (_oBean) _nScale = _spBean->scaleX();
    showFaces(true, false, false);
    enableTouch(true);
}

void GrowBean::setMouthPos() {
    if (!_oFace) {
        _ptGlobalMouth = {x(), y()};
        return;
    }
    const kit::Point centre{_oFace->x() + _oFace->width() / 2, _oFace->y() + _oFace->height() / 2};
    // Without a parent the point stays in the bean's own coordinates, so the bean has to be on its
    // layer first.
    const kit::DisplayObject* space = parent() ? static_cast<const kit::DisplayObject*>(parent()) : this;
    _ptGlobalMouth = _spBean->getTransformationMatrix(space).transformPoint(centre);
}

void GrowBean::enableTouch(bool on) {
    if (_bDisposed && on) return;
    setTouchable(on);
    for (const auto& picture : {_oBean, _oFace, _oSing})
        if (picture) picture->setTouchable(on);
    // Removing before adding keeps a repeated enableTouch(true) from registering a second
    // listener.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (on) addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void GrowBean::onTouch(kit::Event& event) {
    if (_nSingCounter > 0 || _nPresses <= 0) return;  // dropped, not queued
    auto touch = kit::TouchEvent::touchOf(event, this);
    if (!touch) return;
    if (touch->phase() == kit::TouchPhase::BEGAN) {
        _spBean->setScaleX(_nScale - _nScalePress);
        _spBean->setScaleY(_nScale - _nScalePress);
    } else if (touch->phase() == kit::TouchPhase::ENDED) {
        _spBean->setScaleX(_nScale);
        _spBean->setScaleY(_nScale);
        // The song starts and the sparkle flag is set before the click goes out, so listeners
        // already see the lowered press count.
        sing();
        sparkleDue = true;
        dispatchEventWith(framework::Events::EVT_CLICK);
    }
}

void GrowBean::sing() {
    // With a gap of 9 the counter starts at 28: the first frame brings it to 27 and sounds a beat,
    // 18 and 9 sound the others, and 0 ends the song.
    _nSingCounter = _nNoteGap * 3 + 1;
    --_nPresses;
    // Held weakly: the bean holds the clock it steps itself on.
    if (_juggler) _juggler->addHeldWeakly(std::static_pointer_cast<GrowBean>(sharedFromThis()));
    showFaces(false, false, true);
    _spBean->setScaleY(_nScale + SING_STRETCH);
    if (_nPresses == 0) enableTouch(false);
}

void GrowBean::advanceTime(double) {
    if (_nSingCounter <= 0) return;
    --_nSingCounter;
    if (_nSingCounter == 0) {
        showFaces(true, false, false);
        _spBean->setScaleY(_nScale);
    } else if (_nSingCounter % _nNoteGap == 0) {
        dispatchEventWith(framework::Events::EVT_ACTIVATE);
        // The last song never ends: it keeps a beat every gap.
        if (_nPresses == 0 && _nSingCounter > 0) _nSingCounter += _nNoteGap;
    }
}

void GrowBean::reset() {
    _nPresses = PRESSES;
    _nSingCounter = 0;
    _nNoteGap = NOTE_GAP;
    sparkleDue = false;
    _spBean->setScaleX(_nScale);
    _spBean->setScaleY(_nScale);
    showFaces(true, false, false);
    enableTouch(true);
}

void GrowBean::dispose() {
    if (_bDisposed) return;
    enableTouch(false);
    _bDisposed = true;
    if (_juggler) _juggler->remove(this);
    _juggler.reset();
    _oBean.reset();
    _oFace.reset();
    _oGiggle.reset();
    _oSing.reset();
    kit::Sprite::dispose();
}

void GrowBean::showFaces(bool plain, bool giggle, bool singing) {
    if (_oFace) _oFace->setVisible(plain);
    if (_oGiggle) _oGiggle->setVisible(giggle);
    if (_oSing) _oSing->setVisible(singing);
}

}  // namespace story
