/*
 * Builds a fade on the main clock when the data has the fade type, and returns null for missing
 * data or another type.
 */
#include "framework/transitions/TransitionFactory.h"

#include "framework/app/MainClock.h"
#include "framework/screendata/TransitionData.h"
#include "framework/transitions/FadeTransition.h"

namespace framework {

std::shared_ptr<ITransition> TransitionFactory::createTransition(const std::shared_ptr<TransitionData>& data) {
    if (!data || data->transitionType() != TransitionData::TYPE_FADE) return nullptr;
    return FadeTransition::create(data, MainClock::get());
}

}  // namespace framework
