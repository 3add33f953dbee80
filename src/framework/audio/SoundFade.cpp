/*
 * Drives a linear tween whose reads and writes go through the fade, which passes them to the
 * caller's access pair or, without one, to the channel. The owner creates it with create and a
 * clock calls advanceTime. The step that ends the tween sends completion, asks to leave the clock
 * and then disposes, after which the fade ignores further steps.
 */
#include "framework/audio/SoundFade.h"

#include "framework/evt/Events.h"
#include "kit/audio/SoundChannel.h"
#include "kit/core/Event.h"
#include "kit/core/Transitions.h"
#include "kit/core/Tween.h"

namespace framework {

SoundFade::SoundFade(std::shared_ptr<kit::SoundChannel> channel, double time, double target, std::string id,
                     VolumeAccess access)
    : _channel(std::move(channel)), _access(std::move(access)), _id(std::move(id)), _time(time), _target(target) {}

std::shared_ptr<SoundFade> SoundFade::create(std::shared_ptr<kit::SoundChannel> channel, double time,
                                             double target, std::string id, VolumeAccess access) {
    auto fade = std::make_shared<SoundFade>(std::move(channel), time, target, std::move(id), std::move(access));
    // The tween's start value is read at its first advance, so a fade starts from the volume of that moment.
    std::weak_ptr<SoundFade> weak = fade;
    // The fade owns the tween and the tween's functions hold the fade only weakly, so the two do
    // not keep each other alive. With time 2, volume 0.8 and target 0, the volume is 0.6 after
    // 0.5.
    fade->_tween = kit::Tween::create(nullptr, time, kit::Transitions::LINEAR);
    fade->_tween->animate(kit::TweenProperty{"volume",
                                             [weak] {
                                                 auto f = weak.lock();
                                                 return f ? f->volume() : 0.0;
                                             },
                                             [weak](double v) {
                                                 if (auto f = weak.lock()) f->setVolume(v);
                                             }},
                          target);
    return fade;
}

double SoundFade::volume() const {
    if (_access.get) return _access.get();
    return _channel ? _channel->volume() : 0.0;
}

void SoundFade::setVolume(double volume) {
    if (_disposed) return;
    if (_access.set)
        _access.set(volume);
    else if (_channel)
        _channel->setVolume(volume);
}

void SoundFade::advanceTime(double time) {
    if (_disposed || _complete || !_tween) return;
    // Keeps the fade alive while listeners run, since one may drop the last owner. This needs a
    // fade held by a shared_ptr, as create gives.
    auto keep = std::static_pointer_cast<SoundFade>(shared_from_this());
    _tween->advanceTime(time);
    if (!_tween->isComplete()) return;
    // Set before the events go out, so a listener that advances the fade again gets nothing.
    _complete = true;
    // Both events must precede dispose, which removes the listeners they are meant for and clears
    // the channel a listener may still read.
    dispatchEventWith(Events::EVT_COMPLETE);
    dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
    dispose();
}

void SoundFade::dispose() {
    if (_disposed) return;
    _disposed = true;
    removeEventListeners();
    _channel.reset();
    _tween.reset();
    _access = {};
}

}  // namespace framework
