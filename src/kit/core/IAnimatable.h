#pragma once
// Anything a Juggler advances once per frame.

namespace kit {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double time) = 0;  // time: seconds since the last advance
};

}  // namespace kit
