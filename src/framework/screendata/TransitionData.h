#pragma once
// A way out of a screen: the target screen and the kind of transition, with its colour and speed.
#include <cstdint>
#include <string>

#include "framework/screendata/DataItemBase.h"

namespace framework {

class TransitionData : public DataItemBase {
public:
    static inline const std::string TYPE_NONE = "none";
    static inline const std::string TYPE_FADE = "fade";

    explicit TransitionData(const ItemNode& node);
    const std::string& targetScreen() const { return _targetScreen; }
    const std::string& transitionType() const { return _transitionType; }
    std::uint32_t color() const { return _color; }
    double speed() const { return _speed; }  // seconds
    double delay() const { return _delay; }

private:
    std::string _targetScreen, _transitionType = TYPE_NONE;
    std::uint32_t _color = 0;
    double _speed = 0.2;
    double _delay = 0;
};

}  // namespace framework
