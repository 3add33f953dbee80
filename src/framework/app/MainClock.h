#pragma once
// The main animation clock of the display: the runtime's juggler, or one set for a run without a window.
#include <memory>

namespace kit {
class Juggler;
}

namespace framework {

struct MainClock {
    // The clock set last, else the current runtime's juggler, else none.
    static std::shared_ptr<kit::Juggler> get();
    // Where loads report on the next frame: the clock set last (tests step it), else the runtime's report
    // clock, which no screen empties, else none.
    static std::shared_ptr<kit::Juggler> reports();
    // Replaces the runtime's clock (tests and headless tools that step a clock of their own); none: back
    // to the runtime's.
    static void set(std::shared_ptr<kit::Juggler> clock);
};

}  // namespace framework
