#pragma once
// The framework's transitions: "fade" on the main animation clock; nothing else.
#include "framework/transitions/ITransitionFactory.h"

namespace framework {

class TransitionFactory : public ITransitionFactory {
public:
    std::shared_ptr<ITransition> createTransition(const std::shared_ptr<TransitionData>& data) override;
};

}  // namespace framework
