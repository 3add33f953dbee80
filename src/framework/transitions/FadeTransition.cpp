/*
 * Fades a stage-sized quad in and out by tweening the alpha of the sprite that holds it, sending
 * an event at the end of each half. play runs the first half, and the cover then stays until
 * completeTransition starts the second. Both tweens run on the juggler given at construction;
 * without one, neither half starts and no event follows.
 */
#include "framework/transitions/FadeTransition.h"

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "framework/screendata/TransitionData.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/display/Quad.h"

namespace framework {

FadeTransition::FadeTransition(std::shared_ptr<TransitionData> data, std::shared_ptr<kit::Juggler> juggler)
    : _tData(std::move(data)), _juggler(std::move(juggler)) {
    if (_tData) _color = _tData->color();
    setAlpha(0);
}

std::shared_ptr<FadeTransition> FadeTransition::create(std::shared_ptr<TransitionData> data,
                                                       std::shared_ptr<kit::Juggler> juggler) {
    auto t = std::make_shared<FadeTransition>(std::move(data), std::move(juggler));
    // Called once the object is built, since a virtual call from the constructor would not reach a
    // subclass's override. An object made without create has no cover until initQuad is called.
    t->initQuad();
    return t;
}

void FadeTransition::initQuad() {
    const auto& app = AppData::inst();
    addChild(kit::Quad::create(app.stageW(), app.stageH(), _color));
}

double FadeTransition::speed() const { return _tData ? _tData->speed() : 0.2; }

void FadeTransition::play() {
    if (!_juggler) return;
    auto self = std::static_pointer_cast<FadeTransition>(sharedFromThis());
    std::weak_ptr<FadeTransition> weak = self;
    auto tw = _juggler->tween(self, speed());
    tw->animate("alpha", 1);
    // The callback holds a weak reference, so it does not itself keep the transition alive and
    // does nothing once the transition is gone.
    tw->setOnComplete([weak] {
        if (auto t = weak.lock()) t->onMidTransition();
    });
}

void FadeTransition::onMidTransition() { dispatchEventWith(Events::EVT_ACTIVATE); }

void FadeTransition::completeTransition() { fadeOut(); }

void FadeTransition::fadeOut() {
    if (!_juggler) return;
    auto self = std::static_pointer_cast<FadeTransition>(sharedFromThis());
    std::weak_ptr<FadeTransition> weak = self;
    auto tw = _juggler->tween(self, speed());
    tw->animate("alpha", 0);
    tw->setOnComplete([weak] {
        if (auto t = weak.lock()) t->onTransitionComplete();
    });
}

void FadeTransition::onTransitionComplete() { dispatchEventWith(Events::EVT_COMPLETE); }

void FadeTransition::dispose() {
    if (isDisposed()) return;
    if (_juggler) {
        // Tweens are removed while the juggler is still held, before the rest is taken apart.
        _juggler->removeTweens(static_cast<kit::DisplayObject*>(this));
        _juggler.reset();
    }
    _tData.reset();
    removeEventListeners();
    removeFromParent();
    removeChildren(0, -1, true);
    kit::Sprite::dispose();
}

}  // namespace framework
