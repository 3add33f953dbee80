/*
 * Hands out the clocks for animation and for load reports, with one override that replaces both.
 * The override is shared ownership held until set is called again. Without it and without a
 * current runtime both getters give null, so callers must check.
 */
#include "framework/app/MainClock.h"

#include "kit/core/Juggler.h"
#include "kit/runtime/Runtime.h"

namespace framework {

namespace {
std::shared_ptr<kit::Juggler>& overridden() {
    static std::shared_ptr<kit::Juggler> clock;
    return clock;
}
}  // namespace

std::shared_ptr<kit::Juggler> MainClock::get() {
    if (overridden()) return overridden();
    if (auto* rt = kit::Runtime::current()) return rt->juggler();
    return nullptr;
}

std::shared_ptr<kit::Juggler> MainClock::reports() {
    if (overridden()) return overridden();
    if (auto* rt = kit::Runtime::current()) return rt->reportClock();
    return nullptr;
}

void MainClock::set(std::shared_ptr<kit::Juggler> clock) { overridden() = std::move(clock); }

}  // namespace framework
