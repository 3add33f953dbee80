#pragma once
// A cover of one colour over the whole stage that fades in, sends "onActivate" once the stage is hidden,
// and fades out again on completeTransition, ending with "onComplete".
#include <cstdint>
#include <memory>

#include "framework/transitions/ITransition.h"
#include "kit/display/Sprite.h"

namespace kit {
class Juggler;
}

namespace framework {

class TransitionData;

class FadeTransition : public kit::Sprite, public ITransition {
public:
    FadeTransition(std::shared_ptr<TransitionData> data, std::shared_ptr<kit::Juggler> juggler);
    // Made through create so that the cover exists at once (subclasses that change the colour first call
    // their own initQuad after setting _color).
    static std::shared_ptr<FadeTransition> create(std::shared_ptr<TransitionData> data,
                                                  std::shared_ptr<kit::Juggler> juggler);

    void play() override;
    void completeTransition() override;
    void advanceTime(double) override {}
    void dispose() override;
    kit::DisplayObject& display() override { return *this; }

protected:
    virtual void initQuad();
    virtual void onMidTransition();
    virtual void fadeOut();
    virtual void onTransitionComplete();

    std::shared_ptr<TransitionData> _tData;
    std::shared_ptr<kit::Juggler> _juggler;
    std::uint32_t _color = 0;
    double speed() const;
};

}  // namespace framework
