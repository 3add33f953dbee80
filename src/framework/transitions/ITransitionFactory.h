#pragma once
// Makes the transition for a transition item of a description, or none for a type it does not make.
#include <memory>

namespace framework {

class ITransition;
class TransitionData;

class ITransitionFactory {
public:
    virtual ~ITransitionFactory() = default;
    virtual std::shared_ptr<ITransition> createTransition(const std::shared_ptr<TransitionData>& data) = 0;
};

}  // namespace framework
