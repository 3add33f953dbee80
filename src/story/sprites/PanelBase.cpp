/*
 * Opens and closes a modal panel with two parallel tweens, one on the dimmer's opacity and one on
 * the group's scale. Derived panels fill the group through addItem(), show() starts from the small
 * scale, and hide() ends in onPanelOut(), which detaches the panel without disposing it. The clock
 * is held weakly, and without it no tween starts.
 */
#include "story/sprites/PanelBase.h"

#include <algorithm>

#include "framework/app/AppData.h"
#include "kit/core/Juggler.h"
#include "kit/core/Transitions.h"

namespace story {

PanelBase::PanelBase(const DisplayTable& images, const DisplayTable& buttons,
                     const std::shared_ptr<kit::Juggler>& clock)
    : _images(images), _buttons(buttons), _juggler(clock) {
    _screenW = framework::AppData::inst().stageW();
    _screenH = framework::AppData::inst().stageH();
    _bg = kit::Quad::create(_screenW, _screenH, 0x000000);
    _bg->setAlpha(0);
    addChild(_bg);
    _panel = kit::Sprite::create();
    // The group's origin is the stage centre, so scaling grows and shrinks the panel about that
    // point.
    _panel->setPosition(_screenW / 2.0, _screenH / 2.0);
    addChild(_panel);
}

std::shared_ptr<kit::DisplayObject> PanelBase::addItem(const std::shared_ptr<kit::DisplayObject>& item, double x,
                                                       double y) {
    if (!item) return nullptr;
    // Turns a stage position into one relative to the group: with a centre of (256, 192), an item
    // at (300, 200) moves to (44, 8) and looks unmoved at scale 1.
    item->setPosition(item->x() - x, item->y() - y);
    item->setVisible(true);
    _panel->addChild(item);
    if (std::find(_lent.begin(), _lent.end(), item) == _lent.end()) _lent.push_back(item);
    return item;
}

void PanelBase::stopTweens() {
    if (auto c = _juggler.lock()) {
        c->removeTweens(_bg.get());
        c->removeTweens(_panel.get());
    }
}

void PanelBase::show() {
    // A scale-out still running would take the panel off the screen again just after it opened.
    stopTweens();
    _bg->setAlpha(0);
    fadeBgTo(_bgAlpha);
    _panel->setScale(_minScale);
    bounceIn();
}

void PanelBase::hide() {
    // A closed panel rests at 0.01, below the 0.1 limit, so hiding it again does nothing.
    if (_panel->scaleX() <= _minScale) return;
    stopTweens();
    fadeBgTo(0);
    scaleOut();
}

void PanelBase::fadeBgTo(double alpha) {
    if (auto c = _juggler.lock()) c->tween(_bg, _time)->fadeTo(alpha);
}

void PanelBase::bounceIn() {
    // This easing overshoots the full size briefly before settling at 1, which gives the bounce.
    if (auto c = _juggler.lock()) c->tween(_panel, _time * 2, kit::Transitions::EASE_OUT_BACK)->scaleTo(1);
}

void PanelBase::scaleOut() {
    auto c = _juggler.lock();
    if (!c) return;
    auto tween = c->tween(_panel, _time, kit::Transitions::EASE_OUT);
    tween->scaleTo(0.01);
    std::weak_ptr<PanelBase> weak = std::static_pointer_cast<PanelBase>(sharedFromThis());
    tween->setOnComplete([weak] {
        if (auto p = weak.lock(); p && !p->isDisposed()) p->onPanelOut();
    });
}

void PanelBase::onPanelOut() { removeFromParent(); }

void PanelBase::dispose() {
    if (isDisposed()) return;
    // Needs the clock, so it comes before the reset.
    stopTweens();
    _juggler.reset();
    for (const auto& item : _lent)
        if (item->parent() == _panel.get()) _panel->removeChild(item);
    _lent.clear();
    _images.clear();
    _buttons.clear();
    kit::Sprite::dispose();
}

}  // namespace story
