#pragma once
// A clock step that moves one channel's volume linearly to a target, sends "onComplete", leaves its clock
// and disposes itself. Only the audio manager makes them.
#include <functional>
#include <memory>
#include <string>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"

namespace kit {
class SoundChannel;
class Tween;
}  // namespace kit

namespace framework {

class SoundFade : public kit::EventDispatcher, public kit::IAnimatable {
public:
    // Where the fade reads and writes the volume. By default the channel's own volume; the audio manager
    // passes its own pair so that a fade while muted changes only the volume given back on unmute.
    struct VolumeAccess {
        std::function<double()> get;
        std::function<void(double)> set;
    };

    SoundFade(std::shared_ptr<kit::SoundChannel> channel, double time, double target, std::string id,
              VolumeAccess access = {});
    static std::shared_ptr<SoundFade> create(std::shared_ptr<kit::SoundChannel> channel, double time,
                                             double target, std::string id, VolumeAccess access = {});

    double volume() const;
    void setVolume(double volume);
    const std::shared_ptr<kit::SoundChannel>& channel() const { return _channel; }
    const std::string& id() const { return _id; }
    double time() const { return _time; }
    double target() const { return _target; }
    bool isComplete() const { return _complete; }

    // Advances the tween; at its end sends "onComplete", then leaves the clock and disposes itself.
    void advanceTime(double time) override;
    // Drops every listener, the channel and the tween. A second call does nothing.
    void dispose();

private:
    std::shared_ptr<kit::SoundChannel> _channel;
    std::shared_ptr<kit::Tween> _tween;
    VolumeAccess _access;
    std::string _id;
    double _time;
    double _target;
    bool _complete = false;
    bool _disposed = false;
};

}  // namespace framework
