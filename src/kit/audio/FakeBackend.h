#pragma once
// The silent backend on a test clock: time moves only through advance(), so ends are deterministic.
#include "kit/audio/SilentBackend.h"

namespace kit {

class FakeBackend : public SilentBackend {
public:
    std::string name() const override { return "fake"; }
    void advance(double ms) { _now += ms; }
    double now() const { return _now; }

protected:
    double nowMs() const override { return _now; }

private:
    double _now = 0;
};

}  // namespace kit
