#pragma once
// The tappable nest on the beanstalk, drawn by a skeletal armature: an egg that hatches a cheeping chick the
// first time the climber lands in it.
#include <memory>
#include <string>

#include "framework/sprites/ArmatureWrapper.h"
#include "kit/core/EventDispatcher.h"
#include "kit/display/Sprite.h"
#include "kit/textures/Texture.h"

namespace story {

class Nest : public kit::Sprite {
public:
    static inline const std::string FR_UNHATCHED = "unhatched";
    static inline const std::string FR_HATCH = "hatch";
    static inline const std::string FR_CHEEP = "cheep";

    // The nest takes the armature's place; its origin is the climber's target. item may be null.
    static std::shared_ptr<Nest> create(std::shared_ptr<framework::ArmatureWrapper> anim,
                                        std::shared_ptr<kit::DisplayObject> item = nullptr);

    void hatch();
    bool hasHatched() const { return _hasHatched; }
    bool hasCollectible() const { return _collectible && _collectible->visible(); }
    std::shared_ptr<kit::Texture> collectible() const;
    void collected();
    void reset();
    void enableTouch(bool on);
    void dispose() override;

    const std::shared_ptr<framework::ArmatureWrapper>& anim() const { return _anim; }

private:
    void build(std::shared_ptr<framework::ArmatureWrapper> anim, std::shared_ptr<kit::DisplayObject> item);
    void onTouch(kit::Event& event);
    void stopWaiting();
    void onHatched();

    std::shared_ptr<framework::ArmatureWrapper> _anim;
    std::shared_ptr<kit::DisplayObject> _collectible;
    bool _hasHatched = false;
    std::weak_ptr<kit::EventDispatcher> _waitingOn;
    kit::ListenerId _completeListener = 0;
};

}  // namespace story
