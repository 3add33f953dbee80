#pragma once
// Runs a function once a delay has passed on its juggler, once or a number of times (0: forever).
#include <functional>
#include <memory>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"

namespace kit {

class DelayedCall : public EventDispatcher, public IAnimatable {
public:
    using Call = std::function<void()>;

    DelayedCall(Call call, double delay);
    static std::shared_ptr<DelayedCall> create(Call call, double delay) {
        return std::make_shared<DelayedCall>(std::move(call), delay);
    }

    void advanceTime(double time) override;

    // Starts over with a new function and delay (for reuse after completion).
    void reset(Call call, double delay);

    bool isComplete() const { return _complete; }
    double totalTime() const { return _totalTime; }
    double currentTime() const { return _currentTime; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }  // 0: forever
    int callCount() const { return _calls; }

private:
    Call _call;
    double _totalTime = 0.0;
    double _currentTime = 0.0;
    int _repeatCount = 1;
    int _calls = 0;
    bool _complete = false;
};

}  // namespace kit
